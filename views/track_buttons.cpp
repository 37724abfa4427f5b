// The track button bar ("KDFBUTTON"): a push button per track opens the cam dialog of
// that track, the button "1..16" the cam dialog of all tracks; both views show the edited
// program as soon as the dialog has closed.
#include "editing/editing.h"
#include "app/windows.h"
#include "app/services.h"
#include "views/views.h"

namespace {

LRESULT onTrackButton(WPARAM id) {
  if (id == kAllTracksButton) {
    runDialog("DLG_NOCKENEDITALLE", NOCKENEDITALLEDLGPROC);
  } else if (id > kTrackButtonBase && id <= kTrackButtonBase + program.trackCount) {
    program.currentTrack = static_cast<std::uint8_t>(id - kTrackButtonBase);
    runDialog("DLG_NOCKENEDIT", NOCKENEDITDLGPROC);
  } else {
    return 0;
  }
  redrawViews();
  return 0;
}

}  // namespace

LRESULT CALLBACK BUTTONWINDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_COMMAND:
      return onTrackButton(wParam);
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
