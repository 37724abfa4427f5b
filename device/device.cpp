// Interim definitions of the device link not built yet: no port is ever open and every
// device dialog ends at once with 0. The real code replaces its line here.
#include "device/device.h"

namespace {
BOOL interimDialog(HWND dialog, UINT msg) {
  if (msg == WM_INITDIALOG) EndDialog(dialog, 0);
  return FALSE;
}
}  // namespace

BOOL CALLBACK SENDTABPROC(HWND d, UINT m, WPARAM, LPARAM) { return interimDialog(d, m); }
BOOL CALLBACK RECEIVETABPROC(HWND d, UINT m, WPARAM, LPARAM) { return interimDialog(d, m); }
BOOL CALLBACK MONITORTABPROC(HWND d, UINT m, WPARAM, LPARAM) { return interimDialog(d, m); }
BOOL CALLBACK NPJUSTDLGPROC(HWND d, UINT m, WPARAM, LPARAM) { return interimDialog(d, m); }
BOOL CALLBACK NPSENDDLGPROC(HWND d, UINT m, WPARAM, LPARAM) { return interimDialog(d, m); }
LRESULT CALLBACK MESSEDEMOWNDPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
void UpdateMonitor() {}
