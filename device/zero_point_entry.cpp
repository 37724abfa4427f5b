// The zero-point entry ("DLG_NPSEND", NPSENDDLGPROC): the user types the zero point (1-based);
// nothing goes to the device. A zero point that changes marks the program modified.
#include <cstdlib>

#include "device/device.h"
#include "app/services.h"

namespace {

constexpr int kZeroPointEdit = 101;
constexpr int kEntryChars = 4;
constexpr DWORD kHelpTopic = 23;

void onOk(HWND dialog) {
  char text[kEntryChars + 1] = "";
  GetDlgItemText(dialog, kZeroPointEdit, text, sizeof text);
  WORD zero = 0;
  if (!parseZeroPointEntry(text, program.positions, &zero)) {
    MessageBeep(0);
    SetFocus(GetDlgItem(dialog, kZeroPointEdit));
    return;
  }
  if (program.zeroPoint != zero) ModifiedFlag = 1;
  program.zeroPoint = zero;
  EndDialog(dialog, 1);
}

BOOL onCommand(HWND dialog, WPARAM id) {
  switch (id) {
    case IDOK:
      onOk(dialog);
      return TRUE;
    case IDCANCEL:
      EndDialog(dialog, 1);
      return TRUE;
    case kHelpButtonId:
      showHelpTopic(dialog, kHelpTopic);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

int parseZeroPointEntry(const char* text, int positions, WORD* zero) {
  // Only the first four characters count; the number is read as atoi reads it, and a
  // negative value fails the unsigned comparison.
  char head[kEntryChars + 1] = "";
  for (int i = 0; i < kEntryChars && text[i] != 0; ++i) head[i] = text[i];
  unsigned value = static_cast<unsigned>(std::atoi(head));
  if (value < 1 || value > static_cast<unsigned>(positions)) return 0;
  *zero = static_cast<WORD>(value - 1);
  return 1;
}

BOOL CALLBACK NPSENDDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  switch (msg) {
    case WM_INITDIALOG:
      SetDlgItemInt(dialog, kZeroPointEdit, program.zeroPoint + 1u, FALSE);
      return TRUE;
    case WM_COMMAND:
      return onCommand(dialog, wParam);
    default:
      return FALSE;
  }
}
