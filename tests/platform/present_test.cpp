// What a window shows on the display after drawing: the pixels drawn through a DC or a
// paint reach the screen, and only those are sent again. Read back from the display
// (under Xvfb when the test runs with a private X server, from the offscreen platform's
// window store otherwise).
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWindow>
#include <QWidget>
#include <string>

#include "platform/gdi.h"
#include "platform/qt/qt_state.h"
#include "platform/testing.h"
#include "platform/user.h"

namespace {

const int W = 640, H = 400;

// Paints a few shapes into whatever part of the window was invalidated.
LRESULT CALLBACK ShapesProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  HPEN thick = CreatePen(PS_SOLID, 7, RGB(0, 0, 160));
  HGDIOBJ oldPen = SelectObject(dc, thick);
  MoveTo(dc, 20, 100);
  LineTo(dc, 200, 130);
  Ellipse(dc, 150, 20, 230, 90);
  SelectObject(dc, oldPen);
  DeleteObject(thick);
  RECT text{60, 40, 61, 60};
  DrawText(dc, "Paint runs past its box", -1, &text, DT_NOCLIP);
  EndPaint(hwnd, &ps);
  return 0;
}

class PresentTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASS wc{};
    wc.lpfnWndProc = ShapesProc;
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = "TESTPRESENT";
    RegisterClass(&wc);
  }
  void SetUp() override {
    hwnd = CreateWindow("TESTPRESENT", "", WS_POPUP, 0, 0, W, H, 0, 0, 1, nullptr);
    ASSERT_NE(hwnd, 0);
    ShowWindow(hwnd, SW_SHOWNA);
    // The display's first exposure repaints the whole window; it must be over before a test
    // looks at what a later drawing sends (under load it can come late).
    QWindow* window = qtWindow(hwnd)->widget->window()->windowHandle();
    for (int waited = 0; window && !window->isExposed() && waited < 5000; waited += 10) {
      TestRunUntilIdle();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
      QThread::msleep(10);
    }
    ASSERT_TRUE(window && window->isExposed()) << "the window was never shown";
    TestRunUntilIdle();
    Present();
  }
  void TearDown() override {
    DestroyWindow(hwnd);
    TestRunUntilIdle();
  }
  // Lets Qt repaint and send what is due, and waits until the display has it.
  void Present() {
    for (int i = 0; i < 3; ++i) {
      TestRunUntilIdle();
      QCoreApplication::processEvents();
      QGuiApplication::sync();
    }
  }
  // The window's client area as the display shows it.
  QImage Screen() {
    QWidget* client = qtWindow(hwnd)->client;
    const QPoint at = client->mapToGlobal(QPoint(0, 0));
    return client->screen()->grabWindow(0, at.x(), at.y(), W, H).toImage().convertToFormat(QImage::Format_RGB32);
  }
  // The first pixel where the display and the backing image differ, or "".
  std::string Difference() {
    const QImage shown = Screen();
    const TestImage image = TestWindowImage(hwnd);
    if (shown.width() != W || shown.height() != H) return "the display gave no picture of the window";
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if ((shown.pixel(x, y) & 0xFFFFFF) != image.at(x, y))
          return "pixel " + std::to_string(x) + "," + std::to_string(y);
    return "";
  }
  HWND hwnd = 0;
};

TEST_F(PresentTest, WhatIsDrawnReachesTheDisplay) {
  ASSERT_EQ(Difference(), "");
  // Through a DC: direct fills in several row bands, a fill under a clip region (painter),
  // a thick-pen rectangle, lines, a pie, text that runs out of its box, an inversion, a pixel.
  HDC dc = GetDC(hwnd);
  HBRUSH red = CreateSolidBrush(RGB(220, 0, 0));
  HGDIOBJ oldBrush = SelectObject(dc, red);
  for (int i = 0; i < 12; ++i) Rectangle(dc, 5 + 15 * i, 5 + (i % 3) * 12, 18 + 15 * i, 15 + (i % 3) * 12);
  HRGN ring = CreateEllipticRgn(100, 60, 160, 120);
  SelectClipRgn(dc, ring);
  RECT under{90, 50, 170, 130};
  FillRect(dc, &under, (HBRUSH)GetStockObject(BLACK_BRUSH));
  SelectClipRgn(dc, 0);
  HPEN thick = CreatePen(PS_SOLID, 9, RGB(0, 140, 0));
  HGDIOBJ oldPen = SelectObject(dc, thick);
  Rectangle(dc, 20, 70, 80, 110);
  MoveTo(dc, 5, 150);
  LineTo(dc, 235, 140);
  SelectObject(dc, oldPen);
  Pie(dc, 170, 90, 230, 150, 230, 120, 200, 90);
  RECT text{10, 120, 11, 135};
  DrawText(dc, "Text past its box", -1, &text, DT_NOCLIP);
  RECT inverted{180, 10, 220, 30};
  InvertRect(dc, &inverted);
  SetPixel(dc, 238, 158, RGB(1, 2, 3));
  SelectObject(dc, oldBrush);
  ReleaseDC(hwnd, dc);
  DeleteObject(red);
  DeleteObject(thick);
  DeleteObject(ring);
  Present();
  EXPECT_EQ(Difference(), "") << "after drawing through a DC";

  // Through a paint of part of the window.
  RECT part{10, 30, 230, 140};
  InvalidateRect(hwnd, &part, FALSE);
  UpdateWindow(hwnd);
  Present();
  EXPECT_EQ(Difference(), "") << "after a paint";
}

TEST_F(PresentTest, OnlyWhatWasDrawnIsSentAgain) {
  // Pixels changed behind the DCs' back are not shown by drawing elsewhere.
  QImage& image = qtWindow(hwnd)->image;
  for (int y = 10; y < 40; ++y)
    for (int x = 10; x < 40; ++x) image.setPixel(x, y, 0xFFFF00FF);
  HDC dc = GetDC(hwnd);
  RECT box{150, 100, 170, 120};
  FillRect(dc, &box, (HBRUSH)GetStockObject(BLACK_BRUSH));
  ReleaseDC(hwnd, dc);
  Present();
  const QImage shown = Screen();
  EXPECT_EQ(shown.pixel(160, 110) & 0xFFFFFF, 0x000000u) << "the drawn box is shown";
  EXPECT_EQ(shown.pixel(20, 20) & 0xFFFFFF, 0xFFFFFFu) << "the rest was not sent again";
}

// A large outline sends its edges only: the inside of an inverted marking frame (a hollow
// Rectangle in R2_NOT) and of a FrameRect is not sent again (below the shapes the window
// paints).
TEST_F(PresentTest, AnOutlineSendsOnlyItsEdges) {
  QImage& image = qtWindow(hwnd)->image;
  for (int y = 40; y < 300; ++y)
    for (int x = 60; x < 600; ++x) image.setPixel(x, y, 0xFFFF00FF);
  HDC dc = GetDC(hwnd);
  SetROP2(dc, R2_NOT);
  HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 40, 30, 400, 330);
  SelectObject(dc, oldBrush);
  SetROP2(dc, R2_COPYPEN);
  RECT frame{410, 20, 630, 390};
  FrameRect(dc, &frame, (HBRUSH)GetStockObject(BLACK_BRUSH));
  ReleaseDC(hwnd, dc);
  Present();
  const QImage shown = Screen();
  EXPECT_EQ(shown.pixel(40, 250) & 0xFFFFFF, 0x000000u) << "the frame's left edge, inverted white";
  EXPECT_EQ(shown.pixel(399, 250) & 0xFFFFFF, 0x00FF00u) << "its right edge, the changed pixel inverted";
  EXPECT_EQ(shown.pixel(629, 250) & 0xFFFFFF, 0x000000u) << "the FrameRect's right edge";
  EXPECT_EQ(shown.pixel(200, 250) & 0xFFFFFF, 0xFFFFFFu) << "inside the frame nothing was sent";
  EXPECT_EQ(shown.pixel(500, 250) & 0xFFFFFF, 0xFFFFFFu) << "inside the FrameRect nothing was sent";
}

TEST_F(PresentTest, GdiFlushShowsTheDrawingWithoutWaitingForMessages) {
  HDC dc = GetDC(hwnd);
  RECT box{30, 30, 60, 50};
  FillRect(dc, &box, (HBRUSH)GetStockObject(BLACK_BRUSH));
  ReleaseDC(hwnd, dc);
  GdiFlush();
  EXPECT_EQ(Screen().pixel(45, 40) & 0xFFFFFF, 0x000000u);
}

}  // namespace
