// Message boxes, the file dialog, the colour chooser, help and beeps. The real Qt dialogs are
// driven by keys sent from a timer of another window, which also shows that the nested loop
// keeps timers ticking.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "platform/commdlg.h"
#include "platform/testing.h"
#include "platform/user.h"

namespace {

// Checks the modal prompt calls of the platform layer by their return values and by what they
// write into the caller's structures. Such a call does not return until its dialog closes, so a
// test first queues key steps and starts a timer on the owner window, then makes the call, and the
// timer callback feeds in one step per tick. Other tests install a handler that stands in for the
// real dialog and records its arguments in local variables of the test. The fixture supplies the
// owner window, a scratch folder and the file buffers, and resets the handlers around each test.
constexpr HINSTANCE kInstance = 1;

// Keys the timer hands to whatever has the focus, one per tick; text entries are typed.
struct DriverStep {
  // The key and its modifiers count only when text is null.
  UINT vk;
  UINT modifiers;
  // The pointer is borrowed, not copied, so the string must live until the modal call has
  // returned.
  const char* text;
};
// Filled by drive() and emptied from the front by DriverTimer; steps left over after a call show
// that its dialog closed too early.
std::deque<DriverStep> pendingSteps;

// The timer ends itself on the tick that finds the queue empty, which is one tick after the last
// step, so it may still be running when the dialog has closed.
void CALLBACK DriverTimer(HWND hwnd, UINT, UINT id, DWORD) {
  if (pendingSteps.empty()) {
    KillTimer(hwnd, id);
    return;
  }
  // The step is copied and removed before it is sent, so a tick that arrives while the key is
  // still being handled takes the next step and does not repeat this one.
  DriverStep step = pendingSteps.front();
  pendingSteps.pop_front();
  if (step.text)
    TestType(0, step.text);
  else
    TestKey(0, step.vk, step.modifiers);
}

LRESULT CALLBACK PlainWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

class PromptTest : public ::testing::Test {
 protected:
  // The class is registered once for the suite, because registering a name a second time fails;
  // the window itself is made anew for each test.
  static void SetUpTestSuite() {
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainWndProc;
    wc.hInstance = kInstance;
    // By Win32 convention a system colour serves as a class brush when its index is raised by one,
    // which keeps index 0 apart from a null brush.
    wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "PROMPTOWNER";
    RegisterClass(&wc);
  }
  void SetUp() override {
    // A handler may hold references to the locals of the test that set it, so none may survive
    // into another test.
    TestResetHandlers();
    pendingSteps.clear();
    owner = CreateWindow("PROMPTOWNER", "Owner", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, 0, 0, kInstance, nullptr);
    ASSERT_NE(owner, 0);
    ShowWindow(owner, SW_SHOW);
    TestRunUntilIdle();
    // The process id keeps parallel runs apart. Later tests in the same process find the folder
    // already there, so the result of mkdir is not checked, and tests that create files in it
    // remove them again.
    folder = "/tmp/zavodo-prompts-" + std::to_string(getpid());
    mkdir(folder.c_str(), 0700);
  }
  void TearDown() override {
    // Id 1 is the timer of drive(), which can outlive the last dialog by a tick.
    KillTimer(owner, 1);
    TestResetHandlers();
    DestroyWindow(owner);
    TestRunUntilIdle();
  }
  // The steps run one per 30 ms once the next modal dialog is up.
  void drive(std::vector<DriverStep> steps) {
    // Call this just before the blocking call, since nothing can be queued from the test while the
    // dialog is up. Assigning drops any steps left from an earlier run.
    pendingSteps.assign(steps.begin(), steps.end());
    SetTimer(owner, 1, 30, DriverTimer);
  }
  void prepareFileDialog(OPENFILENAME* ofn, UINT flags) {
    // Everything is reset, so one OPENFILENAME can serve several calls in a test. The structure
    // points into the fixture's own buffers and folder string; a test that wants a starting name
    // writes it into file after this call.
    std::memset(ofn, 0, sizeof *ofn);
    std::memset(file, 0, sizeof file);
    std::memset(title, 0, sizeof title);
    ofn->lStructSize = sizeof *ofn;
    ofn->hwndOwner = owner;
    // The filter is a list of description and pattern pairs, each ended by a zero, with an empty
    // string at the end; the literal's own final zero supplies that last one.
    ofn->lpstrFilter = "ZAVODO KDt-PC (*.KDT)\0*.KDT\0";
    ofn->lpstrFile = file;
    ofn->nMaxFile = sizeof file;
    ofn->lpstrFileTitle = title;
    ofn->nMaxFileTitle = sizeof title;
    ofn->lpstrInitialDir = folder.c_str();
    ofn->lpstrTitle = "Save KDt-file";
    ofn->Flags = flags;
    ofn->lpstrDefExt = "KDT";
  }
  HWND owner = 0;
  std::string folder;
  // The path limit test stores 255 characters here, most of them two bytes long in UTF-8, so the
  // buffer must hold far more than 255 bytes.
  char file[FileBufferSize(255)];
  char title[FileBufferSize(255)];
};

const DriverStep kEnter{VK_RETURN, 0, nullptr};
const DriverStep kEscape{VK_ESCAPE, 0, nullptr};

// ---- Message boxes -------------------------------------------------------------------------

TEST_F(PromptTest, RealMessageBoxAnswersWhatThePressedButtonMeans) {
  struct Case {
    UINT type;
    std::vector<DriverStep> keys;
    int expected;
  };
  // Enter takes the default button, the first one unless MB_DEFBUTTON2 or 3 moves it. Escape means
  // Cancel where there is such a button, and a box with only OK answers IDOK.
  const Case cases[] = {
      {MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3, {kEnter}, IDCANCEL},
      {MB_YESNOCANCEL | MB_ICONQUESTION, {kEnter}, IDYES},
      {MB_YESNO | MB_DEFBUTTON2, {kEnter}, IDNO},
      {MB_YESNOCANCEL, {kEscape}, IDCANCEL},
      {MB_OKCANCEL | MB_ICONQUESTION, {kEscape}, IDCANCEL},
      {MB_OKCANCEL | MB_DEFBUTTON2, {kEnter}, IDCANCEL},
      {MB_OK | MB_ICONEXCLAMATION, {kEscape}, IDOK},
      {MB_YESNO, {kEscape, kEnter}, IDYES},  // no Cancel: Escape does nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type);
    drive(c.keys);
    EXPECT_EQ(MessageBox(owner, "Save actual file ?", "Open new file", c.type), c.expected);
    // An empty queue proves that the box stayed up for every key; in the last row it shows that
    // Escape was used up before Enter gave IDYES.
    EXPECT_TRUE(pendingSteps.empty());
  }
}

TEST_F(PromptTest, MessageBoxHandlerAndBeepsAreRecorded) {
  std::vector<std::string> boxes;
  std::vector<UINT> beeps;
  TestSetMessageBoxHandler([&](HWND box, const char* text, const char* caption, UINT type) {
    boxes.push_back(std::string(text) + "|" + caption + "|" + std::to_string(type) + (box == owner ? "|owner" : ""));
    return IDNO;
  });
  TestSetBeepHandler([&](UINT type) { beeps.push_back(type); });
  // IDNO is no button of an OK/Cancel box, so getting it back shows that the handler's answer is
  // passed on unchanged.
  EXPECT_EQ(MessageBox(owner, "Are you sure ?", "Program end", MB_OKCANCEL | MB_ICONQUESTION), IDNO);
  MessageBeep(0);
  MessageBeep(MB_ICONASTERISK);
  // The 33 is MB_OKCANCEL (1) plus MB_ICONQUESTION (32).
  EXPECT_EQ(boxes, (std::vector<std::string>{"Are you sure ?|Program end|33|owner"}));
  EXPECT_EQ(beeps, (std::vector<UINT>{0, MB_ICONASTERISK}));
}

// ---- File dialog -------------------------------------------------------------------------------

TEST_F(PromptTest, RealFileDialogTakesATypedNewNameWithTheDefaultExtension) {
  OPENFILENAME ofn;
  prepareFileDialog(&ofn, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  drive({{0, 0, "prog"}, kEnter});
  ASSERT_TRUE(GetOpenFileName(&ofn));
  std::string expected = folder + "/prog.KDT";
  EXPECT_STREQ(file, expected.c_str());
  EXPECT_STREQ(title, "prog.KDT");
  // The offset is the index of the name in the path: the folder's length plus one for the slash.
  // The extension offset likewise points just behind the dot.
  EXPECT_EQ(ofn.nFileOffset, folder.size() + 1);
  EXPECT_STREQ(file + ofn.nFileExtension, "KDT");

  // The buffers are cleared again, so the empty name after Escape shows that a cancelled dialog
  // writes nothing into them.
  prepareFileDialog(&ofn, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  drive({kEscape});
  EXPECT_FALSE(GetOpenFileName(&ofn));
  EXPECT_STREQ(file, "");
}

// The buttons of the file dialog on the screen, read by a timer, which then cancels it.
std::vector<std::string> fileDialogButtons;
// Runs inside the dialog's own loop. Until a visible file dialog is found the timer stays alive
// and the next tick looks again; rejecting the dialog then makes GetOpenFileName return FALSE.
void CALLBACK ReadFileDialogButtons(HWND hwnd, UINT, UINT id, DWORD) {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    if (!dialog || !dialog->isVisible()) continue;
    KillTimer(hwnd, id);
    // The texts keep the ampersand that marks the shortcut letter, hence "&Save" in the expected
    // lists.
    for (QAbstractButton* button : dialog->findChild<QDialogButtonBox*>()->buttons())
      fileDialogButtons.push_back(button->text().toStdString());
    dialog->reject();
  }
}

// A dialog that asks before it replaces a file is a save dialog, and its button says so.
TEST_F(PromptTest, RealFileDialogsButtonSaysSaveOrOpen) {
  const struct {
    UINT flags;
    std::vector<std::string> buttons;
  } cases[] = {{OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, {"&Save", "Cancel"}},
               {OFN_HIDEREADONLY, {"&Open", "Cancel"}}};
  for (const auto& c : cases) {
    OPENFILENAME ofn;
    prepareFileDialog(&ofn, c.flags);
    fileDialogButtons.clear();
    // Id 2 keeps this timer apart from the one drive() uses; its callback kills it.
    SetTimer(owner, 2, 30, ReadFileDialogButtons);
    EXPECT_FALSE(GetOpenFileName(&ofn));
    EXPECT_EQ(fileDialogButtons, c.buttons) << c.flags;
  }
}

TEST_F(PromptTest, RealFileDialogAsksBeforeAnExistingFileIsTaken) {
  std::string existing = folder + "/old.KDT";
  FILE* f = std::fopen(existing.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  std::vector<std::string> asked;
  // The handler captures this by reference, so changing it later changes the reply without
  // installing a new handler.
  int answer = IDNO;
  TestSetMessageBoxHandler([&](HWND, const char* text, const char*, UINT type) {
    asked.push_back(text);
    // The low four bits of the type hold the button set and the bits of 0xF00 the default button,
    // so the question must be Yes/No with No preselected.
    EXPECT_EQ(type & 0x0F, (UINT)MB_YESNO);
    EXPECT_EQ(type & 0xF00, (UINT)MB_DEFBUTTON2);
    return answer;
  });
  OPENFILENAME ofn;
  prepareFileDialog(&ofn, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  // "No" keeps the dialog open; Escape then cancels it.
  drive({{0, 0, "old"}, kEnter, kEscape});
  EXPECT_FALSE(GetOpenFileName(&ofn));
  // The list is never cleared, so its size grows to 1, 2 and 3 over the three passes.
  ASSERT_EQ(asked.size(), 1u);
  // Only "old" was typed; the full name in the question shows that the extension is added before
  // the file is looked up.
  EXPECT_NE(asked[0].find("old.KDT"), std::string::npos);

  answer = IDYES;
  prepareFileDialog(&ofn, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  // Typed with its extension this time, and the result must not gain a second one.
  drive({{0, 0, "old.KDT"}, kEnter});
  EXPECT_TRUE(GetOpenFileName(&ofn));
  EXPECT_STREQ(file, existing.c_str());
  EXPECT_EQ(asked.size(), 2u);
  std::remove(existing.c_str());

  // The question names the file as typed, in UTF-8, also where the code page has no such
  // character.
  const std::string named = folder + "/\xC3\xA9t\xC4\x9B.KDT";  // e-acute, t, e-caron
  f = std::fopen(named.c_str(), "w");
  ASSERT_NE(f, nullptr);
  std::fclose(f);
  answer = IDNO;
  prepareFileDialog(&ofn, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  std::strcpy(file, "\xC3\xA9t\xC4\x9B.KDT");  // the name the dialog starts with
  // No text step is needed, as Enter accepts the name already in the buffer.
  drive({kEnter, kEscape});
  EXPECT_FALSE(GetOpenFileName(&ofn));
  ASSERT_EQ(asked.size(), 3u);
  EXPECT_EQ(asked[2], "\xC3\xA9t\xC4\x9B.KDT already exists.\nDo you want to replace it?");
  std::remove(named.c_str());
}

// The path limit counts characters: a name of two-byte characters whose path has 255 of
// them is taken whole, one more is refused with a message and the dialog stays open.
TEST_F(PromptTest, RealFileDialogCountsThePathLimitInCharacters) {
  std::vector<std::string> told;
  TestSetMessageBoxHandler([&](HWND, const char* text, const char*, UINT) {
    told.push_back(text);
    return IDOK;
  });
  // With a folder of 24 characters, free is 255 - 24 - 1 - 4 = 226, and the whole path has exactly
  // 255 characters but takes 481 bytes in UTF-8.
  const size_t free = 255 - folder.size() - 1 - 4;  // folder, slash and ".KDT"
  const std::string longest(free, '\xE9');           // typed as the character e-acute
  OPENFILENAME ofn;
  prepareFileDialog(&ofn, OFN_HIDEREADONLY);
  drive({{0, 0, longest.c_str()}, kEnter});
  ASSERT_TRUE(GetOpenFileName(&ofn));
  std::string expected = folder + "/";
  for (size_t i = 0; i < free; ++i) expected += "\xC3\xA9";
  expected += ".KDT";
  EXPECT_STREQ(file, expected.c_str());
  EXPECT_TRUE(told.empty());

  const std::string tooLong = longest + "\xE9";
  prepareFileDialog(&ofn, OFN_HIDEREADONLY);
  drive({{0, 0, tooLong.c_str()}, kEnter, kEscape});
  EXPECT_FALSE(GetOpenFileName(&ofn));
  ASSERT_EQ(told.size(), 1u);
  // Searching backwards from position 0 can match only at the start, so this checks the beginning
  // of the message and leaves the rest open.
  EXPECT_EQ(told[0].rfind("The path is too long (at most 255 characters)", 0), 0u) << told[0];
}

TEST_F(PromptTest, FileDialogHandlerResultIsFinishedLikeTheDialogsAndNeverCut) {
  OPENFILENAME ofn;
  prepareFileDialog(&ofn, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  std::string seenTitle;
  TestSetFileDialogHandler([&](OPENFILENAME* o) {
    seenTitle = o->lpstrTitle;
    // The handler gives a path without an extension; adding ".KDT" and filling the title buffer
    // are left to GetOpenFileName.
    std::strcpy(o->lpstrFile, "/data/cams/press");
    return TRUE;
  });
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_EQ(seenTitle, "Save KDt-file");
  EXPECT_STREQ(file, "/data/cams/press.KDT");
  EXPECT_STREQ(title, "press.KDT");

  // A path with its extension stays as it is; one that does not fit is refused whole.
  TestSetFileDialogHandler([](OPENFILENAME* o) {
    std::strcpy(o->lpstrFile, "/d/a.kdt");
    return TRUE;
  });
  prepareFileDialog(&ofn, 0);
  ASSERT_TRUE(GetOpenFileName(&ofn));
  EXPECT_STREQ(file, "/d/a.kdt");
  TestSetFileDialogHandler([](OPENFILENAME* o) {
    std::strcpy(o->lpstrFile, "/d/abcdef");
    return TRUE;
  });
  prepareFileDialog(&ofn, 0);
  // The handler's nine characters and their zero would fit in 12 bytes; it is the added extension
  // that goes over the limit.
  ofn.nMaxFile = 12;  // "/d/abcdef.KDT" needs 14 with its zero
  EXPECT_FALSE(GetOpenFileName(&ofn));
  TestSetFileDialogHandler([](OPENFILENAME*) { return FALSE; });
  prepareFileDialog(&ofn, 0);
  EXPECT_FALSE(GetOpenFileName(&ofn));
}

// ---- Colour chooser ------------------------------------------------------------------------

TEST_F(PromptTest, RealColourChooserReturnsItsColourAndKeepsTheCustomColours) {
  COLORREF custom[16];
  for (COLORREF& c : custom) c = RGB(255, 255, 255);
  // One entry differs from the white ones, so a chooser that reset or shifted the array would be
  // noticed; entry 15 checks its far end.
  custom[3] = RGB(10, 20, 30);
  CHOOSECOLOR cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = owner;
  cc.rgbResult = RGB(0, 192, 192);
  cc.lpCustColors = custom;
  // This flag makes rgbResult the starting selection, so a bare Enter returns the same colour.
  cc.Flags = CC_RGBINIT;
  drive({kEnter});
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(0, 192, 192));
  EXPECT_EQ(custom[3], RGB(10, 20, 30));
  EXPECT_EQ(custom[15], RGB(255, 255, 255));

  // A new value tells a cancel that leaves the field alone from one that writes back the earlier
  // colour.
  cc.rgbResult = RGB(1, 2, 3);
  drive({kEscape});
  EXPECT_FALSE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3));

  TestSetColorHandler([](CHOOSECOLOR* c) {
    c->rgbResult = RGB(255, 0, 0);
    return TRUE;
  });
  ASSERT_TRUE(ChooseColor(&cc));
  EXPECT_EQ(cc.rgbResult, RGB(255, 0, 0));
}

// ---- Help ----------------------------------------------------------------------------------

TEST_F(PromptTest, HelpOpensTheTopicAnchorOfTheManual) {
  // The manual of the source tree: tests/platform/ -> help/.
  std::string here = __FILE__;
  // This relies on __FILE__ containing "/tests/platform/"; the last match is used, so a root
  // folder that itself contains this part still works.
  std::string help = here.substr(0, here.rfind("/tests/platform/")) + "/help";
  setenv("ZAVODO_HELP_DIR", help.c_str(), 1);
  std::vector<std::string> urls;
  TestSetHelpHandler([&](const char*, UINT, DWORD, const std::string& url) { urls.push_back(url); });
  int boxes = 0;
  // The comma expression counts the box and then returns IDOK.
  TestSetMessageBoxHandler([&](HWND, const char*, const char*, UINT) { return ++boxes, IDOK; });
  EXPECT_TRUE(WinHelp(owner, "kdt_eng.hlp", HELP_CONTEXT, 24));
  EXPECT_TRUE(WinHelp(owner, "kdt_eng.hlp", HELP_INDEX, 0));
  EXPECT_TRUE(WinHelp(owner, "kdt_eng.hlp", HELP_PARTIALKEY, (DWORD)(std::uintptr_t) ""));
  // Only the file name counts, in any case, as on the classic file system.
  EXPECT_TRUE(WinHelp(owner, "C:\\WINDOWS\\KDT_ENG.HLP", HELP_CONTEXT, 39));
  EXPECT_TRUE(WinHelp(owner, "../../kdt_eng.hlp", HELP_CONTEXT, 33));
  EXPECT_TRUE(WinHelp(owner, "kdt_eng.hlp", HELP_QUIT, 0));
  std::string page = "file://" + help + "/kdt_eng.html";
  // The URLs stand in the order of the calls; HELP_QUIT also reaches the handler, but with an
  // empty URL.
  std::vector<std::string> expected = {page + "#topic-24", page + "#contents", "file://" + help + "/search.html",
                                       page + "#topic-39", page + "#topic-33", ""};
  EXPECT_EQ(urls, expected);
  EXPECT_EQ(boxes, 0);
  unsetenv("ZAVODO_HELP_DIR");
}

TEST_F(PromptTest, MissingManualIsReportedOnce) {
  setenv("ZAVODO_HELP_DIR", "/nonexistent/zavodo-help", 1);
  std::vector<std::string> boxes;
  TestSetMessageBoxHandler([&](HWND, const char* text, const char*, UINT) {
    boxes.push_back(text);
    return IDOK;
  });
  int opened = 0;
  TestSetHelpHandler([&](const char*, UINT, DWORD, const std::string&) { ++opened; });
  EXPECT_FALSE(WinHelp(owner, "kdt_eng.hlp", HELP_CONTEXT, 22));
  EXPECT_FALSE(WinHelp(owner, "kdt_eng.hlp", HELP_INDEX, 0));
  // Both calls fail, but only the first shows a box; the second just returns FALSE.
  EXPECT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].find("/nonexistent/zavodo-help/kdt_eng.html"), std::string::npos);
  EXPECT_EQ(opened, 0);
  unsetenv("ZAVODO_HELP_DIR");
}

}  // namespace
