// BEREICHWIEDERHOLENDLGPROC, the dialog "DLG_BEREICHWIEDERHOLEN" of "Repeat area...": lays
// copies of a stretch of one track one after another, in positions or, with "Input in
// Grid-Positions", in grid steps. A field out of its range does nothing and says nothing;
// the dialog stays open.
#include "app/dialog_buttons.h"
#include "editing/dialog_fields.h"
#include "editing/editing.h"
#include "editing/track_ops.h"

namespace {

constexpr int kTrackField = 1021;
constexpr int kFromField = 1022;
constexpr int kToField = 1023;
constexpr int kPositionField = 1025;
constexpr int kRepetitionsField = 1026;
constexpr int kGridBox = 1033;
constexpr int kGridRange = 1035;
constexpr DWORD kHelpTopic = 27;

BOOL onInitDialog(HWND dialog) {
  CheckDlgButton(dialog, kGridBox, gridInput ? BST_CHECKED : BST_UNCHECKED);
  showGridRange(dialog, kGridRange);
  return TRUE;
}

// A field read as a signed number and taken as unsigned, so that an empty or negative
// field fails every range check.
unsigned readField(HWND dialog, int id) {
  BOOL translated = FALSE;
  int value = static_cast<int>(GetDlgItemInt(dialog, id, &translated, TRUE));
  return static_cast<unsigned>(value);
}

void onOk(HWND dialog) {
  BOOL inGrid = IsDlgButtonChecked(dialog, kGridBox) == BST_CHECKED;
  if (!repeatArea(readField(dialog, kTrackField), readField(dialog, kFromField),
                  readField(dialog, kToField), readField(dialog, kPositionField),
                  readField(dialog, kRepetitionsField), inGrid))
    return;
  gridInput = inGrid;
  EndDialog(dialog, 1);
}

constexpr TrackDialog kDialog{.init = onInitDialog,
                             .buttons = {.ok = onOk, .helpTopic = kHelpTopic}};

}  // namespace

BOOL CALLBACK BEREICHWIEDERHOLENDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return trackDialogMessage(kDialog, dialog, msg, wParam, lParam);
}
