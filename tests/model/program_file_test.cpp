/*
 * Saves and loads program files in a temporary folder and compares the bytes on disk with the
 * global model: file header, view range and program record. Both calls return 1 on success; on
 * failure they return 0 and set a message id, which is 806 for a save, 807 for a file that cannot
 * be used and 886 for a wrong magic. Refused loads are checked against a snapshot of the model
 * taken before. Two tests start a helper program to save, because the dropped rights or the
 * file-size limit they need must not apply to the test process itself.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "model/model.h"
#include "platform/kernel.h"
#include "tests/model/model_test_support.h"

namespace {

namespace fs = std::filesystem;

// Several tests patch single fields of a copy of this file, and others assert its values directly,
// so a changed sample needs changed expectations.
const fs::path kSample = fs::path(ZAVODO_TEST_DATA_DIR) / "sample.KDT";

using ProgramFileTest = ModelFileTest;

int load(const fs::path& path, int* id) { return loadProgramFile(path.c_str(), id); }
int save(const fs::path& path, int* id) { return saveProgramFile(path.c_str(), id); }

// A program that differs from the defaults in every part the file carries.
void fillProgram() {
  program.positions = 1000;
  program.gridPositions = 2000;
  // Nine bytes: the eight characters and the closing zero.
  std::memcpy(program.idText, "12345678", 9);
  program.reserved8395[3] = 0x77;
  // Gives neighbouring words different values, so a shifted or swapped word shows up. The cast
  // keeps the low 16 bits: words[1] is 32, and words[4095] is 126946 - 65536 = 61410.
  for (int i = 0; i < kMaxPositions; ++i) program.words[i] = static_cast<TrackWord>(i * 31 + 1);
  viewRange.viewStart = 3;
  viewRange.viewWidth = 400;
}

TEST_F(ProgramFileTest, SavedFileIsTheModelByteForByte) {
  fillProgram();
  fileHeader.reserved[5] = 0x5A;
  int id = 0;
  ASSERT_EQ(save(file("p.KDT"), &id), 1);
  Bytes bytes = readBytes(file("p.KDT"));
  // 116 bytes of header, 4 of view range and 8408 of program record.
  ASSERT_EQ(bytes.size(), 8528u);
  // The magic is compared with its closing zero, bytes 0 to 8. Byte 9 belongs to neither text and
  // is left out here.
  EXPECT_EQ(std::memcmp(bytes.data(), "ORNAKDT1\0", 9), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + 10, "Version 1.2\0", 12), 0);
  EXPECT_EQ(bytes[36 + 5], 0x5A);
  EXPECT_EQ(std::memcmp(bytes.data() + kViewStartAt, &viewRange, 4), 0);
  EXPECT_EQ(std::memcmp(bytes.data() + kRecordAt, &program, sizeof program), 0);
  EXPECT_EQ(bytes[kWordsAt], 1);  // words[0] = 1, low byte first at file offset 323
  EXPECT_EQ(bytes[kWordsAt + 1], 0);
  // The exact folder listing also proves that no temporary file stays behind.
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"p.KDT"});
}

// Byte 35 of the header records the flag as it stood when the file was written, so the same
// program gives 1 in the first file and 0 in the second.
TEST_F(ProgramFileTest, ModifiedByteIsTheFlagAtSaving) {
  int id = 0;
  saveUndo();
  program.words[0] = 1;
  ASSERT_EQ(save(file("p.KDT"), &id), 1);
  EXPECT_EQ(readBytes(file("p.KDT"))[35], 1);
  ModifiedFlag = 0;  // the caller clears the flag after a save
  ASSERT_EQ(save(file("p.KDT"), &id), 1);
  EXPECT_EQ(readBytes(file("p.KDT"))[35], 0);
}

TEST_F(ProgramFileTest, SaveReplacesTheOldFileKeepingItsPermissionsAndLinks) {
  // The old content is shorter than a program file and filled with another byte, so a save that
  // did not reach this file cannot pass.
  writeBytes(file("old.KDT"), Bytes(20, 0xCC));
  fs::permissions(file("old.KDT"), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  // The link target is relative and resolves in the link's own folder. The save has to follow it:
  // replacing the link itself would leave old.KDT with its 20 bytes.
  fs::create_symlink("old.KDT", file("link.KDT"));
  fillProgram();
  int id = 0;
  ASSERT_EQ(save(file("link.KDT"), &id), 1);
  EXPECT_TRUE(fs::is_symlink(file("link.KDT")));
  Bytes bytes = readBytes(file("old.KDT"));
  ASSERT_EQ(bytes.size(), 8528u);
  EXPECT_EQ(std::memcmp(bytes.data() + kRecordAt, &program, sizeof program), 0);
  EXPECT_EQ(fs::status(file("old.KDT")).permissions(),
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(folderEntries(), (std::vector<std::string>{"link.KDT", "old.KDT"}));
}

TEST_F(ProgramFileTest, FailedSaveKeepsTheOldFileAndSaysWhy) {
  fillProgram();
  ModifiedFlag = 1;

  // A missing folder, a folder in place of the file, a FIFO in place of the file.
  fs::create_directory(file("dir.KDT"));
  // Opening a FIFO for writing normally blocks until a reader appears, so this case would hang if
  // the save did not refuse it first.
  ASSERT_EQ(mkfifo(file("fifo.KDT").c_str(), 0600), 0);
  const struct {
    fs::path target;
    const char* reason;
  } cases[] = {
      {file("missing") / "p.KDT", "No such file or directory"},
      {file("dir.KDT"), "Is a directory"},
      {file("fifo.KDT"), "Not a regular file"},
  };
  for (const auto& c : cases) {
    int id = 0;
    EXPECT_EQ(save(c.target, &id), 0) << c.target;
    EXPECT_EQ(id, 806) << c.target;
    EXPECT_STREQ(GetFileErrorText(), c.reason) << c.target;
    // A failed save must leave the program marked as changed.
    EXPECT_EQ(ModifiedFlag, 1);
  }
  // The odd targets must still be what they were, not replaced by a regular file.
  EXPECT_TRUE(fs::is_directory(file("dir.KDT")));
  EXPECT_TRUE(fs::is_fifo(file("fifo.KDT")));
}

// A save killed before its rename leaves "<name>.~N" behind; the next save of that file
// removes them (and only them), instead of taking the next free number.
TEST_F(ProgramFileTest, SaveRemovesStaleTemporaryFilesOfItsFile) {
  writeBytes(file("p.KDT"), Bytes(8528, 0x3C));
  // The first three names are temporaries of p.KDT, one of them with a two-digit number. The
  // fourth belongs to another file and the last has no number, so both must survive.
  for (const char* name : {"p.KDT.~0", "p.KDT.~1", "p.KDT.~99", "q.KDT.~0", "p.KDT.~x"})
    writeBytes(file(name), Bytes{1});
  int id = 0;
  ASSERT_EQ(save(file("p.KDT"), &id), 1);
  EXPECT_EQ(folderEntries(), (std::vector<std::string>{"p.KDT", "p.KDT.~x", "q.KDT.~0"}));
}

// Where a rename would change what the file is, it is written in place: a second hard link
// keeps sharing the file, another user's file stays theirs.
TEST_F(ProgramFileTest, SaveKeepsHardLinksAndOwner) {
  writeBytes(file("a.KDT"), Bytes(20, 0xCC));
  // Both names share one file. A save by rename would give a.KDT a new file, drop its link count
  // to 1 and leave b.KDT with the old 20 bytes.
  fs::create_hard_link(file("a.KDT"), file("b.KDT"));
  fillProgram();
  int id = 0;
  ASSERT_EQ(save(file("a.KDT"), &id), 1);
  EXPECT_EQ(fs::hard_link_count(file("a.KDT")), 2u);
  EXPECT_EQ(readBytes(file("b.KDT")), readBytes(file("a.KDT")));
  EXPECT_EQ(readBytes(file("b.KDT")).size(), 8528u);

  // The hard-link half above has already run at this point, although the test is then reported as
  // skipped.
  if (geteuid() != 0) GTEST_SKIP() << "giving a file to another user needs root";
  writeBytes(file("other.KDT"), Bytes(8528, 0xCC));
  // The numeric ids need not belong to an existing account.
  ASSERT_EQ(chown(file("other.KDT").c_str(), 12345, 12345), 0);
  ASSERT_EQ(save(file("other.KDT"), &id), 1);
  struct stat st {};
  ASSERT_EQ(stat(file("other.KDT").c_str(), &st), 0);
  EXPECT_EQ(st.st_uid, 12345u);
  EXPECT_EQ(st.st_gid, 12345u);
  EXPECT_EQ(readBytes(file("other.KDT")).size(), 8528u);
}

// A writable file in a folder we may not write is saved in place. Run as an ordinary user
// (a helper process drops root's rights), since root may write every folder.
TEST_F(ProgramFileTest, WritableFileInReadOnlyFolderIsSavedInPlace) {
  fs::create_directory(file("ro"));
  writeBytes(file("ro") / "p.KDT", Bytes(20, 0xCC));
  fs::permissions(file("ro") / "p.KDT", fs::perms::all);
  // Mode 0755: other users can enter and list the folder but cannot create a temporary file in it.
  fs::permissions(file("ro"), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
  // The helper under its own user id also has to pass through the test's folder to reach the file.
  fs::permissions(dir_, fs::perms::others_exec, fs::perm_options::add);
  std::string asUser = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
  // Without root the helper runs as the folder's owner, who could still write there, so the
  // owner's write right is taken away too.
  if (geteuid() != 0) fs::permissions(file("ro"), fs::perms::owner_write, fs::perm_options::remove);
  std::string command = asUser + "'" ZAVODO_SAVE_HELPER "' '" + (file("ro") / "p.KDT").string() + "'";
  EXPECT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(readBytes(file("ro") / "p.KDT").size(), 8528u);
}

// The disk fills up while the file is written: a helper process saves under a file-size limit
// that ends its writes after 2 KiB, the way a full disk does.
TEST_F(ProgramFileTest, WriteFailingHalfwayKeepsTheOldFileAndLeavesNoTemporary) {
  // As long as a complete program file, so the size alone could not reveal a damaged one; the
  // content is compared below.
  const Bytes old(8528, 0x3C);
  writeBytes(file("old.KDT"), old);
  // The limit counts blocks of 512 bytes, so 4 of them make 2 KiB. Exceeding it normally kills the
  // process with SIGXFSZ. The empty trap ignores that signal, and the helper inherits this through
  // exec, so its write returns an error that it has to handle.
  std::string command = "sh -c \"trap '' XFSZ; ulimit -f 4; exec '" ZAVODO_SAVE_HELPER "' '" +
                        file("old.KDT").string() + "'\"";
  int status = std::system(command.c_str());
  // A result of -1 means that no child process could be started, which would otherwise pass the
  // next check as a failed save.
  ASSERT_NE(status, -1);
  EXPECT_NE(status, 0) << "the helper reported a save that cannot have been complete";
  EXPECT_EQ(readBytes(file("old.KDT")), old);
  EXPECT_EQ(folderEntries(), std::vector<std::string>{"old.KDT"});

  // Without the limit the same helper succeeds, so the failure above was the write.
  std::string plain = std::string("'") + ZAVODO_SAVE_HELPER + "' '" + file("old.KDT").string() + "'";
  EXPECT_EQ(std::system(plain.c_str()), 0);
  EXPECT_EQ(readBytes(file("old.KDT")).size(), 8528u);
}

TEST_F(ProgramFileTest, SampleLoadsAndSavesBackUnchanged) {
  saveUndo();
  // A mark that a load writing to the undo buffer would be likely to destroy.
  undoBuffer[1] = 0x4242;
  const ModelSnapshot before = takeSnapshot();
  int id = 0;
  ASSERT_EQ(load(kSample, &id), 1);
  EXPECT_EQ(fieldValue(program.positions), 360);
  EXPECT_EQ(fieldValue(program.gridPositions), 72);
  EXPECT_EQ(fieldValue(program.gridChoice), kGridChoiceCustom);
  EXPECT_EQ(program.riseDirection, '1');
  EXPECT_EQ(fieldValue(program.zeroPoint), 17);
  EXPECT_EQ(program.currentTrack, 3);
  EXPECT_EQ(std::memcmp(program.idText, "KDT00042", 9), 0);
  EXPECT_STREQ(program.infoText, "Press line 2");
  char name[11];
  trackName(program, 1, name);
  EXPECT_STREQ(name, "Clamp");
  trackName(program, 16, name);
  EXPECT_STREQ(name, "Eject");
  EXPECT_EQ(fieldValue(program.words[15]), 0x0005);   // tracks 1 and 3
  EXPECT_EQ(fieldValue(program.words[355]), 0x8000);  // track 16
  EXPECT_EQ(fieldValue(program.words[4095]), 0x1234); // above positions, carried
  EXPECT_EQ(program.reserved200[1], 0xA5);
  EXPECT_EQ(program.reserved8395[7], 0x17);
  EXPECT_EQ(fieldValue(viewRange.viewStart), 10);
  EXPECT_EQ(fieldValue(viewRange.viewWidth), 200);
  // Loading leaves the undo copy of the previous program and the path alone.
  EXPECT_EQ(std::memcmp(undoBuffer, before.undo, sizeof undoBuffer), 0);

  // Equality to the last byte means that the reserved bytes and the words above the position count
  // are carried through both ways.
  ASSERT_EQ(save(file("copy.KDT"), &id), 1);
  EXPECT_EQ(readBytes(file("copy.KDT")), readBytes(kSample));
}

TEST_F(ProgramFileTest, OldMagicLoadsAndKeepsTheOtherHeaderBytes) {
  Bytes bytes = readBytes(kSample);
  std::memcpy(bytes.data(), "ZAVODO1\0", 8);
  // Byte 8 is overwritten on saving by the closing zero of the longer new magic, while byte 9 lies
  // behind it and has to survive.
  bytes[8] = 0x71;
  bytes[9] = 0x72;
  // The two loops leave out bytes 10 to 21, the version text, and byte 35, the modified flag,
  // because a save writes these itself.
  for (std::size_t i = 22; i < 35; ++i) bytes[i] = static_cast<unsigned char>(0x80 + i);
  for (std::size_t i = 36; i < 116; ++i) bytes[i] = static_cast<unsigned char>(i);
  writeBytes(file("old.KDT"), bytes);
  int id = 0;
  ASSERT_EQ(load(file("old.KDT"), &id), 1);
  ASSERT_EQ(save(file("new.KDT"), &id), 1);

  Bytes saved = readBytes(file("new.KDT"));
  Bytes expected = bytes;
  // Only these nine bytes may differ from the file that was loaded.
  std::memcpy(expected.data(), "ORNAKDT1\0", 9);
  EXPECT_EQ(saved, expected);
  EXPECT_EQ(saved[9], 0x72);
}

TEST_F(ProgramFileTest, WrongMagicIsRefusedAndTheHeaderKept) {
  // Wrong case, a character too many, a trailing space, a character too few, another digit and no
  // text at all: the magic must match exactly, including its end.
  const char* magics[] = {"ornakdt1", "Ornakdt1", "zavodo1", "ORNAKDT1X", "ZAVODO1 ", "ORNAKDT",
                          "ZAVODO", "ORNAKDT2", ""};
  for (const char* magic : magics) {
    Bytes bytes = readBytes(kSample);
    // Clears the sample's own magic first. Otherwise "ORNAKDT" would be followed by the "1" still
    // in the file and become valid.
    std::memset(bytes.data(), 0, 10);
    std::memcpy(bytes.data(), magic, std::strlen(magic));
    writeBytes(file("bad.KDT"), bytes);
    ModifiedFlag = 1;
    // A value set only in memory, so a refused load that had already copied the file's header
    // would fail the snapshot comparison.
    fileHeader.reserved[0] = 0x99;
    const ModelSnapshot before = takeSnapshot();
    int id = 0;
    EXPECT_EQ(load(file("bad.KDT"), &id), 0) << magic;
    EXPECT_EQ(id, 886) << magic;
    EXPECT_TRUE(sameAsSnapshot(before)) << magic;
  }
}

TEST_F(ProgramFileTest, EightTrackFileLosesTracksNineToSixteen) {
  Bytes bytes = readBytes(kSample);
  putU16(bytes, kTrackCountAt, 8);
  // Sets all of tracks 9 to 16 in every word. Word 300 is 0xFF2C in the file and must load as
  // 0x002C.
  for (int i = 0; i < kMaxPositions; ++i) putU16(bytes, kWordsAt + 2 * i, 0xFF00u | (i & 0xFF));
  writeBytes(file("eight.KDT"), bytes);
  int id = 0;
  ASSERT_EQ(load(file("eight.KDT"), &id), 1);
  EXPECT_EQ(fieldValue(program.trackCount), 8);
  for (int i = 0; i < kMaxPositions; ++i) ASSERT_EQ(fieldValue(program.words[i]), i & 0xFF) << i;
}

TEST_F(ProgramFileTest, UnreadableFilesChangeNothing) {
  const Bytes sample = readBytes(kSample);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // Changes one field in a copy of the valid sample, so a refusal can only come from that field.
  auto withU16 = [&](std::size_t offset, unsigned value) {
    Bytes b = sample;
    putU16(b, offset, value);
    return b;
  };
  // The values sit just outside the limits: positions and grid positions run from 1 to 4096, and
  // 115 bytes are one short of a full header.
  const Case cases[] = {
      {"empty", Bytes{}},
      {"shorter than the header", Bytes(sample.begin(), sample.begin() + 115)},
      {"positions 0", withU16(kPositionsAt, 0)},
      {"positions 4097", withU16(kPositionsAt, 4097)},
      {"positions 65535", withU16(kPositionsAt, 65535)},
      {"grid 0", withU16(kGridPositionsAt, 0)},
      {"grid 4097", withU16(kGridPositionsAt, 4097)},
      {"tracks 0", withU16(kTrackCountAt, 0)},
      {"tracks 12", withU16(kTrackCountAt, 12)},
      {"tracks 17", withU16(kTrackCountAt, 17)},
  };
  saveUndo();
  // Taken once for all cases, so a change made by any of the refused loads is still seen at the
  // end.
  const ModelSnapshot before = takeSnapshot();
  for (const Case& c : cases) {
    writeBytes(file("bad.KDT"), c.bytes);
    int id = 0;
    EXPECT_EQ(load(file("bad.KDT"), &id), 0) << c.what;
    EXPECT_EQ(id, 807) << c.what;
    EXPECT_TRUE(sameAsSnapshot(before)) << c.what;
  }
  int id = 0;
  EXPECT_EQ(load(file("missing.KDT"), &id), 0);
  EXPECT_EQ(id, 807);
  fs::create_directory(file("folder.KDT"));
  EXPECT_EQ(load(file("folder.KDT"), &id), 0);
  EXPECT_EQ(id, 807);
  EXPECT_STREQ(GetFileErrorText(), "Is a directory");
  // A FIFO without a writer and a device are refused at once, never waited on.
  ASSERT_EQ(mkfifo(file("fifo.KDT").c_str(), 0600), 0);
  // Reading /dev/zero never reaches an end of file, so it must be refused by its type and not by
  // its content.
  for (const fs::path& odd : {file("fifo.KDT"), fs::path("/dev/zero")}) {
    EXPECT_EQ(load(odd, &id), 0) << odd;
    EXPECT_EQ(id, 807) << odd;
    EXPECT_STREQ(GetFileErrorText(), "Not a regular file") << odd;
  }
  EXPECT_TRUE(sameAsSnapshot(before));
}

// What a short file does not reach takes the values of a new program, never those of the
// program loaded before it.
TEST_F(ProgramFileTest, ShortFileLoadsAsFarAsItReachesAndNoFurther) {
  const Bytes sample = readBytes(kSample);
  ProgramRecord fresh;
  ViewRange freshView;
  // Gives the values of a new program without touching the global model, for comparison with what
  // the short files leave unset.
  startupProgram(&fresh, &freshView);
  // The second length ends inside word 10, at byte 344: its low byte 0x05 comes from the file and
  // its high byte 0 from a new program. The third ends behind the track count at byte 282 but
  // before the rise direction at 314.
  struct Case {
    std::size_t length;
    unsigned viewWidth, positions, word10, word11;
  } cases[] = {
      {116, 100, 4096, 0, 0},                     // only the header
      {kWordsAt + 21, 200, 360, 0x0005, 0},       // ten and a half track words
      {300, 200, 360, 0, 0},                      // 300 bytes: behind the track count
  };
  for (const Case& c : cases) {
    // The program before: a cam on track 2 everywhere and another view.
    for (int i = 0; i < kMaxPositions; ++i) program.words[i] = 0x0002;
    // These values differ from those of a new program, so anything left over from the previous one
    // is noticed.
    viewRange.viewStart = 1;
    viewRange.viewWidth = 2;
    program.riseDirection = '1';
    writeBytes(file("short.KDT"), Bytes(sample.begin(), sample.begin() + static_cast<long>(c.length)));
    int id = 0;
    ASSERT_EQ(load(file("short.KDT"), &id), 1) << c.length;
    EXPECT_EQ(std::memcmp(&fileHeader, sample.data(), 116), 0) << c.length;
    EXPECT_EQ(fieldValue(viewRange.viewWidth), c.viewWidth) << c.length;
    EXPECT_EQ(fieldValue(program.positions), c.positions) << c.length;
    EXPECT_EQ(fieldValue(program.words[10]), c.word10) << c.length;
    EXPECT_EQ(fieldValue(program.words[11]), c.word11) << c.length;
    EXPECT_EQ(fieldValue(program.words[4095]), 0) << c.length;
    // The grid positions are the last field of the record, at byte 8526, which none of the short
    // files reaches.
    EXPECT_EQ(fieldValue(program.gridPositions), 4096) << c.length;
    // Only the length of 344 covers byte 314, so the other two keep the default '2'.
    EXPECT_EQ(program.riseDirection, c.length > kRiseAt ? sample[kRiseAt] : '2') << c.length;
    EXPECT_EQ(std::memcmp(&program.reserved8395, &fresh.reserved8395, 8), 0) << c.length;
  }

  // Bytes behind the 8528 of a program file are ignored.
  Bytes longer = sample;
  longer.resize(9000, 0xEE);
  writeBytes(file("long.KDT"), longer);
  int id = 0;
  ASSERT_EQ(load(file("long.KDT"), &id), 1);
  EXPECT_EQ(std::memcmp(&program, sample.data() + kRecordAt, sizeof program), 0);
}

TEST_F(ProgramFileTest, ViewAndRiseDirectionAreRepaired) {
  // A view start must be below the positions, otherwise it becomes 0. A width must lie between 1
  // and the positions, otherwise it becomes the positions: with 360 positions, 361 and 0 both turn
  // into 360. A rise direction other than the characters '1' and '2' becomes '2'. Unlike a bad
  // position count, none of these makes the load fail.
  struct Case {
    unsigned positions, viewStart, viewWidth, rise;
    unsigned expectedStart, expectedWidth, expectedRise;
  } cases[] = {
      {360, 10, 200, '1', 10, 200, '1'},
      {360, 359, 360, '2', 359, 360, '2'},
      {360, 360, 100, '2', 0, 100, '2'},
      {360, 65535, 0, '0', 0, 360, '2'},
      {360, 0, 361, '3', 0, 360, '2'},
      {1, 0, 1, 0, 0, 1, '2'},
      {4096, 4095, 4096, 'R', 4095, 4096, '2'},
  };
  for (const Case& c : cases) {
    Bytes bytes = readBytes(kSample);
    putU16(bytes, kPositionsAt, c.positions);
    putU16(bytes, kViewStartAt, c.viewStart);
    putU16(bytes, kViewWidthAt, c.viewWidth);
    // The case with rise 0 stores a zero byte, not the character '0', which has a case of its own.
    bytes[kRiseAt] = static_cast<unsigned char>(c.rise);
    writeBytes(file("view.KDT"), bytes);
    int id = 0;
    ASSERT_EQ(load(file("view.KDT"), &id), 1);
    EXPECT_EQ(fieldValue(viewRange.viewStart), c.expectedStart) << c.positions << "/" << c.viewStart;
    EXPECT_EQ(fieldValue(viewRange.viewWidth), c.expectedWidth) << c.positions << "/" << c.viewWidth;
    EXPECT_EQ(program.riseDirection, c.expectedRise) << c.rise;
  }
}

}  // namespace
