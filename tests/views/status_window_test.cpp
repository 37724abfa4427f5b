// The status window's scroll bars and position fields, the circle view by its pixels, and
// the track buttons.
#include <gtest/gtest.h>

#include <cmath>

#include "model/model.h"
#include "views_fixture.h"

namespace {

using StatusWindow = ViewWindows;

// Sends the message a scroll bar would send to its parent, in the 16-bit layout: the code in
// wParam, the thumb position in the low word of lParam and the bar's handle in the high word. The
// messages that follow from it are handled before the function returns, so callers can check the
// windows at once.
void scroll(HWND bar, int code, int thumb = 0) {
  SendMessage(statusWindow, WM_HSCROLL, static_cast<WPARAM>(code), MAKELPARAM(thumb, bar));
  TestRunUntilIdle();
}

// The view may not pass the end of the second lap, so with width 100 the last start is 2 * 4096 -
// 100 = 8092; a page down from 8000 would give 8100 and stops there. A page up from 101 ends at 0,
// not at 1, while one from 102 ends at 2. SB_ENDSCROLL carries a thumb value here to show that it
// is ignored.
TEST_F(StatusWindow, TheStartBarMovesTheViewWithinTwoLaps) {
  struct Case {
    WORD start, width;
    int code, thumb;
    WORD expected;
  } cases[] = {
      {0, 100, SB_LINEUP, 0, 0},         {5, 100, SB_LINEUP, 0, 4},
      {8091, 100, SB_LINEDOWN, 0, 8092}, {8092, 100, SB_LINEDOWN, 0, 8092},
      {101, 100, SB_PAGEUP, 0, 0},       {102, 100, SB_PAGEUP, 0, 2},
      {100, 100, SB_PAGEDOWN, 0, 200},   {8000, 100, SB_PAGEDOWN, 0, 8092},
      {7, 100, SB_THUMBPOSITION, 1234, 1234},
      {7, 100, SB_ENDSCROLL, 1234, 7},
  };
  for (const Case& c : cases) {
    viewRange = {c.start, c.width};
    scroll(viewStartScrollBar, c.code, c.thumb);
    EXPECT_EQ(viewRange.viewStart, c.expected) << "code " << c.code << " from " << c.start;
    EXPECT_EQ(viewRange.viewWidth, c.width) << "the width stays";
  }
  // From any other control nothing changes.
  viewRange = {50, 100};
  // The handle in the message decides which value is scrolled, so another window's handle must
  // leave the view alone.
  scroll(diagramWindow, SB_LINEDOWN);
  EXPECT_EQ(viewRange.viewStart, 50);
}

// A page is 100 positions and the result is clamped: 109 - 100 = 9 becomes 10, 111 - 100 = 11
// stays, and 4000 + 100 becomes 4096.
TEST_F(StatusWindow, TheWidthBarKeepsTheWidthBetweenTenAndARevolution) {
  struct Case {
    WORD width;
    int code, thumb;
    WORD expected;
  } cases[] = {
      {10, SB_LINEUP, 0, 10},    {50, SB_LINEUP, 0, 49},       {4096, SB_LINEDOWN, 0, 4096},
      {109, SB_PAGEUP, 0, 10},   {110, SB_PAGEUP, 0, 10},      {111, SB_PAGEUP, 0, 11},
      {100, SB_PAGEDOWN, 0, 200}, {4000, SB_PAGEDOWN, 0, 4096}, {100, SB_THUMBPOSITION, 300, 300},
  };
  for (const Case& c : cases) {
    // The start is near the end of the second lap on purpose: even at width 4096, which reaches
    // past 8192, the width bar must not move it.
    viewRange = {8000, c.width};
    scroll(viewWidthScrollBar, c.code, c.thumb);
    EXPECT_EQ(viewRange.viewWidth, c.expected) << "code " << c.code << " from " << c.width;
    EXPECT_EQ(viewRange.viewStart, 8000) << "the start stays";
  }
}

TEST_F(StatusWindow, BarsShowTheViewAndTheDiagramFollowsWhenTheThumbIsReleased) {
  viewRange = {0, 100};
  // A cam at every seventh position makes the picture depend on the start: 2001 leaves a remainder
  // of 6 when divided by 7, so the view there cannot look like the one from 0.
  for (int p = 0; p < 4096; p += 7) program.words[p] = 1;
  const TestImage diagram = repaintWindow(diagramWindow);
  const TestImage circle = TestWindowImage(circleWindow);
  scroll(viewStartScrollBar, SB_THUMBTRACK, 2000);
  EXPECT_EQ(viewRange.viewStart, 2000);
  // TestWindowImage reads what the window shows now, whereas repaintWindow would paint it afresh
  // and hide whether the scroll had done so.
  EXPECT_EQ(TestWindowImage(diagramWindow).pixels, diagram.pixels) << "follows only at the release";
  EXPECT_NE(TestWindowImage(circleWindow).pixels, circle.pixels) << "the circle follows at once";
  scroll(viewStartScrollBar, SB_THUMBPOSITION, 2001);
  EXPECT_NE(TestWindowImage(diagramWindow).pixels, diagram.pixels);
  EXPECT_EQ(GetScrollPos(viewStartScrollBar, SB_CTL), 2001);
  scroll(viewWidthScrollBar, SB_PAGEDOWN);
  EXPECT_EQ(GetScrollPos(viewWidthScrollBar, SB_CTL), 200);
  int low = 0, high = 0;
  GetScrollRange(viewWidthScrollBar, SB_CTL, &low, &high);
  EXPECT_EQ(low, 10);
  EXPECT_EQ(high, 4096);
  // The start bar's range ends at one revolution, although line and page steps can take the start
  // into the second lap.
  GetScrollRange(viewStartScrollBar, SB_CTL, &low, &high);
  EXPECT_EQ(low, 0);
  EXPECT_EQ(high, 4096);
}

TEST_F(StatusWindow, TheBarsSitInTheViewFields) {
  // The status window is 720 x 80 pixels: 0.72 pixels per unit across, 0.16 down.
  SendMessage(statusWindow, WM_SIZE, SIZE_RESTORED, MAKELPARAM(720, 80));
  // GetWindowRect gives screen coordinates, so the status window's own corner is subtracted below.
  // The tolerance of one pixel allows for rounding from units to pixels.
  RECT status{}, width{}, start{};
  GetWindowRect(statusWindow, &status);
  GetWindowRect(viewWidthScrollBar, &width);
  GetWindowRect(viewStartScrollBar, &start);
  EXPECT_NEAR(width.left - status.left, 442, 1);
  EXPECT_NEAR(width.top - status.top, 21, 1);
  EXPECT_NEAR(width.right - width.left, 253, 1);
  EXPECT_NEAR(width.bottom - width.top, 15, 1);
  EXPECT_NEAR(start.left - status.left, 442, 1);
  EXPECT_NEAR(start.top - status.top, 57, 1);
}

// Pixels of the absolute position field.
std::vector<unsigned> absoluteField(const TestImage& image) {
  // The field is given in units of 1000 across and 500 down. Multiplying comes before dividing
  // because 80 / 500 alone would be 0; at 720 x 80 pixels this gives columns 24 to 140 and rows 23
  // to 36.
  std::vector<unsigned> out;
  for (int y = 144 * image.height / 500; y < 232 * image.height / 500; ++y)
    for (int x = 34 * image.width / 1000; x < 196 * image.width / 1000; ++x)
      out.push_back(image.at(x, y));
  return out;
}

TEST_F(StatusWindow, EveryNewPositionIsShownAlsoTheFirstAtPositionZero) {
  // Before the first report the field shows "--"; position 0 is a position like any
  // other and must replace it (run on its own, the window has shown nothing else yet).
  const TestImage none = repaintWindow(statusWindow);
  SendMessage(statusWindow, WM_DIAGRAMPOS, 0, MAKELPARAM(0, 1));
  const TestImage first = TestWindowImage(statusWindow);
  EXPECT_NE(absoluteField(first), absoluteField(none)) << "position 0 must replace the \"--\"";
  // The same point again draws nothing new; a changed word redraws the bits.
  SendMessage(statusWindow, WM_DIAGRAMPOS, 0, MAKELPARAM(4096, 1));
  // Position 4096 is position 0 one revolution later, so the picture must stay the same.
  EXPECT_EQ(TestWindowImage(statusWindow).pixels, first.pixels);
  program.words[0] = 0xFFFF;
  SendMessage(statusWindow, WM_DIAGRAMPOS, 0, MAKELPARAM(0, 1));
  const TestImage bits = TestWindowImage(statusWindow);
  EXPECT_NE(bits.pixels, first.pixels);
  EXPECT_EQ(absoluteField(bits), absoluteField(first));
  // This comes last because it paints the whole window again, which would cover anything the
  // partial drawing had missed.
  EXPECT_EQ(bits.pixels, repaintWindow(statusWindow).pixels) << "differs from a full paint";
}

// ---- Circle view -----------------------------------------------------------------------

using CircleView = ViewWindows;

// The pixel of the circle view at a fraction of the revolution (clockwise from the top)
// and a radius in logical units.
unsigned circlePixel(const TestImage& image, double fraction, double radius) {
  // A quarter turn is subtracted so that fraction 0 points up and 0.25 to the right; y grows
  // downwards, which makes the direction clockwise. The centre is at 60, 60 in a square of 120
  // units.
  const double a = fraction * 6.283185307 - 1.57079632675;
  const int x = static_cast<int>((radius * std::cos(a) + 60) * image.width / 120);
  const int y = static_cast<int>((radius * std::sin(a) + 60) * image.height / 120);
  return image.at(x, y);
}

TEST_F(CircleView, TheSectorIsFilledOnlyForAViewWiderThanThirtyPositions) {
  // With 100 positions a fraction reads as a percentage: 0.15 is position 15, inside both views,
  // and 0.60 is position 60, outside both. Only the width changes between the two pictures, from
  // 30 to 31.
  program.positions = 100;
  buildGridMap();
  viewRange = {0, 30};
  TestImage image = repaintWindow(circleWindow);
  EXPECT_EQ(circlePixel(image, 0.15, 37), TestRgb(kOffColour));
  viewRange = {0, 31};
  image = repaintWindow(circleWindow);
  EXPECT_EQ(circlePixel(image, 0.15, 37), TestRgb(kOnColour));
  EXPECT_EQ(circlePixel(image, 0.60, 37), TestRgb(kOffColour)) << "outside the sector";
  EXPECT_EQ(circlePixel(image, 0.15, 10), TestRgb(RGB(192, 192, 192))) << "the hub";
}

TEST_F(CircleView, AWholeRevolutionFillsTheDiscAndAQuarterStartsAtThreeOClock) {
  viewRange = {0, 4096};
  TestImage image = repaintWindow(circleWindow);
  // A full view starts and ends at the same angle, so points on both sides of the top, 0.05 and
  // 0.95, show that it is drawn as a whole disc and not as an empty sector.
  for (double f : {0.05, 0.3, 0.55, 0.8, 0.95})
    EXPECT_EQ(circlePixel(image, f, 40), TestRgb(kOnColour)) << f;
  viewRange = {1024, 1024};
  // Drawn directly over the full disc, so the old sector has to be cleared as well. The view
  // covers 1024 / 4096 = 0.25 to 0.5, and the samples lie 0.01 on either side of both edges.
  DrawViewCircle(circleWindow);
  image = TestWindowImage(circleWindow);
  EXPECT_EQ(circlePixel(image, 0.24, 40), TestRgb(kOffColour));
  EXPECT_EQ(circlePixel(image, 0.26, 40), TestRgb(kOnColour));
  EXPECT_EQ(circlePixel(image, 0.49, 40), TestRgb(kOnColour));
  EXPECT_EQ(circlePixel(image, 0.51, 40), TestRgb(kOffColour));
}

}  // namespace
