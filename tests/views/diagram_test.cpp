// The track diagram by its pixels and by the mouse: runs of equal bits, the second lap,
// grid lines, and the three kinds of drag with their edges and clamps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "model/model.h"
#include "views_fixture.h"

namespace {

const unsigned kOn = TestRgb(kOnColour);
const unsigned kOff = TestRgb(kOffColour);
const unsigned kBlack = 0x000000;
const unsigned kWhite = 0xFFFFFF;

// Pixels of one image row between x0 and x1 inclusive, with the colours expected there.
void expectRow(const TestImage& image, int y, int x0, int x1, unsigned colour, const char* what) {
  for (int x = x0; x <= x1; ++x)
    ASSERT_EQ(image.at(x, y), colour) << what << " at x " << x << ", y " << y;
}

// The positions 0..4095 where track t is on, as first..last runs.
std::string runsOf(int t) {
  std::string out;
  const TrackWord bit = static_cast<TrackWord>(1u << (t - 1));
  for (int p = 0; p < program.positions; ++p) {
    if (!(program.words[p] & bit)) continue;
    int q = p;
    while (q + 1 < program.positions && (program.words[q + 1] & bit)) ++q;
    if (!out.empty()) out += ",";
    out += std::to_string(p) + ".." + std::to_string(q);
    p = q;
  }
  return out;
}

// The ruler row of the diagram, for checking that it is left as it was.
std::vector<unsigned> rulerPixels(const TestImage& image) {
  return std::vector<unsigned>(image.pixels.begin(), image.pixels.begin() + image.width * 20);
}

using DiagramPaint = ViewWindows;

TEST_F(DiagramPaint, ARunIsDrawnInTheTrackOnColourExactlyOverItsSpan) {
  viewRange = {0, 100};  // 8 pixels per position
  for (int p = 10; p <= 19; ++p) program.words[p] = 4;
  TestImage image = repaintWindow(diagramWindow);
  ASSERT_EQ(image.width, kDiagramWidth);
  const int y = trackY(3);
  // Positions 10..19 are device x 80..159; each run is outlined by the black pen.
  expectRow(image, y, 70, 78, kOff, "positions 8..9");
  expectRow(image, y, 79, 80, kBlack, "outlines at the start of the run");
  expectRow(image, y, 81, 158, kOn, "positions 10..19");
  expectRow(image, y, 159, 160, kBlack, "outlines at the end of the run");
  expectRow(image, y, 161, 170, kOff, "positions 20..21");
  // The other tracks stay off over the same span.
  expectRow(image, trackY(2), 81, 158, kOff, "track 2");
  expectRow(image, trackY(4), 81, 158, kOff, "track 4");
}

TEST_F(DiagramPaint, TheSecondLapRepeatsTheProgramBehindAWhiteLine) {
  viewRange = {4090, 20};  // 40 pixels per position, revolution end at x 240
  for (int p = 0; p <= 2; ++p) program.words[p] = 1;
  program.words[4093] = 2;
  TestImage image = repaintWindow(diagramWindow);
  for (int t : {1, 5, 16}) EXPECT_EQ(image.at(240, trackY(t)), kWhite) << "track " << t;
  expectRow(image, trackY(1), 1, 238, kOff, "track 1 before the end");
  expectRow(image, trackY(1), 241, 358, kOn, "track 1 at positions 0..2 of the second lap");
  expectRow(image, trackY(1), 361, 798, kOff, "track 1 behind the cam");
  expectRow(image, trackY(2), 121, 158, kOn, "track 2 at position 4093");
  // Within one lap there is no white line.
  viewRange = {0, 20};
  image = repaintWindow(diagramWindow);
  for (int x = 0; x < image.width; ++x) ASSERT_NE(image.at(x, trackY(5)), kWhite) << x;
}

TEST_F(DiagramPaint, GridLinesMarkTheGridStepsOrAreLeftOutWhenTooDense) {
  viewRange = {0, 100};
  program.gridPositions = 360;  // steps begin at 0, 11, 23, 34, ...
  buildGridMap();
  program.showGrid = 1;
  TestImage image = repaintWindow(diagramWindow);
  for (int x : {88, 184, 272}) {
    EXPECT_EQ(image.at(x, trackY(1)), kBlack) << x;
    EXPECT_EQ(image.at(x, trackY(16)), kBlack) << x;
  }
  EXPECT_EQ(image.at(92, trackY(5)), kOff);
  // Grid lines begin below the ruler.
  EXPECT_NE(image.at(88, 10), kBlack);

  // 4096 grid steps in a view of 4096 positions on 800 pixels: no line at all.
  program.gridPositions = 4096;
  buildGridMap();
  viewRange = {0, 4096};
  for (int p = 0; p < 4096; p += 2) program.words[p] = 0xFFFF;
  program.showGrid = 0;
  const TestImage without = repaintWindow(diagramWindow);
  program.showGrid = 1;
  const TestImage with = repaintWindow(diagramWindow);
  EXPECT_EQ(with.pixels, without.pixels);

  // More grid steps than positions: a line at every position (8 pixels apart here).
  program.positions = 1000;
  program.gridPositions = 2000;
  buildGridMap();
  viewRange = {0, 100};
  for (int p = 0; p < 4096; ++p) program.words[p] = 0;
  program.showGrid = 0;
  const TestImage fineWithout = repaintWindow(diagramWindow);
  program.showGrid = 1;
  const TestImage fine = repaintWindow(diagramWindow);
  for (int x : {400, 408, 416}) {
    EXPECT_NE(fineWithout.at(x, trackY(5)), kBlack) << x;
    EXPECT_EQ(fine.at(x, trackY(5)), kBlack) << x;
  }
}

// ---- Mouse -------------------------------------------------------------------------------

using DiagramMouse = ViewWindows;

void press(UINT msg, int x, int y) {
  const WPARAM keys = msg == WM_LBUTTONDOWN ? MK_LBUTTON : MK_RBUTTON;
  TestMouse(diagramWindow, msg, x, y, keys);
  TestRunUntilIdle();
}
void move(int x, int y, WPARAM keys = MK_LBUTTON) {
  TestMouse(diagramWindow, WM_MOUSEMOVE, x, y, keys);
  TestRunUntilIdle();
}
void release(UINT msg, int x, int y) {
  TestMouse(diagramWindow, msg, x, y, 0);
  TestRunUntilIdle();
}
void leftDrag(int x0, int y0, int x1, int y1) {
  press(WM_LBUTTONDOWN, x0, y0);
  move((x0 + x1) / 2, (y0 + y1) / 2);
  move(x1, y1);
  release(WM_LBUTTONUP, x1, y1);
}

TEST_F(DiagramMouse, ALeftDragSetsExactlyTheMarkedPositionsAndMarksTheProgram) {
  const TestImage before = repaintWindow(diagramWindow);
  leftDrag(100, trackY(3), 120, trackY(3));
  EXPECT_EQ(runsOf(3), "100..120");
  for (int t : {1, 2, 4, 16}) EXPECT_EQ(runsOf(t), "") << t;
  EXPECT_EQ(ModifiedFlag, 1);
  EXPECT_EQ(undoBuffer[110], 0) << "the undo copy is taken before the edit";
  // The rows show the new cam and nothing of the frame is left.
  const TestImage after = TestWindowImage(diagramWindow);
  expectRow(after, trackY(3), 102, 118, kOn, "new cam");
  EXPECT_EQ(after.at(100, trackY(2)), before.at(100, trackY(2)));
  EXPECT_EQ(after.at(100, trackY(4)), before.at(100, trackY(4)));
  EXPECT_EQ(rulerPixels(after), rulerPixels(before));
  EXPECT_EQ(after.pixels, repaintWindow(diagramWindow).pixels) << "differs from a full paint";
}

TEST_F(DiagramMouse, AClickWithoutMovementChangesNothing) {
  const TestImage before = repaintWindow(diagramWindow);
  press(WM_LBUTTONDOWN, 100, trackY(3));
  move(100, trackY(3));  // a move that repeats the press point
  release(WM_LBUTTONUP, 100, trackY(3));
  press(WM_LBUTTONDOWN, 5, 10);  // on the ruler
  release(WM_LBUTTONUP, 5, 10);
  EXPECT_EQ(runsOf(3), "");
  EXPECT_EQ(ModifiedFlag, 0);
  EXPECT_EQ(viewRange.viewStart, 0);
  EXPECT_EQ(viewRange.viewWidth, 800);
  EXPECT_EQ(TestWindowImage(diagramWindow).pixels, before.pixels);
}

TEST_F(DiagramMouse, ADragIntoTheRulerMarksTracksOneToTheAnchorsTrack) {
  program.gridPositions = 360;
  buildGridMap();
  program.showGrid = 1;
  // The partial repaint draws the ruler only for a changed view: make this view known.
  RedrawDiagramRows(diagramWindow, 1, 1);
  const TestImage before = repaintWindow(diagramWindow);
  leftDrag(200, trackY(5), 210, 5);
  const std::string area =
      std::to_string(gridAreaFirst(200)) + ".." + std::to_string(gridAreaStop(210) - 1);
  for (int t = 1; t <= 5; ++t) EXPECT_EQ(runsOf(t), area) << t;
  EXPECT_EQ(runsOf(6), "");
  EXPECT_EQ(viewRange.viewStart, 0) << "an edit, not a view change";
  // Neither the frame that reached into the ruler nor a grid line is left in it.
  EXPECT_EQ(rulerPixels(TestWindowImage(diagramWindow)), rulerPixels(before));
}

TEST_F(DiagramMouse, AViewDragChoosesTheViewWithinItsLimits) {
  struct Case {
    int from, to;
    WORD start, width;
  } cases[] = {
      {0, 200, 1, 200},     // from position 0 the view begins at 1
      {300, 303, 300, 10},  // at least 10 positions
      {250, 150, 150, 100}, // a drag to the left
  };
  for (const Case& c : cases) {
    viewRange = {0, 800};
    press(WM_RBUTTONDOWN, c.from, 10);
    move(c.to, 10, MK_RBUTTON);
    // Leaving the ruler row keeps a view drag in the ruler.
    move(c.to, trackY(4), MK_RBUTTON);
    release(WM_RBUTTONUP, c.to, trackY(4));
    EXPECT_EQ(viewRange.viewStart, c.start) << c.from << ".." << c.to;
    EXPECT_EQ(viewRange.viewWidth, c.width) << c.from << ".." << c.to;
  }
  EXPECT_EQ(ModifiedFlag, 0);
  for (int t = 1; t <= 16; ++t) EXPECT_EQ(runsOf(t), "") << t;

  // Wider than a revolution: the whole revolution.
  program.positions = 360;
  buildGridMap();
  viewRange = {0, 800};
  press(WM_LBUTTONDOWN, 10, 10);
  move(700, 10);
  release(WM_LBUTTONUP, 700, 10);
  EXPECT_EQ(viewRange.viewStart, 10);
  EXPECT_EQ(viewRange.viewWidth, 360);
}

TEST_F(DiagramMouse, TheReleasedButtonDecidesBetweenSettingAndDeleting) {
  for (int p = 0; p < 4096; ++p) program.words[p] = 0x0008;  // track 4 on everywhere
  // A right drag deletes.
  press(WM_RBUTTONDOWN, 50, trackY(4));
  move(60, trackY(4), MK_RBUTTON);
  release(WM_RBUTTONUP, 60, trackY(4));
  EXPECT_EQ(runsOf(4), "0..49,61..4095");
  // A right press during a left drag is ignored; releasing the right button first ends
  // the drag as a delete, and the left release that follows does nothing.
  press(WM_LBUTTONDOWN, 100, trackY(4));
  move(110, trackY(4));
  press(WM_RBUTTONDOWN, 300, trackY(9));
  release(WM_RBUTTONUP, 110, trackY(4));
  release(WM_LBUTTONUP, 400, trackY(4));
  EXPECT_EQ(runsOf(4), "0..49,61..99,111..4095");
  EXPECT_EQ(runsOf(9), "");
}

TEST_F(DiagramMouse, PositionsOfTheSecondLapEditTheirPositionInTheRevolution) {
  viewRange = {4000, 800};
  leftDrag(90, trackY(1), 110, trackY(1));
  EXPECT_EQ(runsOf(1), "0..14,4090..4095");
}

TEST_F(DiagramMouse, ACoarseGridWidensTheAreaToWholeSteps) {
  program.gridPositions = 360;  // steps 0..10, 11..22, 23..33
  buildGridMap();
  leftDrag(5, trackY(2), 12, trackY(2));
  EXPECT_EQ(runsOf(2), "0..22");
}

TEST_F(DiagramMouse, AboveTheWindowTheDragMarksDownToTheLastTrack) {
  // Read unsigned, a pointer above the window lies far below the last row.
  leftDrag(100, trackY(14), 120, -10);
  EXPECT_EQ(runsOf(13), "");
  for (int t = 14; t <= 16; ++t) EXPECT_EQ(runsOf(t), "100..120") << t;
}

TEST_F(DiagramMouse, AtTheRightEdgeTheViewScrollsAndTheAreaReachesOnePastTheView) {
  press(WM_LBUTTONDOWN, 700, trackY(2));
  move(750, trackY(2));
  move(kDiagramWidth + 30, trackY(2));  // beyond the right edge: a tenth further
  EXPECT_GE(viewRange.viewStart, 80);
  EXPECT_EQ(viewRange.viewStart % 80, 0);
  release(WM_LBUTTONUP, kDiagramWidth + 30, trackY(2));
  EXPECT_EQ(runsOf(2), "700.." + std::to_string(viewRange.viewStart + viewRange.viewWidth));
}

TEST_F(DiagramMouse, AtTheLeftEdgeTheViewScrollsByATenthUntilZero) {
  viewRange = {200, 800};
  press(WM_LBUTTONDOWN, 100, trackY(6));  // position 300
  move(50, trackY(6));
  move(-20, trackY(6));
  EXPECT_LT(viewRange.viewStart, 200);
  EXPECT_EQ(viewRange.viewStart % 80, 40);
  for (int i = 0; i < 5 && viewRange.viewStart > 0; ++i) move(-20, trackY(6));
  EXPECT_EQ(viewRange.viewStart, 0);
  move(-20, trackY(6));
  EXPECT_EQ(viewRange.viewStart, 0);
  release(WM_LBUTTONUP, -20, trackY(6));
  EXPECT_EQ(runsOf(6), "0..300");
  EXPECT_EQ(TestWindowImage(diagramWindow).pixels, repaintWindow(diagramWindow).pixels);
}

TEST_F(DiagramMouse, AtTheEndOfTheSecondLapTheViewStopsAndLookUpsStayInTheMap) {
  viewRange = {8192 - 800, 800};
  press(WM_LBUTTONDOWN, 700, trackY(7));  // position 8092, the second lap's 3996
  move(kDiagramWidth + 30, trackY(7));
  EXPECT_EQ(viewRange.viewStart, 8192 - 800);
  release(WM_LBUTTONUP, kDiagramWidth + 30, trackY(7));
  // One past the view is position 8192, which has no grid map entry of its own.
  EXPECT_EQ(runsOf(7), "3996..4095");
}

TEST_F(DiagramMouse, TheStatusAndInfoWindowsFollowThePointer) {
  move(500, 5, 0);  // over the ruler: no track named
  const TestImage statusBefore = repaintWindow(statusWindow);
  const TestImage infoBefore = repaintWindow(infoWindow);
  move(30, trackY(2), 0);
  EXPECT_NE(TestWindowImage(statusWindow).pixels, statusBefore.pixels);
  EXPECT_NE(TestWindowImage(infoWindow).pixels, infoBefore.pixels);
  const TestImage idle = TestWindowImage(infoWindow);
  press(WM_LBUTTONDOWN, 30, trackY(3));
  move(40, trackY(5));
  EXPECT_NE(TestWindowImage(infoWindow).pixels, idle.pixels);
  release(WM_LBUTTONUP, 40, trackY(5));
}

}  // namespace
