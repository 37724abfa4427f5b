// The OK, Cancel and Help buttons of the option and editing dialogs, routed in one place, and
// the whole procedure of an option dialog (range, rise, grid, monitor option, code
// calculation) and of a track dialog (track choice, copy, move, invert, repeat).
#pragma once

#include "platform/user.h"

// The window the manual opens for at Help.
enum class HelpOwner { dialog, mainWindow };

struct DialogButtons {
  void (*ok)(HWND dialog);                 // OK and Enter
  int cancelResult = 1;                    // Cancel ends the dialog with this result,
  void (*cancel)(HWND dialog) = nullptr;   // unless the dialog has a Cancel of its own
  DWORD helpTopic = 0;
  HelpOwner helpOwner = HelpOwner::dialog;
};

// Runs OK, Cancel or Help for command id. 1 = id was one of them, 0 = another control.
int pressDialogButton(HWND dialog, WPARAM id, const DialogButtons& buttons);

// The procedure of an option dialog: init fills the fields at WM_INITDIALOG; a command goes
// to the buttons, any other to other when there is one. Returns what the dialog procedure
// returns: TRUE for these two messages, FALSE for the rest.
BOOL optionDialogMessage(HWND dialog, UINT msg, WPARAM wParam, void (*init)(HWND dialog),
                         const DialogButtons& buttons, void (*other)(HWND dialog, WPARAM id) = nullptr);

// What a track dialog does besides its buttons.
struct TrackDialog {
  BOOL (*init)(HWND dialog);                                // fills the fields
  BOOL (*spin)(HWND dialog, int code, HWND scrollBar) = nullptr;  // TRUE = its spin control
  DialogButtons buttons;
};

// The procedure of a track dialog: WM_INITDIALOG to init, WM_VSCROLL to spin, a command to
// the buttons. Returns what the dialog procedure returns: what init and spin return, TRUE
// for a button, FALSE for the rest.
BOOL trackDialogMessage(const TrackDialog& track, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
