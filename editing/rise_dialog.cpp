// CODEANSTIEGDLGPROC, the dialog "CODEANSTIEG_DLG": the direction in which the code rises,
// left (counter-clockwise, '1') or right (clockwise, '2'). The direction is stored in the
// program file, so a change marks the program modified.
#include "app/dialog_buttons.h"
#include "editing/editing.h"

namespace {

constexpr int kLeftButton = 103;
constexpr int kRightButton = 104;
constexpr DWORD kHelpTopic = 22;

void onInitDialog(HWND dialog) {
  // Any value other than '1' shows as right, so exactly one direction is always selected.
  int selected = program.riseDirection == '1' ? kLeftButton : kRightButton;
  CheckRadioButton(dialog, kLeftButton, kRightButton, selected);
}

void onOk(HWND dialog) {
  std::uint8_t direction = program.riseDirection;
  if (IsDlgButtonChecked(dialog, kLeftButton))
    direction = '1';
  else if (IsDlgButtonChecked(dialog, kRightButton))
    direction = '2';
  if (direction != program.riseDirection) {
    program.riseDirection = direction;
    ModifiedFlag = 1;
  }
  EndDialog(dialog, 1);
}

constexpr DialogButtons kButtons{.ok = onOk, .helpTopic = kHelpTopic};

}  // namespace

BOOL CALLBACK CODEANSTIEGDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  return optionDialogMessage(dialog, msg, wParam, onInitDialog, kButtons);
}
