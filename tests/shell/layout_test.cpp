// Placement of the main window's children for given client sizes and track counts.
#include <gtest/gtest.h>

#include "shell/layout.h"

namespace {

// Checks the geometry computeMainLayout fills into a MainLayout from a client width, a client
// height and a track count; no window is opened. The expected places are pixel values worked out
// by hand, and expectPlace compares all four numbers of one child so that a failure names it. The
// tests go from a usual size to fewer tracks, areas too small for the fixed strips, and counts out
// of range.
void expectPlace(const ChildPlace& p, int x, int y, int cx, int cy, const char* what) {
  EXPECT_EQ(p.x, x) << what;
  EXPECT_EQ(p.y, y) << what;
  EXPECT_EQ(p.cx, cx) << what;
  EXPECT_EQ(p.cy, cy) << what;
}

// The fixed strips are 80 pixels at the top, 20 at the bottom and 64 on the left, so 800 x 400
// leaves 800 - 64 = 736 by 400 - 80 - 20 = 300 for the diagram.
TEST(MainLayout, EightHundredWideClientWithSixteenTracks) {
  MainLayout l;
  computeMainLayout(800, 400, 16, &l);
  expectPlace(l.status, 0, 0, 720, 80, "status");
  expectPlace(l.circle, 720, 0, 80, 80, "circle");
  expectPlace(l.buttonBar, 0, 80, 64, 300, "button bar");
  expectPlace(l.diagram, 64, 80, 736, 300, "diagram");
  expectPlace(l.info, 0, 380, 800, 20, "info");
  // Rows of 300 div 17 = 17 pixels; button j at (j * 300) div 17.
  expectPlace(l.allTracks, 0, 0, 64, 17, "all tracks");
  expectPlace(l.trackButtons[0], 0, 17, 64, 17, "track 1");
  // 16 * 300 / 17 is 282; multiplying before dividing keeps rounding from adding up, as 16 * 17
  // would give 272.
  expectPlace(l.trackButtons[15], 0, 282, 64, 17, "track 16");
}

TEST(MainLayout, EightTracksHideTheUpperButtons) {
  MainLayout l;
  computeMainLayout(800, 400, 8, &l);
  EXPECT_EQ(l.allTracks.cy, 300 / 9);
  for (int t = 1; t <= 8; ++t) expectPlace(l.trackButtons[t - 1], 0, t * 300 / 9, 64, 33, "shown");
  // A hidden button is an all-zero place, not a stale one.
  for (int t = 9; t <= 16; ++t) expectPlace(l.trackButtons[t - 1], 0, 0, 0, 0, "hidden");
}

TEST(MainLayout, SmallClientAreaNeverGivesNegativeSizes) {
  // 79 x 99 is one pixel short of the strips each way, 80 x 100 leaves exactly zero.
  const int sizes[][2] = {{0, 0}, {79, 99}, {40, 20}, {10, 5}, {80, 100}};
  for (const auto& s : sizes) {
    MainLayout l;
    computeMainLayout(s[0], s[1], 16, &l);
    const ChildPlace* all[] = {&l.status, &l.circle, &l.buttonBar, &l.diagram, &l.info, &l.allTracks};
    for (const ChildPlace* p : all) {
      EXPECT_GE(p->cx, 0) << s[0] << "x" << s[1];
      EXPECT_GE(p->cy, 0) << s[0] << "x" << s[1];
    }
    for (const ChildPlace& p : l.trackButtons) EXPECT_GE(p.cy, 0);
  }
  // Growing again gives the usual places.
  MainLayout l;
  computeMainLayout(50, 60, 16, &l);
  EXPECT_EQ(l.status.cx, 0);
  EXPECT_EQ(l.buttonBar.cy, 0);
  EXPECT_EQ(l.diagram.cy, 0);
  computeMainLayout(800, 400, 16, &l);
  EXPECT_EQ(l.status.cx, 720);
  EXPECT_EQ(l.diagram.cy, 300);
}

TEST(MainLayout, TrackCountsOutsideTheButtonBarAreLimited) {
  MainLayout l;
  computeMainLayout(800, 400, 40, &l);  // a file may carry any count: 16 buttons at most
  EXPECT_EQ(l.allTracks.cy, 300 / 17);
  EXPECT_EQ(l.trackButtons[15].cy, 300 / 17);
  // No tracks leaves the all-tracks button alone, in one row of the full 300 pixels.
  computeMainLayout(800, 400, 0, &l);
  EXPECT_EQ(l.allTracks.cy, 300);
  EXPECT_EQ(l.trackButtons[0].cx, 0);
}

}  // namespace
