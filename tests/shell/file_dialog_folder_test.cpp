// Where the file dialogs start: in the current file's folder, else in the folder ZAVODO was
// started from, else in the home folder.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "resources/command_ids.h"
#include "tests/shell/shell_test_support.h"

namespace {

namespace fs = std::filesystem;

class FileDialogFolderTest : public ShellTest {
 protected:
  // Runs the command and returns the folder its file dialog started in; the dialog answers
  // with answer (cancelled when empty).
  std::string dialogFolder(int id, const std::string& answer = "") {
    std::string folder = "<no dialog>";
    TestSetFileDialogHandler([&](OPENFILENAME* ofn) -> BOOL {
      folder = ofn->lpstrInitialDir ? ofn->lpstrInitialDir : "";
      if (answer.empty()) return FALSE;
      std::snprintf(ofn->lpstrFile, ofn->nMaxFile, "%s", answer.c_str());
      return TRUE;
    });
    command(id);
    return folder;
  }
  std::string cwd() { return fs::current_path().string(); }
};

TEST_F(FileDialogFolderTest, CurrentFilesFolderElseTheStartFolder) {
  const std::string start = cwd();
  EXPECT_EQ(dialogFolder(kCmdLoad), start);  // no file yet
  fs::create_directories(tempDir / "one");
  fs::create_directories(tempDir / "two");
  fs::copy_file(ZAVODO_TEST_DATA_DIR "/sample.KDT", tempDir / "one" / "a.KDT");
  dialogFolder(kCmdLoad, (tempDir / "one" / "a.KDT").string());
  ASSERT_STREQ(currentPath, (tempDir / "one" / "a.KDT").c_str());
  EXPECT_EQ(dialogFolder(kCmdSaveAs, (tempDir / "two" / "b.KDT").string()), (tempDir / "one").string());
  EXPECT_EQ(dialogFolder(kCmdLoad), (tempDir / "two").string());
  // The file's folder went away: the start folder again.
  fs::remove_all(tempDir / "two");
  EXPECT_EQ(dialogFolder(kCmdLoad), start);
}

// Started from a folder that has gone away since: the home folder.
class FileDialogHomeTest : public FileDialogFolderTest {
 protected:
  void prepareSettings() override {
    before = fs::current_path();
    fs::create_directories(tempDir / "gone");
    fs::current_path(tempDir / "gone");
  }
  void TearDown() override {
    fs::current_path(before);
    FileDialogFolderTest::TearDown();
  }
  fs::path before;
};

TEST_F(FileDialogHomeTest, StartFolderGoneGivesHome) {
  fs::current_path(before);
  fs::remove_all(tempDir / "gone");
  const char* home = std::getenv("HOME");
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(dialogFolder(kCmdLoad), std::string(home));
}

}  // namespace
