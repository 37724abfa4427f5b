// The OK, Cancel and Help buttons of the editing dialogs.
#include "app/dialog_buttons.h"

#include "app/services.h"
#include "app/windows.h"

// Routes dialog messages to callbacks that each dialog supplies. Both message procedures hand
// WM_COMMAND to pressDialogButton, whose 1 or 0 tells whether the id was consumed. An option
// dialog passes unconsumed ids on to its other callback, while a track dialog returns the 0
// itself.
int pressDialogButton(HWND dialog, WPARAM id, const DialogButtons& buttons) {
  switch (id) {
    case IDOK:
      buttons.ok(dialog);
      return 1;
    case IDCANCEL:
      // A cancel callback replaces the default entirely, so it has to call EndDialog itself if the
      // dialog is to close.
      if (buttons.cancel != nullptr)
        buttons.cancel(dialog);
      else
        EndDialog(dialog, buttons.cancelResult);
      return 1;
    case kHelpButtonId:
      showHelpTopic(buttons.helpOwner == HelpOwner::mainWindow ? MainWindow : dialog, buttons.helpTopic);
      return 1;
    default:
      return 0;
  }
}

BOOL optionDialogMessage(HWND dialog, UINT msg, WPARAM wParam, void (*init)(HWND dialog),
                         const DialogButtons& buttons, void (*other)(HWND dialog, WPARAM id)) {
  switch (msg) {
    case WM_INITDIALOG:
      init(dialog);
      return TRUE;
    case WM_COMMAND:
      if (!pressDialogButton(dialog, wParam, buttons) && other != nullptr) other(dialog, wParam);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL trackDialogMessage(const TrackDialog& track, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_INITDIALOG:
      return track.init(dialog);
    case WM_VSCROLL:
      // The high word of lParam is the scroll bar's handle, by which spin can tell several
      // controls apart.
      return track.spin != nullptr ? track.spin(dialog, wParam, static_cast<HWND>(HIWORD(lParam))) : FALSE;
    case WM_COMMAND:
      return pressDialogButton(dialog, wParam, track.buttons);
    default:
      return FALSE;
  }
}
