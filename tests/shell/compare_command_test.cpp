// KDt > Compare with device against kdt-sim: an equal program is reported as such; one that
// differs in known areas lists them and marks them in the highlight colour; neither program
// nor device changes; the buttons send or receive; a cancelled read-back shows nothing.
#include "resources/command_ids.h"
#include "shell_test_support.h"

namespace {

class CompareWithDevice : public ShellTest {
 protected:
  bool withDevice() override { return true; }

  static int count(const std::string& text, const std::string& what) {
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
  }
  // The compare dialog's list lines and the colours of its diagram, and the button to press.
  std::vector<std::string> lines;
  TestImage diagram;
  void answerCompareDialog(WPARAM button) {
    TestSetDialogHook([this, button](HWND dialog) {
      if (!GetDlgItem(dialog, 2702)) return;  // the read-back runs by itself
      HWND list = GetDlgItem(dialog, 2702);
      const int n = static_cast<int>(SendMessage(list, LB_GETCOUNT, 0, 0));
      for (int i = 0; i < n; ++i) {
        char text[256] = {};
        SendMessage(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        lines.push_back(text);
      }
      UpdateWindow(GetDlgItem(dialog, 2701));
      diagram = TestWindowImage(GetDlgItem(dialog, 2701));
      SendMessage(dialog, WM_COMMAND, button, 0);
    });
  }
  // Highlighted pixels in the row of track t of the compare diagram (names column included).
  int highlightedIn(int t) {
    const unsigned yellow = TestRgb(RGB(255, 255, 0));
    const int rowTop = t * diagram.height / 17, rowBottom = (t + 1) * diagram.height / 17;
    int n = 0;
    for (int y = rowTop + 1; y < rowBottom - 1; ++y)
      for (int x = 0; x < diagram.width; ++x) n += diagram.at(x, y) == yellow;
    return n;
  }
};

TEST_F(CompareWithDevice, ShowsTheKnownDifferencesMarkedAndChangesNothing) {
  for (int p = 99; p < 200; ++p) program.words[p] = 1;
  command(kCmdSend);
  ASSERT_TRUE(boxes.empty()) << boxes[0].text;

  // The same program: a message says so.
  command(kCmdCompare);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("are the same"), std::string::npos) << boxes[0].text;
  boxes.clear();

  // Three differences: an area only in the editor, one only in the device, the zero point.
  for (int p = 11; p < 40; ++p) program.words[p] |= 4;
  for (int p = 150; p < 161; ++p) program.words[p] &= static_cast<TrackWord>(~1u);
  program.zeroPoint = 999;
  static ProgramRecord before;
  std::memcpy(&before, &program, sizeof program);
  const int writesBefore = count(simulatorLog(sim), "W ok");
  answerCompareDialog(IDCANCEL);
  command(kCmdCompare);
  EXPECT_TRUE(boxes.empty()) << boxes[0].text;
  const std::vector<std::string> expected = {"zero point differs: 1000 / 1", "Track 1: 151-161 only in the device",
                                             "Track 3: 12-40 only in the editor"};
  EXPECT_EQ(lines, expected);
  ASSERT_GT(diagram.width, 0);
  EXPECT_GT(highlightedIn(1), 0) << "track 1";
  EXPECT_GT(highlightedIn(3), 0) << "track 3";
  EXPECT_EQ(highlightedIn(2), 0) << "track 2";
  EXPECT_EQ(std::memcmp(&before, &program, sizeof program), 0) << "the program is unchanged";
  EXPECT_EQ(count(simulatorLog(sim), "W ok"), writesBefore) << "nothing was sent";
  EXPECT_GT(count(simulatorLog(sim), "R ok"), 0);
}

TEST_F(CompareWithDevice, SendDataFromTheComparisonMakesThemEqual) {
  program.words[7] = 0x8000;
  answerCompareDialog(2703);
  command(kCmdCompare);
  EXPECT_EQ(lines, std::vector<std::string>{"Track 16: 8 only in the editor"});
  pump();
  EXPECT_EQ(count(simulatorLog(sim), "W ok"), 1);
  TestSetDialogHook({});
  lines.clear();
  command(kCmdCompare);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find("are the same"), std::string::npos);
  EXPECT_TRUE(lines.empty());
}

TEST_F(CompareWithDevice, ACancelledReadBackShowsNoComparison) {
  program.words[7] = 1;
  TestSetDialogHook([this](HWND dialog) {
    if (GetDlgItem(dialog, 2702)) {
      lines.push_back("compare dialog");
      EndDialog(dialog, 0);
    } else {
      SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
    }
  });
  command(kCmdCompare);
  EXPECT_TRUE(lines.empty());
  EXPECT_TRUE(boxes.empty());
}

}  // namespace
