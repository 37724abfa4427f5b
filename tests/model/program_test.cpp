/*
 * Checks the program model that lives in global state: the program record, its undo buffer, the
 * view range, the current path and the modified flag. Tests on that state call
 * applyStartupDefaults before they rely on it, because the globals keep what an earlier test left
 * in them. Edits go straight into program.words, one bit per track in each word, and saveUndo,
 * undoSwap or newProgramModel then works on the result. The last tests cover file titles, the
 * length limit of a path and the bounds of a track name.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "model/model.h"
#include "tests/model/model_test_support.h"

namespace {

// Compares the full ten bytes of each name, so the zero padding counts too: track 16 must hold
// "B16" and seven zeros.
void expectDefaultNames() {
  for (int t = 1; t <= kTrackCount; ++t) {
    char expected[10] = {};
    std::snprintf(expected, sizeof expected, "B%d", t);
    EXPECT_EQ(std::memcmp(program.trackNames[t - 1], expected, 10), 0) << "track " << t;
  }
}

TEST(ProgramStateTest, StartupDefaults) {
  // The fill with 0xEE makes a field that applyStartupDefaults leaves out show up as a wrong
  // value; the undo word is dirtied for the same reason.
  std::memset(&program, 0xEE, sizeof program);
  undoBuffer[7] = 9;
  applyStartupDefaults();

  EXPECT_EQ(std::memcmp(fileHeader.magicText, "ORNAKDT1\0\0", 10), 0);
  EXPECT_STREQ(fileHeader.versionText, "Version 1.2");
  EXPECT_EQ(ModifiedFlag, 0);
  EXPECT_EQ(fieldValue(program.positions), 4096);
  EXPECT_EQ(fieldValue(program.trackCount), 16);
  EXPECT_STREQ(program.infoText, "******");
  // Nine bytes take in the terminator after the eight digits.
  EXPECT_EQ(std::memcmp(program.idText, "00000000", 9), 0);
  EXPECT_EQ(program.currentTrack, 0);
  EXPECT_EQ(program.riseDirection, '2');
  EXPECT_EQ(program.reserved195, 150);
  EXPECT_EQ(fieldValue(program.zeroPoint), 0);
  EXPECT_EQ(program.showGrid, 0);
  EXPECT_EQ(fieldValue(program.gridPositions), 4096);
  EXPECT_EQ(fieldValue(program.gridChoice), 1014);
  expectDefaultNames();
  for (int i = 0; i < kMaxPositions; ++i) {
    ASSERT_EQ(fieldValue(program.words[i]), 0) << i;
    ASSERT_EQ(undoBuffer[i], 0) << i;
  }
  EXPECT_EQ(fieldValue(viewRange.viewStart), 0);
  EXPECT_EQ(fieldValue(viewRange.viewWidth), 100);
  EXPECT_EQ(currentPath[0], '\0');
  // After startup the device image equals the program byte for byte, padding of the texts
  // included.
  EXPECT_EQ(std::memcmp(&deviceImage, &program, sizeof program), 0);
}

TEST(ProgramStateTest, TrackBitsOfAnArea) {
  applyStartupDefaults();
  // Track t owns bit t - 1, so track 3 gives the mask 4. The index is zero-based: words 10 to 19
  // are positions 11 to 20.
  for (int p = 10; p <= 19; ++p) program.words[p] = static_cast<TrackWord>(program.words[p] | (1u << (3 - 1)));
  for (int p = 0; p < kMaxPositions; ++p) {
    EXPECT_EQ(fieldValue(program.words[p]), (p >= 10 && p <= 19) ? 4 : 0) << p;
  }
  // The words begin at the odd offset 203, low byte first.
  const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&program);
  // Word 10 starts at byte 203 + 20 = 223, which holds the 4; its high byte at 224 stays 0.
  EXPECT_EQ(bytes[203 + 2 * 10], 4);
  EXPECT_EQ(bytes[203 + 2 * 10 + 1], 0);
}

TEST(ProgramStateTest, NewKeepsResolutionAndClampsView) {
  // With 360 positions a view of 1000 is cut to 360, one of exactly 360 stays, and a smaller one
  // of 100 is not widened.
  struct Case {
    std::uint16_t viewWidth;
    std::uint16_t expectedWidth;
  } cases[] = {{1000, 360}, {360, 360}, {100, 100}};
  for (const Case& c : cases) {
    // Each turn moves the fields away from their defaults first; otherwise a kept value and a
    // reset one would look the same afterwards.
    applyStartupDefaults();
    program.positions = 360;
    std::memcpy(program.idText, "ABCDEFGH", 9);
    std::memcpy(program.infoText, "kept", 5);
    program.currentTrack = 5;
    program.trackCount = 8;
    program.zeroPoint = 77;
    program.zeroPointSent[0] = 1;
    program.zeroPointSent[1] = 2;
    program.reserved200[0] = 3;
    program.riseDirection = '1';
    program.gridPositions = 72;
    program.gridChoice = kGridChoiceCustom;
    program.showGrid = 1;
    std::memcpy(program.trackNames[0], "LONGNAME9", 10);
    program.words[5] = 0xFFFF;
    // Word 4000 lies above the 360 positions in use, yet a new program must clear it as well.
    program.words[4000] = 0x0101;
    // Has to follow the edits of the words, so that the undo buffer holds something
    // newProgramModel must clear.
    saveUndo();
    viewRange.viewStart = 50;
    viewRange.viewWidth = c.viewWidth;
    std::strcpy(currentPath, "/tmp/old.KDT");
    ModifiedFlag = 1;

    // Positions, track count, current track, id and info text survive this call; the words, names,
    // zero point, rise direction, grid and path go back to their defaults.
    newProgramModel();

    EXPECT_EQ(fieldValue(viewRange.viewWidth), c.expectedWidth);
    EXPECT_EQ(fieldValue(viewRange.viewStart), 0);
    EXPECT_EQ(fieldValue(program.positions), 360);
    EXPECT_EQ(fieldValue(program.trackCount), 8);
    EXPECT_EQ(program.currentTrack, 5);
    EXPECT_EQ(std::memcmp(program.idText, "ABCDEFGH", 9), 0);
    EXPECT_STREQ(program.infoText, "kept");
    EXPECT_EQ(fieldValue(program.zeroPoint), 0);
    EXPECT_EQ(program.zeroPointSent[0], 0);
    EXPECT_EQ(program.zeroPointSent[1], 0);
    EXPECT_EQ(program.reserved200[0], 0);
    EXPECT_EQ(program.riseDirection, '2');
    EXPECT_EQ(fieldValue(program.gridPositions), 4096);
    EXPECT_EQ(fieldValue(program.gridChoice), 1014);
    EXPECT_EQ(program.showGrid, 0);
    expectDefaultNames();
    for (int i = 0; i < kMaxPositions; ++i) {
      ASSERT_EQ(fieldValue(program.words[i]), 0) << i;
      ASSERT_EQ(undoBuffer[i], 0) << i;
    }
    // The whole buffer is checked, since a zero in the first byte alone would leave the rest of
    // the old path behind it.
    for (char c2 : currentPath) ASSERT_EQ(c2, '\0');
    // The grid map follows the reset grid of the kept resolution; the flag is the caller's.
    EXPECT_FLOAT_EQ(gridMap.gridStep, 360.0f / 4096.0f);
    EXPECT_EQ(ModifiedFlag, 1);
  }
}

TEST(UndoTest, SaveUndoCopiesAllWordsAndMarksModified) {
  applyStartupDefaults();
  program.positions = 100;
  program.words[0] = 1;
  program.words[4095] = 0x8000;  // above positions, copied all the same
  // Startup leaves ModifiedFlag at 0, so the 1 expected below comes from this call.
  saveUndo();
  EXPECT_EQ(ModifiedFlag, 1);
  EXPECT_EQ(undoBuffer[0], 1);
  EXPECT_EQ(undoBuffer[4095], 0x8000);
}

TEST(UndoTest, UndoBeforeAnyEditEmptiesTheProgram) {
  applyStartupDefaults();
  program.words[3] = 0x00F0;
  program.words[4095] = 0x0001;
  // The undo buffer is all zero after startup, so the swap empties the program and moves its words
  // into the buffer, where a second undo could fetch them back.
  undoSwap();
  EXPECT_EQ(ModifiedFlag, 1);
  for (int i = 0; i < kMaxPositions; ++i) ASSERT_EQ(fieldValue(program.words[i]), 0) << i;
  EXPECT_EQ(undoBuffer[3], 0x00F0);
  EXPECT_EQ(undoBuffer[4095], 0x0001);
}

TEST(UndoTest, UndoTwiceRestores) {
  applyStartupDefaults();
  for (int i = 0; i < kMaxPositions; ++i) program.words[i] = static_cast<TrackWord>(i * 7);
  saveUndo();
  // No word i * 7 equals ~i in 16 bits, because 8 * i would have to end in an odd number. A word
  // that the swap skips is therefore noticed at every index.
  for (int i = 0; i < kMaxPositions; ++i) program.words[i] = static_cast<TrackWord>(~i);
  undoSwap();
  for (int i = 0; i < kMaxPositions; ++i) ASSERT_EQ(fieldValue(program.words[i]), static_cast<TrackWord>(i * 7)) << i;
  // Cleared so that the 1 expected below can only come from the second undoSwap.
  ModifiedFlag = 0;
  undoSwap();
  EXPECT_EQ(ModifiedFlag, 1);
  for (int i = 0; i < kMaxPositions; ++i) ASSERT_EQ(fieldValue(program.words[i]), static_cast<TrackWord>(~i)) << i;
}

TEST(FileTitleTest, LastPathElement) {
  struct Case {
    const char* path;
    const char* title;
  } cases[] = {
      {"A:\\PROG.KDT", "PROG.KDT"},
      {"C:\\CAMS\\PUMP.KDT", "PUMP.KDT"},
      {"/home/user/cams/press.KDT", "press.KDT"},
      {"C:\\CAMS\\NOEXT", "NOEXT"},
      {"B:README", "README"},
      {"my.cam.KDT", "my.cam.KDT"},
      {"/tmp/dir/", ""},
      {"", ""},
  };
  // A backslash, a slash or a colon ends the folder part, dots stay in the title, and a path that
  // ends in a separator has an empty title.
  for (const Case& c : cases) EXPECT_STREQ(fileTitle(c.path), c.title) << c.path;
  EXPECT_STREQ(fileTitle(nullptr), "");
}

// The limit of a program's path counts characters, whatever bytes their UTF-8 form takes.
TEST(FileTitleTest, PathLimitCountsCharacters) {
  auto times = [](const std::string& piece, int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += piece;
    return text;
  };
  // Two limits meet here: 255 characters, and 1020 bytes, which is 255 characters of four bytes
  // each. Stray bytes such as 0x80 do not count as characters, so only the byte limit stops them,
  // at 1021.
  struct Case {
    std::string path;
    bool fits;
  } cases[] = {
      {times("a", 255), true},
      {times("a", 256), false},
      {times("\xE6\x9D\xB1", 255), true},       // 255 x U+6771, 765 bytes
      {times("\xE6\x9D\xB1", 256), false},
      {times("\xF0\x9F\x94\xA7", 255), true},  // 255 x U+1F527, 1020 bytes
      {times("\x80", 1020), true},                // bytes that begin no character, still in the buffer
      {times("\x80", 1021), false},
      {"", true},
  };
  for (const Case& c : cases) EXPECT_EQ(pathFitsCurrentPath(c.path.c_str()), c.fits) << c.path.size();
  EXPECT_FALSE(pathFitsCurrentPath(nullptr));
}

TEST(TrackNameTest, StaysInsideItsField) {
  applyStartupDefaults();
  std::memcpy(program.trackNames[2], "ABCDEFGHIJ", 10);  // no zero of its own
  std::memcpy(program.trackNames[3], "next", 5);
  // Ten bytes of name and the terminator that trackName adds.
  char name[11];
  // Track numbers start at 1, so 3 reads trackNames[2]. Reading past the field would run on into
  // "next".
  trackName(program, 3, name);
  EXPECT_STREQ(name, "ABCDEFGHIJ");
  trackName(program, 4, name);
  EXPECT_STREQ(name, "next");
  trackName(program, 16, name);
  EXPECT_STREQ(name, "B16");
  for (int bad : {0, 17, -1}) {
    // The old text "x" shows that a bad track number still makes trackName write an empty string
    // instead of leaving the buffer alone.
    std::strcpy(name, "x");
    trackName(program, bad, name);
    EXPECT_STREQ(name, "") << bad;
  }
}

}  // namespace
