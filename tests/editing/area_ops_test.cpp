// The operations of the active-area dialogs, without any window.
#include "editing/area_ops.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "editing/editing.h"
#include "tests/editing/editing_test_support.h"

namespace {

using Span = std::pair<int, int>;

// The areas of a track as 1-based (first, last) pairs.
std::vector<Span> areasOf(int track) {
  static AreaList list;
  listTrackAreas(track, &list);
  std::vector<Span> spans;
  for (int i = 0; i < list.count; ++i) spans.push_back({list.runs[i].first + 1, list.runs[i].last + 1});
  return spans;
}

// New (on = 1) or Delete (on = 0) as the single-track dialog does it with typed numbers.
int typeArea(int track, int start, int end, int inGrid, int on) {
  int first = 0;
  int last = 0;
  if (!areaSpan(start, end, inGrid, &first, &last)) return 0;
  setTrackArea(track, first, last, on);
  return 1;
}

TEST(AreaListTest, FullTrackIsOneAreaAndEmptyTrackNone) {
  startProgram(4096, 4096);
  putArea(2, 1, 4096);
  EXPECT_EQ(areasOf(2), (std::vector<Span>{{1, 4096}}));
  EXPECT_TRUE(areasOf(1).empty());
  EXPECT_TRUE(areasOf(3).empty());
}

TEST(AreaListTest, AreasAcrossTheEndOfTheRevolutionAreListedApart) {
  startProgram(360, 360);
  putArea(4, 1, 5);
  putArea(4, 350, 360);
  // Words above the resolution do not belong to the program.
  program.words[360] = 0xFFFF;
  EXPECT_EQ(areasOf(4), (std::vector<Span>{{1, 5}, {350, 360}}));
}

TEST(AreaListTest, NewMergesAndDeleteSplits) {
  startProgram(4096, 4096);
  putArea(1, 15, 30);
  ASSERT_EQ(typeArea(1, 10, 20, 0, 1), 1);
  EXPECT_EQ(areasOf(1), (std::vector<Span>{{10, 30}}));
  ASSERT_EQ(typeArea(1, 31, 40, 0, 1), 1);
  EXPECT_EQ(areasOf(1), (std::vector<Span>{{10, 40}}));
  ASSERT_EQ(typeArea(1, 12, 14, 0, 0), 1);
  EXPECT_EQ(areasOf(1), (std::vector<Span>{{10, 11}, {15, 40}}));
  // The other tracks are never touched.
  for (int t = 2; t <= 16; ++t) EXPECT_TRUE(areasOf(t).empty()) << t;
}

TEST(AreaListTest, EntryTexts) {
  startProgram(4096, 360);
  char text[64];
  formatAreaEntry(AreaRun{0, 44, 0}, 0, text, sizeof text);
  EXPECT_STREQ(text, "  0001   -   0045");
  // In grid steps the numbers are those of the steps holding the first and last position.
  formatAreaEntry(AreaRun{11, 4095, 0}, 1, text, sizeof text);
  EXPECT_STREQ(text, "  0002   -   0360");
  formatValueRunEntry(AreaRun{0, 99, 3}, text, sizeof text);
  EXPECT_STREQ(text, " 0001  -  0100 :    0003");
  formatValueRunEntry(AreaRun{4095, 4095, 0xABCD}, text, sizeof text);
  EXPECT_STREQ(text, " 4096  -  4096 :    ABCD");
}

TEST(AreaSpanTest, TypedNumbersInPositionsAndGridSteps) {
  startProgram(4096, 360);
  struct Case {
    int start, end, inGrid;
    int ok, first, last;
  } cases[] = {
      {1, 1, 0, 1, 1, 1},
      {1, 4096, 0, 1, 1, 4096},
      // Grid step 1 covers positions 1..11, step 2 begins at 12.
      {1, 1, 1, 1, 1, 11},
      {2, 2, 1, 1, 12, 23},
      // The last grid step always ends at the last position.
      {1, 360, 1, 1, 1, 4096},
      {359, 360, 1, 1, 4074, 4096},
      // No position carries step 400: it is taken as the absolute position 400.
      {400, 400, 1, 1, 400, 400},
      {1, 400, 1, 1, 1, 400},
      // Refused without a word: zero, reversed, beyond the resolution (also in grid steps).
      {0, 5, 0, 0, 0, 0},
      {6, 5, 0, 0, 0, 0},
      {1, 4097, 0, 0, 0, 0},
      {1, 4097, 1, 0, 0, 0},
      {0, 0, 1, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int first = 0;
    int last = 0;
    SCOPED_TRACE(testing::Message() << c.start << ".." << c.end << " grid " << c.inGrid);
    EXPECT_EQ(areaSpan(c.start, c.end, c.inGrid, &first, &last), c.ok);
    if (c.ok) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(last, c.last);
    }
  }
}

TEST(AreaSpanTest, GridStepOneSetsExactlyItsPositions) {
  startProgram(4096, 360);
  ASSERT_EQ(typeArea(5, 1, 1, 1, 1), 1);
  EXPECT_EQ(areasOf(5), (std::vector<Span>{{1, 11}}));
  ASSERT_EQ(typeArea(5, 360, 360, 1, 1), 1);
  EXPECT_EQ(areasOf(5), (std::vector<Span>{{1, 11}, {4086, 4096}}));
}

TEST(AreaSpanTest, StepsThatCoverNoPositionChangeNothingOutsideTheProgram) {
  // With 2000 grid steps on 1000 positions step 1 covers no position: its last position is
  // before its first, and nothing is set.
  startProgram(1000, 2000);
  std::vector<TrackWord> before = wordsNow();
  ASSERT_EQ(typeArea(1, 1, 1, 1, 1), 1);
  EXPECT_EQ(wordsNow(), before);
  // Step 4 is carried by position 2 alone.
  ASSERT_EQ(typeArea(1, 4, 4, 1, 1), 1);
  EXPECT_EQ(onPositions(1), (std::vector<int>{2}));
}

TEST(ValueRunTest, ValueThreeOverOneToHundred) {
  startProgram(4096, 4096);
  putArea(5, 50, 150);
  int first = 0;
  int last = 0;
  ASSERT_EQ(areaSpan(1, 100, 0, &first, &last), 1);
  writeValueArea(first, last, parseHex4("3"));
  for (int p = 1; p <= 100; ++p) ASSERT_EQ(word(p - 1), 3) << p;
  EXPECT_EQ(word(100), 16);
  static AreaList runs;
  listValueRuns(&runs);
  ASSERT_EQ(runs.count, 2);
  EXPECT_EQ(runs.runs[0].first, 0);
  EXPECT_EQ(runs.runs[0].last, 99);
  EXPECT_EQ(runs.runs[0].word, 3);
  EXPECT_EQ(runs.runs[1].first, 100);
  EXPECT_EQ(runs.runs[1].last, 149);
  EXPECT_EQ(runs.runs[1].word, 16);
  // Delete stores no track at all over the span.
  writeValueArea(1, 4096, 0);
  listValueRuns(&runs);
  EXPECT_EQ(runs.count, 0);
}

TEST(ParseTest, HexValuesOfUpToFourCharacters) {
  struct Case {
    const char* text;
    unsigned expected;
  } cases[] = {
      {"1F", 0x1F}, {"", 0}, {"3", 3}, {"FFFF", 0xFFFF}, {"ABCD", 0xABCD},
      // Only the first four characters count.
      {"12345", 0x1234},
      // Other characters are not refused; they give their arithmetic digit value.
      {"G", 16}, {"Z0", 35 * 16}, {"zz", 67 * 16 + 67}, {" 1", (0x10000 - 16 * 16 + 1) & 0xFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(parseHex4(c.text), c.expected) << '"' << c.text << '"';
}

TEST(ParseTest, DecimalFieldsReadTheirFirstCharacters) {
  EXPECT_EQ(parseDecimal("0012", 4), 12);
  EXPECT_EQ(parseDecimal("17", 2), 17);
  EXPECT_EQ(parseDecimal("100", 2), 10);
  EXPECT_EQ(parseDecimal("12345", 4), 1234);
  EXPECT_EQ(parseDecimal("-4095", 5), -4095);
  EXPECT_EQ(parseDecimal(" 7x", 4), 7);
  EXPECT_EQ(parseDecimal("", 4), 0);
  EXPECT_EQ(parseDecimal("ab", 4), 0);
}

TEST(WorkingCopyTest, CancelRestoresAndOkMakesTheOpeningStateTheUndoCopy) {
  startProgram(360, 360);
  putArea(1, 10, 20);
  program.words[400] = 0x5555;  // above the resolution: kept as it is
  std::vector<TrackWord> atOpening = wordsNow();
  keepScratchCopy();
  setTrackArea(1, 15, 30, 1);
  setTrackArea(1, 10, 12, 0);
  writeValueArea(100, 110, 0x00FF);
  restoreScratchCopy();
  EXPECT_EQ(wordsNow(), atOpening);
  EXPECT_EQ(ModifiedFlag, 0);

  keepScratchCopy();
  setTrackArea(2, 1, 360, 1);
  std::vector<TrackWord> afterChanges = wordsNow();
  saveUndoFromScratch();
  EXPECT_EQ(ModifiedFlag, 1);
  EXPECT_EQ(wordsNow(), afterChanges);
  // Undo returns to the words as they were when the dialog opened.
  undoSwap();
  EXPECT_EQ(wordsNow(), atOpening);
}

TEST(TrackNameTest, NameIsCutToSevenCharactersWithZerosBehind) {
  startProgram(4096, 4096);
  storeTrackName(3, "ABCDEFGHI");
  char name[11];
  trackName(program, 3, name);
  EXPECT_STREQ(name, "ABCDEFG");
  for (int i = 7; i < 10; ++i) EXPECT_EQ(program.trackNames[2][i], 0) << i;
  storeTrackName(3, "");
  trackName(program, 3, name);
  EXPECT_STREQ(name, "");
  // The neighbours keep their names.
  trackName(program, 4, name);
  EXPECT_STREQ(name, "B4");
}

TEST(TrackNameTest, CurrentTrackIsLimitedToOneToSixteen) {
  for (auto [stored, expected] : {std::pair{0, 1}, {1, 1}, {16, 16}, {17, 16}, {255, 16}}) {
    program.currentTrack = static_cast<std::uint8_t>(stored);
    EXPECT_EQ(clampCurrentTrack(), expected);
    EXPECT_EQ(program.currentTrack, expected);
  }
}

}  // namespace
