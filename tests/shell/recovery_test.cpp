// The recovery copy of a changed program: written by its timer once the program is still,
// written when the session ends from outside (which ends the program without questions),
// removed by Save and a normal end, and offered for restoring at the next start.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "resources/command_ids.h"
#include "tests/shell/shell_test_support.h"
#include "tests/test_files.h"

namespace {

namespace fs = std::filesystem;

std::string statePath(const char* name) {
  char path[1024];
  return GetStatePath(name, path, sizeof path) ? path : "";
}

std::string image() {
  std::string bytes(kProgramFileSize, '\0');
  programFileImage(reinterpret_cast<unsigned char*>(bytes.data()));
  return bytes;
}

using RecoveryTest = ShellTest;

TEST_F(RecoveryTest, EndOfSessionKeepsTheChangedProgramAndAsksNothing) {
  const std::string copy = statePath("recovery.KDT");
  ASSERT_FALSE(fs::exists(copy)) << "a copy from elsewhere: the state folder is not private";
  editProgram();
  SendMessage(MainWindow, WM_ENDSESSION, TRUE, 0);
  pump();
  EXPECT_TRUE(quitPosted);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(fileText(copy), image());
}

TEST_F(RecoveryTest, TimerCopiesAStillProgramAndSaveRemovesTheCopy) {
  const std::string copy = statePath("recovery.KDT");
  onRecoveryTimer();
  EXPECT_FALSE(fs::exists(copy)) << "an unchanged program needs no copy";
  editProgram();
  onRecoveryTimer();
  EXPECT_FALSE(fs::exists(copy)) << "copied while still changing";
  onRecoveryTimer();
  EXPECT_EQ(fileText(copy), image());
  program.words[6] = 3;
  onRecoveryTimer();
  onRecoveryTimer();
  EXPECT_EQ(fileText(copy), image());

  chooseFile((tempDir / "SAVED.KDT").string());
  command(kCmdSaveAs);
  EXPECT_FALSE(fs::exists(copy));
  // A program changed all the time is still copied every few ticks.
  for (int tick = 0; tick < 5; ++tick) {
    editProgram();
    program.words[7] = static_cast<TrackWord>(tick + 1);
    onRecoveryTimer();
  }
  EXPECT_EQ(fileText(copy), image());
}

TEST_F(RecoveryTest, NextStartOffersTheCopy) {
  const std::string copy = statePath("recovery.KDT");
  const std::string path = (tempDir / "PUMP.KDT").string();
  std::strcpy(currentPath, path.c_str());
  editProgram();
  program.words[100] = 0x00F0;
  ASSERT_EQ(writeRecoveryCopy(), 1);

  // A new start: the program is empty again.
  applyStartupDefaults();
  answers = {IDYES};
  EXPECT_EQ(offerRecovery(), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text.rfind("A changed program of 20", 0), 0u) << boxes[0].text;
  EXPECT_NE(boxes[0].text.find(" was not saved. Restore it?"), std::string::npos) << boxes[0].text;
  EXPECT_EQ(word(100), 0x00F0);
  EXPECT_EQ(word(5), 1);
  EXPECT_STREQ(currentPath, path.c_str());
  EXPECT_EQ(ModifiedFlag, 1);
  EXPECT_EQ(title(), "ZAVODO  -  PUMP.KDT");
  EXPECT_TRUE(fs::exists(copy)) << "the restored program is still unsaved";

  // Declined: the copy goes.
  applyStartupDefaults();
  boxes.clear();
  answers = {IDNO};
  EXPECT_EQ(offerRecovery(), 0);
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(word(100), 0);
  EXPECT_FALSE(fs::exists(copy));
  EXPECT_EQ(offerRecovery(), 0);
  EXPECT_EQ(boxes.size(), 1u);
}

TEST_F(RecoveryTest, NormalEndRemovesTheCopy) {
  const std::string copy = statePath("recovery.KDT");
  editProgram();
  ASSERT_EQ(writeRecoveryCopy(), 1);
  answers = {IDOK, IDNO};
  command(kCmdEnd);
  EXPECT_TRUE(quitPosted);
  EXPECT_FALSE(fs::exists(copy));
}

}  // namespace
