// Scroll bar controls under the mouse: Qt mouse events on the control's widget, since the
// test interface clicks only buttons and list entries.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <string>
#include <vector>

#include "platform/qt/qt_state.h"
#include "platform/testing.h"

namespace {

std::vector<std::string> scrolls;

LRESULT CALLBACK ScrollOwnerProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_HSCROLL || msg == WM_VSCROLL)
    scrolls.push_back(std::to_string(wParam) + " pos " + std::to_string(LOWORD(lParam)));
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void mouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  static quint64 stamp = 1000;
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), Qt::LeftButton, buttons, Qt::NoModifier);
  event.setTimestamp(stamp += 10);
  QApplication::sendEvent(widget, &event);
}

TEST(ScrollBarMouse, ThumbDragTracksThenGoesBackAndPagesReportOnly) {
  WNDCLASS wc{};
  wc.lpfnWndProc = ScrollOwnerProc;
  wc.hInstance = 1;
  wc.lpszClassName = "SCROLLOWNER";
  RegisterClass(&wc);
  HWND owner = CreateWindow("SCROLLOWNER", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200, 0, 0, 1, nullptr);
  ASSERT_NE(owner, 0);
  ShowWindow(owner, SW_SHOW);
  HWND bar = CreateWindow("SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 300, 16, owner, (HMENU)5, 1, nullptr);
  ASSERT_NE(bar, 0);
  SetScrollRange(bar, SB_CTL, 0, 100, FALSE);
  SetScrollPos(bar, SB_CTL, 0, TRUE);
  TestRunUntilIdle();
  QWidget* widget = qtWindow(bar)->widget;
  scrolls.clear();
  mouse(widget, QEvent::MouseButtonPress, QPoint(20, 8), Qt::LeftButton);  // on the thumb
  mouse(widget, QEvent::MouseMove, QPoint(140, 8), Qt::LeftButton);
  mouse(widget, QEvent::MouseButtonRelease, QPoint(140, 8), Qt::NoButton);
  EXPECT_EQ(GetScrollPos(bar, SB_CTL), 0);  // the program did not move it
  mouse(widget, QEvent::MouseButtonPress, QPoint(250, 8), Qt::LeftButton);  // right of the thumb
  mouse(widget, QEvent::MouseButtonRelease, QPoint(250, 8), Qt::NoButton);
  ASSERT_EQ(scrolls.size(), 5u);
  EXPECT_EQ(scrolls[0].substr(0, 6), "5 pos ");  // SB_THUMBTRACK with the dragged position
  EXPECT_NE(scrolls[0], "5 pos 0");
  EXPECT_EQ(scrolls[1], "4" + scrolls[0].substr(1));  // SB_THUMBPOSITION at the same place
  EXPECT_EQ(scrolls[2], "8 pos 0");                   // SB_ENDSCROLL
  EXPECT_EQ(scrolls[3], "3 pos 0");                   // SB_PAGEDOWN
  EXPECT_EQ(scrolls[4], "8 pos 0");
  DestroyWindow(owner);
  TestRunUntilIdle();
}

}  // namespace
