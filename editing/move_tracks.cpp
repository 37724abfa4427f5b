// NBVERSCHIEBENDLGPROC, the dialog "NBVERSCHIEBEN_DLG" of "Move tracks...": rotates one
// track around the revolution by an offset in positions or, with "Input in grid-positions",
// in grid steps. Track and offset step with spin controls (the scroll bar with the id just
// below its field); a track outside 1..trackCount or an offset not strictly between
// -positions and positions beeps and keeps the dialog open.
#include "app/dialog_buttons.h"
#include "editing/dialog_fields.h"
#include "editing/editing.h"
#include "editing/track_ops.h"

namespace {

constexpr int kTrackField = 104;
constexpr int kOffsetField = 106;
constexpr int kGridBox = 1033;
constexpr int kGridRange = 1035;
constexpr DWORD kHelpTopic = 26;

BOOL onInitDialog(HWND dialog) {
  SetDlgItemInt(dialog, kTrackField, 1, TRUE);
  SetDlgItemInt(dialog, kOffsetField, 0, TRUE);
  CheckDlgButton(dialog, kGridBox, gridInput ? BST_CHECKED : BST_UNCHECKED);
  showGridRange(dialog, kGridRange);
  return TRUE;
}

BOOL onSpin(HWND dialog, int code, HWND scrollBar) {
  if (code != SB_LINEUP && code != SB_LINEDOWN) return TRUE;
  int field = GetDlgCtrlID(scrollBar) + 1;
  int n = readFieldNumber(dialog, field, 5);
  if (field == kTrackField)
    n = spinMoveTrack(n, code);
  else if (field == kOffsetField)
    n = spinMoveOffset(n, code);
  else
    return TRUE;
  SetDlgItemInt(dialog, field, static_cast<UINT>(n), TRUE);
  return TRUE;
}

void onOk(HWND dialog) {
  int track = readFieldNumber(dialog, kTrackField, 5) & 0xFF;
  int offset = readFieldNumber(dialog, kOffsetField, 5);
  BOOL inGrid = IsDlgButtonChecked(dialog, kGridBox) == BST_CHECKED;
  if (!moveTrack(track, offset, inGrid)) {
    MessageBeep(0);
    return;
  }
  gridInput = inGrid;
  EndDialog(dialog, 1);
}

constexpr TrackDialog kDialog{.init = onInitDialog,
                             .spin = onSpin,
                             .buttons = {.ok = onOk, .helpTopic = kHelpTopic}};

}  // namespace

BOOL CALLBACK NBVERSCHIEBENDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return trackDialogMessage(kDialog, dialog, msg, wParam, lParam);
}
