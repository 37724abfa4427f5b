// KDTMONITORDLGPROC, the dialog "KDTMONITOR_DLG": whether the monitor window opens at the
// next start. Only the flag in memory changes; it is written to the settings file at the
// end of the run. Whether the monitor is shown now is not touched.
#include "app/dialog_buttons.h"
#include "device/monitor.h"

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

constexpr DialogButtons kButtons{.ok = onOk, .helpTopic = kHelpTopic};

}  // namespace

BOOL CALLBACK KDTMONITORDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  return optionDialogMessage(dialog, msg, wParam, onInitDialog, kButtons);
}
