// Dialogs, controls and the dialog manager, driven headless through the platform's test
// interface: a sample dialog built from a template defined here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QImage>
#include <QKeyEvent>
#include <QWidget>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_state.h"
#include "platform/testing.h"
#include "platform/user.h"

namespace {

// Runs a modal dialog built from in-memory resource tables and checks the messages its procedure
// receives, the state of its controls and what is painted. The fixture registers the tables once;
// tests open the dialog through runSample, whose callback runs inside the modal loop and must end
// the dialog, as runSample returns only then. The window procedures write what they receive as
// text lines into one shared vector, which SetUp empties and the tests compare with expected
// lines. A second shared variable lets a test replace the dialog procedure's replies. Later tests
// drive ordinary windows, with menus, accelerators and Tab, through a small message loop.
constexpr HINSTANCE kInstance = 1;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

// The log holds ids as decimal numbers and the expected lines spell them out, so a changed value
// breaks strings such as "command 101 code 768". kNew shares 2506 with the menu item and the
// Ctrl+N accelerator.
enum : int {
  kEditA = 101,
  kSpin = 102,
  kEditB = 103,
  kRadio1 = 201,
  kRadio2 = 202,
  kRadio3 = 203,
  kCheck = 301,
  kList = 401,
  kSortedList = 402,
  kNew = 2506,
  kDisabledEdit = 104,
  kHorzBar = 105,
};

// The order of the rows matters: Tab walks the controls in this order, and a WS_GROUP row starts a
// group that ends before the next one, so the three radio buttons form a group closed by the check
// box. The "&Start:" label has to stand directly before kEditB for Alt+S to land there. Positions
// are dialog units: the first edit spans 48 to 48 + 27 = 75, exactly where the spin control
// begins, which the size test relies on.
const DLGITEMRES sampleItems[] = {
    {-1, "STATIC", "Value A:", 6, 8, 40, 8, kChild | SS_LEFT},
    {kEditA, "EDIT", "", 48, 6, 27, 13, kChild | ES_LEFT | WS_BORDER | WS_GROUP | WS_TABSTOP},
    {kSpin, "SCROLLBAR", "", 75, 6, 9, 13, kChild | SBS_VERT | WS_TABSTOP},
    {-1, "STATIC", "&Start:", 90, 8, 30, 8, kChild | SS_RIGHT | WS_GROUP},
    {kEditB, "EDIT", "", 122, 6, 27, 13, kChild | ES_LEFT | WS_BORDER | WS_TABSTOP},
    {kDisabledEdit, "EDIT", "", 152, 6, 20, 13, kChild | WS_BORDER | WS_TABSTOP | WS_DISABLED | ES_READONLY},
    {-1, "BUTTON", "Code", 4, 22, 70, 46, kChild | BS_GROUPBOX | WS_GROUP},
    {kRadio1, "BUTTON", "Gray", 10, 32, 50, 10, kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {kRadio2, "BUTTON", "Binary", 10, 43, 50, 10, kChild | BS_AUTORADIOBUTTON},
    {kRadio3, "BUTTON", "BCD", 10, 54, 50, 10, kChild | BS_AUTORADIOBUTTON},
    {kCheck, "BUTTON", "Input in grid-positions", 78, 24, 98, 10, kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP},
    {kList, "LISTBOX", "", 78, 36, 46, 34, kChild | LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP},
    {kSortedList, "LISTBOX", "", 128, 36, 46, 34, kChild | LBS_NOTIFY | LBS_SORT | WS_BORDER | WS_GROUP},
    {kHorzBar, "SCROLLBAR", "", 4, 72, 100, 8, kChild | SBS_HORZ | WS_GROUP},
    {-1, "STATIC", "", 108, 72, 66, 8, kChild | SS_BLACKFRAME},
    {IDOK, "BUTTON", "OK", 6, 86, 42, 14, kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {IDCANCEL, "BUTTON", "Cancel", 54, 86, 42, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
    {kNew, "BUTTON", "&New", 102, 86, 42, 14, kChild | BS_PUSHBUTTON | WS_TABSTOP},
};

// The item count is computed from the array, so a new control needs no second edit here. The size
// 179 by 105 is repeated by hand in the size test.
const DLGRES sampleDialog = {"TEST_DLG", "Sample dialog", 20, 20, 179, 105,
                             WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 8, "System",
                             sampleItems, sizeof(sampleItems) / sizeof(sampleItems[0])};

// The template can be found, but its only control names a class that is not registered, so
// creation fails at a later stage than with an unknown template name.
const DLGITEMRES brokenItems[] = {{1, "NOSUCHCLASS", "", 0, 0, 10, 10, kChild}};
const DLGRES brokenDialog = {"BROKEN_DLG", "Broken", 0, 0, 50, 50, WS_POPUP | WS_CAPTION, 8, "System", brokenItems, 1};

const DLGRES* const testDialogs[] = {&sampleDialog, &brokenDialog};

// The first number is the nesting depth, and a row belongs to the nearest popup above it that is
// one level higher. So 111 and 112 at depth 2 fall under "&Colours...", and 109, back at depth 1,
// falls under "&Options".
const MENUITEMRES testMenuItems[] = {
    {0, MF_POPUP, 0, "&File"},
    {1, MF_STRING, 2506, "&New"},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, 1107, "Program &end"},
    {0, MF_POPUP, 0, "&Options"},
    {1, MF_POPUP, 0, "&Colours..."},
    {2, MF_STRING, 111, "&Track on"},
    {2, MF_STRING, 112, "Track &off"},
    {1, MF_STRING, 109, "&KDt-Monitor"},
};
const MENURES testMenu = {"TESTMENU", testMenuItems, sizeof(testMenuItems) / sizeof(testMenuItems[0])};
const MENURES* const testMenus[] = {&testMenu};

// The command ids are those of menu items, which lets the menu show "Ctrl+N" beside 2506 and "F5"
// beside 109. The table has the same name as the menu; the two are kept in separate lists.
const ACCELRES testAccelEntries[] = {{FVIRTKEY | FCONTROL, 'N', 2506}, {FVIRTKEY, VK_F5, 109}};
const ACCELTABLERES testAccels = {"TESTMENU", testAccelEntries, 2};
const ACCELTABLERES* const testAccelTables[] = {&testAccels};

// Each pointer is followed by its count, written by hand: a dialog added to testDialogs stays out
// of reach until the 2 is raised. The null pointers with count 0 stand for resource kinds this
// module does not have. All of it has static storage, so the registered address stays valid for
// the whole run.
const RESOURCEMODULE testModule = {testDialogs, 2, testMenus, 1, nullptr, 0, nullptr, 0, testAccelTables, 1};

// What the procedures under test received, as readable lines.
std::vector<std::string> received;
// The behaviour of the sample dialog's procedure in the running test.
std::function<BOOL(HWND, UINT, WPARAM, LPARAM)> sampleBehaviour;

// The id passes through short so that a control with id -1 reads as -1 and not 65535. The
// notification code sits in the high word of lParam: 256 is EN_SETFOCUS, 512 EN_KILLFOCUS and 768
// EN_CHANGE, while a button click or menu choice gives 0 and an accelerator 1.
std::string commandLine(WPARAM id, LPARAM lParam) {
  return "command " + std::to_string((short)id) + " code " + std::to_string(HIWORD(lParam));
}

// Logging comes before any reply, so a test that installs sampleBehaviour still gets the full
// record of commands and scroll messages.
BOOL CALLBACK SampleDlgProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) received.push_back(commandLine(wParam, lParam));
  // The scroll code is in wParam, the position in the low word of lParam and the bar's handle in
  // the high word. The suffix tells which bar sent it, as in "hscroll 1 pos 100 bar".
  if (msg == WM_VSCROLL || msg == WM_HSCROLL)
    received.push_back(std::string(msg == WM_VSCROLL ? "vscroll " : "hscroll ") + std::to_string(wParam) + " pos " +
                       std::to_string(LOWORD(lParam)) + (HIWORD(lParam) == GetDlgItem(dialog, kSpin) ? " spin" : "") +
                       (HIWORD(lParam) == GetDlgItem(dialog, kHorzBar) ? " bar" : ""));
  // An installed behaviour has the last word: the OK and Cancel handling below is not reached, so
  // the test has to end the dialog by other means.
  if (sampleBehaviour) return sampleBehaviour(dialog, msg, wParam, lParam);
  // TRUE asks the dialog manager to put the focus on the first tab stop; FALSE would leave it
  // where the procedure set it.
  if (msg == WM_INITDIALOG) return TRUE;
  if (msg == WM_COMMAND && (wParam == IDOK || wParam == IDCANCEL)) {
    EndDialog(dialog, wParam);
    return TRUE;
  }
  return FALSE;
}

// Every message goes on to DefWindowProc after logging, so the log does not change what the window
// does. Child windows of this class write the same "owner" prefix, so the prefix names the
// procedure and not one particular window.
LRESULT CALLBACK OwnerWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) received.push_back("owner " + commandLine(wParam, lParam));
  if (msg == WM_TIMER) received.push_back("timer " + std::to_string(wParam));
  if (msg == WM_KEYDOWN) received.push_back("owner key " + std::to_string(wParam));
  if (msg == WM_LBUTTONDOWN) received.push_back("owner button down");
  if (msg == WM_SYSCOMMAND) received.push_back("owner syscommand " + std::to_string(wParam));
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Matches whole lines anywhere in the log, for tests where other messages such as key or timer
// lines may stand around the wanted one.
bool contains(const std::vector<std::string>& lines, const std::string& line) {
  for (const std::string& l : lines)
    if (l == line) return true;
  return false;
}

class DialogTest : public ::testing::Test {
 protected:
  // Runs once for all tests, so the resources and both classes stay registered from one test to
  // the next. The second registration reuses the structure with only the menu and class names
  // changed; windows of both classes therefore share one procedure and background, and only
  // TESTMENUOWNER gets a menu.
  static void SetUpTestSuite() {
    ASSERT_TRUE(SetInstanceResources(kInstance, &testModule));
    WNDCLASS wc{};
    wc.lpfnWndProc = OwnerWndProc;
    wc.hInstance = kInstance;
    // A system colour given as a class brush is its index plus one, because a brush of 0 means no
    // background at all.
    wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "TESTOWNER";
    RegisterClass(&wc);
    wc.lpszMenuName = "TESTMENU";
    wc.lpszClassName = "TESTMENUOWNER";
    RegisterClass(&wc);
  }
  // The log, behaviour and handlers are global and would otherwise carry over from the previous
  // test. They are reset before the window is created, so nothing left over can react to its
  // creation.
  void SetUp() override {
    received.clear();
    sampleBehaviour = nullptr;
    TestResetHandlers();
    owner = CreateWindow("TESTOWNER", "Owner", WS_OVERLAPPEDWINDOW, 10, 10, 500, 400, 0, 0, kInstance, nullptr);
    ASSERT_NE(owner, 0);
    ShowWindow(owner, SW_SHOW);
    // Handles the messages that showing the window brings before the test body starts.
    TestRunUntilIdle();
  }
  // Handlers go first, so none of them runs while the owner is being destroyed. The final idle run
  // empties the queue, or leftover messages could reach the next test.
  void TearDown() override {
    TestResetHandlers();
    DestroyWindow(owner);
    TestRunUntilIdle();
  }
  // Runs the sample dialog; drive is called inside its modal loop.
  int runSample(std::function<void(HWND)> drive) {
    // The hook keeps its own copy of drive. Pending messages are handled before drive is called,
    // so it meets a dialog whose opening has settled.
    TestSetDialogHook([drive](HWND dialog) {
      TestRunUntilIdle();
      drive(dialog);
    });
    int result = DialogBox(kInstance, "TEST_DLG", owner, SampleDlgProc);
    // drive often captures locals of the test by reference; removing the hook keeps a later dialog
    // from calling it once those are gone.
    TestSetDialogHook(nullptr);
    return result;
  }
  HWND owner = 0;
};

// ---- Building and ending ------------------------------------------------------------------

TEST_F(DialogTest, EndDialogResultIsReturnedAndTheOwnerIsBlockedMeanwhile) {
  // Starts as the opposite of the expected value, so the check below fails if the callback never
  // runs.
  BOOL ownerEnabledInside = TRUE;
  HWND seen = 0;
  int result = runSample([&](HWND dialog) {
    seen = dialog;
    ownerEnabledInside = IsWindowEnabled(owner);
    // 42 is neither IDOK nor IDCANCEL, which shows that DialogBox hands back the very number given
    // here.
    EndDialog(dialog, 42);
  });
  EXPECT_EQ(result, 42);
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_FALSE(IsWindow(seen));
}

// Both failures give -1, which no button id can be mistaken for. No hook is needed since no loop
// starts. The last check matters because a failed creation must not leave the owner disabled.
TEST_F(DialogTest, UnknownTemplateOrControlClassFails) {
  EXPECT_EQ(DialogBox(kInstance, "NO_SUCH_DLG", owner, SampleDlgProc), -1);
  EXPECT_EQ(DialogBox(kInstance, "BROKEN_DLG", owner, SampleDlgProc), -1);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

// Without EndDialog there is no result to return, so the loop must notice that its window is gone,
// answer IDCANCEL and enable the owner again; otherwise it would wait for ever.
TEST_F(DialogTest, DialogDestroyedWithoutEndDialogEndsItsLoopAsCancelled) {
  EXPECT_EQ(runSample([](HWND dialog) { DestroyWindow(dialog); }), IDCANCEL);
  EXPECT_TRUE(IsWindowEnabled(owner));
}

// The hook runs only from the modal loop, so hookRan staying false proves that the loop was never
// entered, while the 7 set during WM_INITDIALOG still comes back.
TEST_F(DialogTest, EndDialogDuringInitEndsWithoutLoop) {
  bool hookRan = false;
  sampleBehaviour = [](HWND dialog, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg == WM_INITDIALOG) EndDialog(dialog, 7);
    return msg == WM_INITDIALOG;
  };
  EXPECT_EQ(runSample([&](HWND) { hookRan = true; }), 7);
  EXPECT_FALSE(hookRan);
}

// The template's client size and the controls follow the dialog units of the font; controls
// that touch in dialog units touch in pixels.
TEST_F(DialogTest, SizesFollowDialogUnits) {
  // Filled inside the callback and checked afterwards, because the window handles are no longer
  // valid once runSample returns.
  RECT client{}, a{}, spin{}, ok{}, cancel{};
  runSample([&](HWND dialog) {
    GetClientRect(dialog, &client);
    GetWindowRect(GetDlgItem(dialog, kEditA), &a);
    GetWindowRect(GetDlgItem(dialog, kSpin), &spin);
    GetWindowRect(GetDlgItem(dialog, IDOK), &ok);
    GetWindowRect(GetDlgItem(dialog, IDCANCEL), &cancel);
    // A picture of the dialog is written for viewing by eye, to the directory in the variable or
    // else to /tmp. The test checks only that saving succeeds, not what the picture shows.
    const char* dump = std::getenv("ZAVODO_DUMP_PNG");
    std::string png = std::string(dump ? dump : "/tmp") + "/sample_dialog.png";
    EXPECT_TRUE(TestSaveWindowPng(dialog, png.c_str()));
    EndDialog(dialog, IDOK);
  });
  std::printf("179 x 105 dialog units: %d x %d pixels\n", client.right, client.bottom);
  // About 1.5 to 2.5 pixels across and down per unit for a legible UI font.
  EXPECT_GE(client.right, 179 * 3 / 2);
  // Integer division rounds the limits down: the width may be 268 to 447 pixels and the height 157
  // to 262.
  EXPECT_LE(client.right, 179 * 5 / 2);
  EXPECT_GE(client.bottom, 105 * 3 / 2);
  EXPECT_LE(client.bottom, 105 * 5 / 2);
  // Both edges stand for unit 48 + 27 = 75. Converting position and width separately, each with
  // its own rounding, could leave a gap or an overlap of a pixel.
  EXPECT_EQ(a.right, spin.left);
  EXPECT_EQ(a.top, spin.top);
  // Both buttons are 42 units wide but start at 6 and 54, so the pixel width must not depend on
  // where a button lies.
  EXPECT_EQ(ok.right - ok.left, cancel.right - cancel.left);
  EXPECT_GT(ok.bottom - ok.top, 14);  // a button of 14 units holds a line of text
}

// Qt's controls take the system colours the dialog itself is painted in, not the desktop's:
// dark texts on the button face grey, white list boxes.
TEST_F(DialogTest, ControlsAreDrawnInTheSystemColours) {
  TestImage label, list;
  runSample([&](HWND dialog) {
    // Several controls have the id -1; the lookup returns the first in template order.
    label = TestWindowImage(GetDlgItem(dialog, -1));  // "Value A:"
    list = TestWindowImage(GetDlgItem(dialog, kList));
    EndDialog(dialog, IDOK);
  });
  ASSERT_GT(label.width, 0);
  ASSERT_GT(list.width, 0);
  EXPECT_EQ(label.at(0, 0), TestRgb(GetSysColor(COLOR_BTNFACE)));
  // Each pixel counts as the sum of its three channels, at most 765, so this start value is
  // replaced by the first pixel. The limit 3 * 64 = 192 means an average below 64 per channel.
  unsigned darkest = 0xFFFFFF;
  for (unsigned p : label.pixels) darkest = std::min(darkest, ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF));
  EXPECT_LT(darkest, 3u * 64);  // the text is dark
  // The list box has no items here, so its centre shows plain background.
  EXPECT_EQ(list.at(list.width / 2, list.height / 2), TestRgb(GetSysColor(COLOR_WINDOW)));
}

// ---- Focus, Tab, Enter, Escape --------------------------------------------------------------

TEST_F(DialogTest, FocusStartsAtTheFirstTabStopAndTabWalksTheTabStops) {
  std::vector<int> order;
  runSample([&](HWND dialog) {
    order.push_back(GetDlgCtrlID(GetFocus()));
    // There are nine tab stops, so nine steps end on the first edit again. With the starting focus
    // and the two steps back, the order holds twelve ids.
    for (int i = 0; i < 9; ++i) {
      TestKey(0, VK_TAB);
      order.push_back(GetDlgCtrlID(GetFocus()));
    }
    TestKey(0, VK_TAB, MK_SHIFT);
    order.push_back(GetDlgCtrlID(GetFocus()));
    TestKey(0, VK_TAB, MK_SHIFT);
    order.push_back(GetDlgCtrlID(GetFocus()));
    EndDialog(dialog, IDOK);
  });
  // The disabled edit, the labels, the group box, the later radio buttons, the sorted list
  // (no WS_TABSTOP) and the horizontal bar are left out; the walk goes round the end.
  std::vector<int> expected = {kEditA, kSpin,     kEditB, kRadio1, kCheck, kList,
                               IDOK,   IDCANCEL, kNew,   kEditA,  kNew,   IDCANCEL};
  EXPECT_EQ(order, expected);
  EXPECT_EQ(received.front(), "command 101 code 256");  // EN_SETFOCUS of the first edit
}

// Had the dialog manager set the focus itself, it would be on kEditA, the first tab stop; kEditB
// can come only from the procedure's own SetFocus.
TEST_F(DialogTest, InitDialogReturningFalseKeepsTheFocusWhereTheProcedurePutIt) {
  int focus = 0;
  sampleBehaviour = [](HWND dialog, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg != WM_INITDIALOG) return FALSE;
    SetFocus(GetDlgItem(dialog, kEditB));
    return FALSE;
  };
  runSample([&](HWND dialog) {
    focus = GetDlgCtrlID(GetFocus());
    EndDialog(dialog, IDOK);
  });
  EXPECT_EQ(focus, kEditB);
}

TEST_F(DialogTest, EnterEscapeAndCloseBoxSendTheirCommands) {
  // Commands are answered with FALSE and nothing ends the dialog, so Enter, Escape and the close
  // box can be tried one after another. That the result is 5 confirms that none of them closed it.
  sampleBehaviour = [](HWND, UINT msg, WPARAM, LPARAM) -> BOOL { return msg == WM_INITDIALOG; };
  int result = runSample([&](HWND dialog) {
    TestKey(0, VK_RETURN);  // focus in an edit: the default push button, OK
    TestKey(0, VK_ESCAPE);
    PostMessage(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);  // what the close box sends
    // The close command was posted, so it takes this run to deliver it before the default button
    // changes.
    TestRunUntilIdle();
    // The default look moves to "&New": Enter now sends its id.
    SendDlgItemMessage(dialog, IDOK, BM_SETSTYLE, BS_PUSHBUTTON, TRUE);
    SendDlgItemMessage(dialog, kNew, BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    TestKey(0, VK_RETURN);
    // A focused push button takes Enter itself.
    SetFocus(GetDlgItem(dialog, IDCANCEL));
    TestKey(0, VK_RETURN);
    EndDialog(dialog, 5);
  });
  EXPECT_EQ(result, 5);
  // Focus notifications of the edits, 256 and 512, are dropped because they depend on where the
  // focus moves and not on the keys tested here.
  std::vector<std::string> commands;
  for (const std::string& line : received)
    if (line.find("code 256") == std::string::npos && line.find("code 512") == std::string::npos) commands.push_back(line);
  // In order: Enter for the default OK, Escape, the close box, Enter after the default moved to
  // "&New", and Enter on the focused Cancel button.
  std::vector<std::string> expected = {"command 1 code 0", "command 2 code 0", "command 2 code 0", "command 2506 code 0",
                                       "command 2 code 0"};
  EXPECT_EQ(commands, expected);
}

// The default procedure ends the dialog only for OK and Cancel, so command 2506 leaves it open for
// the second key. A label cannot take the focus, so Alt+S passes on to the next control in the
// template, kEditB.
TEST_F(DialogTest, AltMnemonicClicksAButtonOrFocusesTheControlAfterALabel) {
  int afterLabel = 0;
  runSample([&](HWND dialog) {
    TestKey(0, 'N', TEST_ALT);
    TestRunUntilIdle();
    TestKey(0, 'S', TEST_ALT);
    TestRunUntilIdle();
    afterLabel = GetDlgCtrlID(GetFocus());
    EndDialog(dialog, IDOK);
  });
  EXPECT_TRUE(contains(received, "command 2506 code 0"));
  EXPECT_EQ(afterLabel, kEditB);
}

// ---- Notifications -------------------------------------------------------------------------

TEST_F(DialogTest, NotificationsArriveInTheirOrder) {
  std::vector<std::string> log;
  runSample([&](HWND dialog) {
    // Drops the notifications of opening the dialog, such as the first EN_SETFOCUS, so the list
    // compared below starts with the typing.
    received.clear();
    TestType(0, "12");                      // EN_CHANGE per character
    SetDlgItemText(dialog, kEditA, "7");    // the program's change is reported too
    SetDlgItemText(dialog, kEditA, "7");    // also to the same text
    TestKey(0, VK_TAB);                     // kill focus of A, then the spin control
    CheckDlgButton(dialog, kCheck, BST_CHECKED);  // by the program: no BN_CLICKED
    TestClick(GetDlgItem(dialog, kNew));
    // Copied before EndDialog, so nothing sent while the dialog closes gets into the comparison.
    log = received;
    EndDialog(dialog, IDOK);
  });
  // Two changes come from typing "12", two from the program's texts, then 512 as the edit loses
  // the focus. The spin control reports nothing on getting it, and the check set by the program
  // leaves no line before the click on "&New".
  std::vector<std::string> expected = {"command 101 code 768", "command 101 code 768", "command 101 code 768",
                                       "command 101 code 768", "command 101 code 512", "command 2506 code 0"};
  EXPECT_EQ(log, expected);
}

TEST_F(DialogTest, TextAndNumberOperationsKeepTheirLimits) {
  // Numbers keep 16-bit limits: 0 to 65535 unsigned and -32768 to 32767 signed. Leading blanks are
  // skipped and reading stops at the first character that is no digit, so "12ab" gives 12, while
  // "x1" and an empty text have no digits and fail. A failure gives 0 with translated FALSE, and
  // only the flag tells it from a real 0.
  struct Case {
    const char* text;
    BOOL isSigned;
    BOOL translated;
    int value;
  };
  const Case cases[] = {
      {"12ab", FALSE, TRUE, 12},   {"  42", FALSE, TRUE, 42},      {"65535", FALSE, TRUE, 65535},
      {"65536", FALSE, FALSE, 0},  {"-5", FALSE, FALSE, 0},        {"-5", TRUE, TRUE, -5},
      {"32767", TRUE, TRUE, 32767}, {"32768", TRUE, FALSE, 0},     {"-32768", TRUE, TRUE, -32768},
      {"-32769", TRUE, FALSE, 0},  {"", FALSE, FALSE, 0},          {"x1", FALSE, FALSE, 0},
      {"99999999999", FALSE, FALSE, 0},
  };
  runSample([&](HWND dialog) {
    SetDlgItemText(dialog, kEditA, "123456");
    char buffer[16];
    // The filling shows up in the string comparison if the terminating zero is not written.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(GetDlgItemText(dialog, kEditA, buffer, 5), 4);  // the count includes the zero
    EXPECT_STREQ(buffer, "1234");
    // For an unknown control the buffer must still be emptied; it held "1234" until now, so an
    // untouched buffer would be noticed.
    EXPECT_EQ(GetDlgItemText(dialog, 9999, buffer, 5), 0);
    EXPECT_STREQ(buffer, "");
    for (const Case& c : cases) {
      SetDlgItemText(dialog, kEditA, c.text);
      // 2 is neither TRUE nor FALSE, so a flag that is never written fails the comparison.
      BOOL translated = 2;
      // The function returns an unsigned value. The cast gives -5 back only if the sign was
      // extended to the full width; a bare 16-bit result would read 65531.
      int value = (int)GetDlgItemInt(dialog, kEditA, &translated, c.isSigned);
      EXPECT_EQ(translated, c.translated) << '"' << c.text << '"';
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
    // The value travels as unsigned, and the last argument decides that it is written with a minus
    // sign.
    SetDlgItemInt(dialog, kEditA, (UINT)-5, TRUE);
    GetDlgItemText(dialog, kEditA, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "-5");
    SetDlgItemInt(dialog, kEditA, 65535, FALSE);
    GetDlgItemText(dialog, kEditA, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "65535");
    EndDialog(dialog, IDOK);
  });
}

TEST_F(DialogTest, EditStylesAndMessages) {
  runSample([&](HWND dialog) {
    HWND edit = GetDlgItem(dialog, kEditA);
    // The limit counts characters and applies to typing: of "abcdef" the last three are refused.
    SendMessage(edit, EM_LIMITTEXT, 3, 0);
    SetFocus(edit);
    TestType(0, "abcdef");
    char buffer[16];
    GetWindowText(edit, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "abc");
    // The low word is the start and the high word the end. An end past the text is cut to its
    // length, so 0x7FFF comes back as 3 when the selection is read.
    SendMessage(edit, EM_SETSEL, 0, MAKELPARAM(1, 0x7FFF));
    EXPECT_EQ(SendMessage(edit, EM_GETSEL, 0, 0), (LRESULT)MAKELONG(1, 3));
    // With "bc" of "abc" selected, the typed letter takes the place of both, which also keeps the
    // text within the limit of 3.
    TestType(0, "Z");  // replaces the selection
    GetWindowText(edit, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "aZ");
    // The disabled read-only edit takes no input but holds text set by the program.
    HWND disabled = GetDlgItem(dialog, kDisabledEdit);
    EXPECT_FALSE(IsWindowEnabled(disabled));
    SetWindowText(disabled, "16");
    GetWindowText(disabled, buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "16");
    EndDialog(dialog, IDOK);
  });
}

// Texts are Windows-1252 both ways: the bytes 0x80 to 0x9F are its characters (the euro
// sign, quotes, dashes, S and Z with caron), and a typed character that the code page lacks
// is refused in the field with a beep instead of becoming "?".
TEST_F(DialogTest, EditTextIsWindowsAnsiAndRefusesWhatItLacks) {
  EXPECT_EQ(qtToAnsi(QString::fromUtf8("€uro")), "\x80uro");
  EXPECT_EQ(qtFromAnsi("\x84Gr\xFC\xDF\x93 \x96 \x8A\x9E\x9F\x85"), QString::fromUtf8("„Grüß“ – ŠžŸ…"));
  // Each byte must survive the way to Unicode and back, including those to which Windows-1252
  // assigns no character, such as 0x81. Zero is left out because it ends the string.
  for (int b = 1; b < 256; ++b) {
    const char byte[2] = {static_cast<char>(b), 0};
    ASSERT_EQ(qtToAnsi(qtFromAnsi(byte)), std::string(byte)) << b;
  }
  std::vector<UINT> beeps;
  TestSetBeepHandler([&](UINT type) { beeps.push_back(type); });
  runSample([&](HWND dialog) {
    HWND edit = GetDlgItem(dialog, kEditA);
    SetFocus(edit);
    QWidget* widget = qtWindow(edit)->widget;
    ASSERT_NE(widget, nullptr);
    // The characters have no virtual key code, so they go to Qt directly as key events that carry
    // only text. The receiver is the inner widget with the focus if there is one, otherwise the
    // control's own widget.
    for (const char* typed : {"€", "東", "š"}) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8(typed));
      QApplication::sendEvent(widget->focusWidget() ? widget->focusWidget() : widget, &press);
    }
    char buffer[16];
    GetWindowText(edit, buffer, sizeof buffer);
    // The euro sign becomes 0x80 and the s with caron 0x9A; the Chinese character between them
    // leaves no trace.
    EXPECT_STREQ(buffer, "\x80\x9A");
    EndDialog(dialog, IDOK);
  });
  // The handler refers to the local vector, so it has to go before the test returns; the reset in
  // TearDown would come too late for that.
  TestSetBeepHandler({});
  // Exactly one beep, of type 0, for the one refused character.
  EXPECT_EQ(beeps, std::vector<UINT>{0});
}

// ---- Buttons -------------------------------------------------------------------------------

TEST_F(DialogTest, RadioGroupsFollowWsGroup) {
  std::vector<UINT> afterClick, afterArrows, afterCheckRadio;
  // The check box is read along with the three radio buttons to show that changes in the group
  // never clear it.
  auto states = [](HWND dialog) {
    return std::vector<UINT>{IsDlgButtonChecked(dialog, kRadio1), IsDlgButtonChecked(dialog, kRadio2),
                             IsDlgButtonChecked(dialog, kRadio3), IsDlgButtonChecked(dialog, kCheck)};
  };
  runSample([&](HWND dialog) {
    CheckDlgButton(dialog, kCheck, BST_CHECKED);
    CheckRadioButton(dialog, kRadio1, kRadio3, kRadio1);
    TestClick(GetDlgItem(dialog, kRadio3));  // takes the check from the group, not from the check box
    afterClick = states(dialog);
    TestClick(GetDlgItem(dialog, kRadio3));  // clicked again it stays checked
    TestKey(0, VK_DOWN);                     // round the end of the group to the first
    TestKey(0, VK_DOWN);
    // From the third button the first arrow wraps to kRadio1 and the second moves on to kRadio2,
    // so the second place is set.
    afterArrows = states(dialog);
    CheckRadioButton(dialog, kRadio1, kRadio3, kRadio3);
    afterCheckRadio = states(dialog);
    EndDialog(dialog, IDOK);
  });
  // The extra parentheses keep the preprocessor from splitting the braced list at its commas.
  EXPECT_EQ(afterClick, (std::vector<UINT>{0, 0, 1, 1}));
  EXPECT_EQ(afterArrows, (std::vector<UINT>{0, 1, 0, 1}));
  EXPECT_EQ(afterCheckRadio, (std::vector<UINT>{0, 0, 1, 1}));
  // BN_CLICKED for the two clicks and for each arrow step; none for the program's checks.
  int clicks = 0;
  for (const std::string& line : received)
    if (line == "command 201 code 0" || line == "command 202 code 0" || line == "command 203 code 0") ++clicks;
  EXPECT_EQ(clicks, 4);
}

TEST_F(DialogTest, CheckBoxTogglesOnClickOnly) {
  runSample([&](HWND dialog) {
    HWND check = GetDlgItem(dialog, kCheck);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 0u);
    TestClick(check);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 1u);
    // The space bar toggles just as a click does and is reported with the same code, which makes
    // two notifications in all.
    TestKey(check, VK_SPACE);
    EXPECT_EQ(IsDlgButtonChecked(dialog, kCheck), 0u);
    EndDialog(dialog, IDOK);
  });
  int clicks = 0;
  for (const std::string& line : received) clicks += line == "command 301 code 0";
  EXPECT_EQ(clicks, 2);
}

// ---- List boxes ----------------------------------------------------------------------------

TEST_F(DialogTest, ListBoxContentsAndSelection) {
  std::vector<std::string> selections;
  runSample([&](HWND dialog) {
    HWND list = GetDlgItem(dialog, kList);
    // With nothing selected the answer is LB_ERR, not index 0.
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, (LPARAM) "  0010   -   0030"), 0);
    EXPECT_EQ(SendMessage(list, LB_ADDSTRING, 0, (LPARAM) "  0001   -   0005"), 1);  // not sorted
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 1, (LPARAM) "middle"), 1);
    // Index -1 appends, so the string lands behind the three already there. Index 9 in the next
    // line is past the end and must be refused without adding anything, as the count of 4
    // confirms.
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, (WPARAM)-1, (LPARAM) "last"), 3);
    EXPECT_EQ(SendMessage(list, LB_INSERTSTRING, 9, (LPARAM) "beyond"), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 4);
    char text[64];
    // The row now at index 2 was added at 1 and moved down when "middle" was inserted. The length
    // 17 includes the blanks but not the terminating zero.
    EXPECT_EQ(SendMessage(list, LB_GETTEXTLEN, 2, 0), 17);
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 2, (LPARAM)text), 17);
    EXPECT_STREQ(text, "  0001   -   0005");
    // With four rows index 4 is the first invalid one.
    EXPECT_EQ(SendMessage(list, LB_GETTEXT, 4, (LPARAM)text), LB_ERR);
    // Deleting returns how many rows remain, so 3 is now the count and no longer a valid index.
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 1, 0), 3);
    EXPECT_EQ(SendMessage(list, LB_DELETESTRING, 3, 0), LB_ERR);

    // From here on only the selection steps are recorded.
    received.clear();
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, 1, 0), 1);  // the program's selection: quiet
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 1);
    TestSelectListItem(list, 2);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), 2);
    // Clearing the selection returns LB_ERR although it succeeds; the query that follows shows
    // that nothing is selected any more.
    EXPECT_EQ(SendMessage(list, LB_SETCURSEL, (WPARAM)-1, 0), LB_ERR);
    EXPECT_EQ(SendMessage(list, LB_GETCURSEL, 0, 0), LB_ERR);
    SendMessage(list, LB_RESETCONTENT, 0, 0);
    EXPECT_EQ(SendMessage(list, LB_GETCOUNT, 0, 0), 0);
    // Keeps the lines that begin with this list's id; the edit that loses the focus writes lines
    // too.
    for (const std::string& line : received)
      if (line.rfind("command 401", 0) == 0) selections.push_back(line);

    HWND sorted = GetDlgItem(dialog, kSortedList);
    SendMessage(sorted, LB_ADDSTRING, 0, (LPARAM) "b");
    SendMessage(sorted, LB_ADDSTRING, 0, (LPARAM) "C");
    // Sorting ignores case: "a" goes to the front and "C" ends up last at index 2, while a
    // comparison of character codes would put "C" first.
    EXPECT_EQ(SendMessage(sorted, LB_ADDSTRING, 0, (LPARAM) "a"), 0);
    SendMessage(sorted, LB_GETTEXT, 2, (LPARAM)text);
    EXPECT_STREQ(text, "C");
    EndDialog(dialog, IDOK);
  });
  // Only the user's selection is reported (after the focus change it brings).
  std::vector<std::string> expected = {"command 401 code 1"};
  EXPECT_EQ(selections, expected);
}

// ---- Scroll bars ---------------------------------------------------------------------------

TEST_F(DialogTest, ScrollBarReportsCodesAndMovesOnlyByTheProgram) {
  std::vector<std::string> log;
  int minPos = -1, maxPos = -1;
  runSample([&](HWND dialog) {
    HWND spin = GetDlgItem(dialog, kSpin);
    HWND bar = GetDlgItem(dialog, kHorzBar);
    // A new control stands at 0, below this range, so setting the range moves the position up to
    // 10. SetScrollPos returns the previous position, which is where the 10 in the next line comes
    // from.
    SetScrollRange(bar, SB_CTL, 10, 4096, FALSE);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, 5000, TRUE), 10);  // limited to the range
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 4096);
    SetScrollPos(bar, SB_CTL, 100, TRUE);
    GetScrollRange(bar, SB_CTL, &minPos, &maxPos);
    // Only what the keys cause is to be compared, not messages from setting up the bars.
    received.clear();
    SetFocus(spin);  // a spin control with an empty range still reports its arrows
    TestKey(0, VK_UP);
    TestKey(0, VK_DOWN);
    SetFocus(bar);
    TestKey(0, VK_RIGHT);
    TestKey(0, VK_NEXT);
    TestKey(0, VK_HOME);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 100);  // the thumb waits for SetScrollPos
    // Focus moves also log commands of the edit that was left; only scroll lines are kept.
    for (const std::string& line : received)
      if (line.find("scroll") != std::string::npos) log.push_back(line);
    EndDialog(dialog, IDOK);
  });
  EXPECT_EQ(minPos, 10);
  EXPECT_EQ(maxPos, 4096);
  // Each key sends its action followed by code 8, the end of scrolling. The actions are 0 and 1
  // for a line up or down (or right), 3 for a page forward and 6 for the start of the range. The
  // position stays 100 throughout, since the program never answers with SetScrollPos.
  std::vector<std::string> expected = {
      "vscroll 0 pos 0 spin",   "vscroll 8 pos 0 spin",   "vscroll 1 pos 0 spin",   "vscroll 8 pos 0 spin",
      "hscroll 1 pos 100 bar",  "hscroll 8 pos 100 bar",  "hscroll 3 pos 100 bar",  "hscroll 8 pos 100 bar",
      "hscroll 6 pos 100 bar",  "hscroll 8 pos 100 bar"};
  EXPECT_EQ(log, expected);
}

// ---- Modal loop and painting ------------------------------------------------------------------

TEST_F(DialogTest, OtherWindowsKeepTheirTimersAndTheDialogCanBeDrawnOn) {
  // With no timer function given, the timer arrives as WM_TIMER at the owner's procedure, which
  // logs it. The owner is disabled during the dialog, but that must stop only input and not
  // timers.
  SetTimer(owner, 9, 10, nullptr);
  unsigned pixel = 0;
  sampleBehaviour = [](HWND dialog, UINT msg, WPARAM, LPARAM) -> BOOL {
    if (msg == WM_INITDIALOG) return TRUE;
    if (msg != WM_PAINT) return FALSE;
    // A progress bar drawn on the client area, as the transfer dialogs do.
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(dialog, &ps);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{2, 2, 40, 6};
    FillRect(dc, &r, red);
    DeleteObject(red);
    EndPaint(dialog, &ps);
    // TRUE marks WM_PAINT as handled, which is right here because BeginPaint and EndPaint have
    // already cleared the invalid area.
    return TRUE;
  };
  runSample([&](HWND dialog) {
    // Makes sure a WM_PAINT arrives during the next run. Its 200 milliseconds also leave the
    // owner's 10 millisecond timer ample time to fire.
    InvalidateRect(dialog, nullptr, TRUE);
    TestRunUntilIdle(200);
    // The point (20, 4) lies inside the filled rectangle, which covers 2 to 39 across and 2 to 5
    // down, as its right and bottom edges are excluded. Test images hold red in the high byte, so
    // it reads 0xFF0000, while RGB keeps red in the low byte.
    pixel = TestWindowImage(dialog).at(20, 4);
    EndDialog(dialog, IDOK);
  });
  KillTimer(owner, 9);
  EXPECT_TRUE(contains(received, "timer 9"));
  EXPECT_EQ(pixel, 0xFF0000u);
}

// ---- Buttons of ordinary windows -------------------------------------------------------------

TEST_F(DialogTest, ButtonOfAnOrdinaryWindowTellsItsParent) {
  // For a child window the menu argument carries the control id, which then appears in its
  // WM_COMMAND and is what GetDlgItem looks for.
  HWND button = CreateWindow("BUTTON", "1..16", kChild | BS_PUSHBUTTON, 0, 0, 60, 20, owner, (HMENU)1263, kInstance,
                             nullptr);
  ASSERT_NE(button, 0);
  TestClick(button);
  TestRunUntilIdle();
  EXPECT_TRUE(contains(received, "owner command 1263 code 0"));
  EXPECT_EQ(GetDlgItem(owner, 1263), button);
  EXPECT_EQ(GetDlgCtrlID(button), 1263);
  char text[16];
  // The result is the text length without the terminating zero.
  EXPECT_EQ(GetWindowText(button, text, sizeof text), 5);
  EXPECT_STREQ(text, "1..16");
}

// While a dialog runs, its owner takes no clicks, keys, mouse input or close box, but it is
// not drawn disabled: its buttons (the track buttons of the main window) keep their look.
TEST_F(DialogTest, OwnerRefusesInputDuringTheDialogButKeepsItsLook) {
  HWND button = CreateWindow("BUTTON", "7", kChild | BS_PUSHBUTTON, 0, 0, 40, 24, owner, (HMENU)1207, kInstance,
                             nullptr);
  ASSERT_NE(button, 0);
  TestRunUntilIdle();
  // Taken while no dialog is open, as the reference for the picture taken inside the dialog.
  TestImage before = TestWindowImage(button);
  TestImage during;
  // Both flags start as the opposite of what is expected, so they must really be set inside the
  // dialog.
  BOOL ownerEnabled = TRUE, buttonEnabled = FALSE;
  HWND activeAfterOwnerActivated = 0, dialogSeen = 0;
  std::vector<std::string> inside;
  runSample([&](HWND dialog) {
    dialogSeen = dialog;
    // The desktop activates the owner (a click on it): the dialog stays the active window.
    QEvent activate(QEvent::WindowActivate);
    QApplication::sendEvent(qtWindow(owner)->widget, &activate);
    activeAfterOwnerActivated = GetActiveWindow();
    ownerEnabled = IsWindowEnabled(owner);
    buttonEnabled = IsWindowEnabled(button);
    during = TestWindowImage(button);
    // Cleared so that only the owner's reaction to the following input is collected; any line at
    // all would be a failure.
    received.clear();
    TestClick(button);
    TestKey(owner, 'A');
    // The button covers only 40 by 24 pixels in the corner, so a press at (100, 100) goes to the
    // owner itself.
    TestMouse(owner, WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
    TestMouse(owner, WM_LBUTTONUP, 100, 100, 0);
    QCloseEvent close;  // the owner's close box
    QApplication::sendEvent(qtWindow(owner)->widget, &close);
    TestRunUntilIdle();
    inside = received;
    EndDialog(dialog, IDOK);
  });
  EXPECT_FALSE(ownerEnabled);
  EXPECT_TRUE(buttonEnabled);  // the button's own state; it is blocked through its owner
  EXPECT_EQ(activeAfterOwnerActivated, dialogSeen);
  std::string why;
  EXPECT_TRUE(TestImagesEqual(during, before, "owner_button_during_dialog", &why)) << why;
  // The message is built only when the check fails, and then the list has a first line to show.
  EXPECT_TRUE(inside.empty()) << inside.front();

  // Once the dialog is gone the same input arrives again.
  received.clear();
  // Repeating the click, key and press shows that this input does reach the window normally, so
  // the silence before came from the dialog's block.
  TestClick(button);
  TestKey(owner, 'A');
  TestMouse(owner, WM_LBUTTONDOWN, 100, 100, MK_LBUTTON);
  TestMouse(owner, WM_LBUTTONUP, 100, 100, 0);
  TestRunUntilIdle();
  EXPECT_TRUE(contains(received, "owner command 1207 code 0"));
  EXPECT_TRUE(contains(received, "owner key 65"));
  EXPECT_TRUE(contains(received, "owner button down"));
}

// ---- Menus ---------------------------------------------------------------------------------

TEST_F(DialogTest, MenuFromItsResourcePostsCommandsAndShowsCheckMarks) {
  HWND window = CreateWindow("TESTMENUOWNER", "Menu", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, kInstance, nullptr);
  ASSERT_NE(window, 0);
  ShowWindow(window, SW_SHOW);
  // Two blanks stand for each level of depth, "-" for a separator, and the command id follows a
  // tab. Popups have no command and so no number.
  std::vector<std::string> expected = {"&File",    "  &New\t2506",      "  -",           "  Program &end\t1107",
                                       "&Options", "  &Colours...",     "    &Track on\t111", "    Track &off\t112",
                                       "  &KDt-Monitor\t109"};
  EXPECT_EQ(TestMenuLines(window), expected);
  HMENU menu = GetMenu(window);
  ASSERT_NE(menu, 0);

  received.clear();
  EXPECT_TRUE(TestChooseMenuItem(window, 112));
  EXPECT_TRUE(received.empty());  // posted, not sent
  TestRunUntilIdle();
  EXPECT_TRUE(contains(received, "owner command 112 code 0"));

  // CheckMenuItem returns the state before the call, so setting the mark answers unchecked and
  // removing it further down answers checked.
  EXPECT_EQ(CheckMenuItem(menu, 109, MF_BYCOMMAND | MF_CHECKED), MF_UNCHECKED);
  EXPECT_TRUE(TestMenuItemChecked(window, 109));
  EXPECT_TRUE(TestChooseMenuItem(window, 109));  // choosing does not toggle the mark
  TestRunUntilIdle();
  EXPECT_TRUE(TestMenuItemChecked(window, 109));
  EXPECT_EQ(CheckMenuItem(menu, 109, MF_BYCOMMAND | MF_UNCHECKED), MF_CHECKED);
  EXPECT_FALSE(TestMenuItemChecked(window, 109));
  // An id that is not in the menu gives -1, which differs from both states.
  EXPECT_EQ(CheckMenuItem(menu, 4711, MF_BYCOMMAND | MF_CHECKED), -1);

  // As with check marks, the earlier state is returned. A grayed item cannot be chosen, and
  // enabling it must make it available again.
  EXPECT_EQ(EnableMenuItem(menu, 2506, MF_BYCOMMAND | MF_GRAYED), MF_ENABLED);
  EXPECT_FALSE(TestChooseMenuItem(window, 2506));
  EXPECT_EQ(EnableMenuItem(menu, 2506, MF_BYCOMMAND | MF_ENABLED), MF_GRAYED);
  EXPECT_TRUE(TestChooseMenuItem(window, 2506));

  // The menu bar sits above the client area.
  RECT client{}, outer{};
  GetClientRect(window, &client);
  GetWindowRect(window, &outer);
  // The client area is more than 20 pixels lower than the whole window, which leaves room for the
  // menu bar.
  EXPECT_LT(client.bottom, outer.bottom - outer.top - 20);
  EXPECT_TRUE(SetMenu(window, 0));
  EXPECT_EQ(GetMenu(window), 0);
  EXPECT_TRUE(TestMenuLines(window).empty());
  // The fixture destroys only its owner window, so a test that creates another top-level window
  // has to remove it.
  DestroyWindow(window);
}

// ---- Accelerators and Tab in ordinary windows ----------------------------------------------

// Takes the queued messages as a program's loop does: accelerators first, then Tab moves.
void runLoopWithAccelerators(HWND window, HACCEL accel) {
  // The loop ends when the queue is empty and not at a quit message, so it returns after the input
  // at hand.
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
    // A message taken by either call is not dispatched, so the window never sees a key that was
    // used as an accelerator or for moving the focus. That is why the tests can tell the two
    // outcomes apart by the logged line.
    if (TranslateAccelerator(window, accel, &msg) || IsDialogMessage(window, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
  }
  // Handles what the dispatched messages set off in turn before the caller looks at the log.
  TestRunUntilIdle();
}

TEST_F(DialogTest, AcceleratorsSendTheirCommandsAndShowInTheMenu) {
  HWND window = CreateWindow("TESTMENUOWNER", "Menu", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, kInstance, nullptr);
  ShowWindow(window, SW_SHOW);
  HACCEL accel = LoadAccelerators(kInstance, "TESTMENU");
  ASSERT_NE(accel, 0);
  EXPECT_EQ(LoadAccelerators(kInstance, "NOSUCH"), 0);
  // Code 1 marks a command from an accelerator, where a menu choice gives 0. A combination that is
  // not in the table must arrive as a plain key: 78 is the code of 'N' and 116 that of F5.
  struct Case {
    UINT vk;
    UINT modifiers;
    const char* heard;  // what the window receives
  };
  const Case cases[] = {
      {'N', MK_CONTROL, "owner command 2506 code 1"},
      {'N', 0, "owner key 78"},                    // without Ctrl: an ordinary key
      {'N', MK_CONTROL | MK_SHIFT, "owner key 78"},  // other modifiers: not the entry
      {VK_F5, 0, "owner command 109 code 1"},
      {VK_F5, MK_CONTROL, "owner key 116"},
  };
  for (const Case& c : cases) {
    received.clear();
    TestKey(window, c.vk, c.modifiers);
    runLoopWithAccelerators(window, accel);
    EXPECT_TRUE(contains(received, c.heard)) << c.heard << " for key " << c.vk << " modifiers " << c.modifiers;
  }
  // Shown beside the items; the texts stay as they are.
  EXPECT_EQ(qtMenuShortcut(window, 2506), "Ctrl+N");
  EXPECT_EQ(qtMenuShortcut(window, 109), "F5");
  // This item has no accelerator, so its shortcut is empty.
  EXPECT_EQ(qtMenuShortcut(window, 1107), "");
  EXPECT_EQ(TestMenuLines(window)[1], "  &New\t2506");
  // A disabled window (the owner of a running dialog) takes no command.
  EnableWindow(window, FALSE);
  received.clear();
  // The message is built by hand and passed straight to the translation, without going through the
  // queue.
  MSG key{window, WM_KEYDOWN, 'N', 1, 0, {0, 0}};
  // A key message does not carry the Ctrl state; the translation looks it up in this shared table.
  // It is set back right after the call, or later keys would count as pressed with Ctrl.
  qtState().keyDown[VK_CONTROL] = 1;
  // The key still counts as used, although the disabled window gets no command; it must not go on
  // as an ordinary key either.
  EXPECT_TRUE(TranslateAccelerator(window, accel, &key));
  qtState().keyDown[VK_CONTROL] = 0;
  TestRunUntilIdle();
  EXPECT_TRUE(received.empty());
  DestroyWindow(window);
}

TEST_F(DialogTest, TabWalksTheTabStopsOfAnOrdinaryWindowAndSpacePresses) {
  // Two child windows as the main window has them: a bar of buttons and a band with scroll
  // bars, created band first.
  HWND band = CreateWindow("TESTOWNER", "", WS_CHILD | WS_VISIBLE, 0, 0, 300, 40, owner, 0, kInstance, nullptr);
  HWND bar1 = CreateWindow("SCROLLBAR", "", kChild | SBS_HORZ | WS_TABSTOP, 0, 0, 300, 16, band, (HMENU)1235, kInstance, nullptr);
  HWND buttons = CreateWindow("TESTOWNER", "", WS_CHILD | WS_VISIBLE, 0, 50, 60, 200, owner, 0, kInstance, nullptr);
  HWND b1 = CreateWindow("BUTTON", "1", kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 0, 60, 20, buttons, (HMENU)1237, kInstance, nullptr);
  // This button is a tab stop but not visible, and the next one is visible but no tab stop. Tab
  // has to pass over both.
  HWND hidden = CreateWindow("BUTTON", "2", WS_CHILD | BS_PUSHBUTTON | WS_TABSTOP, 0, 20, 60, 20, buttons, (HMENU)1238, kInstance, nullptr);
  HWND plain = CreateWindow("BUTTON", "3", kChild | BS_PUSHBUTTON, 0, 40, 60, 20, buttons, (HMENU)1239, kInstance, nullptr);
  HWND b4 = CreateWindow("BUTTON", "4", kChild | BS_PUSHBUTTON | WS_TABSTOP, 0, 60, 60, 20, buttons, (HMENU)1240, kInstance, nullptr);
  ASSERT_TRUE(bar1 && b1 && hidden && plain && b4);
  (void)hidden;
  (void)plain;
  TestRunUntilIdle();
  // A button given the focus by the program shows no focus frame; by Tab it does (below).
  auto look = [](HWND h) { return qtWindow(h)->widget->grab().toImage(); };
  SetFocus(b4);
  TestRunUntilIdle();
  // Kept to compare with the same button once Tab has brought the focus to it.
  const QImage focusedByProgram = look(b4);
  SetFocus(buttons);  // a window that is no tab stop: Tab goes to the first one after it
  // The walk crosses from one child window into the other: b1, b4, round the end to the scroll bar
  // in the band, and b1 again. The two steps with Shift go back the same way and end on b4, where
  // the rest of the test needs the focus.
  const struct {
    UINT modifiers;
    HWND focus;
  } steps[] = {{0, b1}, {0, b4}, {0, bar1}, {0, b1}, {MK_SHIFT, bar1}, {MK_SHIFT, b4}};
  for (const auto& step : steps) {
    TestKey(0, VK_TAB, step.modifiers);
    // Without an accelerator table only the Tab handling of the loop is at work.
    runLoopWithAccelerators(owner, 0);
    EXPECT_EQ(GetFocus(), step.focus);
  }
  EXPECT_NE(look(b4), focusedByProgram) << "no focus frame after Tab";
  received.clear();
  TestKey(0, VK_SPACE);
  runLoopWithAccelerators(owner, 0);
  TestRunUntilIdle();
  // The whole log is compared: one command, and no key line from the space bar. It comes from the
  // child window that holds the buttons, whose procedure writes the same prefix as the owner.
  EXPECT_EQ(received, std::vector<std::string>{"owner command 1240 code 0"});
}

}  // namespace
