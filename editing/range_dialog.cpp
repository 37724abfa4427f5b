// BEREICHDLGPROC, the dialog "DLG_BEREICH": the viewing range as first and last position
// (1-based). A range whose end lies before its start wraps past the last position. A refused
// range puts the focus into the field to correct and selects its text.
#include "app/dialog_buttons.h"
#include "editing/editing.h"
#include "app/services.h"

namespace {

constexpr int kStartField = 101;
constexpr int kEndField = 102;
constexpr DWORD kHelpTopic = 36;
constexpr int kMinimumWidth = 10;

// Reads a field as a decimal number (leading blanks, an optional sign, digits up to the first
// other character; no digit reads as 0) and gives it as an unsigned 16-bit number. The whole
// text is read, so a number of five or more digits is not cut to its first four: one that
// does not fit 16 bits reads as 0xFFFF, which no range accepts.
unsigned readPosition(HWND dialog, int id) {
  char text[32] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  const char* p = text;
  while (*p == ' ') ++p;
  bool negative = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long value = 0;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > 0xFFFF) return 0xFFFF;
  }
  if (negative) value = -value;
  return static_cast<unsigned short>(value);
}

void selectField(HWND dialog, int id) {
  SetFocus(GetDlgItem(dialog, id));
  SendDlgItemMessage(dialog, id, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
}

void onInitDialog(HWND dialog) {
  const unsigned positions = program.positions;
  unsigned start = viewRange.viewStart;
  unsigned end = start + viewRange.viewWidth;
  if (positions != 0) start %= positions;
  if (end > positions) end -= positions;
  SetDlgItemInt(dialog, kStartField, start + 1, FALSE);
  SetDlgItemInt(dialog, kEndField, end, FALSE);
}

// Sets the view from the fields; 0 (and the focus on the field to correct) when refused.
int applyRange(HWND dialog) {
  const int positions = program.positions;
  const int first = static_cast<unsigned short>(readPosition(dialog, kStartField) - 1);
  const int end = static_cast<int>(readPosition(dialog, kEndField));
  if (first >= positions) {
    selectField(dialog, kStartField);
    return 0;
  }
  if (end > positions) {
    selectField(dialog, kEndField);
    return 0;
  }
  int width;
  if (end > first) {
    width = end - first;
  } else {
    // End before Start (or End 0): the range runs to the last position and on from position 1.
    width = positions - (first - end);
  }
  if (width < kMinimumWidth || width > positions) {
    selectField(dialog, kStartField);
    return 0;
  }
  viewRange.viewStart = static_cast<std::uint16_t>(first);
  viewRange.viewWidth = static_cast<std::uint16_t>(width);
  return 1;
}

void onOk(HWND dialog) {
  if (!applyRange(dialog)) return;
  redrawViews();
  EndDialog(dialog, 1);
}

constexpr DialogButtons kButtons{.ok = onOk, .helpTopic = kHelpTopic, .helpOwner = HelpOwner::mainWindow};

}  // namespace

BOOL CALLBACK BEREICHDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  return optionDialogMessage(dialog, msg, wParam, onInitDialog, kButtons);
}
