// The port dialog "DUE_DLG" driven as the user would, against kdt-sim, and the abortable
// read that dispatches messages while it waits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "device/device.h"
#include "platform/testing.h"
#include "app/windows.h"
#include "app/services.h"
#include "resources/resources.h"
#include "sim/sim_launcher.h"

namespace {

// Drives the port dialog from inside its modal loop and checks which ports it tries, what it
// reports and what it saves. A second group of tests posts window messages, then starts a byte
// read and checks which of them abort the read and which are dispatched while it waits. Handlers
// set for each test collect beeps, help calls and message boxes in the fixture's vectors. The
// link, the port overrides and the read time-out are shared by the tests, so set-up and tear-down
// bring them back to a known state. A test that needs a working port points a COM name at its own
// simulator.
struct MessageCall {
  std::string text;
  std::string caption;
  UINT type;
};

std::string portSetting() {
  char value[32] = "";
  GetPrivateProfileString("ZAVODO", "Schnittstelle", "<none>", value, sizeof value, "ZAVODO.INI");
  return value;
}

void closePort() {
  closeLinkPort(deviceLink);
}

class PortDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    appInstance = 1;
    registerResources(appInstance);
    std::strcpy(helpFileName, "kdt_eng.hlp");
  }

  void SetUp() override {
    applyStartupDefaults();
    TestClearProfiles();
    TestResetHandlers();
    // This handler and the two below capture the fixture, so TearDown must reset them before the
    // fixture is destroyed.
    TestSetBeepHandler([this](UINT type) { beeps.push_back(type); });
    TestSetHelpHandler([this](const char*, UINT command, DWORD data, const std::string&) {
      // A context call is kept as its topic number and any other help command as -1, so a wrong
      // kind of call cannot pass for a topic.
      help.push_back(command == HELP_CONTEXT ? static_cast<int>(data) : -1);
    });
    TestSetMessageBoxHandler([this](HWND owner, const char* text, const char* caption, UINT type) {
      // The boxes must belong to the main window, although the dialog is open when they appear.
      EXPECT_EQ(owner, MainWindow);
      messages.push_back({text, caption, type});
      return IDOK;
    });
    ASSERT_EQ(startSimulator(sim, {}), 1);
    // With all four names leading nowhere, a port can open only where a test has set a path
    // itself.
    for (int n = 1; n <= 4; ++n) setPortOverride(n, "/nonexistent/tty");
    closePort();
    // The dialog does not retry the port recorded here, so a value left by an earlier test could
    // suppress the first attempt of the next one.
    deviceLink.openedPort = 0;
  }

  void TearDown() override {
    TestResetHandlers();
    closePort();
    for (int n = 1; n <= 4; ++n) setPortOverride(n, "");
    stopSimulator(sim);
  }

  // Runs the dialog and drives it from inside its modal loop.
  int run(const std::function<void(HWND)>& drive) {
    bool driven = false;
    // The hook can be called more than once during a modal run; the flag keeps the clicks from
    // being played again.
    TestSetDialogHook([&](HWND dialog) {
      if (driven) return;
      driven = true;
      drive(dialog);
    });
    int result = runDialog("DUE_DLG", DUEDLGPROC);
    // The hook refers to this function's locals, so it has to go before they do.
    TestSetDialogHook({});
    EXPECT_TRUE(driven);
    return result;
  }

  static void click(HWND dialog, int id) { TestClick(GetDlgItem(dialog, id)); }

  // Message 885 as it stands, with the port's path and the reason below it.
  int noPortMessages(const std::string& detail = "/nonexistent/tty: No such file or directory") const {
    int n = 0;
    for (const MessageCall& m : messages)
      if (m.text == "Could not open serial interface. Please choose another one.\n\n" + detail &&
          m.caption == "TIP" && m.type == (MB_ICONINFORMATION | MB_OK))
        ++n;
    return n;
  }

  SimInstance sim;
  std::vector<UINT> beeps;
  std::vector<int> help;
  std::vector<MessageCall> messages;
};

TEST_F(PortDialogTest, TemplateHasThePortsInTheirGroup) {
  const DLGRES* templ = FindDialogResource(appInstance, "DUE_DLG");
  ASSERT_NE(templ, nullptr);
  EXPECT_STREQ(templ->caption, "Data transmission");
  EXPECT_EQ(templ->cx, 142);
  EXPECT_EQ(templ->cy, 109);
  struct Item {
    int id;
    const char* text;
    int x, y, cx, cy;
  } expected[] = {{101, "COM 1", 21, 16, 36, 11}, {102, "COM 2", 21, 27, 34, 10}, {105, "COM 3", 77, 15, 36, 12},
                  {106, "COM 4", 77, 27, 36, 10}, {-1, "Serial Interface", 5, 3, 132, 37},
                  {1, "OK", 17, 49, 40, 14},      {2, "Cancel", 65, 49, 40, 14}, {1037, "Help", 113, 49, 24, 14},
                  {107, "", 5, 69, 132, 36}};
  // This stops the test on a wrong count, because the loop below reads nine items from the
  // template.
  ASSERT_EQ(templ->itemCount, 9);
  for (int i = 0; i < 9; ++i) {
    const DLGITEMRES& item = templ->items[i];
    EXPECT_EQ(item.id, expected[i].id);
    EXPECT_STREQ(item.text, expected[i].text);
    EXPECT_EQ(item.x, expected[i].x) << item.text;
    EXPECT_EQ(item.y, expected[i].y) << item.text;
    EXPECT_EQ(item.cx, expected[i].cx) << item.text;
    EXPECT_EQ(item.cy, expected[i].cy) << item.text;
  }
  // The low four bits of a button's style hold its kind; the mask drops the other style flags
  // before comparing.
  EXPECT_EQ(templ->items[0].style & 0x0F, static_cast<DWORD>(BS_AUTORADIOBUTTON));
  EXPECT_EQ(templ->items[4].style & 0x0F, static_cast<DWORD>(BS_GROUPBOX));
}

// After the failed start-up open, the first OK tries the same port again; a second OK with
// the same port only repeats the message, even once the port would open; another port is
// tried, and a good one is written to the settings.
TEST_F(PortDialogTest, FailedOpenRepeatsTheMessageWithoutANewAttempt) {
  deviceLink.chosenPort = kPortCom1;
  ASSERT_EQ(OpenChosenPort(), 0);
  int result = run([&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, 101), 1u);
    click(d, IDOK);
    EXPECT_EQ(noPortMessages(), 1);
    EXPECT_EQ(deviceLink.openedPort, kPortCom1);
    // COM 1 would open from here on, so the second message and the still negative id show that OK
    // made no new attempt.
    setPortOverride(1, sim.ptyPath);
    click(d, IDOK);
    EXPECT_EQ(noPortMessages(), 2);
    EXPECT_LT(deviceLink.commId, 0);  // not tried again
    setPortOverride(2, sim.ptyPath);
    click(d, 102);
    click(d, IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(noPortMessages(), 2);
  // One beep for each refused OK; the successful one on COM 2 adds none.
  EXPECT_EQ(std::count(beeps.begin(), beeps.end(), static_cast<UINT>(MB_ICONASTERISK)), 2);
  // Port ids count from 0, so COM 2 has id 1, and COM 4 in the next test has id 3.
  EXPECT_EQ(deviceLink.commId, 1);
  EXPECT_EQ(deviceLink.chosenPort, kPortCom2);
  EXPECT_EQ(deviceLink.openedPort, kPortCom2);
  EXPECT_EQ(portSetting(), "COM2");
}

TEST_F(PortDialogTest, SamePortIsOpenedOnlyOnceAndCancelChangesNothing) {
  setPortOverride(4, sim.ptyPath);
  deviceLink.chosenPort = kPortCom4;
  ASSERT_EQ(OpenChosenPort(), 1);
  // The first OK after start-up opens the port again.
  run([&](HWND d) {
    EXPECT_EQ(IsDlgButtonChecked(d, 106), 1u);
    click(d, IDOK);
  });
  EXPECT_EQ(deviceLink.commId, 3);
  EXPECT_EQ(deviceLink.openedPort, kPortCom4);
  EXPECT_EQ(portSetting(), "COM4");
  // Now the same port is kept open as it is: the path no longer matters.
  setPortOverride(4, "/nonexistent/tty");
  run([&](HWND d) { click(d, IDOK); });
  EXPECT_EQ(deviceLink.commId, 3);
  EXPECT_EQ(noPortMessages(), 0);

  TestClearProfiles();
  run([&](HWND d) {
    click(d, 105);
    click(d, IDCANCEL);
  });
  EXPECT_EQ(deviceLink.chosenPort, kPortCom4);
  EXPECT_EQ(deviceLink.commId, 3);
  EXPECT_EQ(portSetting(), "<none>");
}

// Below the buttons, one line per COM name says where it leads; an address that cannot be
// reached gets message 885 with the address and the reason below it.
TEST_F(PortDialogTest, ShowsWhereEachPortLeadsAndWhyAnOpenFailed) {
  setPortOverride(1, sim.ptyPath);
  // This address is only displayed; the test opens COM 4 alone, where the connection is expected
  // to be refused.
  setPortOverride(3, "rfc2217://[::1]:1");
  setPortOverride(4, "socket://127.0.0.1:1");
  deviceLink.chosenPort = kPortCom1;
  run([&](HWND d) {
    char text[512] = "";
    GetDlgItemText(d, 107, text, sizeof text);
    EXPECT_EQ(std::string(text), "COM 1: " + sim.ptyPath +
                                     "\nCOM 2: /nonexistent/tty\nCOM 3: rfc2217://[::1]:1\nCOM 4: socket://127.0.0.1:1");
    click(d, 106);
    click(d, IDOK);
    EXPECT_EQ(noPortMessages("socket://127.0.0.1:1: Connection refused"), 1);
    // The refused open leaves the dialog up, so it takes Cancel to end the modal loop and let
    // run() return.
    click(d, IDCANCEL);
  });
  EXPECT_LT(deviceLink.commId, 0);
}

TEST_F(PortDialogTest, HelpOpensTopic39) {
  run([&](HWND d) {
    click(d, 1037);
    click(d, IDCANCEL);
  });
  EXPECT_EQ(help, std::vector<int>{39});
}

// ---- The abortable read ------------------------------------------------------------------

std::vector<std::pair<HWND, UINT>> received;

// Records a message at the moment it is dispatched, so the list shows both what got through and in
// which order. Painting and other traffic is left out to keep the comparisons exact.
LRESULT CALLBACK recordingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_LBUTTONUP || msg == WM_USER) received.push_back({hwnd, msg});
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class AbortableReadTest : public PortDialogTest {
 protected:
  void SetUp() override {
    // The base set-up must come first: it closes the port and points COM 1 at a missing path,
    // which would undo the lines below.
    PortDialogTest::SetUp();
    WNDCLASS wc{};
    wc.lpfnWndProc = recordingProc;
    wc.hInstance = appInstance;
    wc.hbrBackground = static_cast<HBRUSH>(COLOR_BTNFACE + 1);
    wc.lpszClassName = "TESTRECORDER";
    RegisterClass(&wc);
    dialog = CreateWindow("TESTRECORDER", "dialog", WS_OVERLAPPED, 0, 0, 200, 100, 0, 0, appInstance, nullptr);
    // The only child of the dialog window; the read treats a button release over it differently
    // from one over the dialog itself or over the unrelated top-level window.
    button = CreateWindow("TESTRECORDER", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 20, dialog, 102, appInstance, nullptr);
    other = CreateWindow("TESTRECORDER", "other", WS_OVERLAPPED, 0, 0, 200, 100, 0, 0, appInstance, nullptr);
    received.clear();
    setPortOverride(1, sim.ptyPath);
    deviceLink.chosenPort = kPortCom1;
    ASSERT_EQ(OpenChosenPort(), 1);
    SetReadTimeout(5);  // 91 ms
  }
  void TearDown() override {
    // The time-out outlives the fixture, so the short one must not leak into other tests.
    SetReadTimeout(200);
    DestroyWindow(other);
    DestroyWindow(dialog);
    // Handles what destroying the windows left in the queue, so that nothing reaches the next
    // test.
    TestRunUntilIdle();
    PortDialogTest::TearDown();
  }
  HWND dialog = 0, button = 0, other = 0;
};

TEST_F(AbortableReadTest, ReleaseOverAChildAbortsWithABeepAndIsConsumed) {
  // Posted before the read starts, and no byte is sent to the device, so the release is what ends
  // the wait.
  PostMessage(button, WM_LBUTTONUP, 0, 0);
  // A marker value: an aborted or timed-out read must leave the caller's byte untouched.
  BYTE b = 0x5A;
  EXPECT_EQ(ReadByteWithAbort(dialog, &b), ReadAborted);
  EXPECT_EQ(b, 0x5A);
  EXPECT_EQ(beeps, std::vector<UINT>{0});
  // Had the read left the release in the queue, it would be dispatched here and recorded.
  TestRunUntilIdle();
  EXPECT_TRUE(received.empty());
}

TEST_F(AbortableReadTest, OtherMessagesAreDispatchedWhileWaiting) {
  // None of the three may abort: the first two releases are not over a child of the dialog, and
  // the third message goes to the child but is no release.
  PostMessage(dialog, WM_LBUTTONUP, 0, 0);  // the dialog's own client area
  PostMessage(other, WM_LBUTTONUP, 0, 0);
  PostMessage(button, WM_USER, 0, 0);
  BYTE b = 0x5A;
  EXPECT_EQ(ReadByteWithAbort(dialog, &b), ReadTimedOut);
  EXPECT_EQ(b, 0x5A);
  EXPECT_TRUE(beeps.empty());
  std::vector<std::pair<HWND, UINT>> expected = {{dialog, WM_LBUTTONUP}, {other, WM_LBUTTONUP}, {button, WM_USER}};
  EXPECT_EQ(received, expected);

  // A device answer arrives while messages keep coming.
  PostMessage(other, WM_USER, 0, 0);
  // The simulator answers 0x02 with 0x06, which the read must deliver although a message is
  // already waiting.
  WriteByte(0x02);
  EXPECT_EQ(ReadByteWithAbort(dialog, &b), ReadOk);
  EXPECT_EQ(b, 0x06);
}

}  // namespace
