// BAHNWAHLDLGPROC, the dialog "BAHNWAHL_DLG" of the command "Edit tracks...": chooses one
// track (1..trackCount, with a spin control) or all tracks, then opens the matching area dialog.
// The result is 1 when left with OK (the area dialog has run by then), 0 on Cancel.
#include "editing/area_ops.h"
#include "app/dialog_buttons.h"
#include "editing/dialog_fields.h"
#include "editing/editing.h"
#include "app/services.h"

namespace {

constexpr int kOneTrack = 1007;
constexpr int kAllTracks = 1008;
constexpr int kTrackField = 101;
constexpr int kTrackSpin = 102;
constexpr DWORD kHelpTopic = 24;

BOOL onInitDialog(HWND dialog) {
  SetDlgItemInt(dialog, kTrackField, static_cast<UINT>(clampCurrentTrack()), FALSE);
  CheckRadioButton(dialog, kOneTrack, kAllTracks, kOneTrack);
  return TRUE;
}

BOOL onSpin(HWND dialog, int code, HWND scrollBar) {
  if (GetDlgCtrlID(scrollBar) != kTrackSpin) return FALSE;
  stepTrackField(dialog, kTrackField, code);
  return TRUE;
}

// Ends this dialog with 1 and runs the area dialog in its place; the choice is hidden first
// so that only the area dialog shows.
void openAreaDialog(HWND dialog, LPCSTR templateName, DLGPROC proc) {
  EndDialog(dialog, 1);
  ShowWindow(dialog, SW_HIDE);
  runDialog(templateName, proc);
}

void onOk(HWND dialog) {
  if (IsDlgButtonChecked(dialog, kAllTracks)) {
    openAreaDialog(dialog, "DLG_NOCKENEDITALLE", NOCKENEDITALLEDLGPROC);
    return;
  }
  int n = readFieldNumber(dialog, kTrackField, 2) & 0xFF;
  if (n < 1 || n > programTrackCount()) {
    MessageBeep(0);
    return;
  }
  program.currentTrack = static_cast<std::uint8_t>(n);
  openAreaDialog(dialog, "DLG_NOCKENEDIT", NOCKENEDITDLGPROC);
}

constexpr TrackDialog kDialog{.init = onInitDialog,
                             .spin = onSpin,
                             .buttons = {.ok = onOk,
                                         .cancelResult = 0,
                                         .helpTopic = kHelpTopic,
                                         .helpOwner = HelpOwner::mainWindow}};

}  // namespace

BOOL CALLBACK BAHNWAHLDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return trackDialogMessage(kDialog, dialog, msg, wParam, lParam);
}
