// The Help button of every dialog, pressed as the user presses it: it opens the manual's page
// at the anchor of the dialog's topic, and that anchor is there. Escape then closes the dialog.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "device/device.h"
#include "device/monitor.h"
#include "editing/editing.h"
#include "model/model.h"
#include "platform/testing.h"
#include "app/windows.h"
#include "app/services.h"
#include "resources/resources.h"

namespace {

namespace fs = std::filesystem;

// Normalised because the tests compare whole URLs as strings, so a leftover ".." in the path would
// make equal files look different.
const std::string kHelpDir = fs::path(ZAVODO_HELP_SOURCE_DIR).lexically_normal().string();
// Result that the hook passes to EndDialog as a last resort. It has to differ from every result
// that a dialog gives when Escape closes it, or a working Escape would be reported as a failure.
constexpr int kNotClosedByEscape = 77;

struct HelpButton {
  LPCSTR templateName;
  DLGPROC proc;
  int topic;
};

// Several dialogs may share a topic, as the four with 24 do, but each template name stands here
// once: the last test compares the number of names with the number of Help buttons found in the
// resources.
const HelpButton kHelpButtons[] = {
    {"CODEANSTIEG_DLG", CODEANSTIEGDLGPROC, 22},
    {"DLG_NPSEND", NPSENDDLGPROC, 23},
    {"BAHNWAHL_DLG", BAHNWAHLDLGPROC, 24},
    {"DLG_NOCKENEDIT", NOCKENEDITDLGPROC, 24},
    {"DLG_NOCKENEDITALLE", NOCKENEDITALLEDLGPROC, 24},
    {"DLG_SPURINVERTIEREN", SPURINVERTIERENDLGPROC, 24},
    {"COPYBAHNEN_DLG", COPYBAHNENDLGPROC, 25},
    {"NBVERSCHIEBEN_DLG", NBVERSCHIEBENDLGPROC, 26},
    {"DLG_BEREICHWIEDERHOLEN", BEREICHWIEDERHOLENDLGPROC, 27},
    {"DLG_RASTER", RASTERDLGPROC, 28},
    {"DLG_CODEBERECHNEN", CODEBERECHNENDLGPROC, 29},
    {"DLG_NULLJUSTAGE", NPJUSTDLGPROC, 33},
    {"DLG_BEREICH", BEREICHDLGPROC, 36},
    {"KDTMONITOR_DLG", KDTMONITORDLGPROC, 37},
    {"DUE_DLG", DUEDLGPROC, 39},
};

// Collects the ids by plain text search, not by parsing HTML. The leading space in the marker
// keeps attributes that merely end in "id" out, and only double-quoted values are found. An
// unreadable page gives an empty set, so the anchor checks then fail.
std::set<std::string> manualAnchors() {
  std::ifstream in(kHelpDir + "/kdt_eng.html", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::set<std::string> ids;
  const std::string page = text.str();
  const std::string marker = " id=\"";
  for (std::size_t at = page.find(marker); at != std::string::npos; at = page.find(marker, at + 1)) {
    std::size_t start = at + marker.size();
    ids.insert(page.substr(start, page.find('"', start) - start));
  }
  return ids;
}

class HelpButtonTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    appInstance = 1;
    registerResources(appInstance);
    std::strcpy(helpFileName, "kdt_eng.hlp");
    setenv("ZAVODO_HELP_DIR", kHelpDir.c_str(), 1);
  }
  static void TearDownTestSuite() { unsetenv("ZAVODO_HELP_DIR"); }

  // The grid map is derived from the program's positions and grid, so it is built after the
  // defaults are set.
  void SetUp() override {
    applyStartupDefaults();
    buildGridMap();
    TestResetHandlers();
    // The grid dialog also tells the help to quit when it closes; only the topics count here.
    TestSetHelpHandler([this](const char*, UINT command, DWORD, const std::string& url) {
      if (command == HELP_CONTEXT) urls.push_back(url);
    });
    TestSetBeepHandler([](UINT) {});
    // Answers every message box with OK at once, so that none waits for a user.
    TestSetMessageBoxHandler([](HWND, const char*, const char*, UINT) { return IDOK; });
  }

  // The help handler captures this fixture and must not outlive it.
  void TearDown() override { TestResetHandlers(); }

  // Opens the dialog, presses Help, then Escape; the result tells whether Escape closed it.
  int pressHelpThenEscape(const HelpButton& button) {
    bool driven = false;
    TestSetDialogHook([&](HWND dialog) {
      // Only the first dialog the hook sees is driven; a later call returns at once.
      if (driven) return;
      driven = true;
      TestClick(GetDlgItem(dialog, kHelpButtonId));
      TestRunUntilIdle();
      TestKey(0, VK_ESCAPE);
      TestRunUntilIdle();
      // Ignored when Escape has ended the dialog already; keeps a failing test from hanging.
      EndDialog(dialog, kNotClosedByEscape);
    });
    // DialogBox returns only when the dialog has ended, so all key presses have to come from the
    // hook. The hook refers to locals of this method and is therefore removed right after.
    int result = DialogBox(appInstance, button.templateName, MainWindow, button.proc);
    TestSetDialogHook({});
    EXPECT_TRUE(driven) << button.templateName << " did not open";
    return result;
  }

  std::vector<std::string> urls;
};

TEST_F(HelpButtonTest, EveryHelpButtonOpensTheAnchorOfItsTopic) {
  const std::set<std::string> anchors = manualAnchors();
  const std::string page = "file://" + kHelpDir + "/kdt_eng.html";
  for (const HelpButton& button : kHelpButtons) {
    SCOPED_TRACE(button.templateName);
    urls.clear();
    EXPECT_NE(pressHelpThenEscape(button), kNotClosedByEscape) << "Escape did not close the dialog";
    const std::string anchor = "topic-" + std::to_string(button.topic);
    // Comparing the whole list also demands exactly one help call per press. For topic 22 that is
    // the page followed by "#topic-22".
    EXPECT_EQ(urls, std::vector<std::string>{page + "#" + anchor});
    EXPECT_TRUE(anchors.count(anchor)) << "the manual has no section for topic " << button.topic;
  }
}

TEST_F(HelpButtonTest, EveryDialogWithAHelpButtonIsInTheTable) {
  std::set<std::string> tested;
  for (const HelpButton& button : kHelpButtons) tested.insert(button.templateName);
  const DLGRES* const* lists[] = {shellDialogs, areaDialogs, trackOpDialogs, codeDialogs, settingDialogs, deviceDialogs};
  int withHelp = 0;
  // Each list ends with a null pointer.
  for (const DLGRES* const* list : lists)
    for (const DLGRES* const* dialog = list; *dialog != nullptr; ++dialog)
      for (int i = 0; i < (*dialog)->itemCount; ++i)
        if ((*dialog)->items[i].id == kHelpButtonId) {
          ++withHelp;
          EXPECT_TRUE(tested.count((*dialog)->name)) << (*dialog)->name << " has a Help button not tested here";
        }
  // Catches the opposite error, a table entry whose dialog has no Help button or is in none of the
  // lists: 15 names need 15 buttons.
  EXPECT_EQ(withHelp, static_cast<int>(tested.size()));
}

}  // namespace
