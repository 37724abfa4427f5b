// What the two area dialogs share.
#include "editing/area_dialog.h"

#include "app/services.h"
#include "editing/dialog_fields.h"
#include "editing/editing.h"

namespace {

constexpr int kStart = 1003;
constexpr int kEnd = 1004;
constexpr int kDelete = 106;
constexpr int kGridBox = 1033;
constexpr int kGridRange = 1035;
constexpr DWORD kHelpTopic = 24;

// The push button that Enter activates; none has the default style in the template.
int defaultButton;

BOOL onInitDialog(const AreaDialog& area, HWND dialog) {
  if (area.open != nullptr) area.open(dialog);
  keepScratchCopy();
  CheckDlgButton(dialog, kGridBox, gridInput ? BST_CHECKED : BST_UNCHECKED);
  showGridRange(dialog, kGridRange);
  setDefaultButton(dialog, area.firstDefault);
  area.fill(dialog);
  return TRUE;
}

// New (on = 1) or Delete (on = 0) over the typed Start..End; numbers out of range are
// ignored without a word and the fields keep their text.
BOOL onChangeArea(const AreaDialog& area, HWND dialog, int on) {
  int first = 0;
  int last = 0;
  int start = readFieldNumber(dialog, kStart, 4) & 0xFFFF;
  int end = readFieldNumber(dialog, kEnd, 4) & 0xFFFF;
  if (!areaSpan(start, end, gridBoxChecked(dialog), &first, &last)) return TRUE;
  area.change(dialog, first, last, on);
  area.fill(dialog);
  SetDlgItemText(dialog, kStart, "");
  SetDlgItemText(dialog, kEnd, "");
  SetFocus(GetDlgItem(dialog, kStart));
  return TRUE;
}

// Writes the chosen run into Start and End: grid step numbers in grid mode, else the
// positions with four digits. The fields are written first, because each write notifies
// the dialog and would make New the default again.
BOOL onListSelection(const AreaDialog& area, HWND dialog) {
  int index = static_cast<int>(SendDlgItemMessage(dialog, kAreaList, LB_GETCURSEL, 0, 0));
  if (index < 0 || index >= area.runs->count) return TRUE;
  const AreaRun& run = area.runs->runs[index];
  showAreaFields(dialog, kStart, kEnd, run, gridBoxChecked(dialog));
  if (area.showRun != nullptr) area.showRun(dialog, run);
  setDefaultButton(dialog, kDelete);
  return TRUE;
}

BOOL onGridBox(const AreaDialog& area, HWND dialog) {
  if (area.listInGrid) area.fill(dialog);
  SetFocus(GetDlgItem(dialog, kStart));
  return TRUE;
}

BOOL onOk(const AreaDialog& area, HWND dialog) {
  saveUndoFromScratch();
  if (area.keep != nullptr) area.keep(dialog);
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

BOOL onCommand(const AreaDialog& area, HWND dialog, int id, int code) {
  if (area.command != nullptr && area.command(dialog, id)) return TRUE;
  switch (id) {
    case kStart:
    case kEnd:
      setDefaultButton(dialog, kAreaNewButton);
      return TRUE;
    case kAreaList:
      return code == LBN_SELCHANGE ? onListSelection(area, dialog) : TRUE;
    case kGridBox:
      return onGridBox(area, dialog);
    case kAreaNewButton:
      return onChangeArea(area, dialog, 1);
    case kDelete:
      return onChangeArea(area, dialog, 0);
    case kAreaOkButton:
      return onOk(area, dialog);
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

void setDefaultButton(HWND dialog, int id) {
  defaultButton = id;
  static const int buttons[] = {kAreaNewButton, kDelete, kAreaOkButton};
  for (int button : buttons)
    SendDlgItemMessage(dialog, button, BM_SETSTYLE, button == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

BOOL gridBoxChecked(HWND dialog) { return IsDlgButtonChecked(dialog, kGridBox) == BST_CHECKED; }

BOOL areaDialogMessage(const AreaDialog& area, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      return onInitDialog(area, dialog);
    case WM_COMMAND:
      return onCommand(area, dialog, wParam, HIWORD(lParam));
  }
  return FALSE;
}
