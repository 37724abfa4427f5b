/*
 * Runs the kdt command line tool as a separate process and checks its exit status, its output and
 * the files it leaves, for export, import, diff and info and for arguments that several commands
 * refuse. Each test works in a folder of its own, writes inputs there, starts kdt through runKdt
 * and compares the result with literal text or, for the round trip, with a file that ZAVODO's own
 * load and save code writes inside the test process. Status 0 stands for success, 1 for a diff
 * that found differences and 2 for a refusal, whose reason is looked for in standard error.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/program_text.h"
#include "sim/sim_launcher.h"
#include "tests/cli/kdt_runner.h"
#include "tests/test_files.h"

namespace {

namespace fs = std::filesystem;

// Expected values below come from this file's contents: 360 positions, zero point 18, "Clamp" on
// 1-90, "B3" with 11-20, "Eject" with 351-360. Another sample means new numbers in several tests.
const std::string kSample = std::string(ZAVODO_TEST_DATA_DIR) + "/sample.KDT";

// Binary mode and the string's own length keep zero bytes and line ends as given. The stream is a
// temporary, so it is flushed and closed when the statement ends, before a kdt started next reads
// the file.
void writeFile(const fs::path& path, const std::string& data) {
  std::ofstream(path, std::ios::binary) << data;
}

// GoogleTest builds a new fixture for each test, so the folder starts without files of other
// tests; the tests that count directory entries to find leftover temporaries rely on that.
// TearDown also runs after a failed ASSERT.
class KdtFileTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempFolder(); }
  void TearDown() override { removeFolder(dir_); }
  std::string file(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

// The file ZAVODO writes when it saves the sample right after loading it.
std::string savedAfterLoad(const std::string& in, const std::string& out) {
  // Load and save work on global program state in this process, so the defaults go first, and the
  // save writes what the load just before it left there.
  applyStartupDefaults();
  int id = 0;
  EXPECT_EQ(loadProgramFile(in.c_str(), &id), 1);
  ModifiedFlag = 0;
  EXPECT_EQ(saveProgramFile(out.c_str(), &id), 1);
  return fileText(out);
}

TEST_F(KdtFileTest, ExportThenImportGivesTheSavedFile) {
  std::string sample = fileText(kSample);
  sample[35] = 1;  // saved with changes: a load clears the flag, so the save after it writes 0
  // Both bytes are changed before either path reads the file, so whatever load and save make of
  // them is in the expected file too.
  sample[9] = 'x';
  writeFile(file("in.KDT"), sample);
  std::string expected = savedAfterLoad(file("in.KDT"), file("expected.KDT"));

  KdtRun exported = runKdt({"export", file("in.KDT"), "-o", file("p.txt")});
  // ASSERT rather than EXPECT, since the next step reads the file this one had to write.
  ASSERT_EQ(exported.status, 0) << exported.err;
  KdtRun imported = runKdt({"import", file("p.txt"), "-o", file("out.KDT")});
  ASSERT_EQ(imported.status, 0) << imported.err;
  EXPECT_EQ(fileText(file("out.KDT")), expected);

  // The same through a pipe: export to standard output, import from standard input.
  KdtRun toStdout = runKdt({"export", file("in.KDT")});
  ASSERT_EQ(toStdout.status, 0);
  EXPECT_EQ(toStdout.out, fileText(file("p.txt")));
  KdtRunOptions piped;
  piped.input = toStdout.out;
  KdtRun fromStdin = runKdt({"import", "-", "-o", file("piped.KDT")}, piped);
  ASSERT_EQ(fromStdin.status, 0) << fromStdin.err;
  EXPECT_EQ(fileText(file("piped.KDT")), expected);
}

TEST_F(KdtFileTest, BadTextIsRefusedWithItsLineAndNoFileIsWritten) {
  writeFile(file("bad.txt"), "positions 360\n# a cam\ntrack 2 \"Pump\" 10-20 355-370\n");
  KdtRun fresh = runKdt({"import", file("bad.txt"), "-o", file("new.KDT")});
  EXPECT_EQ(fresh.status, 2);
  EXPECT_NE(fresh.err.find("bad.txt:3: area 355-370 lies outside positions 1 to 360"), std::string::npos) << fresh.err;
  EXPECT_FALSE(fs::exists(file("new.KDT")));

  writeFile(file("old.KDT"), fileText(kSample));
  KdtRun over = runKdt({"import", file("bad.txt"), "-o", file("old.KDT")});
  EXPECT_EQ(over.status, 2);
  EXPECT_EQ(fileText(file("old.KDT")), fileText(kSample));
  // The two entries are bad.txt and old.KDT: the first import made no new.KDT, and the second must
  // clean up whatever it wrote on the way.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2) << "no temporary left";
}

TEST_F(KdtFileTest, DiffSaysWhatDiffersAndExitsOneWhenItDoes) {
  KdtRun text = runKdt({"export", kSample, "-o", file("a.txt")});
  ASSERT_EQ(text.status, 0);
  KdtRun same = runKdt({"diff", kSample, file("a.txt")});
  EXPECT_EQ(same.status, 0) << same.out << same.err;
  EXPECT_EQ(same.out, "");

  std::string changed = fileText(file("a.txt"));
  // The search text is exactly 18 characters, the count replaced. If the export no longer held it,
  // find would give npos and replace would throw std::out_of_range, ending the test instead of
  // comparing equal texts.
  changed.replace(changed.find("track 3 \"B3\" 11-20"), 18, "track 3 \"B3\" 15-25");
  changed.replace(changed.find("rise left"), 9, "rise right");
  writeFile(file("b.txt"), changed);
  KdtRun differs = runKdt({"diff", kSample, file("b.txt")});
  EXPECT_EQ(differs.status, 1);
  EXPECT_NE(differs.out.find("rise: A left, B right\n"), std::string::npos) << differs.out;
  // Areas are compared by position, not as whole entries: 11-20 and 15-25 share 15-20, which
  // leaves 11-14 to A and 21-25 to B.
  EXPECT_NE(differs.out.find("track 3 only in A: 11-14\n"), std::string::npos) << differs.out;
  EXPECT_NE(differs.out.find("track 3 only in B: 21-25\n"), std::string::npos) << differs.out;

  KdtRun missing = runKdt({"diff", kSample, file("none.KDT")});
  // Status 2 keeps a diff that could not be made apart from one that found differences, which is
  // 1.
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.err.find("none.KDT: No such file or directory"), std::string::npos) << missing.err;
}

// A FIFO named as a program is refused at once, as ZAVODO refuses it, instead of waiting for
// a writer; so is a folder.
TEST_F(KdtFileTest, OnlyRegularFilesAreRead) {
  // Mode 0600 lets the owner read and write, so the refusal comes from the kind of file and not
  // from its permissions.
  ASSERT_EQ(mkfifo(file("x.KDT").c_str(), 0600), 0);
  fs::create_directory(file("folder.KDT"));
  KdtRunOptions brief;
  brief.timeoutMs = 5000;
  const struct {
    std::vector<std::string> args;
    const char* reason;
  } cases[] = {
      {{"info", file("x.KDT")}, "x.KDT: Not a regular file"},
      {{"export", file("x.KDT")}, "x.KDT: Not a regular file"},
      {{"diff", kSample, file("x.KDT")}, "x.KDT: Not a regular file"},
      {{"info", file("folder.KDT")}, "folder.KDT: Is a directory"},
  };
  for (const auto& c : cases) {
    KdtRun run = runKdt(c.args, brief);
    EXPECT_EQ(run.status, 2) << c.args[0] << " " << c.args.back() << ": " << run.err;
    EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
  }
}

// The disk fills up while an export is written: the file that was there stays whole and no
// temporary file is left; the message gives the system's reason.
TEST_F(KdtFileTest, FailedExportKeepsTheOldFileAndSaysWhy) {
  writeFile(file("p.csv"), "the old export\n");
  KdtRunOptions fullDisk;
  fullDisk.fileSizeLimit = 2048;  // the CSV of the sample is about 12 KB
  KdtRun run = runKdt({"export", kSample, "--format", "csv", "-o", file("p.csv")}, fullDisk);
  EXPECT_EQ(run.status, 2);
  // This is the system's text for EFBIG, which a write past the process's file size limit gives;
  // the limit takes the place of a full disk here.
  EXPECT_NE(run.err.find("p.csv: cannot be written: File too large"), std::string::npos) << run.err;
  EXPECT_EQ(fileText(file("p.csv")), "the old export\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1) << "no temporary left";
  // The same command without the limit succeeds and replaces the old text, so the limit alone
  // caused the failure. rfind from position 0 matches only at the start.
  ASSERT_EQ(runKdt({"export", kSample, "--format", "csv", "-o", file("p.csv")}).status, 0);
  EXPECT_EQ(fileText(file("p.csv")).rfind("position,Clamp,", 0), 0u);
}

// What cannot take a program file is refused with the system's reason.
TEST_F(KdtFileTest, ImportSaysWhyTheProgramFileCannotBeWritten) {
  // One field line is enough for a program, so each refusal below is due to the output path.
  writeFile(file("s.txt"), "positions 360\n");
  fs::create_directory(file("dir.KDT"));
  ASSERT_EQ(mkfifo(file("fifo.KDT").c_str(), 0600), 0);
  const struct {
    std::string out;
    const char* reason;
  } cases[] = {
      {file("dir.KDT"), "Is a directory"},
      {"/dev/null", "Not a regular file"},
      {file("fifo.KDT"), "Not a regular file"},
      {file("none") + "/p.KDT", "No such file or directory"},
  };
  for (const auto& c : cases) {
    KdtRun run = runKdt({"import", file("s.txt"), "-o", c.out});
    EXPECT_EQ(run.status, 2) << c.out;
    EXPECT_NE(run.err.find(c.out + ": cannot be written (Error creating file): " + c.reason), std::string::npos)
        << run.err;
  }
}

// An input without a program is refused, never taken as a blank program: an empty file as
// ZAVODO refuses it, a text without a field or track line as no program. Sending stops before
// the port is opened. A text with a zero byte says so, from a file as from standard input.
TEST_F(KdtFileTest, InputsWithoutAProgramAreRefused) {
  writeFile(file("E.KDT"), "");
  writeFile(file("c.txt"), "# only a comment\n\n");
  // The length 20 is needed: built from the literal alone, the string would end before the zero
  // byte, after 11 characters.
  const std::string zeroByte = std::string("track 1 \"Pu\0mp\" 1-5\n", 20);
  writeFile(file("z.txt"), zeroByte);
  // Nothing exists at this path. If the port were opened before the input was checked, the send
  // cases would report the port instead of the input.
  const std::string port = file("no-port");
  const struct {
    std::vector<std::string> args;
    std::string input;
    std::string message;
  } cases[] = {
      {{"send", file("E.KDT"), "--port", port}, "", "E.KDT: a program file that ZAVODO cannot load (File could not be loaded): the file is empty"},
      {{"import", file("E.KDT"), "-o", file("out.KDT")}, "", "the file is empty"},
      {{"send", "-", "--port", port}, "", "<stdin>:1: the text holds no program"},
      {{"import", file("c.txt"), "-o", file("out.KDT")}, "", "c.txt:1: the text holds no program"},
      {{"info", file("z.txt")}, "", "z.txt:1: the text holds a zero byte"},
      {{"info", "-"}, zeroByte, "<stdin>:1: the text holds a zero byte"},
  };
  for (const auto& c : cases) {
    KdtRunOptions options;
    options.input = c.input;
    KdtRun run = runKdt(c.args, options);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  EXPECT_FALSE(fs::exists(file("out.KDT")));

  // Some fields and areas are a program: the rest is New's.
  writeFile(file("few.txt"), "positions 360\ntrack 2 10-20\n");
  ASSERT_EQ(runKdt({"import", file("few.txt"), "-o", file("few.KDT")}).status, 0);
  KdtRun info = runKdt({"info", file("few.KDT")});
  EXPECT_NE(info.out.find("positions       360\n"), std::string::npos) << info.out;
  // The text gives track 2 no name, so "B2" is a default filled in by the import.
  EXPECT_NE(info.out.find("track 2 \"B2\": 1 area\n    10-20"), std::string::npos) << info.out;
}

// A message quotes at most 40 bytes of what it refuses, however long that is.
TEST_F(KdtFileTest, MessagesQuoteLongValuesCutShort) {
  const std::string digits(100000, '9');
  const std::string cut = "'" + std::string(40, '9') + "...'";
  writeFile(file("long.txt"), "positions " + digits + "\n");
  writeFile(file("twice.txt"), "track " + digits + "\ntrack " + digits + "\n");
  // The 40 bytes count the words quoted along with the value: "track " takes 6 and leaves 34
  // nines, "--" takes 2 and leaves 38. The /nonexistent ports show that option values are checked
  // before a port is opened.
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"info", file("long.txt")}, "long.txt:1: positions must be a number from 1 to 4096, not " + cut},
      {{"info", file("twice.txt")}, "twice.txt:2: track " + std::string(34, '9') + "... is given twice"},
      {{"export", kSample, "--format", digits}, "--format is text, csv or json, not " + cut},
      {{"info", kSample, "--" + digits}, "unknown option '--" + std::string(38, '9') + "...'"},
      {{digits}, "no command " + cut},
      {{"receive", "--port", "/nonexistent", "-o", file("r.KDT"), "--format", digits},
       "--format is kdt, text, csv or json, not " + cut},
      {{"zero-point", "--port", "/nonexistent", "--set", digits}, "--set takes a position from 1 to 4096, not " + cut},
  };
  for (const auto& c : cases) {
    KdtRun run = runKdt(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err.substr(0, 300);
    // Bounds the whole of standard error, so the long value cannot slip out uncut in a second
    // place either.
    EXPECT_LT(run.err.size(), 300u) << run.err.substr(0, 300);
  }
}

// An output that is the input file itself, by another name or a link too, is refused before
// anything is written.
TEST_F(KdtFileTest, OutputOverItsOwnInputIsRefused) {
  const std::string text = "positions 360\n# the cam of the press\ntrack 2 10-20\n";
  writeFile(file("s.txt"), text);
  // A relative link target is resolved from the link's own folder, so this leads to s.txt beside
  // it.
  fs::create_symlink("s.txt", file("link.txt"));
  writeFile(file("p.KDT"), fileText(kSample));
  // Comparing path strings would catch the first and last cases but miss the "/./" spelling and
  // the link.
  const struct {
    std::vector<std::string> args;
    std::string output;
  } cases[] = {
      {{"import", file("s.txt"), "-o", file("s.txt")}, file("s.txt")},
      {{"import", file("s.txt"), "-o", dir_ + "/./s.txt"}, dir_ + "/./s.txt"},
      {{"import", file("link.txt"), "-o", file("s.txt")}, file("s.txt")},
      {{"export", file("p.KDT"), "-o", file("p.KDT")}, file("p.KDT")},
  };
  for (const auto& c : cases) {
    KdtRun run = runKdt(c.args);
    EXPECT_EQ(run.status, 2) << c.output;
    EXPECT_NE(run.err.find(c.output + " is the file read"), std::string::npos) << run.err;
  }
  // Status and message alone would not show an input that was emptied before the refusal.
  EXPECT_EQ(fileText(file("s.txt")), text);
  EXPECT_EQ(fileText(file("p.KDT")), fileText(kSample));
}

TEST_F(KdtFileTest, InfoShowsAreasInDegreesAndTimesAtASpeed) {
  KdtRun info = runKdt({"info", kSample, "--rpm", "60"});
  ASSERT_EQ(info.status, 0) << info.err;
  EXPECT_NE(info.out.find("positions       360\n"), std::string::npos) << info.out;
  // The zero point does not shift the degrees checked below: position 1 still reads 1.00.
  EXPECT_NE(info.out.find("zero point      18\n"), std::string::npos);
  EXPECT_NE(info.out.find("track 1 \"Clamp\": 1 area\n"), std::string::npos);
  // 90 of 360 positions at one revolution a second: 250 ms on, the other 270 positions off.
  EXPECT_NE(info.out.find("1-90        1.00\u00b0 - 90.00\u00b0"), std::string::npos) << info.out;
  EXPECT_NE(info.out.find("on 250.00 ms, gap 750.00 ms"), std::string::npos) << info.out;
}

TEST_F(KdtFileTest, CsvAndJsonGoToTheirFiles) {
  ASSERT_EQ(runKdt({"export", kSample, "--format", "csv", "-o", file("p.csv")}).status, 0);
  std::string csv = fileText(file("p.csv"));
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "position,Clamp,B2,B3,B4,B5,B6,B7,B8,B9,B10,B11,B12,B13,B14,B15,Eject");
  // One header line and 360 position lines.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 361);
  KdtRun areas = runKdt({"export", kSample, "--format=csv", "--areas"});
  // The leading line break ties the match to a whole line: track, name, first and last position,
  // then the same two in degrees.
  EXPECT_NE(areas.out.find("\n16,Eject,351,360,351.00,360.00\n"), std::string::npos) << areas.out;
  KdtRun json = runKdt({"export", kSample, "--format", "json"});
  EXPECT_NE(json.out.find("\"zero_point\": 18,"), std::string::npos) << json.out;
}

TEST_F(KdtFileTest, UsageErrorsExitTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  // The misspelt --fromat is the input under test; spelt correctly, the command would be valid. In
  // the last case both programs would have to come from the one standard input.
  const Case cases[] = {
      {{}, "Usage: kdt COMMAND"},
      {{"frobnicate"}, "no command 'frobnicate'"},
      {{"export", kSample, "--fromat", "csv"}, "unknown option '--fromat'"},
      {{"export", kSample, "--format", "xml"}, "--format is text, csv or json"},
      {{"export", kSample, "-o"}, "option -o needs a value"},
      {{"import", kSample}, "give the program file to write with -o"},
      {{"info", kSample, "--rpm", "fast"}, "--rpm takes revolutions per minute"},
      {{"diff", kSample}, "give two programs"},
      {{"diff", "-", "-"}, "standard input ('-') holds one program"},
  };
  for (const Case& c : cases) {
    KdtRun run = runKdt(c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // Help that was asked for goes to standard output with status 0, while the usage shown for a
  // missing command goes to standard error with status 2.
  for (const char* command : {"info", "export", "import", "diff"}) {
    KdtRun help = runKdt({command, "--help"});
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind(std::string("Usage: kdt ") + command, 0), 0u) << help.out;
  }
  KdtRun version = runKdt({"--version"});
  EXPECT_EQ(version.status, 0);
  // The whole output is compared, so this line has to change together with the version kdt prints.
  EXPECT_EQ(version.out, "kdt (ZAVODO) 1.2\n");
}

}  // namespace
