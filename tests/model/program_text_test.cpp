/*
 * Tests the text form of a program against its binary file, and the exports, comparisons and error
 * messages built on the same image. Loading and saving work on the global program, while
 * captureProgramImage and restoreProgramImage carry that state to and from a ProgramImage, which
 * the text, CSV, JSON and compare functions take. The central test sends random files along two
 * paths, load and save, or load, export, import and save, and expects equal bytes. Other tests pin
 * down single rules: defaults, character sets, refused input and the track areas.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "model/program_text.h"
#include "tests/model/model_test_support.h"

namespace {

namespace fs = std::filesystem;

using ProgramTextTest = ModelFileTest;

// A file full of random bytes that the loader accepts: every byte that no check covers
// (reserved bytes, bytes behind the texts' zeros, words above the positions, the other header
// bytes) is random, so a round trip that drops one of them fails.
Bytes randomFile(unsigned seed, const char* magic, int positions, int tracks, unsigned char rise) {
  // The seed fixes the sequence, so a failing case gives the same file on the next run.
  std::mt19937 random(seed);
  Bytes bytes(kProgramFileSize);
  for (auto& byte : bytes) byte = static_cast<unsigned char>(random());
  // Zeroing ten bytes first leaves a zero behind the magic, whether it has seven or eight letters;
  // only byte 9 is made random again.
  std::memset(bytes.data(), 0, 10);
  std::memcpy(bytes.data(), magic, std::strlen(magic));
  bytes[9] = static_cast<unsigned char>(random());
  // These fields are set after the random fill because they must hold valid values; the grid, for
  // one, is kept within 1 to 4096.
  putU16(bytes, kPositionsAt, static_cast<unsigned>(positions));
  putU16(bytes, kTrackCountAt, static_cast<unsigned>(tracks));
  putU16(bytes, kGridPositionsAt, 1 + random() % 4096);
  bytes[kRiseAt] = rise;
  // Areas: runs of random length, so every track has areas of many sizes.
  for (int p = 0; p < positions; ++p) {
    // One word in three or so is drawn anew and the others repeat the word before, which gives
    // runs of about three positions. When the first word is not drawn, it keeps its bytes from the
    // fill. In the copy the shift binds tighter than the or, so the high byte is moved up before
    // the two are joined.
    if (random() % 3 == 0) putU16(bytes, kWordsAt + 2 * p, random() & 0xFFFF);
    else if (p > 0) putU16(bytes, kWordsAt + 2 * p, bytes[kWordsAt + 2 * p - 2] | bytes[kWordsAt + 2 * p - 1] << 8);
  }
  return bytes;
}

// What ZAVODO writes when it saves the file right after loading it.
Bytes savedAfterLoad(const fs::path& in, const fs::path& out) {
  applyStartupDefaults();
  int id = 0;
  EXPECT_EQ(loadProgramFile(in.c_str(), &id), 1) << "message " << id;
  ModifiedFlag = 0;
  EXPECT_EQ(saveProgramFile(out.c_str(), &id), 1);
  return readBytes(out);
}

// Export after load, import, save.
Bytes throughText(const fs::path& in, const fs::path& out, std::string* text) {
  // Starts exactly as savedAfterLoad does, so any difference between the two results comes from
  // the trip through the text.
  applyStartupDefaults();
  int id = 0;
  EXPECT_EQ(loadProgramFile(in.c_str(), &id), 1);
  ModifiedFlag = 0;
  ProgramImage image;
  captureProgramImage(&image);
  *text = programText(image);

  applyStartupDefaults();  // nothing of the loaded program may reach the import but its text
  ProgramImage imported;
  ProgramTextError error;
  EXPECT_EQ(parseProgramText(text->data(), text->size(), &imported, &error), 1)
      << "line " << error.line << ": " << error.message;
  // saveProgramFile takes no image and writes the global state, so the imported image has to be
  // put there first.
  restoreProgramImage(imported);
  EXPECT_EQ(saveProgramFile(out.c_str(), &id), 1);
  return readBytes(out);
}

TEST_F(ProgramTextTest, ImportOfExportIsTheFileThatSaveWrites) {
  struct Case {
    const char* what;
    Bytes file;
  };
  // Cut to 2000 bytes after it was built, so the loader gets a file that ends early; the saved
  // file must still have the full size.
  Bytes shortFile = randomFile(11, "ORNAKDT1", 360, 16, '2');
  shortFile.resize(2000);
  Bytes eightByteNames = randomFile(12, "ORNAKDT1", 1000, 16, '1');
  // Copied before the names are written, so the two files differ in their names alone.
  Bytes tenByteNames = eightByteNames;
  for (int t = 0; t < 16; ++t) {
    std::memcpy(eightByteNames.data() + kRecordAt + 10 * t, "ABCDEFGH\0\0", 10);
    // The ten bytes are a quote, Q, a backslash, 0xE4, r, 0x01 and four Z. They fill the field
    // without a zero and need escaping or conversion in the text.
    std::memcpy(tenByteNames.data() + kRecordAt + 10 * t, "\"Q\\\xE4r\x01ZZZZ", 10);
  }
  const Case cases[] = {
      {"magic ORNAKDT1, 4096 positions", randomFile(1, "ORNAKDT1", 4096, 16, '2')},
      {"magic ZAVODO1, 360 positions", randomFile(2, "ZAVODO1", 360, 16, '1')},
      {"one position", randomFile(3, "ORNAKDT1", 1, 16, '2')},
      {"1000 positions, 8 tracks", randomFile(4, "ORNAKDT1", 1000, 8, '2')},
      {"4095 positions, 8 tracks", randomFile(5, "ZAVODO1", 4095, 8, '1')},
      {"odd rise byte 0", randomFile(6, "ORNAKDT1", 360, 16, 0)},
      {"odd rise byte 'L'", randomFile(7, "ORNAKDT1", 4096, 16, 'L')},
      {"file shorter than 8528 bytes", shortFile},
      {"names of 8 bytes without a terminator", eightByteNames},
      {"names of 10 bytes with quotes, backslash, umlaut, control byte", tenByteNames},
      {"the sample", readBytes(fs::path(ZAVODO_TEST_DATA_DIR) / "sample.KDT")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeBytes(file("in.KDT"), c.file);
    // The reference is the saved copy and not the input, because a short input cannot match a full
    // file byte for byte.
    Bytes expected = savedAfterLoad(file("in.KDT"), file("expected.KDT"));
    std::string text;
    Bytes actual = throughText(file("in.KDT"), file("actual.KDT"), &text);
    ASSERT_EQ(actual.size(), kProgramFileSize);
    for (std::size_t i = 0; i < kProgramFileSize; ++i) {
      ASSERT_EQ(actual[i], expected[i]) << "first difference at file offset " << i << "\n" << text.substr(0, 2000);
    }
  }
}

TEST_F(ProgramTextTest, TextShowsFieldsAndAreasByName) {
  writeBytes(file("in.KDT"), readBytes(fs::path(ZAVODO_TEST_DATA_DIR) / "sample.KDT"));
  int id = 0;
  ASSERT_EQ(loadProgramFile(file("in.KDT").c_str(), &id), 1);
  // Words 0, 1 and 5 are positions 1, 2 and 6. All three keep track 1 on, so its area 1-90 stays
  // whole, while 0x8001 also turns on track 16 at position 6 and gives it the single area "6"
  // ahead of 351-360.
  program.words[0] = 0x0001;
  program.words[1] = 0x0001;
  program.words[5] = 0x8001;
  ProgramImage image;
  captureProgramImage(&image);
  std::string text = programText(image);
  // The newlines around each needle make it match a whole line and not part of a longer one.
  EXPECT_NE(text.find("\npositions 360\n"), std::string::npos) << text;
  EXPECT_NE(text.find("\nrise left\n"), std::string::npos);
  EXPECT_NE(text.find("\nzero-point 18\n"), std::string::npos);
  EXPECT_NE(text.find("\ntrack 1 \"Clamp\" 1-90\n"), std::string::npos);
  EXPECT_NE(text.find("\ntrack 16 \"Eject\" 6 351-360\n"), std::string::npos);
  EXPECT_EQ(text.find("grid-choice"), std::string::npos) << "a choice that follows from the grid is not written";
}

TEST_F(ProgramTextTest, HandWrittenTextTakesNewValuesForTheRest) {
  const char text[] =
      "# two cams\n"
      "positions 50\n"
      "track 2 5-9 20   # and one more\n"
      "track 16 \"Last\" 50\n";
  ProgramImage image;
  ProgramTextError error;
  // One is taken off the size so that the terminator of the literal is not parsed as text.
  ASSERT_EQ(parseProgramText(text, sizeof text - 1, &image, &error), 1) << error.message;

  applyStartupDefaults();
  program.positions = 50;
  // Called after the positions are set, because it keeps them and cuts the view from 100 to 50.
  // What the text leaves out must equal this new program.
  newProgramModel();
  ModifiedFlag = 0;
  // Area 5-9 is words 4 to 8, and track 2 is bit 1, hence 0x0002. Position 20 is word 19, and
  // track 16 at position 50 is 0x8000 in word 49.
  program.words[4] = program.words[5] = program.words[6] = program.words[7] = program.words[8] = 0x0002;
  program.words[19] = 0x0002;
  program.words[49] = 0x8000;
  std::memcpy(program.trackNames[15], "Last\0\0\0\0\0\0", 10);
  ProgramImage expected;
  captureProgramImage(&expected);
  // Comparing the whole image also catches a field that the text does not name and the parser
  // fills differently.
  EXPECT_EQ(std::memcmp(&image, &expected, sizeof image), 0);
  EXPECT_EQ(fieldValue(image.view.viewWidth), 50);
  EXPECT_EQ(fieldValue(image.record.gridChoice), 1014);
}

TEST_F(ProgramTextTest, GridLineChoosesTheGridDialogsButtonOfItsSteps) {
  // The first six step counts each have a choice of their own; 500 and 1 match none of them and
  // fall to 1015.
  const struct {
    int grid;
    int choice;
  } cases[] = {{360, 1009}, {720, 1010}, {1000, 1011}, {1440, 1012}, {2000, 1013}, {4096, 1014}, {500, 1015}, {1, 1015}};
  for (const auto& c : cases) {
    const std::string text = "grid " + std::to_string(c.grid) + "\n";
    ProgramImage image;
    ProgramTextError error;
    ASSERT_EQ(parseProgramText(text.data(), text.size(), &image, &error), 1) << error.message;
    EXPECT_EQ(fieldValue(image.record.gridPositions), c.grid);
    EXPECT_EQ(fieldValue(image.record.gridChoice), c.choice) << "grid " << c.grid;
  }
}

TEST_F(ProgramTextTest, TextsAreUtf8AndTheProgramWindowsAnsi) {
  // A mark at the start, a name typed in UTF-8, one in Windows ANSI bytes, one with escapes.
  const char text[] = "\xEF\xBB\xBFtrack 1 \"Pumpe \xC3\xA4 \xE2\x82\xAC\"\ntrack 2 \"K\xE4se\"\ntrack 3 \"\\x81\\x09\"\n";
  ProgramImage image;
  ProgramTextError error;
  ASSERT_EQ(parseProgramText(text, sizeof text - 1, &image, &error), 1) << error.message;
  // The name takes twelve bytes in UTF-8 but nine in Windows ANSI, so it fits the field of ten
  // with one zero left.
  EXPECT_EQ(std::memcmp(image.record.trackNames[0], "Pumpe \xE4 \x80\0", 10), 0);
  // A lone 0xE4 before an s is not valid UTF-8 and is taken as an ANSI byte, although the name on
  // the line before was read as UTF-8. One text may mix both.
  EXPECT_EQ(std::memcmp(image.record.trackNames[1], "K\xE4se\0", 6), 0);
  EXPECT_EQ(std::memcmp(image.record.trackNames[2], "\x81\x09\0", 3), 0);

  // The export is UTF-8 throughout: the name typed as ANSI bytes comes back with the two-byte form
  // of its umlaut.
  std::string exported = programText(image);
  EXPECT_NE(exported.find("track 1 \"Pumpe \xC3\xA4 \xE2\x82\xAC\"\n"), std::string::npos) << exported;
  EXPECT_NE(exported.find("track 2 \"K\xC3\xA4se\"\n"), std::string::npos);
  EXPECT_NE(exported.find("track 3 \"\\x81\\x09\"\n"), std::string::npos) << "unassigned and control bytes";
  EXPECT_NE(programJson(image).find("\"name\": \"Pumpe \xC3\xA4 \xE2\x82\xAC\""), std::string::npos);
  EXPECT_NE(programCsv(image, 0).find(",K\xC3\xA4se,"), std::string::npos);

  // The arrow U+2192 is valid UTF-8 but has no place in the Windows ANSI set, so the import is
  // refused instead of storing a substitute.
  const char arrow[] = "track 1 \"A\xE2\x86\x92\"\n";
  EXPECT_EQ(parseProgramText(arrow, sizeof arrow - 1, &image, &error), 0);
  EXPECT_NE(error.message.find("is no Windows ANSI character"), std::string::npos) << error.message;
}

TEST_F(ProgramTextTest, BadTextsNameTheLineAndTheFault) {
  struct Case {
    const char* text;
    int line;
    const char* message;
  };
  const Case cases[] = {
      {"positions 360\npostions 10\n", 2, "unknown field 'postions'"},
      {"positions 5000\n", 1, "positions must be a number from 1 to 4096, not '5000'"},
      {"positions 0\n", 1, "from 1 to 4096, not '0'"},
      {"tracks 12\n", 1, "tracks must be 8 or 16"},
      {"rise up\n", 1, "rise must be left (CCW) or right (CW)"},
      {"positions 360\n\ntrack 3 10-20 350-361\n", 3, "area 350-361 lies outside positions 1 to 360"},
      {"track 3 20-10\n", 1, "area 20-10 ends before it begins"},
      {"track 3 1O-20\n", 1, "an area is first-last or one position"},
      {"track 17 1\n", 1, "track number from 1 to 16"},
      {"tracks 8\ntrack 12 1-2\n", 2, "track 12 has areas, but the program has 8 tracks"},
      {"track 1 \"ABCDEFGHIJK\"\n", 1, "holds at most 10 bytes, not 11"},
      {"track 1 \"open\n", 1, "no closing \""},
      {"track 1 \"a\\qb\"\n", 1, "unknown escape \\q"},
      {"id \"a\\x00\"\n", 1, "zero byte"},
      {"positions 10\npositions 20\n", 2, "positions is given twice (first on line 1)"},
      {"track 4 1\ntrack 4 2\n", 2, "track 4 is given twice (first on line 1)"},
      {"view 5 0\n", 1, "view takes its first position and its width"},
      {"bytes 280 0100\n", 1, "byte 280 belongs to positions"},
      {"positions 10\nbytes 330 00\n", 2, "belongs to the track areas"},
      {"bytes 8527 0000\n", 1, "run past the end"},
      {"bytes 40 0g\n", 1, "hex digits"},
      {"zero-point -3\n", 1, "zero-point must be a number"},
      {"", 1, "the text holds no program"},
      {"# only a comment\n\n   \n", 1, "the text holds no program"},
      {"rise 123456789012345678901234567890123456789012345\n", 1,
       "not '1234567890123456789012345678901234567890...'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    ProgramImage image;
    // A known pattern in the image shows whether a refused text has written to it: positions must
    // still read 0x5A5A.
    std::memset(&image, 0x5A, sizeof image);
    ProgramTextError error;
    EXPECT_EQ(parseProgramText(c.text, std::strlen(c.text), &image, &error), 0);
    EXPECT_EQ(error.line, c.line);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
    EXPECT_EQ(image.record.positions, 0x5A5A) << "a refused text leaves the image alone";
  }
}

TEST_F(ProgramTextTest, AreasAndDifferences) {
  applyStartupDefaults();
  program.positions = 20;
  // Track 3 is bit 2, and words 0, 1, 2, 7 and 19 are positions 1 to 3, 8 and 20, which make three
  // areas.
  for (int p : {0, 1, 2, 7, 19}) program.words[p] = 0x0004;
  program.words[25] = 0x0004;  // above the positions: not part of the program
  ProgramImage a;
  captureProgramImage(&a);
  std::vector<TrackArea> areas = trackAreas(a.record, 3);
  ASSERT_EQ(areas.size(), 3u);
  EXPECT_EQ(areaText(areas[0]), "1-3");
  EXPECT_EQ(areaText(areas[1]), "8");
  EXPECT_EQ(areaText(areas[2]), "20");
  // The last position lies at 360 degrees and not at 0: the angle is position * 360 / positions.
  EXPECT_DOUBLE_EQ(positionDegrees(20, 20), 360.0);

  ProgramImage b = a;
  ProgramDifferences differences;
  EXPECT_EQ(compareProgramImages(a, b, 0, &differences), 0);
  // Takes position 2 away from track 3, and the next line adds position 11.
  b.record.words[1] = 0;
  b.record.words[10] = 0x0004;
  b.record.riseDirection = '1';
  std::memcpy(b.record.trackNames[4], "B5xxxxxxxY", 10);
  EXPECT_EQ(compareProgramImages(a, b, 0, &differences), 1);
  ASSERT_EQ(differences.tracks.size(), 1u);
  EXPECT_EQ(differences.tracks[0].track, 3);
  ASSERT_EQ(differences.tracks[0].onlyInA.size(), 1u);
  // Differences are found by position, not by area: a has 1-3 where b has 1 and 3, and only
  // position 2 is reported.
  EXPECT_EQ(areaText(differences.tracks[0].onlyInA[0]), "2");
  EXPECT_EQ(areaText(differences.tracks[0].onlyInB[0]), "11");
  ASSERT_EQ(differences.fields.size(), 2u);
  EXPECT_EQ(differences.fields[0].field, "rise");
  EXPECT_EQ(differences.fields[1].field, "name of track 5");

  // The device holds 8 bytes of each name and of the id, and no view.
  b = a;
  b.view.viewStart = 3;
  // Index 9 is the tenth byte of the name and index 8 of the id its ninth, both outside the eight
  // that the device holds.
  b.record.trackNames[4][9] = 'Y';
  b.record.idText[8] = '9';
  // With 1 as third argument the view and those outer bytes are ignored, so the images count as
  // equal; with 0 the same pair differs.
  EXPECT_EQ(compareProgramImages(a, b, 1, &differences), 0);
  EXPECT_EQ(compareProgramImages(a, b, 0, &differences), 1);
}

TEST_F(ProgramTextTest, CsvAndJson) {
  applyStartupDefaults();
  program.positions = 4;
  program.trackCount = 8;
  // 0x0081 sets bits 0 and 7, so tracks 1 and 8 are on at position 2 only.
  program.words[1] = 0x0081;
  std::memcpy(program.trackNames[0], "a,\"b\"", 6);
  ProgramImage image;
  captureProgramImage(&image);
  // Form 0 writes a row for each position and a column for each of the eight tracks. The name
  // holds a comma and quotes, so it is put in quotes and its own quotes are doubled.
  EXPECT_EQ(programCsv(image, 0),
            "position,\"a,\"\"b\"\"\",B2,B3,B4,B5,B6,B7,B8\n"
            "1,0,0,0,0,0,0,0,0\n2,1,0,0,0,0,0,0,1\n3,0,0,0,0,0,0,0,0\n4,0,0,0,0,0,0,0,0\n");
  // Form 1 writes a row for each area, so tracks without one do not appear. Position 2 of 4 gives
  // 2 * 360 / 4 = 180.00 degrees.
  EXPECT_EQ(programCsv(image, 1),
            "track,name,first,last,first_degrees,last_degrees\n"
            "1,\"a,\"\"b\"\"\",2,2,180.00,180.00\n8,B8,2,2,180.00,180.00\n");
  // JSON escapes the quotes in the name with a backslash and gives even a single position as a
  // pair, [2, 2].
  std::string json = programJson(image);
  EXPECT_NE(json.find("\"positions\": 4,"), std::string::npos) << json;
  EXPECT_NE(json.find("{\"track\": 1, \"name\": \"a,\\\"b\\\"\", \"areas\": [[2, 2]]}"), std::string::npos) << json;
}

}  // namespace
