// The coordinate system every view draws in: MM_ANISOTROPIC with a fixed logical window
// mapped onto the whole client area, so the drawing scales with the window.
#include "views/views.h"

RECT setupViewDc(HWND hwnd, HDC hdc, int orgX, int orgY, int extX, int extY) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowOrg(hdc, orgX, orgY);
  SetWindowExt(hdc, extX, extY);
  SetViewportOrg(hdc, 0, 0);
  SetViewportExt(hdc, rc.right, rc.bottom);
  return rc;
}
