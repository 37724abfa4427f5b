// Test interface of the platform layer, linked by tests only (target platform_testing).
// The target also provides main() for test executables: it defaults to the offscreen Qt
// platform when no display is set, gives the run a private XDG_RUNTIME_DIR and
// XDG_CONFIG_HOME, starts Qt and runs GoogleTest. With ZAVODO_DUMP_PNG=dir set, every
// backing image read by TestWindowImage is also saved there as a PNG.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/user.h"

// Dispatches posted messages, timers that are due and paints until none is left (at most
// maxMs milliseconds of waiting for timers, 0 = do not wait for timers).
void TestRunUntilIdle(int maxMs = 0);

// Moves the pointer to client point (x, y) of hwnd (screen position follows) and delivers
// the mouse message (WM_MOUSEMOVE, WM_LBUTTONDOWN, ...) as real input would, through the
// queue, honouring capture; a disabled window gets nothing. keys is the MK_* state.
void TestMouse(HWND hwnd, UINT msg, int x, int y, WPARAM keys);
// Presses and releases a key in the window that has the focus (or hwnd if not 0), through
// Qt, so that controls and the dialog manager see it as the user's: VK_* codes.
// modifiers: MK_SHIFT, MK_CONTROL, and 0x10 for Alt.
#define TEST_ALT 0x10
void TestKey(HWND hwnd, UINT vk, UINT modifiers = 0);
// Types text into the control that has the focus (or hwnd) as key presses.
void TestType(HWND hwnd, const char* text);
// Clicks a control (button, radio button, check box) as the user would.
void TestClick(HWND control);
// Selects item index of a list box as the user would (LBN_SELCHANGE follows).
void TestSelectListItem(HWND listBox, int index);
// Triggers a menu item of the window's menu bar as the user would (posts WM_COMMAND).
BOOL TestChooseMenuItem(HWND hwnd, UINT id);
// Whether the menu item carries a check mark.
BOOL TestMenuItemChecked(HWND hwnd, UINT id);
// The menu bar as text lines: "&File", "  &New", "  -" (separator), ... with the id after a
// tab for items, for checking the menu against its table.
std::vector<std::string> TestMenuLines(HWND hwnd);

// Called inside the modal loop of every DialogBox, once the dialog is initialised and
// shown; the test drives the dialog from there. Empty function = none.
void TestSetDialogHook(std::function<void(HWND dialog)> hook);
// Replaces MessageBox: records the box and returns the given answer. Empty = real boxes.
void TestSetMessageBoxHandler(
    std::function<int(HWND owner, const char* text, const char* caption, UINT type)> handler);
// Replaces GetOpenFileName: fill ofn->lpstrFile and return TRUE, or return FALSE to cancel.
// The name is then finished as the dialog finishes a typed one (default extension, file
// title, offsets), without the overwrite prompt.
void TestSetFileDialogHandler(std::function<BOOL(OPENFILENAME* ofn)> handler);
// Replaces ChooseColor: set cc->rgbResult and return TRUE, or FALSE to cancel.
void TestSetColorHandler(std::function<BOOL(CHOOSECOLOR* cc)> handler);
// Replaces PrintDlg: set pd->hDC (with PD_RETURNDC, e.g. a PDF DC from CreateDC) and the
// page range, and return TRUE, or FALSE to cancel.
void TestSetPrintDialogHandler(std::function<BOOL(PRINTDLG* pd)> handler);
// Replaces PageSetupDlg: change psd's set-up and return TRUE, or FALSE to cancel.
void TestSetPageSetupHandler(std::function<BOOL(PAGESETUPDLG* psd)> handler);
// Observes WinHelp: receives the URL that would be opened (empty for HELP_QUIT) instead of
// starting a browser.
void TestSetHelpHandler(
    std::function<void(const char* helpFile, UINT command, DWORD data, const std::string& url)> handler);
// Observes MessageBeep.
void TestSetBeepHandler(std::function<void(UINT type)> handler);
// Removes every handler and hook above.
void TestResetHandlers();

// The window's backing image (client area) as 0x00RRGGBB pixels, row by row.
struct TestImage {
  int width = 0;
  int height = 0;
  std::vector<unsigned> pixels;
  unsigned at(int x, int y) const { return pixels[y * width + x]; }
};
TestImage TestWindowImage(HWND hwnd);
// Saves what the window shows (with its children and, for top-level windows, frame and
// menu bar where the platform can draw them) as a PNG; FALSE on failure.
BOOL TestSaveWindowPng(HWND hwnd, const char* path);
// Compares an image with an expected one; on a mismatch describes the first differing
// pixel in *why and saves both as PNG beside name (in the test's output folder).
bool TestImagesEqual(const TestImage& actual, const TestImage& expected, const char* name,
                     std::string* why);
// 0x00RRGGBB of a COLORREF, as TestImage holds it.
inline unsigned TestRgb(COLORREF c) {
  return (unsigned)(GetRValue(c) << 16 | GetGValue(c) << 8 | GetBValue(c));
}

// Path of the private profile directory of this test run (cleared by TestClearProfiles).
std::string TestProfileDir();
void TestClearProfiles();
