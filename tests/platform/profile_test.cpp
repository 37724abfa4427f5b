// Profile files: defaults, truncation to the buffer, case-insensitive names, writes that keep
// every other line, deletion of keys and sections, refused line breaks, WIN.INI, and a
// failed write that leaves the old file as it was.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/kernel.h"
#include "platform/testing.h"
#include "tests/test_files.h"

namespace {

// Binary mode puts the bytes on disk as given, so the tests can compare \r\n and \n exactly. The
// stream closes on return, so the text is in the file before the code under test opens it.
void WriteFile(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

class ProfileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TestClearProfiles();
    // The result is ignored, because a folder that already exists serves as well.
    mkdir(TestProfileDir().c_str(), 0700);
  }
  void TearDown() override { TestClearProfiles(); }
  std::string Path(const char* name) { return TestProfileDir() + "/" + name; }
  std::string Get(const char* section, const char* key, const char* def, int size = 64, const char* file = "T.INI") {
    // Filled with 'x' rather than zeros: the terminator that ends the string below must come from
    // the call itself. The count returned must then equal the length without that terminator.
    std::vector<char> buf((size_t)(size > 0 ? size : 1), 'x');
    int n = GetPrivateProfileString(section, key, def, buf.data(), size, file);
    std::string s(buf.data());
    EXPECT_EQ(n, (int)s.size());
    return s;
  }
};

TEST_F(ProfileTest, MissingFileOrKeyGivesDefaultCutToBuffer) {
  EXPECT_EQ(Get("ZAVODO", "Monitor", "0"), "0");
  // Five bytes hold four characters and the terminator, so "0 192 192" is cut to "0 19".
  EXPECT_EQ(Get("ZAVODO", "Farbe gesetzt", "0 192 192", 5), "0 19");
  char one[1] = {'x'};
  // A buffer of one byte has room for the terminator only, so the count is 0 although the default
  // has three characters.
  EXPECT_EQ(GetPrivateProfileString("A", "b", "abc", one, 1, "T.INI"), 0);
  EXPECT_EQ(one[0], 0);
  EXPECT_EQ(GetPrivateProfileString("A", "b", "abc", one, 0, "T.INI"), 0);
}

TEST_F(ProfileTest, ReadsWithoutRegardToCaseAndCutsValues) {
  WriteFile(Path("T.INI"), "; settings\r\n[Zavodo]\r\nMONITOR=1 and more\r\nSchnittstelle=COM2\r\n[other]\r\nx=y\r\n");
  EXPECT_EQ(Get("zavodo", "monitor", "0"), "1 and more");
  EXPECT_EQ(Get("ZAVODO", "Monitor", "0", 2), "1");
  // "COM2" and its terminator fill the five bytes exactly, so nothing is cut.
  EXPECT_EQ(Get("ZAVODO", "Schnittstelle", "COM1", 5), "COM2");
  EXPECT_EQ(Get("ZAVODO", "x", "none"), "none");  // keys belong to their own section
  EXPECT_EQ(Get("OTHER", "X", "none"), "y");
}

TEST_F(ProfileTest, WriteCreatesFileAndKeepsOtherLinesAndComments) {
  ASSERT_TRUE(WritePrivateProfileString("ZAVODO", "Farbe gesetzt", "0 192 192", "T.INI"));
  // A new file gets plain \n line ends; the file written below has \r\n, and the lines added to it
  // must follow that.
  EXPECT_EQ(fileText(Path("T.INI")), "[ZAVODO]\nFarbe gesetzt=0 192 192\n");
  std::string original =
      "; kept comment\r\n[ZAVODO]\r\nFarbe gesetzt=1 2 3\r\n; inside\r\nUnknown=keep me\r\n\r\n[Else]\r\nk=v\r\n";
  WriteFile(Path("T.INI"), original);
  // The key is found without regard to case and its line is rewritten in the caller's spelling,
  // while the section header keeps its own.
  ASSERT_TRUE(WritePrivateProfileString("zavodo", "FARBE GESETZT", "4 5 6", "T.INI"));
  // A new key goes after the last non-blank line of its section, so the blank line before [Else]
  // stays where it was.
  ASSERT_TRUE(WritePrivateProfileString("ZAVODO", "Monitor", "0", "T.INI"));
  ASSERT_TRUE(WritePrivateProfileString("New", "a", "b", "T.INI"));
  EXPECT_EQ(fileText(Path("T.INI")),
            "; kept comment\r\n[ZAVODO]\r\nFARBE GESETZT=4 5 6\r\n; inside\r\nUnknown=keep me\r\nMonitor=0\r\n\r\n"
            "[Else]\r\nk=v\r\n\r\n[New]\r\na=b\r\n");
  EXPECT_EQ(Get("ZAVODO", "farbe gesetzt", ""), "4 5 6");
}

TEST_F(ProfileTest, NullValueDeletesKeyNullKeyDeletesSection) {
  WriteFile(Path("T.INI"), "[A]\na=1\nb=2\n[B]\nc=3\n");
  ASSERT_TRUE(WritePrivateProfileString("A", "a", nullptr, "T.INI"));
  // A null key removes the header [B] together with its keys.
  ASSERT_TRUE(WritePrivateProfileString("B", nullptr, nullptr, "T.INI"));
  EXPECT_EQ(fileText(Path("T.INI")), "[A]\nb=2\n");
}

TEST_F(ProfileTest, LineBreaksAndBrokenNamesAreRefusedAndChangeNothing) {
  WriteFile(Path("T.INI"), "[A]\na=1\n");
  // Written as it is, this value would end its line early and start a section of its own.
  EXPECT_FALSE(WritePrivateProfileString("A", "a", "1\n[Evil]\nx=1", "T.INI"));
  // Each of these names would read back as something else: "]" ends the header early, "=" ends the
  // key early, and a leading ";" makes the line a comment.
  EXPECT_FALSE(WritePrivateProfileString("A]x", "a", "1", "T.INI"));
  EXPECT_FALSE(WritePrivateProfileString("A", "a=b", "1", "T.INI"));
  EXPECT_FALSE(WritePrivateProfileString("A", ";a", "1", "T.INI"));
  EXPECT_EQ(fileText(Path("T.INI")), "[A]\na=1\n");
}

TEST_F(ProfileTest, WriteThatCannotReplaceTheFileFailsAndLeavesNoTemporary) {
  // A folder where the file should be: the new file is written but cannot replace it.
  std::string target = Path("D.INI");
  mkdir(target.c_str(), 0700);
  EXPECT_FALSE(WritePrivateProfileString("A", "a", "2", "D.INI"));
  EXPECT_FALSE(WritePrivateProfileString("A", "a", "2", "/nonexistent-folder/x.ini"));
  // rmdir succeeds only on an existing, empty folder, so this shows that the target was neither
  // replaced nor written into.
  EXPECT_EQ(rmdir(target.c_str()), 0);
  // Looks for leftovers whose names begin with "D.INI"; the folder of that name must be gone by
  // now, or it would match too.
  DIR* d = opendir(TestProfileDir().c_str());
  ASSERT_NE(d, nullptr);
  while (dirent* e = readdir(d)) EXPECT_NE(std::string(e->d_name).rfind("D.INI", 0), 0u) << e->d_name;
  closedir(d);
}

TEST_F(ProfileTest, FailedWriteLeavesTheOldFile) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not stop root";
  std::string dir = TestProfileDir() + "/locked";
  mkdir(dir.c_str(), 0700);
  std::string file = dir + "/L.INI";
  WriteFile(file, "[A]\na=1\n");
  // Without write permission on the folder no entry can be created or renamed in it, though the
  // file itself stays writable. The old text must survive that.
  chmod(dir.c_str(), 0500);
  EXPECT_FALSE(WritePrivateProfileString("A", "a", "2", file.c_str()));
  // Permission is given back before the clean-up, since unlink needs a writable folder.
  chmod(dir.c_str(), 0700);
  EXPECT_EQ(fileText(file), "[A]\na=1\n");
  unlink(file.c_str());
  rmdir(dir.c_str());
}

// Only regular files are read: a FIFO (which would wait for a writer for ever), a device or a
// folder in the file's place reads as a missing file at once, and is not replaced by a write.
TEST_F(ProfileTest, IrregularFileReadsAsMissingAtOnce) {
  ASSERT_EQ(mkfifo(Path("F.INI").c_str(), 0600), 0);
  mkdir(Path("D.INI").c_str(), 0700);
  for (std::string file : {Path("F.INI"), Path("D.INI"), std::string("/dev/zero")}) {
    EXPECT_EQ(Get("ZAVODO", "Monitor", "0", 64, file.c_str()), "0") << file;
    EXPECT_FALSE(WritePrivateProfileString("ZAVODO", "Monitor", "1", file.c_str())) << file;
  }
  struct stat st {};
  ASSERT_EQ(stat(Path("F.INI").c_str(), &st), 0);
  EXPECT_TRUE(S_ISFIFO(st.st_mode));
  // The reason is that of the loop's last call, the refused write to /dev/zero.
  EXPECT_STREQ(GetFileErrorText(), "Not a regular file");
  rmdir(Path("D.INI").c_str());
}

// A settings file that is a symbolic link is written through to the file it names.
TEST_F(ProfileTest, WriteGoesThroughASymbolicLink) {
  WriteFile(Path("real.ini"), "[ZAVODO]\nMonitor=0\n");
  // The link's target is relative, so it is resolved from the folder that holds the link.
  ASSERT_EQ(symlink("real.ini", Path("L.INI").c_str()), 0);
  ASSERT_TRUE(WritePrivateProfileString("ZAVODO", "Monitor", "1", "L.INI"));
  struct stat st {};
  // lstat looks at the link itself; stat would follow it and report the regular file behind it.
  ASSERT_EQ(lstat(Path("L.INI").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_EQ(fileText(Path("real.ini")), "[ZAVODO]\nMonitor=1\n");
}

// A write that fails says why.
TEST_F(ProfileTest, FailedWriteLeavesItsReason) {
  mkdir(Path("D.INI").c_str(), 0700);
  EXPECT_FALSE(WritePrivateProfileString("A", "a", "2", "D.INI"));
  EXPECT_STREQ(GetFileErrorText(), "Is a directory");
  // A plain file used as a folder in the path gives a different reason from a folder in the file's
  // place.
  WriteFile(Path("plain"), "x");
  EXPECT_FALSE(WritePrivateProfileString("A", "a", "2", (Path("plain") + "/x.ini").c_str()));
  EXPECT_STREQ(GetFileErrorText(), "Not a directory");
  ASSERT_TRUE(WritePrivateProfileString("A", "a", "2", "T.INI"));
  // A successful write clears the reason left by the failure before it.
  EXPECT_STREQ(GetFileErrorText(), "");
  rmdir(Path("D.INI").c_str());
}

TEST_F(ProfileTest, WinIniAndProfilePathLieInTheProfileFolder) {
  ASSERT_TRUE(WriteProfileString("ports", "COM1", "/dev/ttyACM0"));
  char buf[64];
  // 12 is the length of "/dev/ttyACM0" without the terminator.
  EXPECT_EQ(GetProfileString("Ports", "com1", "", buf, sizeof buf), 12);
  EXPECT_STREQ(buf, "/dev/ttyACM0");
  char path[256];
  ASSERT_GT(GetProfilePath("WIN.INI", path, sizeof path), 0);
  EXPECT_EQ(std::string(path), Path("WIN.INI"));
  // A path that does not fit gives 0, not a shortened path as with profile values.
  EXPECT_EQ(GetProfilePath("WIN.INI", path, 5), 0);
  // An absolute path comes back unchanged, without the profile folder in front.
  ASSERT_GT(GetProfilePath("/etc/x.ini", path, sizeof path), 0);
  EXPECT_STREQ(path, "/etc/x.ini");
}

}  // namespace
