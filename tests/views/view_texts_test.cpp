// The texts and the numbers behind the views, without windows: the status read-outs, the
// info line, the ruler's intervals, the grid density test, the limited grid map look-ups
// and the circle's sector.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "model/model.h"
#include "views/views.h"
#include "views_fixture.h"

namespace {

class ViewTexts : public ::testing::Test {
 protected:
  void SetUp() override {
    prepareViewResources();
    applyStartupDefaults();
    buildGridMap();
  }
  static std::string absolute(WORD p) {
    char text[64];
    formatAbsolutePosition(text, sizeof text, p);
    return text;
  }
  static std::string grid(WORD p) {
    char text[64];
    formatGridPosition(text, sizeof text, p);
    return text;
  }
  static std::string bits(WORD p) {
    char text[64];
    formatTrackBits(text, sizeof text, p);
    return text;
  }
  static std::string range() {
    char text[64];
    formatViewRange(text, sizeof text);
    return text;
  }
  static std::string info(DiagramPoint a, DiagramPoint b, int mode) {
    char text[256];
    if (!formatInfoText(text, sizeof text, a, b, mode)) return "<unchanged>";
    return text;
  }
};

TEST_F(ViewTexts, PositionsAreShownOneBasedWithTheAngleOfTheirEnd) {
  EXPECT_EQ(absolute(0xFFFF), "--");
  EXPECT_EQ(grid(0xFFFF), "--");
  EXPECT_EQ(absolute(0), "1 - 0.09\xB0");
  EXPECT_EQ(absolute(4095), "4096 - 360.00\xB0");
  // A position of the second lap is shown within the revolution.
  EXPECT_EQ(absolute(4096), "1 - 0.09\xB0");
  // The grid position gives the angle of the step's start.
  EXPECT_EQ(grid(0), "1 - 0.00\xB0");
  EXPECT_EQ(grid(4095), "4096 - 359.91\xB0");
}

TEST_F(ViewTexts, GridPositionFollowsACoarseGrid) {
  program.gridPositions = 360;
  buildGridMap();
  EXPECT_EQ(grid(10), "1 - 0.00\xB0");
  EXPECT_EQ(grid(11), "2 - 1.00\xB0");
  EXPECT_EQ(grid(4095), "360 - 359.00\xB0");
}

TEST_F(ViewTexts, TrackBitsInGroupsOfFourTrackOneFirst) {
  EXPECT_EQ(bits(0xFFFF), " 0000 0000 0000 0000");
  program.words[7] = 0x8005;  // tracks 1, 3 and 16
  EXPECT_EQ(bits(7), " 1010 0000 0000 0001");
  EXPECT_EQ(bits(7 + 4096), " 1010 0000 0000 0001");
  program.trackCount = 8;
  EXPECT_EQ(bits(7), " 1010 0000");
}

TEST_F(ViewTexts, RangeEndsInTheSecondLapCountAgainFromOne) {
  viewRange = {4000, 200};
  EXPECT_EQ(range(), "4001 - 104");
  viewRange = {0, 100};
  EXPECT_EQ(range(), "1 - 100");
  viewRange = {3996, 100};
  EXPECT_EQ(range(), "3997 - 4096");
  viewRange = {5000, 100};
  EXPECT_EQ(range(), "905 - 1004");
  char text[16];
  program.zeroPoint = 99;
  formatZeroPoint(text, sizeof text);
  EXPECT_STREQ(text, "100");
}

TEST_F(ViewTexts, IdleInfoNamesEachNewTrackOnce) {
  DiagramPoint none{0, 0};
  info(none, {5, 1}, DragSet);  // any drag text forgets the track last named
  EXPECT_EQ(info(none, {5, 0}, DragNone), "<unchanged>");
  EXPECT_EQ(info(none, {5, 2}, DragNone), "Track 2:  B2");
  EXPECT_EQ(info(none, {9, 2}, DragNone), "<unchanged>");
  EXPECT_EQ(info(none, {9, 0}, DragNone), "<unchanged>");
  EXPECT_EQ(info(none, {9, 2}, DragNone), "Track 2:  B2");
  // A name that fills its whole field is not run into the next one.
  std::memcpy(program.trackNames[2], "ABCDEFGHIJ", 10);
  EXPECT_EQ(info(none, {9, 3}, DragNone), "Track 3:  ABCDEFGHIJ");
}

TEST_F(ViewTexts, DragInfoGivesTracksAndPositionsInTheOrderOfTheDrag) {
  EXPECT_EQ(info({100, 3}, {120, 5}, DragSet), "Set track 3-5   Position101-121");
  EXPECT_EQ(info({120, 4}, {10, 4}, DragDelete), "Delete track 4   Position121-11");
  EXPECT_EQ(info({100, 5}, {90, -1}, DragSet), "Set track 5--1   Position101-91");
  EXPECT_EQ(info({4095, -1}, {4096, -1}, DragView), "Change viewing area  4096-1");
  // After a drag text the idle text names the track again.
  EXPECT_EQ(info({0, 0}, {0, 4}, DragNone), "Track 4:  B4");
}

TEST_F(ViewTexts, DragInfoWidensToGridSteps) {
  program.gridPositions = 360;
  buildGridMap();
  // Step 1 covers positions 0..10 and step 2 covers 11..22.
  EXPECT_EQ(info({5, 2}, {12, 2}, DragSet), "Set track 2   Position1-23");
}

TEST_F(ViewTexts, GridLookUpsStopAtTheLastEntryOfTheMap) {
  // The map holds two laps: positions 0..8191 for 4096 positions.
  EXPECT_EQ(gridStartAt(8191), 8191.0f);
  EXPECT_EQ(gridStartAt(8192), 8191.0f);
  EXPECT_EQ(gridStartAt(65535), 8191.0f);
  EXPECT_EQ(gridIndexAt(9000), 8192);
  EXPECT_EQ(gridAreaStop(8192), 8192);
  program.positions = 1000;
  program.gridPositions = 1000;
  buildGridMap();
  EXPECT_EQ(gridAreaStop(5000), 2000);
  EXPECT_EQ(gridAreaFirst(2000), 1999);
}

TEST_F(ViewTexts, GridAreaCoversWholeSteps) {
  EXPECT_EQ(gridAreaFirst(100), 100);
  EXPECT_EQ(gridAreaStop(120), 121);
  program.gridPositions = 360;
  buildGridMap();
  EXPECT_EQ(gridAreaFirst(10), 0);
  EXPECT_EQ(gridAreaStop(10), 11);
  EXPECT_EQ(gridAreaFirst(11), 11);
  EXPECT_EQ(gridAreaStop(11), 23);
}

TEST(RulerIntervals, TickAndLabelIntervalsFollowTheViewWidth) {
  struct Case {
    int height, width, tick;
  } ticks[] = {{340, 100, 1},   {340, 339, 1},   {340, 340, 10},  {340, 1699, 10},
               {340, 1700, 25}, {340, 4249, 25}, {340, 4250, 50}, {100, 4096, 100},
               {1, 5, 10},      {0, 1, 1},       {8, 4096, 1000}};
  for (const Case& c : ticks)
    EXPECT_EQ(rulerTickInterval(c.height, c.width), c.tick) << c.height << " px, " << c.width;
  struct Label {
    int width, label;
  } labels[] = {{10, 10}, {99, 10}, {100, 100}, {499, 100}, {500, 500}, {999, 500}, {1000, 1000}, {8192, 1000}};
  for (const Label& c : labels) EXPECT_EQ(rulerLabelInterval(c.width), c.label) << c.width;
}

TEST(RulerIntervals, AThousandGetsAShorterTickThanFiveHundred) {
  EXPECT_EQ(rulerTickLength(2000), 5);
  EXPECT_EQ(rulerTickLength(1500), 7);
  EXPECT_EQ(rulerTickLength(300), 6);
  EXPECT_EQ(rulerTickLength(250), 5);
  EXPECT_EQ(rulerTickLength(30), 4);
  EXPECT_EQ(rulerTickLength(7), 3);
}

TEST_F(ViewTexts, GridLinesOnlyWhenAtLeastTwoPixelsApart) {
  viewRange = {0, 100};
  EXPECT_EQ(gridLinesShown(800), 1);   // 100 / 1 < 400
  viewRange = {0, 400};
  EXPECT_EQ(gridLinesShown(800), 0);   // 400 / 1 is not below 400
  program.gridPositions = 360;         // n = 11
  buildGridMap();
  viewRange = {0, 4096};
  EXPECT_EQ(gridLinesShown(744), 0);   // 4096 / 11 = 372 is not below 372
  EXPECT_EQ(gridLinesShown(746), 1);   // 372 < 373
  // More grid steps than positions: a line at every position, by the same density rule.
  program.positions = 1000;
  program.gridPositions = 2000;
  buildGridMap();
  viewRange = {0, 10};
  EXPECT_EQ(gridLinesShown(800), 1);
  viewRange = {0, 1000};
  EXPECT_EQ(gridLinesShown(800), 0);
}

TEST_F(ViewTexts, CircleSectorBeginsAtTheViewStartClockwiseFromTheTop) {
  int x1, y1, x0, y0;
  viewRange = {1024, 1024};  // a quarter of the revolution from 3 o'clock
  viewCircleRadials(&x1, &y1, &x0, &y0);
  EXPECT_EQ(x0, 50);
  EXPECT_EQ(y0, 0);
  EXPECT_EQ(x1, 0);
  EXPECT_EQ(y1, 50);
  // The whole revolution: both radials at the top, which fills the whole disc.
  viewRange = {0, 4096};
  viewCircleRadials(&x1, &y1, &x0, &y0);
  EXPECT_EQ(x0, x1);
  EXPECT_EQ(y0, y1);
  EXPECT_EQ(y0, -50);
}

}  // namespace
