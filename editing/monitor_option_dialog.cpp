// KDTMONITORDLGPROC, the dialog "KDTMONITOR_DLG": whether the monitor window opens at the
// next start. Only the flag in memory changes; it is written to the settings file at the
// end of the run. Whether the monitor is shown now is not touched.
#include "editing/editing.h"
#include "app/link_flags.h"
#include "app/services.h"

namespace {

constexpr int kAtStartBox = 1019;
constexpr DWORD kHelpTopic = 37;

void onInitDialog(HWND dialog) {
  CheckDlgButton(dialog, kAtStartBox, monitorAtStart ? BST_CHECKED : BST_UNCHECKED);
}

void onOk(HWND dialog) {
  monitorAtStart = IsDlgButtonChecked(dialog, kAtStartBox) ? 1 : 0;
  EndDialog(dialog, 1);
}

void onCommand(HWND dialog, WPARAM id) {
  switch (id) {
    case IDOK:
      onOk(dialog);
      break;
    case IDCANCEL:
      EndDialog(dialog, 1);
      break;
    case kHelpButtonId:
      showHelpTopic(dialog, kHelpTopic);
      break;
    default:
      break;
  }
}

}  // namespace

BOOL CALLBACK KDTMONITORDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  switch (msg) {
    case WM_INITDIALOG:
      onInitDialog(dialog);
      return TRUE;
    case WM_COMMAND:
      onCommand(dialog, wParam);
      return TRUE;
    default:
      return FALSE;
  }
}
