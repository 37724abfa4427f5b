// The sunken light-grey panel that the status, info, circle and monitor windows draw behind
// their fields: a light-grey rectangle whose top and left edges are grey and whose bottom
// and right edges are white.
#include "app/drawing.h"

void DrawPanel3D(HDC hdc, int left, int top, int right, int bottom) {
  HPEN whitePen = CreatePen(PS_SOLID, 1, RGB(255, 255, 255));
  HPEN greyPen = CreatePen(PS_SOLID, 1, RGB(128, 128, 128));
  HGDIOBJ oldPen = SelectObject(hdc, whitePen);
  HGDIOBJ oldBrush = SelectObject(hdc, GetStockObject(LTGRAY_BRUSH));
  Rectangle(hdc, left, top, right, bottom);
  SelectObject(hdc, greyPen);
  MoveTo(hdc, left, top);
  LineTo(hdc, right, top);
  MoveTo(hdc, left, top);
  LineTo(hdc, left, bottom);
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldPen);
  DeleteObject(greyPen);
  DeleteObject(whitePen);
}
