// ABOUTDLGPROC, the About box "ABOUT": fills in the version and the build date.
#include "shell/shell.h"

BOOL CALLBACK ABOUTDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemText(dialog, 101, "Version 1.2");
      SetDlgItemText(dialog, 102, "Feb  2 1998");
      return TRUE;
    case WM_COMMAND:
      if (wParam == IDOK || wParam == IDCANCEL) {
        EndDialog(dialog, 1);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}
