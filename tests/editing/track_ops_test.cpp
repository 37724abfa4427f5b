// The whole-track operations and the spin steps of their dialogs, without any window.
#include "editing/track_ops.h"

#include <gtest/gtest.h>

#include <vector>

#include "editing/area_ops.h"
#include "editing/code_calc.h"
#include "editing/editing.h"
#include "tests/editing/editing_test_support.h"

namespace {

// The positions first to last, both included, in the ascending order onPositions returns. It is
// empty when last is below first.
std::vector<int> range(int first, int last) {
  std::vector<int> r;
  for (int p = first; p <= last; ++p) r.push_back(p);
  return r;
}

// Appends without sorting, so callers pass the parts in ascending order to match onPositions.
// After a wrap the low part comes first, as in join({1}, range(11, 13)).
std::vector<int> join(std::vector<int> a, const std::vector<int>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The expected values fit a step followed by a clamp: a track field of 200 stepped down is 199 and
// is held at 16, and 17 stepped up also ends at 16. The move offset is limited to one less than
// the 360 positions, so 5000 stepped down gives 359. Scroll codes other than line up and line down
// leave the number alone.
TEST(SpinTest, StepsAndClamps) {
  startProgram(360, 360);
  struct Case {
    int (*spin)(int, int);
    int n, code, expected;
  } cases[] = {
      {spinTrackField, 1, SB_LINEUP, 2},     {spinTrackField, 16, SB_LINEUP, 16},
      {spinTrackField, 17, SB_LINEUP, 16},   {spinTrackField, 200, SB_LINEDOWN, 16},
      {spinTrackField, 1, SB_LINEDOWN, 1},   {spinTrackField, 0, SB_LINEUP, 1},
      {spinTrackField, 5, SB_PAGEUP, 5},     {spinMoveTrack, 0, SB_LINEDOWN, 1},
      {spinMoveTrack, -3, SB_LINEUP, 1},     {spinMoveTrack, 20, SB_LINEDOWN, 16},
      {spinMoveTrack, 16, SB_LINEUP, 16},    {spinMoveTrack, 8, SB_LINEDOWN, 7},
      {spinMoveOffset, 0, SB_LINEUP, 1},     {spinMoveOffset, 0, SB_LINEDOWN, -1},
      {spinMoveOffset, 359, SB_LINEUP, 359}, {spinMoveOffset, -359, SB_LINEDOWN, -359},
      {spinMoveOffset, 5000, SB_LINEDOWN, 359}, {spinMoveOffset, -5000, SB_LINEUP, -359},
      {spinMoveOffset, 7, SB_THUMBTRACK, 7},
  };
  for (const Case& c : cases) EXPECT_EQ(c.spin(c.n, c.code), c.expected) << c.n << " code " << c.code;
}

TEST(InvertTest, EmptyTrackBecomesFullTwiceRestoresUndoRestores) {
  startProgram(360, 360);
  putArea(2, 5, 9);
  // Index 360 is position 361, the first one outside a program of 360 positions, so inverting must
  // not reach it.
  program.words[360] = 0;  // above the resolution: stays as it is
  ASSERT_EQ(invertTrack(3), 1);
  EXPECT_EQ(onPositions(3), range(1, 360));
  EXPECT_EQ(onPositions(2), range(5, 9));
  EXPECT_EQ(word(360), 0);
  EXPECT_EQ(program.currentTrack, 3);
  EXPECT_EQ(ModifiedFlag, 1);
  undoSwap();
  EXPECT_TRUE(onPositions(3).empty());
  // Each inversion flips only the bits of its own track within the program's positions, so a
  // second one gives the first pattern back.
  ASSERT_EQ(invertTrack(2), 1);
  ASSERT_EQ(invertTrack(2), 1);
  EXPECT_EQ(onPositions(2), range(5, 9));
}

TEST(InvertTest, TrackOutOfRangeChangesNothing) {
  startProgram(360, 360);
  for (int track : {0, 17, 255}) {
    EXPECT_EQ(invertTrack(track), 0) << track;
    EXPECT_EQ(ModifiedFlag, 0);
    // A refused track must not become the current one either, as an accepted one does in the test
    // above.
    EXPECT_EQ(program.currentTrack, 0);
  }
}

TEST(CopyTest, TargetBecomesTheSource) {
  startProgram(4096, 4096);
  putArea(3, 100, 200);
  // The target starts with positions the source does not have, 201 to 300. They must go off, which
  // shows that the copy replaces the track and does not merge the two.
  putArea(5, 150, 300);
  // A full track between source and target, to show that neighbouring bits of the same words are
  // kept.
  putArea(4, 1, 4096);
  ASSERT_EQ(copyTrack(3, 5), 1);
  EXPECT_EQ(onPositions(5), range(100, 200));
  EXPECT_EQ(onPositions(3), range(100, 200));
  EXPECT_EQ(onPositions(4), range(1, 4096));
  EXPECT_EQ(ModifiedFlag, 1);
  undoSwap();
  EXPECT_EQ(onPositions(5), range(150, 300));
}

TEST(CopyTest, OntoItselfLeavesProgramFlagAndUndoCopyAlone) {
  startProgram(4096, 4096);
  putArea(3, 10, 20);
  // A mark that matches no word of this program, so a fresh undo copy would overwrite it and be
  // noticed.
  undoBuffer[7] = 0x1234;
  std::vector<TrackWord> words = wordsNow();
  std::vector<TrackWord> undo = undoNow();
  EXPECT_EQ(copyTrack(3, 3), 1);
  EXPECT_EQ(wordsNow(), words);
  EXPECT_EQ(undoNow(), undo);
  EXPECT_EQ(ModifiedFlag, 0);
}

TEST(CopyTest, TracksOutOfRangeAreRefused) {
  startProgram(4096, 4096);
  for (auto [from, to] : {std::pair{0, 2}, {17, 2}, {1, 17}, {1, 0}}) {
    EXPECT_EQ(copyTrack(from, to), 0) << from << " to " << to;
    EXPECT_EQ(ModifiedFlag, 0);
  }
}

// Position 4096 moved on by one arrives at position 1. Track 2 is on at the same position and must
// stay there, since a move shifts the bits of one track and not whole words.
TEST(MoveTest, RotatesAroundTheRevolution) {
  startProgram(4096, 4096);
  putArea(1, 4096, 4096);
  putArea(1, 10, 12);
  putArea(2, 4096, 4096);
  ASSERT_EQ(moveTrack(1, 1, 0), 1);
  EXPECT_EQ(onPositions(1), join({1}, range(11, 13)));
  EXPECT_EQ(onPositions(2), (std::vector<int>{4096}));
  undoSwap();
  EXPECT_EQ(onPositions(1), join(range(10, 12), {4096}));

  // With 360 positions the wrap happens at 360 and not at the size of the word array: position 1
  // moved back by one becomes 360.
  startProgram(360, 360);
  putArea(7, 1, 1);
  putArea(7, 50, 60);
  ASSERT_EQ(moveTrack(7, -1, 0), 1);
  EXPECT_EQ(onPositions(7), join(range(49, 59), {360}));
}

TEST(MoveTest, ByZeroStillTakesTheUndoCopy) {
  startProgram(360, 360);
  putArea(1, 5, 6);
  std::vector<TrackWord> words = wordsNow();
  // Differs from the first word of the program, which is 0, so the undo buffer equals the program
  // afterwards only if the copy was really taken.
  undoBuffer[0] = 0xFFFF;
  ASSERT_EQ(moveTrack(1, 0, 0), 1);
  EXPECT_EQ(wordsNow(), words);
  EXPECT_EQ(undoNow(), words);
  EXPECT_EQ(ModifiedFlag, 1);
}

// One grid step is 4096 / 360, about 11.38 positions. The results fit adding a half and then
// cutting off the fraction: 11.88 gives 11, 23.26 gives 23, and -22.76 becomes -22.26 and gives
// -22.
TEST(MoveTest, GridStepsBecomePositionsHalvesDown) {
  struct Case {
    int steps, positions;
  } cases[] = {{1, 11}, {2, 23}, {-2, -22}};
  for (const Case& c : cases) {
    // A new program for each case, so that every move starts from position 100 and not from the
    // previous result.
    startProgram(4096, 360);
    putArea(1, 100, 100);
    ASSERT_EQ(moveTrack(1, c.steps, 1), 1) << c.steps;
    EXPECT_EQ(onPositions(1), (std::vector<int>{100 + c.positions})) << c.steps;
  }
}

// An offset has to stay below one full revolution in either direction. With 360 positions 359 is
// accepted and 360 is refused, and the same limit holds for 360 grid steps.
TEST(MoveTest, RefusedTrackOrOffsetChangesNothing) {
  startProgram(360, 360);
  struct Case {
    int track, offset, inGrid;
  } cases[] = {{0, 1, 0}, {17, 1, 0}, {1, 360, 0}, {1, -360, 0}, {1, 360, 1}};
  for (const Case& c : cases) {
    EXPECT_EQ(moveTrack(c.track, c.offset, c.inGrid), 0) << c.track << " by " << c.offset;
    EXPECT_EQ(ModifiedFlag, 0);
  }
  EXPECT_EQ(moveTrack(1, 359, 0), 1);
  EXPECT_EQ(moveTrack(1, -359, 0), 1);
}

TEST(RepeatTest, CopiesFollowOneAnother) {
  startProgram(4096, 4096);
  putArea(1, 2, 4);
  putArea(1, 9, 10);
  putArea(1, 15, 16);  // inside 11..20, which the copies leave alone
  // Covers exactly the 30 positions the three copies write, so any damage to other tracks would
  // show.
  putArea(2, 21, 50);  // another track, never touched
  ASSERT_EQ(repeatArea(1, 1, 10, 21, 3, 0), 1);
  std::vector<int> expected = join(range(2, 4), range(9, 10));
  expected = join(expected, range(15, 16));
  // The area starts at 1, so its positions 2..4 and 9..10 lie 1 to 3 and 8 to 9 behind the start
  // of each copy.
  for (int start : {21, 31, 41}) expected = join(expected, join(range(start + 1, start + 3), range(start + 8, start + 9)));
  EXPECT_EQ(onPositions(1), expected);
  EXPECT_EQ(onPositions(2), range(21, 50));
  EXPECT_EQ(ModifiedFlag, 1);
  undoSwap();
  EXPECT_EQ(onPositions(1), join(join(range(2, 4), range(9, 10)), range(15, 16)));
}

TEST(RepeatTest, LongRepeatWrapsAndStopsBeforeTheArea) {
  startProgram(4096, 4096);
  putArea(1, 101, 105);  // the pattern: on 101..105, off 106..110
  // Lies in the path of the copies. The pattern is off at 3000, since (3000 - 111) % 10 is 9, so
  // old content has to be cleared as well as new content set.
  putArea(1, 3000, 3001);
  // Asks for 40960 positions, far more than a revolution. The copies must end before position 101,
  // where they would overwrite the area they are taken from, and the last one is cut off at
  // position 100.
  ASSERT_EQ(repeatArea(1, 101, 110, 111, 4096, 0), 1);
  for (int p = 1; p <= 4096; ++p) {
    // Every position outside the area carries the pattern, counted around the revolution
    // from 111 on.
    int phase = (p - 111 + 4096) % 4096 % 10;
    ASSERT_EQ(isOn(1, p), p >= 101 && p <= 110 ? p <= 105 : phase < 5) << p;
  }
}

// A target that begins at the area itself leaves no room for a copy. The call is still accepted
// and returns 1, but the words stay as they are.
TEST(RepeatTest, PositionAtTheAreaChangesNothing) {
  startProgram(360, 360);
  putArea(1, 5, 8);
  putArea(1, 30, 40);
  std::vector<TrackWord> words = wordsNow();
  ASSERT_EQ(repeatArea(1, 1, 10, 1, 5, 0), 1);
  EXPECT_EQ(wordsNow(), words);
}

TEST(RepeatTest, FieldsOutOfRangeDoNothing) {
  startProgram(360, 360);
  // With eight tracks, track 9 is out of range although the words have 16 bits.
  program.trackCount = 8;
  putArea(1, 1, 3);
  std::vector<TrackWord> words = wordsNow();
  // A negative field arrives as a very large unsigned number, so the upper limits have to catch
  // it.
  unsigned negative = static_cast<unsigned>(-1);
  struct Case {
    unsigned track, from, to, position, repetitions;
  } cases[] = {
      {0, 1, 10, 21, 1},   {9, 1, 10, 21, 1},   {negative, 1, 10, 21, 1},
      {1, 0, 10, 21, 1},   {1, 11, 10, 21, 1},  {1, 1, 361, 21, 1},
      {1, 1, 10, 0, 1},    {1, 1, 10, 361, 1},  {1, 1, 10, 21, 0},
      {1, 1, 10, 21, 361}, {1, 1, 10, negative, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(repeatArea(c.track, c.from, c.to, c.position, c.repetitions, 0), 0)
        << c.track << " " << c.from << ".." << c.to << " at " << c.position << " x" << c.repetitions;
    EXPECT_EQ(wordsNow(), words);
    EXPECT_EQ(ModifiedFlag, 0);
  }
}

TEST(RepeatTest, GridStepsOfAreaAndPosition) {
  startProgram(4096, 360);
  putArea(1, 1, 11);  // exactly grid step 1
  ASSERT_EQ(repeatArea(1, 1, 1, 3, 2, 1), 1);
  // Step 3 begins at position 24; two copies of the eleven positions follow one another.
  EXPECT_EQ(onPositions(1), join(range(1, 11), range(24, 45)));
}

TEST(RepeatTest, GridStepBehindTheLastBeginsAtPositionOne) {
  // Grid step 361 begins at the first position of the next revolution: the copy starts at
  // position 1 again, inside the program.
  startProgram(4096, 360);
  putArea(3, 100, 102);
  // The same number 361 with the grid switched off is an ordinary position, here still far below
  // the last one. The grid call further down must treat it differently.
  ASSERT_EQ(repeatArea(3, 100, 104, 361, 1, 0), 1);  // plain: starts at position 361
  EXPECT_EQ(onPositions(3), join(range(100, 102), range(361, 363)));
  startProgram(4096, 360);
  putArea(3, 23, 34);  // grid step 3 is positions 24..34
  // The area is eleven positions long, so the copy fills 1 to 11. Position 23 is on but lies
  // before grid step 3 and is not copied.
  ASSERT_EQ(repeatArea(3, 3, 3, 361, 1, 1), 1);
  EXPECT_EQ(onPositions(3), join(range(1, 11), range(23, 34)));
}

// An eight-track program: track numbers above 8 are refused by every track operation and
// its spin control, and the all-tracks value and a calculated code keep only the bits of
// tracks 1 to 8, so that nothing is written that the diagram cannot show.
TEST(EightTrackProgramTest, NothingReachesTracksBeyondTheProgramsTracks) {
  startProgram(360, 360);
  program.trackCount = 8;
  putArea(1, 1, 10);
  struct Case {
    const char* what;
    int accepted;
  } cases[] = {
      {"invert 12", invertTrack(12)},
      {"invert 9", invertTrack(9)},
      {"copy 1 to 9", copyTrack(1, 9)},
      {"copy 9 to 1", copyTrack(9, 1)},
      {"move 9", moveTrack(9, 1, 0)},
      {"repeat 9", repeatArea(9, 1, 10, 20, 1, 0)},
  };
  // The calls already ran while the table was built; this only checks that each of them returned
  // 0.
  for (const Case& c : cases) EXPECT_EQ(c.accepted, 0) << c.what;
  // Track 8 is the last one allowed, so the limit is neither too low nor too high.
  EXPECT_EQ(invertTrack(8), 1);
  EXPECT_EQ(spinTrackField(8, SB_LINEUP), 8);
  EXPECT_EQ(spinTrackField(12, SB_LINEDOWN), 8);

  writeValueArea(11, 20, 0xFFFF);
  // The value asks for all 16 tracks, and the upper eight bits are dropped.
  EXPECT_EQ(word(10), 0x00FF);  // position 11

  // Binary code of 1000 steps (10 bits) from track 8: only its lowest bit fits.
  startProgram(1000, 1000);
  program.trackCount = 8;
  // Counted from 0, so 7 means track 8. The ten bits would need tracks 8 to 17.
  codeStartTrack = 7;
  codeResolution = 1000;
  codeWidth = 0;
  ASSERT_EQ(calculateCode(CodeBinary, CodeLeft), 1);
  for (int i = 0; i < 1000; ++i) ASSERT_EQ(word(i) & 0xFF00, 0) << i;
  EXPECT_EQ(word(0), 0x0080);  // step 1: code 1 on track 8
  EXPECT_EQ(word(1), 0x0000);  // step 2: code 2, its bit on track 9 dropped
}

}  // namespace
