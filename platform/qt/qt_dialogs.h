// Private interface between the dialog, control, menu, message box, common dialog and help
// files of the Qt side (and their test hooks). Never included by the application.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/user.h"

class QDialog;
class QFont;
class QKeySequence;
class QRect;
class QString;
class QTextBrowser;
class QUrl;
class QWidget;
struct QtWindow;

// ---- Test handlers (set through platform/testing.h) --------------------------------------
struct QtDialogHooks {
  std::function<void(HWND dialog)> dialog;
  std::function<int(HWND owner, const char* text, const char* caption, UINT type)> messageBox;
  std::function<BOOL(OPENFILENAME* ofn)> fileDialog;
  std::function<BOOL(CHOOSECOLOR* cc)> color;
  std::function<BOOL(PRINTDLG* pd)> print;
  std::function<BOOL(PAGESETUPDLG* psd)> pageSetup;
  std::function<void(const char* helpFile, UINT command, DWORD data, const std::string& url)> help;
  std::function<void(UINT type)> beep;
};
QtDialogHooks& qtHooks();

// ---- Dialog units -------------------------------------------------------------------------
// The font of dialogs and their controls: the desktop's UI font ("System" 8 of the templates).
const QFont& qtDialogFont();
// Base units of a font: the average width of the letters and the height of a line, in pixels.
void qtDialogBaseUnits(const QFont& font, int* baseX, int* baseY);
// Rectangle x, y, cx, cy in dialog units to pixels: each edge is converted by itself, so
// controls that touch in dialog units touch in pixels.
QRect qtDialogRectToPixels(const QFont& font, int x, int y, int cx, int cy);

// ---- Owned windows -------------------------------------------------------------------------
// Keeps a top-level widget above the widget of its owner window and centres it there. The
// widget has no Qt parent: disabling the owner leaves it alone, and it is no part of the
// owner's window for the focus and input code.
void qtPlaceOverOwner(QWidget* widget, HWND owner, bool centre);
// Shows a Qt dialog or message box and runs the nested loop until done is set; afterwards the
// window that was active before is active again, since without a window manager nobody else
// gives it the keys back. false when the program is quitting.
bool qtRunOwnedModal(QWidget* widget, bool& done);
// Runs a Qt dialog (a message box, a common dialog) modal to the application over owner with
// qtRunOwnedModal until it is finished; false when the program is quitting.
bool qtRunDialog(QDialog& dialog, HWND owner);
// Gives the focus back to a window that had it before a modal window, when it is still a
// shown, enabled window of the top-level window top.
void qtRestoreFocus(HWND focus, HWND top);

// ---- Controls -----------------------------------------------------------------------------
enum class QtControlKind { pushButton, radioButton, checkBox, groupBox, edit, listBox, scrollBar, label, icon, frame };

// What the control code keeps for a built-in control window (QtWindow::control).
struct QtControl {
  QtControlKind kind = QtControlKind::label;
  QWidget* widget = nullptr;
  bool autoCheck = false;      // auto radio button or auto check box: a click sets the check
  bool defaultLook = false;    // push button drawn as the default push button
  bool programChange = false;  // set while the program changes the control: no notification
  int scrollMin = 0;           // scroll bar range and thumb position as the program set them
  int scrollMax = 100;
  int scrollPos = 0;
  bool scrollActed = false;    // a line or page code was sent since the last SB_ENDSCROLL
};

// Registers "BUTTON", "EDIT", "LISTBOX", "SCROLLBAR" and "STATIC" (once; called by qtStartup).
void qtRegisterControlClasses();
// The control record of a built-in control window, nullptr for other windows.
QtControl* qtControl(HWND hwnd);
// Sends WM_COMMAND(id, MAKELONG(control, code)) to the control's parent.
void qtNotifyParent(HWND control, int code);
// A click on a button as the user makes it: focus, the auto check, BN_CLICKED. Also used for
// mnemonics. FALSE if hwnd is no enabled button.
BOOL qtClickButton(HWND hwnd);
// Checks an auto radio button and unchecks the other radio buttons of its group.
void qtCheckInGroup(HWND hwnd);
// The sibling controls of hwnd's group (WS_GROUP starts a group), in creation order.
std::vector<HWND> qtGroupOf(HWND hwnd);
// Selects a list box entry as the user does (LBN_SELCHANGE follows with LBS_NOTIFY).
BOOL qtSelectListItem(HWND hwnd, int index);
// Links a label whose text has a mnemonic to the control that letter stands for.
void qtLinkLabelBuddy(HWND label, HWND buddy);

// ---- Dialogs ------------------------------------------------------------------------------
// What the dialog code keeps for a dialog window (QtWindow::dialog).
struct QtDialog {
  DLGPROC proc = nullptr;
  HWND owner = 0;
  bool ended = false;   // EndDialog was called: the modal loop stops
  int result = 0;
};

// The class of dialog windows (an own class, so the dialog has a backing image to draw on).
extern const char* const qtDialogClassName;
// Registers the dialog class (once).
void qtRegisterDialogClass();
// The dialog record of a dialog window made by DialogBox, nullptr for other windows.
QtDialog* qtDialogRecord(HWND hwnd);
// The dialog that hwnd is or lies in, 0 if none.
HWND qtDialogOf(HWND hwnd);
// The dialog manager: Tab, Enter, Escape, arrows and Alt+mnemonics in dialogs (installed once).
void qtInstallDialogManager();
// The next (or previous) control of the dialog that takes the focus by Tab, 0 if none.
HWND qtNextTabStop(HWND dialog, HWND from, bool forward);
// Gives a control the focus as the dialog manager does: an edit gets its text selected. By a
// key (Tab, an arrow, a mnemonic) the focus frame shows; at a dialog's start it does not.
void qtFocusControl(HWND control, bool byKey = true);

// ---- Menus --------------------------------------------------------------------------------
// The command item id of a window's menu: whether it exists, is enabled, is checked.
bool qtMenuItemState(HWND hwnd, UINT id, bool* enabled, bool* checked);
// Triggers the item as a click in the menu does; FALSE when it is missing or greyed.
BOOL qtChooseMenuItem(HWND hwnd, UINT id);
std::vector<std::string> qtMenuLines(HWND hwnd);
// Shows keys beside the command item id of the menu (searched through its popups); the
// item's text stays. FALSE when there is no such item.
bool qtShowMenuShortcut(HMENU menu, UINT id, const QKeySequence& keys);
// The key shown beside a command item ("Ctrl+N"), empty when none (tests).
std::string qtMenuShortcut(HWND hwnd, UINT id);
// Whether the handle is an accelerator table's (handles are never shared between kinds).
bool qtAcceleratorHandleTaken(HANDLE handle);

// ---- Help ---------------------------------------------------------------------------------
// The page file and its URL for a help request; FALSE when the request opens no page.
BOOL qtHelpTarget(const char* helpFile, UINT command, DWORD data, QString* file, QUrl* url);
// Forgets that a missing manual was reported (tests).
void qtResetHelpReports();
// The help window: shows the page (and anchor) of url, creating the window the first time.
void qtShowHelpWindow(const QUrl& url);
// Closes the help window when it is open; the window and its history stay for the next request.
void qtCloseHelpWindow();
// The help window and its text browser, nullptr before the first request (tests).
QWidget* qtHelpWindow();
QTextBrowser* qtHelpBrowser();
// Deletes the help window (at the end of the run).
void qtDestroyHelpWindow();
