// COPYBAHNENDLGPROC, the dialog "COPYBAHNEN_DLG" of "Copy tracks...": makes one track a
// copy of another. Both fields step with a spin control (the scroll bar with the id just
// below its field); a track number outside 1..trackCount beeps and keeps the dialog open.
#include "app/dialog_buttons.h"
#include "editing/dialog_fields.h"
#include "editing/editing.h"
#include "editing/track_ops.h"
#include "app/windows.h"

namespace {

constexpr int kSourceField = 104;
constexpr int kTargetField = 108;
constexpr DWORD kHelpTopic = 25;

BOOL onInitDialog(HWND dialog) {
  SetDlgItemInt(dialog, kSourceField, 1, FALSE);
  SetDlgItemInt(dialog, kTargetField, 2, FALSE);
  return TRUE;
}

BOOL onSpin(HWND dialog, int code, HWND scrollBar) {
  int field = GetDlgCtrlID(scrollBar) + 1;
  if (field == kSourceField || field == kTargetField) stepTrackField(dialog, field, code);
  return TRUE;
}

void onOk(HWND dialog) {
  int source = readFieldNumber(dialog, kSourceField, 4) & 0xFF;
  int target = readFieldNumber(dialog, kTargetField, 4) & 0xFF;
  if (!copyTrack(source, target)) {
    MessageBeep(0);
    return;
  }
  EndDialog(dialog, 1);
  InvalidateRect(diagramWindow, nullptr, FALSE);
}

constexpr TrackDialog kDialog{.init = onInitDialog,
                             .spin = onSpin,
                             .buttons = {.ok = onOk, .helpTopic = kHelpTopic}};

}  // namespace

BOOL CALLBACK COPYBAHNENDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return trackDialogMessage(kDialog, dialog, msg, wParam, lParam);
}
