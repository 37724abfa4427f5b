// The code calculation on the program record, without a window: the values of each code
// kind, their placement, the refused settings, and what the calculation leaves as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "editing/code_calc.h"
#include "model/model.h"

namespace {

// A track word by value (the record is packed: no reference may bind to its fields).
unsigned word(int p) { return program.words[p]; }

struct WordRun {
  unsigned value;
  int length;
};

// The first `positions` words as runs of equal values.
std::vector<WordRun> wordRuns() {
  std::vector<WordRun> runs;
  for (int p = 0; p < program.positions; ++p) {
    unsigned w = program.words[p];
    if (runs.empty() || runs.back().value != w)
      runs.push_back({w, 1});
    else
      ++runs.back().length;
  }
  return runs;
}

std::vector<unsigned> runValues() {
  std::vector<unsigned> values;
  for (const WordRun& r : wordRuns()) values.push_back(r.value);
  return values;
}

int bitCount(unsigned v) { return __builtin_popcount(v); }

class CodeCalcTest : public ::testing::Test {
 protected:
  void SetUp() override {
    applyStartupDefaults();
    buildGridMap();
    ModifiedFlag = 0;
  }
  // Sets the remembered settings as the dialog would store them (start track 1-based).
  static void settings(int startTrack, int resolution, int width) {
    codeStartTrack = startTrack - 1;
    codeResolution = resolution;
    codeWidth = width;
  }
};

TEST(GrayCodeTest, EncodesFirstEightAndDecodesEveryWord) {
  const std::uint16_t expected[] = {0, 1, 3, 2, 6, 7, 5, 4};
  for (std::uint16_t b = 0; b < 8; ++b) EXPECT_EQ(grayEncode(b), expected[b]) << b;
  for (unsigned v = 0; v <= 0xFFFF; ++v) {
    auto b = static_cast<std::uint16_t>(v);
    ASSERT_EQ(grayDecode(grayEncode(b)), b) << v;
    ASSERT_EQ(grayEncode(grayDecode(b)), b) << v;
  }
}

TEST_F(CodeCalcTest, GrayResolutionFourFillsQuarters) {
  settings(1, 4, 0);
  ASSERT_EQ(calculateCode(CodeGray, CodeLeft), 1);
  for (int p = 0; p < 4096; ++p) {
    const unsigned quarter[] = {0, 1, 3, 2};
    ASSERT_EQ(word(p), quarter[p / 1024]) << "position " << p + 1;
  }
}

TEST_F(CodeCalcTest, GrayResolution360UsesMiddleOfNineBitSequence) {
  settings(1, 360, 0);
  ASSERT_EQ(calculateCode(CodeGray, CodeLeft), 1);
  std::vector<unsigned> values = runValues();
  ASSERT_EQ(values.size(), 360u);
  EXPECT_EQ(values.front(), grayEncode(76));
  EXPECT_EQ(values.back(), grayEncode(435));
  for (std::size_t i = 0; i < values.size(); ++i) {
    ASSERT_LT(values[i], 512u);  // nine tracks
    // Neighbouring steps, also the last and the first, differ in one bit.
    ASSERT_EQ(bitCount(values[i] ^ values[(i + 1) % values.size()]), 1) << i;
  }
}

TEST_F(CodeCalcTest, GrayResolutionSixIsClosedOverTheRevolution) {
  settings(1, 6, 0);
  ASSERT_EQ(calculateCode(CodeGray, CodeLeft), 1);
  EXPECT_EQ(runValues(), (std::vector<unsigned>{1, 3, 2, 6, 7, 5}));
}

TEST_F(CodeCalcTest, BinaryAndBcdCountTheSteps) {
  settings(1, 4, 0);
  ASSERT_EQ(calculateCode(CodeBinary, CodeLeft), 1);
  std::vector<WordRun> runs = wordRuns();
  ASSERT_EQ(runs.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(runs[i].value, static_cast<unsigned>(i + 1));
    EXPECT_EQ(runs[i].length, 1024);
  }

  SetUp();
  settings(1, 12, 0);
  ASSERT_EQ(calculateCode(CodeBcd, CodeLeft), 1);
  EXPECT_EQ(runValues(),
            (std::vector<unsigned>{1, 2, 3, 4, 5, 6, 7, 8, 9, 0x10, 0x11, 0x12}));

  // Step 1234 of 4096 is hexadecimal 1234; the last step 4096 needs 15 tracks.
  SetUp();
  settings(1, 4096, 0);
  ASSERT_EQ(calculateCode(CodeBcd, CodeLeft), 1);
  EXPECT_EQ(word(1233), 0x1234);
  EXPECT_EQ(word(4095), 0x4096);
}

TEST_F(CodeCalcTest, StrobeMarksStepStarts) {
  // Width 0: the start track is on everywhere.
  settings(3, 4, 0);
  ASSERT_EQ(calculateCode(CodeStrobe, CodeLeft), 1);
  for (int p = 0; p < 4096; ++p) ASSERT_EQ(word(p), 4) << p;

  // Width 3, left: the first three positions of each step.
  SetUp();
  settings(1, 4, 3);
  ASSERT_EQ(calculateCode(CodeStrobe, CodeLeft), 1);
  for (int p = 0; p < 4096; ++p)
    ASSERT_EQ(word(p), p % 1024 < 3 ? 1 : 0) << "position " << p + 1;

  // Width 4, centred: four positions around each step's first position; step 1 wraps to
  // positions 4095, 4096, 1 and 2.
  SetUp();
  settings(1, 4, 4);
  ASSERT_EQ(calculateCode(CodeStrobe, CodeCentred), 1);
  std::vector<int> on;
  for (int p = 0; p < 4096; ++p)
    if (program.words[p]) on.push_back(p + 1);
  EXPECT_EQ(on, (std::vector<int>{1, 2, 1023, 1024, 1025, 1026, 2047, 2048, 2049, 2050, 3071,
                                  3072, 3073, 3074, 4095, 4096}));
}

TEST_F(CodeCalcTest, UpperBitsBeyondTrackSixteenAreDropped) {
  settings(12, 360, 0);
  ASSERT_EQ(calculateCode(CodeGray, CodeLeft), 1);
  std::vector<unsigned> values = runValues();
  EXPECT_EQ(values.front(), (grayEncode(76) << 11) & 0xFFFFu);
  for (unsigned v : values) ASSERT_EQ(v & 0x07FFu, 0u);  // tracks 1..11 untouched
  unsigned all = 0;
  for (unsigned v : values) all |= v;
  EXPECT_EQ(all, 0xF800u);  // tracks 12..16 used
}

TEST_F(CodeCalcTest, CodeIsOredIntoExistingAreas) {
  for (int p = 100; p < 200; ++p) program.words[p] = 0x0001;
  for (int p = 0; p < 4096; ++p) program.words[p] |= 0x8000;
  program.words[3000] |= 0x0010;  // already on where the code will be
  settings(5, 4, 0);
  ASSERT_EQ(calculateCode(CodeBinary, CodeLeft), 1);
  for (int p = 0; p < 4096; ++p) {
    unsigned expected = 0x8000 | (static_cast<unsigned>(p / 1024 + 1) << 4);
    if (p >= 100 && p < 200) expected |= 1;
    if (p == 3000) expected |= 0x0010;
    ASSERT_EQ(word(p), expected) << "position " << p + 1;
  }
}

TEST_F(CodeCalcTest, WordsBeyondTheResolutionStayAsTheyWere) {
  program.positions = 1000;
  for (int p = 1000; p < 4096; ++p) program.words[p] = 0xA5A5;
  settings(1, 1000, 0);
  ASSERT_EQ(calculateCode(CodeBinary, CodeLeft), 1);
  EXPECT_EQ(word(0), 1);
  EXPECT_EQ(word(999), 1000);
  for (int p = 1000; p < 4096; ++p) ASSERT_EQ(word(p), 0xA5A5) << p;
}

// Settings that are refused leave the program, the undo copy and the flag as they were.
TEST_F(CodeCalcTest, RefusedSettingsChangeNothing) {
  struct Case {
    int kind, startTrack, resolution, width;
    const char* why;
  };
  const Case refused[] = {
      {CodeBinary, 1, 0, 0, "resolution 0"},
      {CodeBinary, 1, -4, 0, "negative resolution"},
      {CodeBinary, 1, 4097, 0, "resolution above positions"},
      {CodeBinary, 0, 4, 0, "start track 0"},
      {CodeBinary, 17, 4, 0, "start track 17"},
      {CodeBinary, -3, 4, 0, "negative start track"},
      {CodeBinary, 1, 360, 12, "width above positions / resolution"},
      {CodeBinary, 1, 360, -1, "negative width"},
      {CodeGray, 1, 365, 0, "odd resolution with Gray code"},
  };
  for (int p = 0; p < 4096; ++p) program.words[p] = static_cast<TrackWord>(p * 7);
  for (int p = 0; p < 4096; ++p) undoBuffer[p] = 0x1111;
  ProgramRecord before;
  std::memcpy(&before, &program, sizeof program);
  for (const Case& c : refused) {
    settings(c.startTrack, c.resolution, c.width);
    EXPECT_EQ(calculateCode(c.kind, CodeLeft), 0) << c.why;
    EXPECT_EQ(std::memcmp(&before, &program, sizeof program), 0) << c.why;
    EXPECT_EQ(undoBuffer[5], 0x1111) << c.why;
    EXPECT_EQ(ModifiedFlag, 0) << c.why;
  }
}

TEST_F(CodeCalcTest, WidthLimitIsPositionsPerStep) {
  settings(1, 360, 11);  // 4096 / 360 = 11
  EXPECT_EQ(calculateCode(CodeStrobe, CodeLeft), 1);
  settings(1, 360, 12);
  EXPECT_EQ(calculateCode(CodeStrobe, CodeLeft), 0);
  // An odd resolution is fine for every kind but Gray.
  settings(1, 365, 0);
  EXPECT_EQ(calculateCode(CodeBinary, CodeLeft), 1);
  // An eight-track program takes a code from tracks 1..8 only.
  program.trackCount = 8;
  settings(8, 4, 0);
  EXPECT_EQ(calculateCode(CodeStrobe, CodeLeft), 1);
  settings(9, 4, 0);
  EXPECT_EQ(calculateCode(CodeStrobe, CodeLeft), 0);
}

TEST_F(CodeCalcTest, GridIsRestoredAfterTheCalculation) {
  program.gridPositions = 360;
  program.gridChoice = 1009;
  buildGridMap();
  auto* before = new GridMap;
  std::memcpy(before, &gridMap, sizeof gridMap);
  settings(1, 6, 0);
  ASSERT_EQ(calculateCode(CodeGray, CodeLeft), 1);
  EXPECT_EQ(+program.gridPositions, 360);
  EXPECT_EQ(+program.gridChoice, 1009);
  EXPECT_EQ(std::memcmp(before, &gridMap, sizeof gridMap), 0);
  // A code on the program's own grid uses it as it is.
  settings(1, 360, 0);
  ASSERT_EQ(calculateCode(CodeBinary, CodeLeft), 1);
  EXPECT_EQ(+program.gridPositions, 360);
  EXPECT_EQ(std::memcmp(before, &gridMap, sizeof gridMap), 0);
  delete before;
}

TEST_F(CodeCalcTest, UndoRemovesTheCode) {
  for (int p = 10; p < 20; ++p) program.words[p] = 0x0004;
  std::vector<unsigned> before;
  for (int p = 0; p < kMaxPositions; ++p) before.push_back(word(p));
  settings(1, 4, 0);
  ASSERT_EQ(calculateCode(CodeBinary, CodeLeft), 1);
  EXPECT_EQ(ModifiedFlag, 1);
  EXPECT_EQ(word(0), 0x0001);
  undoSwap();
  for (int p = 0; p < kMaxPositions; ++p) ASSERT_EQ(word(p), before[p]) << p;
}

}  // namespace
