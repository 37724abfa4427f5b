// NOCKENEDITALLEDLGPROC, the all-tracks area dialog "DLG_NOCKENEDITALLE": lists the runs of
// positions with the same non-zero word, writes a hexadecimal value over a typed span (New)
// or clears all tracks there (Delete). New and Delete change the words at once; Cancel puts
// back the words kept at opening, OK keeps the changes and makes the words at opening the
// undo copy, so that Undo returns to them.
#include <cstdio>

#include "editing/area_ops.h"
#include "editing/dialog_fields.h"
#include "editing/editing.h"
#include "app/services.h"

namespace {

constexpr int kStart = 1003;
constexpr int kEnd = 1004;
constexpr int kValue = 1006;
constexpr int kNew = 2506;
constexpr int kDelete = 106;
constexpr int kOk = 1020;
constexpr int kList = 1005;
constexpr int kGridBox = 1033;
constexpr int kGridRange = 1035;
constexpr DWORD kHelpTopic = 24;

// The push button that Enter activates; none has the default style in the template.
int defaultButton;
// The value runs behind the list entries, in the same order.
AreaList runs;

void setDefaultButton(HWND dialog, int id) {
  defaultButton = id;
  static const int buttons[] = {kNew, kDelete, kOk};
  for (int button : buttons)
    SendDlgItemMessage(dialog, button, BM_SETSTYLE, button == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

BOOL gridBoxChecked(HWND dialog) { return IsDlgButtonChecked(dialog, kGridBox) == BST_CHECKED; }

void fillValueRunList(HWND dialog) {
  SendDlgItemMessage(dialog, kList, LB_RESETCONTENT, 0, 0);
  listValueRuns(&runs);
  char text[64];
  for (int i = 0; i < runs.count; ++i) {
    formatValueRunEntry(runs.runs[i], text, sizeof text);
    SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
}

BOOL onInitDialog(HWND dialog) {
  keepScratchCopy();
  CheckDlgButton(dialog, kGridBox, gridInput ? BST_CHECKED : BST_UNCHECKED);
  showGridRange(dialog, kGridRange);
  setDefaultButton(dialog, kNew);
  fillValueRunList(dialog);
  return TRUE;
}

// New (write = 1: the typed value) or Delete (write = 0: no track on) over the typed
// Start..End; numbers out of range are ignored without a word and the fields keep their
// text. The value itself is not checked.
BOOL onChangeArea(HWND dialog, int write) {
  TrackWord value = 0;
  if (write) {
    char text[5] = {};
    GetDlgItemText(dialog, kValue, text, sizeof text);
    value = parseHex4(text);
  }
  int first = 0;
  int last = 0;
  int start = readFieldNumber(dialog, kStart, 4) & 0xFFFF;
  int end = readFieldNumber(dialog, kEnd, 4) & 0xFFFF;
  if (!areaSpan(start, end, gridBoxChecked(dialog), &first, &last)) return TRUE;
  writeValueArea(first, last, value);
  fillValueRunList(dialog);
  SetDlgItemText(dialog, kStart, "");
  SetDlgItemText(dialog, kEnd, "");
  SetDlgItemText(dialog, kValue, "");
  SetFocus(GetDlgItem(dialog, kStart));
  return TRUE;
}

// Writes the chosen run into Start, End and Value: grid step numbers in grid mode, else the
// positions with four digits; the value as four hexadecimal digits. The fields are written
// first, because each write notifies the dialog and would make New the default again.
BOOL onListSelection(HWND dialog) {
  int index = static_cast<int>(SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0));
  if (index < 0 || index >= runs.count) return TRUE;
  const AreaRun& run = runs.runs[index];
  showAreaFields(dialog, kStart, kEnd, run, gridBoxChecked(dialog));
  char text[16];
  std::snprintf(text, sizeof text, "%.4X", static_cast<unsigned>(run.word));
  SetDlgItemText(dialog, kValue, text);
  setDefaultButton(dialog, kDelete);
  return TRUE;
}

BOOL onOk(HWND dialog) {
  saveUndoFromScratch();
  gridInput = gridBoxChecked(dialog);
  EndDialog(dialog, 1);
  return TRUE;
}

BOOL onCancel(HWND dialog) {
  restoreScratchCopy();
  EndDialog(dialog, 1);
  return TRUE;
}

// Enter arrives as IDOK: it does what the default button does.
BOOL onEnter(HWND dialog) {
  HWND button = GetDlgItem(dialog, defaultButton);
  PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(defaultButton), MAKELPARAM(button, BN_CLICKED));
  return TRUE;
}

BOOL onCommand(HWND dialog, int id, int code) {
  switch (id) {
    case kStart:
    case kEnd:
      setDefaultButton(dialog, kNew);
      return TRUE;
    case kList:
      return code == LBN_SELCHANGE ? onListSelection(dialog) : TRUE;
    case kGridBox:
      SetFocus(GetDlgItem(dialog, kStart));
      return TRUE;
    case kNew:
      return onChangeArea(dialog, 1);
    case kDelete:
      return onChangeArea(dialog, 0);
    case kOk:
      return onOk(dialog);
    case IDCANCEL:
      return onCancel(dialog);
    case IDOK:
      return onEnter(dialog);
    case kHelpButtonId:
      showHelpTopic(dialog, kHelpTopic);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

BOOL CALLBACK NOCKENEDITALLEDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      return onInitDialog(dialog);
    case WM_COMMAND:
      return onCommand(dialog, wParam, HIWORD(lParam));
  }
  return FALSE;
}
