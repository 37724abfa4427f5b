// The transfer frame: header bytes, the Gray-coded slot order with zero point and rise
// direction, the round trip through a frame, and the refusal of frames that cannot be placed.
#include <gtest/gtest.h>

#include <cstring>

#include "device/device.h"

namespace {

// Builds transfer frames from a program, reads them back, and checks the bytes, the order of the
// slots and the refusals. A slot's word is split between two areas of the frame, one for high
// bytes and one for low bytes, and this helper joins them again. The program, the device image and
// the frame are globals: a test fills the program, builds the frame, may alter some of its bytes,
// resets the program and then parses. Without the reset, the old contents could pass for received
// data.
TrackWord slotWord(int g) {
  return static_cast<TrackWord>(transferFrame[kFrameHighBytes + g] * 256 + transferFrame[kFrameLowBytes + g]);
}

// A program whose every word is different and has both bytes set.
void fillProgram(int positions, int zero, BYTE rise) {
  applyStartupDefaults();
  program.positions = static_cast<std::uint16_t>(positions);
  program.zeroPoint = static_cast<std::uint16_t>(zero);
  program.riseDirection = rise;
  // For position 4095 the product gives 28666, still below 0x8000, so the top bit never hides a
  // difference between two words. Positions beyond the program's own count are filled too.
  for (int p = 0; p < kMaxPositions; ++p) program.words[p] = static_cast<TrackWord>(0x8000 | (p * 7 + 1));
}

class TransferFrameTest : public ::testing::Test {
 protected:
  void SetUp() override { applyStartupDefaults(); }
};

TEST_F(TransferFrameTest, HeaderCarriesTheFieldsHighByteFirstAndNamesCutToEightBytes) {
  // The zero point has two different bytes, so a swapped order would show.
  fillProgram(360, 0x0102, '1');
  program.trackCount = 8;
  std::memcpy(program.idText, "ABCDEFGH", 9);
  // Clears the whole name first, so the nine characters copied next are followed by a zero; the
  // frame has room for eight of them.
  std::memset(program.trackNames[0], 0, 10);
  std::memcpy(program.trackNames[0], "NINECHARS", 9);
  ASSERT_EQ(BuildTransferFrame(), 1);

  EXPECT_EQ(transferFrame[0], 0x00);
  EXPECT_EQ(transferFrame[1], 0x09);
  EXPECT_EQ(std::memcmp(transferFrame + kFrameIdText, "ABCDEFGH", 8), 0);
  EXPECT_EQ(transferFrame[10], 0x01);  // 360 = 0x0168
  EXPECT_EQ(transferFrame[11], 0x68);
  EXPECT_EQ(transferFrame[12], 8);
  EXPECT_EQ(transferFrame[13], '1');
  EXPECT_EQ(transferFrame[14], 0x01);
  EXPECT_EQ(transferFrame[15], 0x02);
  for (int i = 16; i < 32; ++i) EXPECT_EQ(transferFrame[i], 0) << i;
  EXPECT_EQ(std::memcmp(transferFrame + kFrameNames, "NINECHAR", 8), 0);
  // The second name is the start-up default, filled up with zeros to eight bytes.
  EXPECT_EQ(std::memcmp(transferFrame + kFrameNames + 8, "B2\0\0\0\0\0\0", 8), 0);
}

// With rise '2' the program position is the device position minus the zero point, wrapped into the
// program's positions: 5 - 10 of 360 gives 355. With rise '1' that result is counted back from the
// last position: the same 355 becomes 359 - 355 = 4.
TEST_F(TransferFrameTest, SlotOfDevicePositionHoldsTheWordItShows) {
  struct Case {
    int positions, zero;
    BYTE rise;
    int devicePosition, programPosition;
  } cases[] = {
      {4096, 0, '2', 2, 2},       // slot 3 (Gray of 2)
      {4096, 0, '2', 3, 3},       // slot 2 (Gray of 3)
      {4096, 0, '1', 0, 4095},    // counter-clockwise: device 0 shows the last position
      {4096, 0, '1', 4095, 0},
      {4096, 100, '2', 50, 4046},
      {360, 10, '2', 5, 355},     // below the zero point: the true remainder
      {360, 10, '2', 10, 0},
      {360, 10, '2', 369, 359},
      {360, 0, '2', 360, 0},      // the program repeats beyond its positions
      {360, 0, '2', 4095, 4095 % 360},
      {360, 10, '1', 5, 4},
      {1, 0, '2', 1234, 0},
  };
  for (const Case& c : cases) {
    fillProgram(c.positions, c.zero, c.rise);
    ASSERT_EQ(BuildTransferFrame(), 1);
    // Slots are indexed by the Gray code of the device position, so neighbouring positions need
    // not lie in order: position 2 is in slot 3 and position 3 in slot 2.
    int g = grayEncode(static_cast<std::uint16_t>(c.devicePosition));
    // The unary plus hands the macro an int copy of the word instead of a reference into the
    // record.
    EXPECT_EQ(slotWord(g), +program.words[c.programPosition])
        << c.positions << " positions, zero " << c.zero << ", rise " << c.rise << ", device position "
        << c.devicePosition;
  }
  // Repeats the first two cases with literal slot numbers, so that an error in grayEncode cannot
  // cancel itself out.
  fillProgram(4096, 0, '2');
  BuildTransferFrame();
  EXPECT_EQ(slotWord(3), +program.words[2]);
  EXPECT_EQ(slotWord(2), +program.words[3]);
}

// The cases include the largest and smallest position counts and a zero point on the last
// position, 999 of 1000.
TEST_F(TransferFrameTest, ProgramSurvivesBuildAndParse) {
  struct Case {
    int positions, zero;
    BYTE rise;
  } cases[] = {{4096, 0, '2'}, {4096, 1000, '1'}, {360, 10, '2'}, {360, 10, '1'}, {1000, 999, '2'}, {1, 0, '1'}};
  for (const Case& c : cases) {
    fillProgram(c.positions, c.zero, c.rise);
    // Seven characters and their zero fill the eight bytes exactly, so the name can come back
    // unchanged; a longer one would be cut.
    std::memcpy(program.trackNames[3], "ABCDEFG", 8);
    ProgramRecord sent;
    std::memcpy(&sent, &program, sizeof sent);
    ASSERT_EQ(BuildTransferFrame(), 1);

    applyStartupDefaults();
    ASSERT_EQ(ParseFrameIntoProgram(), 1);
    EXPECT_EQ(+program.positions, c.positions);
    EXPECT_EQ(+program.zeroPoint, c.zero);
    EXPECT_EQ(+program.riseDirection, c.rise);
    EXPECT_EQ(std::memcmp(program.trackNames, sent.trackNames, sizeof sent.trackNames), 0);
    // Compares just the positions the frame describes, since parsing into the program leaves
    // defaults beyond them.
    for (int p = 0; p < c.positions; ++p)
      ASSERT_EQ(+program.words[p], +sent.words[p]) << c.positions << " positions, position " << p;
  }
}

TEST_F(TransferFrameTest, ReceiveStartsFromProgramDefaultsAndTakesOnlyTheTabledBytes) {
  fillProgram(360, 0, '2');
  BuildTransferFrame();
  transferFrame[0] = 0xAA;  // ignored bytes
  transferFrame[1] = 0xBB;
  std::memset(transferFrame + kFrameReserved, 0xCC, 16);
  transferFrame[kFrameTrackCount] = 8;
  std::memcpy(transferFrame + kFrameNames, "ABCDEFGH", 8);

  applyStartupDefaults();
  // This ninth byte is not carried by the frame and is not reset by the parse, unlike the grid
  // flag set on the next line.
  program.idText[8] = 'Z';
  program.showGrid = 1;
  for (int p = 0; p < kMaxPositions; ++p) program.words[p] = 0xFFFF;
  ASSERT_EQ(ParseFrameIntoProgram(), 1);
  EXPECT_EQ(+program.trackCount, 8);
  EXPECT_EQ(program.idText[8], 'Z');
  EXPECT_EQ(program.showGrid, 0);  // the defaults came first
  EXPECT_STREQ(program.trackNames[0], "ABCDEFGH");
  EXPECT_EQ(program.trackNames[0][9], 0);
  EXPECT_EQ(+program.words[4000], 0);  // beyond the received positions: the default
}

// Unlike the program, the device image is not reset to defaults first: whatever the frame does not
// carry stays, such as the tenth byte of a name or words beyond position 359. Word 17 comes back
// as 0x8078, from 17 * 7 + 1 = 120.
TEST_F(TransferFrameTest, DeviceImageTakesTheFrameOverItsPreviousContent) {
  fillProgram(360, 5, '2');
  BuildTransferFrame();
  applyStartupDefaults();
  deviceImage.showGrid = 1;
  deviceImage.trackNames[2][9] = 'x';
  deviceImage.words[4000] = 0x1234;
  ASSERT_EQ(ParseFrameIntoDeviceImage(), 1);
  EXPECT_EQ(+deviceImage.positions, 360);
  EXPECT_EQ(+deviceImage.zeroPoint, 5);
  EXPECT_EQ(deviceImage.showGrid, 1);
  EXPECT_EQ(deviceImage.trackNames[2][9], 'x');
  EXPECT_EQ(+deviceImage.words[4000], 0x1234);
  EXPECT_EQ(+deviceImage.words[17], 0x8000 | (17 * 7 + 1));
}

// The limits are tried just outside, with 0 and 4097 positions and 17 tracks, and far outside.
// Both parsers must check the header before their first write.
TEST_F(TransferFrameTest, FrameThatCannotBePlacedIsRefusedAndChangesNothing) {
  struct Case {
    int positions, trackCount;
  } cases[] = {{0, 16}, {4097, 16}, {65535, 16}, {360, 17}, {4096, 255}};
  for (const Case& c : cases) {
    // Starts each case from a valid frame, so the refusal comes from the one header field that is
    // out of range.
    fillProgram(4096, 0, '2');
    BuildTransferFrame();
    transferFrame[kFramePositions] = static_cast<BYTE>(c.positions >> 8);
    transferFrame[kFramePositions + 1] = static_cast<BYTE>(c.positions & 0xFF);
    transferFrame[kFrameTrackCount] = static_cast<BYTE>(c.trackCount);
    applyStartupDefaults();
    // Marks both records with values of their own, so a parse that applied defaults before
    // refusing would be noticed.
    program.words[7] = 0x0707;
    deviceImage.words[7] = 0x0808;
    ProgramRecord programBefore, imageBefore;
    std::memcpy(&programBefore, &program, sizeof program);
    std::memcpy(&imageBefore, &deviceImage, sizeof deviceImage);
    EXPECT_EQ(ParseFrameIntoProgram(), 0) << c.positions << " positions, " << c.trackCount << " tracks";
    EXPECT_EQ(ParseFrameIntoDeviceImage(), 0);
    EXPECT_EQ(std::memcmp(&program, &programBefore, sizeof program), 0);
    EXPECT_EQ(std::memcmp(&deviceImage, &imageBefore, sizeof deviceImage), 0);
  }
}

// The program takes only the track counts a program file carries; the device image, which
// is never saved, takes any count up to 16.
TEST_F(TransferFrameTest, ProgramTakesOnlyTrackCountsAFileCarries) {
  for (int tracks : {0, 1, 8, 12, 15, 16}) {
    fillProgram(360, 0, '2');
    BuildTransferFrame();
    transferFrame[kFrameTrackCount] = static_cast<BYTE>(tracks);
    const int usable = tracks == 8 || tracks == 16;
    applyStartupDefaults();
    EXPECT_EQ(ParseFrameIntoProgram(), usable) << tracks << " tracks";
    // A refused count leaves the start-up default of 16: a frame with 12 tracks gives 16 in the
    // program but 12 in the device image.
    EXPECT_EQ(int(program.trackCount), usable ? tracks : 16);
    EXPECT_EQ(ParseFrameIntoDeviceImage(), 1) << tracks << " tracks";
    EXPECT_EQ(int(deviceImage.trackCount), tracks);
  }
}

TEST_F(TransferFrameTest, ProgramWithoutPositionsBuildsNoFrame) {
  fillProgram(360, 0, '2');
  BuildTransferFrame();
  TransferFrame before;
  std::memcpy(before, transferFrame, sizeof before);
  // Slots are filled by a remainder over the position count, which does not exist for 0; the build
  // must refuse and keep the previous frame whole.
  program.positions = 0;
  EXPECT_EQ(BuildTransferFrame(), 0);
  EXPECT_EQ(std::memcmp(before, transferFrame, sizeof before), 0);
}

}  // namespace
