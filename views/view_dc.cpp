// The coordinate system every view draws in: MM_ANISOTROPIC with a fixed logical window
// mapped onto the whole client area, so the drawing scales with the window.
#include "views/views.h"

RECT setupViewDc(HWND hwnd, HDC hdc, int orgX, int orgY, int extX, int extY) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  setupViewArea(hdc, rc, orgX, orgY, extX, extY);
  return rc;
}

void setupViewArea(HDC hdc, const RECT& area, int orgX, int orgY, int extX, int extY) {
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowOrg(hdc, orgX, orgY);
  SetWindowExt(hdc, extX, extY);
  SetViewportOrg(hdc, area.left, area.top);
  SetViewportExt(hdc, area.right - area.left, area.bottom - area.top);
}
