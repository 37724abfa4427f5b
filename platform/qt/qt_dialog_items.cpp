// The dialog item calls: GetDlgItem, GetDlgCtrlID, SetDlgItemText, GetDlgItemText,
// SetDlgItemInt, GetDlgItemInt, CheckRadioButton, CheckDlgButton, IsDlgButtonChecked,
// SendDlgItemMessage. They work on the child windows of any window (the track buttons of the
// main window too), not only on dialogs.
#include <cstdio>
#include <string>

#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_state.h"

// Turns control ids into child windows and passes text, numbers and button states to them.
// GetDlgItem does the lookup for the other calls, except GetDlgCtrlID, which goes from window to
// id. It searches direct children only, and a missing control makes a setter do nothing and a
// getter return 0.
HWND GetDlgItem(HWND dialog, int id) {
  QtWindow* d = qtWindow(dialog);
  if (!d) return 0;
  for (HWND child : d->children) {
    QtWindow* w = qtWindow(child);
    // Only the low 16 bits count, so id -1 finds a child stored as 0xFFFF; with duplicate ids the
    // first child wins.
    if (w && !w->destroying && (WORD)w->id == (WORD)id) return child;
  }
  return 0;
}

int GetDlgCtrlID(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  if (!w || !w->parent) return 0;
  return (short)(WORD)w->id;  // a 16-bit id: 0xFFFF is -1 as in the templates
}

void SetDlgItemText(HWND dialog, int id, LPCSTR text) {
  HWND item = GetDlgItem(dialog, id);
  if (item) SetWindowText(item, text);
}

int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int maxCount) {
  HWND item = GetDlgItem(dialog, id);
  if (!item) {
    // Leaves the caller an empty string instead of stale text.
    if (buffer && maxCount > 0) buffer[0] = 0;
    return 0;
  }
  return GetWindowText(item, buffer, maxCount);
}

void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
  char text[16];
  if (isSigned) {
    std::snprintf(text, sizeof text, "%d", (int)value);
  } else {
    std::snprintf(text, sizeof text, "%u", value);
  }
  SetDlgItemText(dialog, id, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
  // Cleared first so that every early return reports failure; a returned 0 alone could also be a
  // real value.
  if (translated) *translated = FALSE;
  HWND item = GetDlgItem(dialog, id);
  if (!item) return 0;
  std::string text(GetWindowTextLength(item) + 1, '\0');
  GetWindowText(item, text.data(), (int)text.size());
  const char* p = text.c_str();
  while (*p == ' ' || *p == '\t') ++p;
  bool negative = false;
  if (isSigned && *p == '-') {
    negative = true;
    ++p;
  }
  if (*p < '0' || *p > '9') return 0;
  long long value = 0;
  // The range is 16-bit: unsigned "65535" passes, "65536" fails. Checking after each digit also
  // keeps value from overflowing on long input.
  long long limit = isSigned ? (negative ? 32768 : 32767) : 65535;
  for (; *p >= '0' && *p <= '9'; ++p) {
    value = value * 10 + (*p - '0');
    if (value > limit) return 0;
  }
  if (translated) *translated = TRUE;
  // Text after the digits is ignored: "-12ab" gives -12, cast to UINT.
  return negative ? (UINT)(int)-value : (UINT)value;
}

// Ids without a control are skipped; a checkId outside the range unchecks them all.
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
  for (int id = firstId; id <= lastId; ++id) {
    HWND item = GetDlgItem(dialog, id);
    if (item) SendMessage(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}

void CheckDlgButton(HWND dialog, int id, UINT check) { SendDlgItemMessage(dialog, id, BM_SETCHECK, (WPARAM)check, 0); }

UINT IsDlgButtonChecked(HWND dialog, int id) { return (UINT)SendDlgItemMessage(dialog, id, BM_GETCHECK, 0, 0); }

LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam) {
  HWND item = GetDlgItem(dialog, id);
  return item ? SendMessage(item, msg, wParam, lParam) : 0;
}
