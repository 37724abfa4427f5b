// The track button bar ("KDFBUTTON"): a push button per track and the button "1..16". The
// bar passes a button's command on to the main window, which opens the cam dialog of that
// track or of all tracks. It is posted, so the click is over before the dialog starts.
#include "app/windows.h"
#include "views/views.h"

namespace {

bool isTrackButton(WPARAM id) {
  return id == kAllTracksButton || (id > kTrackButtonBase && id <= kTrackButtonBase + kTrackCount);
}

LRESULT onTrackButton(WPARAM id) {
  if (isTrackButton(id)) PostMessage(MainWindow, WM_COMMAND, id, 0);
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
