// SPURINVERTIERENDLGPROC, the dialog "DLG_SPURINVERTIEREN" of "Invert tracks...": switches
// one track on where it was off and off where it was on. The inverted track becomes the
// current track; a track number outside 1..trackCount beeps and keeps the dialog open.
#include "editing/area_ops.h"
#include "app/dialog_buttons.h"
#include "editing/dialog_fields.h"
#include "editing/editing.h"
#include "editing/track_ops.h"

namespace {

constexpr int kTrackField = 101;
constexpr int kTrackSpin = 102;
constexpr DWORD kHelpTopic = 24;

BOOL onInitDialog(HWND dialog) {
  SetDlgItemInt(dialog, kTrackField, static_cast<UINT>(clampCurrentTrack()), FALSE);
  return TRUE;
}

BOOL onSpin(HWND dialog, int code, HWND scrollBar) {
  if (GetDlgCtrlID(scrollBar) != kTrackSpin) return FALSE;
  stepTrackField(dialog, kTrackField, code);
  return TRUE;
}

void onOk(HWND dialog) {
  int track = readFieldNumber(dialog, kTrackField, 2) & 0xFF;
  if (!invertTrack(track)) {
    MessageBeep(0);
    return;
  }
  EndDialog(dialog, 1);
}

constexpr TrackDialog kDialog{.init = onInitDialog,
                             .spin = onSpin,
                             .buttons = {.ok = onOk,
                                         .cancelResult = 0,
                                         .helpTopic = kHelpTopic,
                                         .helpOwner = HelpOwner::mainWindow}};

}  // namespace

BOOL CALLBACK SPURINVERTIERENDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return trackDialogMessage(kDialog, dialog, msg, wParam, lParam);
}
