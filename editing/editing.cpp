// Interim definitions of the editing dialog procedures not built yet: each refuses to run
// (the dialog ends at once with 0). The real procedure replaces its line here.
#include "editing/editing.h"

namespace {
BOOL interimDialog(HWND dialog, UINT msg) {
  if (msg == WM_INITDIALOG) EndDialog(dialog, 0);
  return FALSE;
}
}  // namespace

TrackWord ScratchWords[kMaxPositions];
BOOL gridInput;
BOOL CALLBACK BAHNWAHLDLGPROC(HWND d, UINT m, WPARAM, LPARAM) { return interimDialog(d, m); }
BOOL CALLBACK NOCKENEDITDLGPROC(HWND d, UINT m, WPARAM, LPARAM) { return interimDialog(d, m); }
BOOL CALLBACK NOCKENEDITALLEDLGPROC(HWND d, UINT m, WPARAM, LPARAM) { return interimDialog(d, m); }
BOOL CALLBACK COPYBAHNENDLGPROC(HWND d, UINT m, WPARAM, LPARAM) { return interimDialog(d, m); }
BOOL CALLBACK NBVERSCHIEBENDLGPROC(HWND d, UINT m, WPARAM, LPARAM) { return interimDialog(d, m); }
BOOL CALLBACK SPURINVERTIERENDLGPROC(HWND d, UINT m, WPARAM, LPARAM) { return interimDialog(d, m); }
BOOL CALLBACK BEREICHWIEDERHOLENDLGPROC(HWND d, UINT m, WPARAM, LPARAM) { return interimDialog(d, m); }
