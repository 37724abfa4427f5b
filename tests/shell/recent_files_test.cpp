// The list of programs last used: which files enter it and in what order, its settings
// section across a restart, its File menu items and choosing one of them.
#include <filesystem>

#include "resources/command_ids.h"
#include "shell/recent_files.h"
#include "shell_test_support.h"

namespace {

namespace fs = std::filesystem;

class RecentFiles : public ShellTest {
 protected:
  // A copy of the sample program under name in the test folder.
  std::string sample(const std::string& name) {
    const fs::path path = tempDir / name;
    fs::copy_file(fs::path(ZAVODO_TEST_DATA_DIR) / "sample.KDT", path, fs::copy_options::overwrite_existing);
    return path.string();
  }
  void load(const std::string& path) {
    chooseFile(path);
    command(kCmdLoad);
  }
  static std::string recentKey(const char* key) {
    char value[1024] = {};
    GetPrivateProfileString(kRecentSection, key, "<none>", value, sizeof value, "ZAVODO.INI");
    return value;
  }
  // The File menu from "E&xport picture..." down.
  std::vector<std::string> fileMenuTail() {
    const std::vector<std::string> lines = TestMenuLines(MainWindow);
    auto from = std::find(lines.begin(), lines.end(), "  E&xport picture...\t1121");
    auto to = std::find(lines.begin(), lines.end(), "&Edit");
    return {from, to};
  }
};

TEST_F(RecentFiles, LoadAndSaveKeepTheNewestFourOnceAndARestartShowsThemAgain) {
  EXPECT_EQ(fileMenuTail(), (std::vector<std::string>{"  E&xport picture...\t1121", "  -", "  Program &end\t1107"}));
  const std::string a = sample("A.KDT"), b = sample("B&C.KDT"), c = sample("C.KDT"), d = sample("D.KDT");
  load(a);
  load(b);
  load(c);
  load(a);  // again: moves to the front, not a second entry
  EXPECT_EQ(recentFiles(), (std::vector<std::string>{a, c, b}));
  // Save as enters the new name; a plain Save of it keeps it first.
  const std::string saved = (tempDir / "SAVED.KDT").string();
  chooseFile(saved);
  command(kCmdSaveAs);
  command(kCmdSave);
  load(d);
  ASSERT_TRUE(boxes.empty());
  EXPECT_EQ(recentFiles(), (std::vector<std::string>{d, saved, a, c}));
  EXPECT_EQ(fileMenuTail(), (std::vector<std::string>{"  E&xport picture...\t1121", "  -", "  &1 D.KDT\t1131",
                                                      "  &2 SAVED.KDT\t1132", "  &3 A.KDT\t1133",
                                                      "  &4 C.KDT\t1134", "  -", "  Program &end\t1107"}));
  EXPECT_EQ(recentKey("File1"), d);
  EXPECT_EQ(recentKey("File4"), c);
  // A load that fails enters nothing.
  load((tempDir / "MISSING.KDT").string());
  EXPECT_EQ(recentFiles().front(), d);

  // The other settings are kept; the list comes back after a restart, B&C.KDT now with
  // its ampersand doubled.
  load(b);
  shutDownApplication();
  started = false;
  EXPECT_EQ(setting("Farbe gesetzt"), "0 192 192");
  ASSERT_EQ(startApplication(1, 0, SW_SHOWNORMAL), 1);
  started = true;
  pump();
  EXPECT_EQ(recentFiles(), (std::vector<std::string>{b, d, saved, a}));
  EXPECT_EQ(fileMenuTail()[2], "  &1 B&&C.KDT\t1131");
}

// A file whose name holds a line break loads, but cannot be kept in a settings line: it is
// not listed, nothing says the settings could not be written, and the list stays whole.
TEST_F(RecentFiles, ANameWithALineBreakIsNotListedAndTheListStays) {
  const std::string a = sample("A.KDT"), b = sample("B.KDT"), broken = sample("line\nbreak.KDT");
  load(a);
  load(b);
  load(broken);
  EXPECT_TRUE(boxes.empty());
  EXPECT_STREQ(currentPath, broken.c_str());
  EXPECT_EQ(recentFiles(), (std::vector<std::string>{b, a}));
  EXPECT_EQ(recentKey("File1"), b);
  EXPECT_EQ(recentKey("File2"), a);
}

TEST_F(RecentFiles, RepeatedOrEmptyEntriesInTheSettingsAreLeftOut) {
  shutDownApplication();
  started = false;
  WritePrivateProfileString(kRecentSection, "File1", "/x/ONE.KDT", "ZAVODO.INI");
  WritePrivateProfileString(kRecentSection, "File2", "", "ZAVODO.INI");
  WritePrivateProfileString(kRecentSection, "File3", "/x/ONE.KDT", "ZAVODO.INI");
  WritePrivateProfileString(kRecentSection, "File4", "/x/TWO.KDT", "ZAVODO.INI");
  ASSERT_EQ(startApplication(1, 0, SW_SHOWNORMAL), 1);
  started = true;
  pump();
  EXPECT_EQ(recentFiles(), (std::vector<std::string>{"/x/ONE.KDT", "/x/TWO.KDT"}));
  EXPECT_EQ(fileMenuTail(), (std::vector<std::string>{"  E&xport picture...\t1121", "  -", "  &1 ONE.KDT\t1131",
                                                      "  &2 TWO.KDT\t1132", "  -", "  Program &end\t1107"}));
}

TEST_F(RecentFiles, ChoosingAnEntryLoadsItAfterThePromptAndAFileThatFailsLeavesTheList) {
  const std::string a = sample("A.KDT"), b = sample("B.KDT");
  load(a);
  load(b);
  // A changed program is asked about first; Cancel leaves everything as it is.
  editProgram();
  answers = {IDCANCEL};
  ASSERT_TRUE(TestChooseMenuItem(MainWindow, kCmdRecentFile + 1));
  pump();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Save actual file ?");
  EXPECT_EQ(title(), "ZAVODO  -  B.KDT");
  EXPECT_EQ(ModifiedFlag, 1);
  // No loads the entry, which moves to the front.
  boxes.clear();
  answers = {IDNO};
  ASSERT_TRUE(TestChooseMenuItem(MainWindow, kCmdRecentFile + 1));
  pump();
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_EQ(title(), "ZAVODO  -  A.KDT");
  EXPECT_STREQ(currentPath, a.c_str());
  EXPECT_EQ(ModifiedFlag, 0);
  EXPECT_EQ(recentFiles(), (std::vector<std::string>{a, b}));

  // A file that is gone: the load's message, and it leaves the list, the menu and the file.
  fs::remove(b);
  boxes.clear();
  ASSERT_TRUE(TestChooseMenuItem(MainWindow, kCmdRecentFile + 1));
  pump();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Open KDt-file");
  EXPECT_NE(boxes[0].text.find(b), std::string::npos);
  EXPECT_EQ(title(), "ZAVODO  -  A.KDT");
  EXPECT_EQ(recentFiles(), std::vector<std::string>{a});
  EXPECT_EQ(recentKey("File2"), "<none>");
  EXPECT_EQ(fileMenuTail(), (std::vector<std::string>{"  E&xport picture...\t1121", "  -", "  &1 A.KDT\t1131",
                                                      "  -", "  Program &end\t1107"}));
  EXPECT_FALSE(TestChooseMenuItem(MainWindow, kCmdRecentFile + 1));
  // The items behind the inserted ones still send their own command.
  boxes.clear();
  answers = {IDCANCEL};
  ASSERT_TRUE(TestChooseMenuItem(MainWindow, kCmdEnd));
  pump();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Program end");
  EXPECT_FALSE(quitPosted);
}

}  // namespace
