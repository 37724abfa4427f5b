// NOCKENEDITDLGPROC, the single-track area dialog "DLG_NOCKENEDIT": lists the active areas
// of the current track, sets (New) and clears (Delete) areas typed by their Start and End,
// in positions or grid steps, and renames the track. New and Delete change the words at
// once; Cancel puts back the words kept at opening, OK keeps the changes and makes the words
// at opening the undo copy, so that Undo returns to them. The list follows the check box
// "Input in grid-positions" as soon as it is toggled.
#include "editing/area_ops.h"
#include "editing/dialog_fields.h"
#include "editing/editing.h"
#include "app/services.h"

namespace {

constexpr int kStart = 1003;
constexpr int kEnd = 1004;
constexpr int kNew = 2506;
constexpr int kDelete = 106;
constexpr int kName = 2501;
constexpr int kOk = 1020;
constexpr int kList = 1005;
constexpr int kTrackNumber = 102;
constexpr int kGridBox = 1033;
constexpr int kGridRange = 1035;
constexpr DWORD kHelpTopic = 24;

// The push button that Enter activates; none has the default style in the template.
int defaultButton;
// The areas behind the list entries, in the same order.
AreaList areas;

void setDefaultButton(HWND dialog, int id) {
  defaultButton = id;
  static const int buttons[] = {kNew, kDelete, kOk};
  for (int button : buttons)
    SendDlgItemMessage(dialog, button, BM_SETSTYLE, button == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

BOOL gridBoxChecked(HWND dialog) { return IsDlgButtonChecked(dialog, kGridBox) == BST_CHECKED; }

void fillAreaList(HWND dialog) {
  SendDlgItemMessage(dialog, kList, LB_RESETCONTENT, 0, 0);
  listTrackAreas(program.currentTrack, &areas);
  BOOL inGrid = gridBoxChecked(dialog);
  char text[64];
  for (int i = 0; i < areas.count; ++i) {
    formatAreaEntry(areas.runs[i], inGrid, text, sizeof text);
    SendDlgItemMessage(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
}

BOOL onInitDialog(HWND dialog) {
  int track = clampCurrentTrack();
  SetDlgItemInt(dialog, kTrackNumber, static_cast<UINT>(track), FALSE);
  char name[11];
  trackName(program, track, name);
  SetDlgItemText(dialog, kName, name);
  keepScratchCopy();
  CheckDlgButton(dialog, kGridBox, gridInput ? BST_CHECKED : BST_UNCHECKED);
  showGridRange(dialog, kGridRange);
  setDefaultButton(dialog, kOk);
  fillAreaList(dialog);
  return TRUE;
}

// New (on = 1) or Delete (on = 0) over the typed Start..End; numbers out of range are
// ignored without a word and the fields keep their text.
BOOL onChangeArea(HWND dialog, int on) {
  int first = 0;
  int last = 0;
  int start = readFieldNumber(dialog, kStart, 4) & 0xFFFF;
  int end = readFieldNumber(dialog, kEnd, 4) & 0xFFFF;
  if (!areaSpan(start, end, gridBoxChecked(dialog), &first, &last)) return TRUE;
  setTrackArea(program.currentTrack, first, last, on);
  fillAreaList(dialog);
  SetDlgItemText(dialog, kStart, "");
  SetDlgItemText(dialog, kEnd, "");
  SetFocus(GetDlgItem(dialog, kStart));
  return TRUE;
}

// Writes the chosen area into Start and End: grid step numbers in grid mode, else the
// positions with four digits. The fields are written first, because each write notifies
// the dialog and would make New the default again.
BOOL onListSelection(HWND dialog) {
  int index = static_cast<int>(SendDlgItemMessage(dialog, kList, LB_GETCURSEL, 0, 0));
  if (index < 0 || index >= areas.count) return TRUE;
  showAreaFields(dialog, kStart, kEnd, areas.runs[index], gridBoxChecked(dialog));
  setDefaultButton(dialog, kDelete);
  return TRUE;
}

BOOL onGridBox(HWND dialog) {
  fillAreaList(dialog);
  SetFocus(GetDlgItem(dialog, kStart));
  return TRUE;
}

BOOL onOk(HWND dialog) {
  saveUndoFromScratch();
  char name[8] = {};
  GetDlgItemText(dialog, kName, name, sizeof name);
  storeTrackName(program.currentTrack, name);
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
    case kName:
      setDefaultButton(dialog, kOk);
      return TRUE;
    case kList:
      return code == LBN_SELCHANGE ? onListSelection(dialog) : TRUE;
    case kGridBox:
      return onGridBox(dialog);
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

BOOL CALLBACK NOCKENEDITDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      return onInitDialog(dialog);
    case WM_COMMAND:
      return onCommand(dialog, wParam, HIWORD(lParam));
  }
  return FALSE;
}
