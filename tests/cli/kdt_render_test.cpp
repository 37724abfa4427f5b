// kdt render: the sheet of a program file as PDF, SVG and PNG without a display (names and
// header as text, the picture size), and the usage errors with their exit status.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "sim/sim_launcher.h"
#include "tests/cli/kdt_runner.h"
#include "tests/tool_output.h"
#include "tests/test_files.h"

namespace {

namespace fs = std::filesystem;

const std::string kSample = std::string(ZAVODO_TEST_DATA_DIR) + "/sample.KDT";

class KdtRender : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = makeTempFolder(); }
  void TearDown() override { removeFolder(dir_); }
  std::string file(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

// No display: a DISPLAY that leads nowhere and a platform that would need it.
KdtRunOptions noDisplay() {
  KdtRunOptions options;
  options.env = {"DISPLAY=:999", "WAYLAND_DISPLAY=", "QT_QPA_PLATFORM=xcb"};
  return options;
}

TEST_F(KdtRender, WritesTheSheetAsPdfSvgAndPngWithoutADisplay) {
  KdtRun pdf = runKdt({"render", kSample, "-o", file("s.pdf")}, noDisplay());
  ASSERT_EQ(pdf.status, 0) << pdf.err;
  KdtRun svg = runKdt({"render", kSample, "-o", file("s.svg"), "--range", "300-20"}, noDisplay());
  ASSERT_EQ(svg.status, 0) << svg.err;
  KdtRun png = runKdt({"render", kSample, "-o", file("s.png"), "--size", "640x480"}, noDisplay());
  ASSERT_EQ(png.status, 0) << png.err;

  const std::string svgText = fileText(file("s.svg"));
  EXPECT_NE(svgText.find("<svg"), std::string::npos);
  for (const char* text : {"sample.KDT", "Positions: 360", "Range: 300 - 20", "Clamp"})
    EXPECT_NE(svgText.find(text), std::string::npos) << "SVG lacks " << text;
  const std::string pngBytes = fileText(file("s.png"));
  ASSERT_GT(pngBytes.size(), 24u);
  auto be32 = [&](size_t at) {
    return (unsigned char)pngBytes[at] << 24 | (unsigned char)pngBytes[at + 1] << 16 |
           (unsigned char)pngBytes[at + 2] << 8 | (unsigned char)pngBytes[at + 3];
  };
  EXPECT_EQ(pngBytes.substr(1, 3), "PNG");
  EXPECT_EQ(be32(16), 640);
  EXPECT_EQ(be32(20), 480);
  if (toolOutput("command -v pdftotext").empty()) GTEST_SKIP() << "pdftotext (poppler-utils) not installed";
  const std::string pdfText = toolOutput("pdftotext '" + file("s.pdf") + "' -");
  for (const char* text : {"sample.KDT", "Positions: 360", "Clamp", "Eject"})
    EXPECT_NE(pdfText.find(text), std::string::npos) << "PDF lacks " << text << ":\n" << pdfText;
}

TEST_F(KdtRender, BadArgumentsAndFilesAreRefusedWithStatus2AndAMessage) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"render", kSample}, "-o"},
      {{"render", kSample, "-o", "x.txt"}, "does not end in .pdf, .svg or .png"},
      {{"render", kSample, "-o", "x.png", "--range", "1-361"}, "--range wants A-B, each 1 to 360"},
      {{"render", kSample, "-o", "x.png", "--size", "10x10"}, "--size wants WxH"},
      {{"render", "/nonexistent.KDT", "-o", "x.png"}, "/nonexistent.KDT: No such file or directory"},
      {{"render", kSample, "-o", "/nonexistent/folder/x.png"}, "cannot be written"},
      {{"render", kSample, "-o", "x.png", "--bogus"}, "unknown option"},
  };
  for (const Case& c : cases) {
    KdtRun run = runKdt(c.args, noDisplay());
    EXPECT_EQ(run.status, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  }
  // A kdt without kdt-render beside it says why it cannot draw.
  fs::copy_file(kdtBinary(), file("kdt"));
  fs::permissions(file("kdt"), fs::perms::owner_all);
  KdtRunOptions alone = noDisplay();
  alone.binary = file("kdt");
  KdtRun lonely = runKdt({"render", kSample, "-o", file("x.png")}, alone);
  EXPECT_EQ(lonely.status, 2);
  EXPECT_NE(lonely.err.find("cannot start " + file("kdt-render") +
                            ": No such file or directory (kdt-render must be installed beside kdt)"),
            std::string::npos)
      << lonely.err;
  KdtRun help = runKdt({"render", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Usage: kdt render FILE"), std::string::npos);
  // kdt-render tells its version as kdt does, run directly or by kdt render.
  const std::string renderer = kdtBinary().substr(0, kdtBinary().rfind('/') + 1) + "kdt-render";
  EXPECT_EQ(toolOutput("'" + renderer + "' --version && echo ended well"), "kdt-render (ZAVODO) 1.2\nended well\n");
  KdtRun version = runKdt({"render", "--version"}, noDisplay());
  EXPECT_EQ(version.status, 0) << version.err;
  EXPECT_EQ(version.out, "kdt-render (ZAVODO) 1.2\n");
}

// Wherever kdt reads a program it takes a program text too, and "-" reads one from standard
// input: the sheet of the text of a program shows that program, and a wrong text is refused
// with its line.
TEST_F(KdtRender, DrawsTheSheetOfAProgramTextFromAFileOrStandardInput) {
  const std::string text = runKdt({"export", kSample}).out;
  ASSERT_NE(text.find("positions"), std::string::npos);
  std::ofstream(file("s.txt"), std::ios::binary) << text;
  struct Case {
    std::string source, input, title;
  } cases[] = {{file("s.txt"), "", "s.txt"}, {"-", text, ""}};
  for (const Case& c : cases) {
    KdtRunOptions options = noDisplay();
    options.input = c.input;
    KdtRun run = runKdt({"render", c.source, "-o", file("t.svg")}, options);
    ASSERT_EQ(run.status, 0) << c.source << ": " << run.err;
    const std::string svg = fileText(file("t.svg"));
    for (const char* shown : {"Positions: 360", "Clamp", "Eject"})
      EXPECT_NE(svg.find(shown), std::string::npos) << c.source << ": the SVG lacks " << shown;
    if (!c.title.empty()) {
      EXPECT_NE(svg.find(c.title), std::string::npos) << "the sheet is titled by the text's file";
    }
  }
  KdtRunOptions wrong = noDisplay();
  wrong.input = "positions 360\nbogus 1\n";
  KdtRun bad = runKdt({"render", "-", "-o", file("u.svg")}, wrong);
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("kdt render: <stdin>:2: "), std::string::npos) << bad.err;
  EXPECT_FALSE(std::filesystem::exists(file("u.svg")));
}

// A picture that cannot be written whole (the disk is full) fails with status 2 and the
// reason, and an older picture of that name is left whole: PDF, SVG and PNG alike.
TEST_F(KdtRender, AFailedWriteIsReportedAndLeavesTheOldPictureWhole) {
  const std::string old(50000, 'o');
  for (const char* name : {"old.pdf", "old.svg", "old.png"}) {
    std::ofstream(file(name), std::ios::binary) << old;
    KdtRunOptions full = noDisplay();
    full.fileSizeLimit = 2048;
    KdtRun run = runKdt({"render", kSample, "-o", file(name)}, full);
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_NE(run.err.find(file(name) + ": cannot be written: File too large"), std::string::npos) << run.err;
    EXPECT_TRUE(fileText(file(name)) == old) << name << " was changed";
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_), std::filesystem::directory_iterator()), 3)
      << "a temporary file was left";
}

}  // namespace
