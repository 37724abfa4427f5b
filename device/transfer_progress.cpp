// The progress bar of the transfer dialogs: the part done in the active caption colour, the
// rest in the inactive caption colour and the percentage centred over both. It is drawn
// through a DC of its own, and only when the whole-number percentage changes, so that a
// transfer does not spend its time repainting the dialog.
#include <cstdio>

#include "device/device.h"
#include "platform/gdi.h"

int transferPercent;
int transferPercentShown;

void PaintTransferProgress(HWND dialog) {
  HDC hdc = GetDC(dialog);
  if (!hdc) return;
  RECT client{};
  GetClientRect(dialog, &client);
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowOrg(hdc, 0, 0);
  SetWindowExt(hdc, 220, 400);
  SetViewportExt(hdc, client.right, client.bottom);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));

  HPEN pen = CreatePen(PS_SOLID, 0, GetSysColor(COLOR_WINDOWTEXT));
  HBRUSH doneBrush = CreateSolidBrush(GetSysColor(COLOR_ACTIVECAPTION));
  HBRUSH restBrush = CreateSolidBrush(GetSysColor(COLOR_INACTIVECAPTION));
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  HGDIOBJ oldBrush = SelectObject(hdc, doneBrush);
  const int x = 2 * transferPercent + 10;
  Rectangle(hdc, 10, 150, x, 240);
  SelectObject(hdc, restBrush);
  Rectangle(hdc, x, 150, 210, 240);

  char text[16];
  std::snprintf(text, sizeof text, "%d %%", transferPercent);
  RECT textRect = {10, 150, 220, 240};
  DrawText(hdc, text, -1, &textRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);

  SelectObject(hdc, oldPen);
  SelectObject(hdc, oldBrush);
  DeleteObject(pen);
  DeleteObject(doneBrush);
  DeleteObject(restBrush);
  ReleaseDC(dialog, hdc);
}

void ShowTransferProgress(HWND dialog, int percent) {
  transferPercent = percent;
  if (transferPercent == transferPercentShown) return;
  PaintTransferProgress(dialog);
  transferPercentShown = transferPercent;
}
