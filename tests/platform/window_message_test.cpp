// Windows and the message queue: creation messages, classes, the order of the queue,
// timers, nested SendMessage, capture, keys, closing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/user.h"

namespace {

// Exercises windows and the message queue through a window procedure that records what it receives
// in a shared list, which the tests then compare with the expected order. The fixture creates a
// top-level window with a bordered child of the same class, runs the queue until idle and clears
// the list, so a test starts with no leftovers from creation. Sent messages are in the list as
// soon as the call returns, while posted ones, input and painting need the queue to be run first.
// The procedure handles painting and one recursive message itself and leaves the rest to
// DefWindowProc.
struct Seen {
  HWND hwnd;
  UINT msg;
  WPARAM wParam;
  LPARAM lParam;
};
// Shared by all windows of the class, so the index of an entry also gives the order between parent
// and child.
std::vector<Seen> seen;
int nestDepth = 0;
// The x from the latest WM_CREATE; -1 until one has arrived.
int createX = -1;

LRESULT CALLBACK RecordProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The CREATESTRUCT is valid only while the message is handled, so the value is taken out now;
  // the pointer kept in the list must not be followed later.
  if (msg == WM_CREATE) createX = ((CREATESTRUCT*)lParam)->x;
  // Background erasing is left out because it comes along with painting and would upset the exact
  // message counts.
  if (msg != WM_ERASEBKGND) seen.push_back(Seen{hwnd, msg, wParam, lParam});
  // Sending 0 recurses with 1, 2 and 3. The call with 3 falls through to DefWindowProc and gives
  // 0, and each of the three outer levels adds one, so the first caller gets 3.
  if (msg == WM_USER + 1 && wParam < 3) {
    ++nestDepth;
    LRESULT inner = SendMessage(hwnd, WM_USER + 1, wParam + 1, 0);
    --nestDepth;
    return inner + 1;
  }
  if (msg == WM_PAINT) {
    PAINTSTRUCT ps;
    // The BeginPaint and EndPaint pair validates the window; without it WM_PAINT would keep coming
    // and the queue would not become idle.
    BeginPaint(hwnd, &ps);
    EndPaint(hwnd, &ps);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// Returns the messages of one window in order of arrival; 0 for the second argument means no
// filter.
std::vector<UINT> Messages(HWND hwnd, UINT only = 0) {
  std::vector<UINT> out;
  for (const Seen& s : seen)
    if (s.hwnd == hwnd && (!only || s.msg == only)) out.push_back(s.msg);
  return out;
}

class WindowMessageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = RecordProc;
    wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
    wc.lpszClassName = "TESTREC";
    ASSERT_TRUE(RegisterClass(&wc));
    top = CreateWindow("TESTREC", "top", WS_OVERLAPPEDWINDOW, 10, 10, 300, 200, 0, 0, 1, nullptr);
    ASSERT_NE(top, 0);
    // The class name is spelled in another case on purpose, and the border takes one pixel on each
    // side.
    child = CreateWindow("testRec", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 20, 30, 100, 50, top, 7, 1, nullptr);
    ASSERT_NE(child, 0);
    ShowWindow(top, SW_SHOW);
    TestRunUntilIdle();
    seen.clear();
  }
  void TearDown() override {
    // Done first, so that a test which stopped early cannot leave the capture set for the next
    // one.
    ReleaseCapture();
    // The close test has already destroyed this window; otherwise the child goes along with it.
    if (IsWindow(top)) DestroyWindow(top);
    TestRunUntilIdle();
    // A class in use cannot be removed, so this also checks that the test left no window of the
    // class behind.
    EXPECT_TRUE(UnregisterClass("TESTREC", 1));
    seen.clear();
  }
  HWND top = 0, child = 0;
};

TEST_F(WindowMessageTest, CreationSendsCreateThenSizeAndNamesClassesWithoutCase) {
  seen.clear();
  HWND w = CreateWindow("TestRec", "x", WS_CHILD, 5, 6, 40, 30, top, 3, 1, nullptr);
  ASSERT_NE(w, 0);
  std::vector<UINT> m = Messages(w);
  ASSERT_GE(m.size(), 2u);
  EXPECT_EQ(m[0], (UINT)WM_CREATE);
  EXPECT_EQ(m[1], (UINT)WM_SIZE);
  EXPECT_EQ(createX, 5);
  EXPECT_EQ(GetParent(w), top);
  EXPECT_TRUE(IsChild(top, w));
  EXPECT_FALSE(IsChild(w, top));
  EXPECT_EQ(CreateWindow("NOSUCHCLASS", "", 0, 0, 0, 1, 1, 0, 0, 1, nullptr), 0);
  // A registered class cannot be registered twice, in any spelling, nor removed while used.
  WNDCLASS wc{};
  wc.lpfnWndProc = RecordProc;
  wc.lpszClassName = "testrec";
  EXPECT_FALSE(RegisterClass(&wc));
  EXPECT_FALSE(UnregisterClass("TESTREC", 1));
  seen.clear();
  EXPECT_TRUE(DestroyWindow(w));
  // The whole list is compared, so any further message to the window during its destruction would
  // fail here.
  EXPECT_EQ(Messages(w), std::vector<UINT>{WM_DESTROY});
  EXPECT_FALSE(IsWindow(w));
}

TEST_F(WindowMessageTest, PostedMessagesComeBeforePaint) {
  // The window is invalidated before anything is posted, yet WM_PAINT comes last, since it is
  // produced only when no posted message is waiting.
  InvalidateRect(child, nullptr, TRUE);
  PostMessage(child, WM_USER + 5, 1, 0);
  PostMessage(child, WM_USER + 5, 2, 0);
  TestRunUntilIdle();
  std::vector<UINT> m = Messages(child);
  ASSERT_EQ(m.size(), 3u);
  EXPECT_EQ(m[0], (UINT)WM_USER + 5);
  EXPECT_EQ(m[1], (UINT)WM_USER + 5);
  EXPECT_EQ(m[2], (UINT)WM_PAINT);
  // Painting validated the window: no second WM_PAINT.
  seen.clear();
  TestRunUntilIdle();
  EXPECT_TRUE(Messages(child).empty());
}

TEST_F(WindowMessageTest, PeekMessageNeverBlocksAndFilters) {
  MSG msg;
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  PostMessage(child, WM_USER + 2, 0, 0);
  PostMessage(top, WM_USER + 3, 0, 0);
  // The filter passes over the child's earlier message, and PM_NOREMOVE leaves the match in the
  // queue for the next call to take.
  EXPECT_TRUE(PeekMessage(&msg, 0, WM_USER + 3, WM_USER + 3, PM_NOREMOVE));
  EXPECT_EQ(msg.hwnd, top);
  EXPECT_TRUE(PeekMessage(&msg, 0, WM_USER + 3, WM_USER + 3, PM_REMOVE));
  EXPECT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, (UINT)WM_USER + 2);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  // This handle belongs to no window, so the post is refused.
  EXPECT_FALSE(PostMessage(0x7777, WM_USER, 0, 0));
}

TEST_F(WindowMessageTest, TimerTickNeverQueuesTwice) {
  ASSERT_NE(SetTimer(child, 1, 10, nullptr), 0u);
  DWORD start = GetTickCount();
  // A busy wait, so that nothing reads the queue. The unsigned difference stays right even if the
  // tick count wraps.
  while (GetTickCount() - start < 60) {
  }
  // Six intervals have passed without the queue being read: one WM_TIMER is waiting.
  MSG msg;
  ASSERT_TRUE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, (UINT)WM_TIMER);
  EXPECT_EQ(msg.wParam, 1);
  EXPECT_FALSE(PeekMessage(&msg, 0, 0, 0, PM_REMOVE));
  // The next tick comes after a wait.
  GetMessage(&msg, 0, 0, 0);
  EXPECT_EQ(msg.message, (UINT)WM_TIMER);
  EXPECT_TRUE(KillTimer(child, 1));
  EXPECT_FALSE(KillTimer(child, 1));
}

TEST_F(WindowMessageTest, SendMessageIsSynchronousAndNests) {
  EXPECT_EQ(SendMessage(child, WM_USER + 1, 0, 0), 3);
  // Four entries, for wParam 0 to 3.
  EXPECT_EQ(Messages(child, WM_USER + 1).size(), 4u);
  EXPECT_EQ(nestDepth, 0);
  EXPECT_EQ(SendMessage(0x7777, WM_USER + 1, 0, 0), 0);
}

TEST_F(WindowMessageTest, CapturedPointerLeftOfWindowGivesLargeUnsignedX) {
  SetCapture(child);
  EXPECT_EQ(GetCapture(), child);
  // The pointer is over the parent, 15 pixels left of the child's client area.
  RECT r;
  GetWindowRect(child, &r);
  // Adding 1 skips the border to reach the client origin, so the point is at (-15, 10) in the
  // child's client coordinates.
  POINT p{r.left + 1 - 15, r.top + 1 + 10};
  // TestMouse takes coordinates relative to the window it is given, here the parent.
  ScreenToClient(top, &p);
  TestMouse(top, WM_MOUSEMOVE, p.x, p.y, 0);
  TestRunUntilIdle();
  ASSERT_EQ(Messages(child, WM_MOUSEMOVE).size(), 1u);
  EXPECT_TRUE(Messages(top, WM_MOUSEMOVE).empty());
  LPARAM lp = seen.back().lParam;
  // The low word holds -15 as an unsigned 16-bit number, 65521; a reader must turn it back into a
  // signed value to see the pointer left of the window.
  EXPECT_EQ(LOWORD(lp), 65536 - 15);
  EXPECT_EQ(HIWORD(lp), 10);
  POINT cursor;
  GetCursorPos(&cursor);
  EXPECT_LT(cursor.x, r.left);
  ReleaseCapture();
  EXPECT_EQ(GetCapture(), 0);
}

TEST_F(WindowMessageTest, WindowRectIncludesBorderAndIsOnScreen) {
  RECT client, win;
  GetClientRect(child, &client);
  GetWindowRect(child, &win);
  EXPECT_EQ(client.right, 98);
  EXPECT_EQ(client.bottom, 48);
  EXPECT_EQ(win.right - win.left, 100);
  EXPECT_EQ(win.bottom - win.top, 50);
  POINT origin{0, 0};
  ClientToScreen(child, &origin);
  EXPECT_EQ(origin.x, win.left + 1);
  EXPECT_EQ(origin.y, win.top + 1);
  // The border is black, outside the client area.
  TestImage inner = TestWindowImage(child);
  EXPECT_EQ(inner.width, 98);
  // A top-level window's client is smaller than the frame given to CreateWindow.
  GetClientRect(top, &client);
  EXPECT_LT(client.right, 300);
  EXPECT_LT(client.bottom, 200);
}

TEST_F(WindowMessageTest, SetWindowPosSendsSizeOnlyWhenSizeChanges) {
  EXPECT_TRUE(SetWindowPos(child, HWND_BOTTOM, 1, 2, 60, 40, SWP_NOACTIVATE));
  EXPECT_EQ(Messages(child, WM_SIZE).size(), 1u);
  LPARAM lp = 0;
  // Keeps the last WM_SIZE. It carries the client size: 60 by 40 less the border gives 58 by 38.
  for (const Seen& s : seen)
    if (s.msg == WM_SIZE) lp = s.lParam;
  EXPECT_EQ(LOWORD(lp), 58);
  EXPECT_EQ(HIWORD(lp), 38);
  seen.clear();
  // With SWP_NOSIZE the two zeros are ignored, so the width stays 58 and no WM_SIZE is sent.
  EXPECT_TRUE(SetWindowPos(child, HWND_BOTTOM, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE));
  EXPECT_TRUE(Messages(child, WM_SIZE).empty());
  EXPECT_EQ(TestWindowImage(child).width, 58);
}

TEST_F(WindowMessageTest, KeysBecomeKeyDownAndCharAltGivesSysKey) {
  SetFocus(child);
  EXPECT_EQ(GetFocus(), child);
  TestKey(0, 'A', MK_SHIFT);
  TestKey(0, VK_F1);
  TestKey(0, 'X', TEST_ALT);
  TestRunUntilIdle();
  std::vector<Seen> keys;
  // Key releases and the Shift and Alt keys themselves are dropped. What remains is key down and
  // character for A, one key down for F1, which has no character, and one WM_SYSKEYDOWN for Alt+X.
  for (const Seen& s : seen)
    if (s.hwnd == child && s.msg >= WM_KEYDOWN && s.msg <= WM_SYSCHAR && s.msg != WM_KEYUP && s.msg != WM_SYSKEYUP &&
        s.wParam != VK_SHIFT && s.wParam != VK_MENU)
      keys.push_back(s);
  ASSERT_EQ(keys.size(), 4u);
  EXPECT_EQ(keys[0].msg, (UINT)WM_KEYDOWN);
  EXPECT_EQ(keys[0].wParam, 'A');
  EXPECT_EQ(keys[1].msg, (UINT)WM_CHAR);
  EXPECT_EQ(keys[1].wParam, 'A');
  EXPECT_EQ(keys[2].msg, (UINT)WM_KEYDOWN);
  EXPECT_EQ(keys[2].wParam, VK_F1);
  EXPECT_EQ(keys[3].msg, (UINT)WM_SYSKEYDOWN);
  EXPECT_EQ(keys[3].wParam, 'X');
}

TEST_F(WindowMessageTest, CloseCommandDestroysThroughClose) {
  // DefWindowProc turns the command into WM_CLOSE, and that into the destruction of the window and
  // its child.
  SendMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
  EXPECT_FALSE(IsWindow(top));
  EXPECT_FALSE(IsWindow(child));
  std::vector<UINT> m = Messages(top);
  ASSERT_GE(m.size(), 3u);
  EXPECT_EQ(m[0], (UINT)WM_SYSCOMMAND);
  EXPECT_EQ(m[1], (UINT)WM_CLOSE);
  EXPECT_EQ(m[2], (UINT)WM_DESTROY);
  // The parent hears WM_DESTROY before its child.
  size_t parentAt = 0, childAt = 0;
  // If the child's WM_DESTROY were missing, childAt would stay 0 and the comparison below would
  // fail.
  for (size_t i = 0; i < seen.size(); ++i) {
    if (seen[i].msg != WM_DESTROY) continue;
    if (seen[i].hwnd == top) parentAt = i;
    if (seen[i].hwnd == child) childAt = i;
  }
  EXPECT_LT(parentAt, childAt);
}

TEST_F(WindowMessageTest, QuitEndsGetMessageWithItsCode) {
  // Posted before the quit and delivered before it; GetMessage returns FALSE only once it reaches
  // WM_QUIT.
  PostMessage(child, WM_USER, 0, 0);
  PostQuitMessage(7);
  MSG msg;
  EXPECT_TRUE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, (UINT)WM_USER);
  EXPECT_FALSE(GetMessage(&msg, 0, 0, 0));
  EXPECT_EQ(msg.message, (UINT)WM_QUIT);
  EXPECT_EQ(msg.wParam, 7);
}

}  // namespace

// Hiding the active top-level window hands the activation and the keys to another shown
// window (the monitor hidden after a failed read-back gives them back to the main window).
TEST_F(WindowMessageTest, HidingTheActiveWindowActivatesAnotherShownOne) {
  HWND second = CreateWindow("TESTREC", "second", WS_OVERLAPPEDWINDOW, 40, 40, 200, 100, 0, 0, 1, nullptr);
  ASSERT_NE(second, 0);
  ShowWindow(second, SW_SHOW);
  SetFocus(second);
  TestRunUntilIdle();
  // Without this the check after hiding would prove nothing, as the first window might have been
  // active all along.
  ASSERT_EQ(GetActiveWindow(), second);
  ShowWindow(second, SW_HIDE);
  TestRunUntilIdle();
  EXPECT_EQ(GetActiveWindow(), top);
  EXPECT_EQ(GetFocus(), top);
  // Must go before TearDown, which can unregister the class only when no window uses it.
  DestroyWindow(second);
}
