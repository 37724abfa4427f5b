// The shell driven through its windows: start-up and shutdown with the settings file, the
// file commands with their prompts, program end, the layout, the menu and the About box.
#include <filesystem>
#include <fstream>

#include "device/device.h"
#include "device/monitor.h"
#include "resources/command_ids.h"
#include "shell/layout.h"
#include "views/views.h"
#include "shell_test_support.h"

namespace {

namespace fs = std::filesystem;

// ---- Start-up and shutdown -------------------------------------------------------------

class ShellWithDevice : public ShellTest {
 protected:
  // SetUp asks this twice and TearDown once, so the answer has to stay the same for the whole life
  // of a test: true starts the simulator, leaves start-up without the hook that closes dialogs,
  // and stops the simulator at the end.
  bool withDevice() override { return true; }
};

TEST_F(ShellWithDevice, FirstRunCreatesSettingsWithTheThreeColoursAndEndAddsMonitor) {
  EXPECT_TRUE(boxes.empty());
  // settingsLines() drops empty lines and a trailing CR, so the comparison fixes the content and
  // the order of the lines but not the line endings.
  const std::vector<std::string> expected = {"[ZAVODO]", "Farbe gesetzt=0 192 192",
                                             "Farbe geloescht=0 0 192",
                                             "Farbe hervorgehoben=255 255 0"};
  EXPECT_EQ(settingsLines(), expected);
  shutDownApplication();
  // TearDown shuts the application down while started is true; clearing it after a shutdown by
  // hand keeps that from happening twice.
  started = false;
  EXPECT_EQ(setting("Monitor"), "0");
  EXPECT_EQ(setting("Schnittstelle"), "<none>");
}

TEST_F(ShellTest, UnavailablePortIsReportedAtStartAndTheProgramGoesOn) {
  // SetUp started with unreachable ports; run start-up once more to watch it.
  shutDownApplication();
  started = false;
  // Emptied after the shutdown, so that the counts below belong to the second start alone.
  boxes.clear();
  beeps.clear();
  // The port dialog comes after the message, before the loop; its help file is known.
  std::vector<size_t> boxesBeforeDialog;
  // Copied while the dialog is open, since a look at helpFileName after start-up would not show
  // that it was already set by then.
  std::string helpInDialog;
  TestSetDialogHook([&](HWND dialog) {
    boxesBeforeDialog.push_back(boxes.size());
    helpInDialog = helpFileName;
    EndDialog(dialog, IDCANCEL);
  });
  ASSERT_EQ(startApplication(1, 0, SW_SHOWNORMAL), 1);
  started = true;
  // The braces make a vector of one element with the value 1: one dialog was opened, and one box
  // had been shown before it.
  EXPECT_EQ(boxesBeforeDialog, std::vector<size_t>{1});
  EXPECT_EQ(helpInDialog, "kdt_eng.hlp");
  // Cancelling the dialog writes the port name of the failed choice.
  EXPECT_EQ(setting("Schnittstelle"), "COM1");
  ASSERT_EQ(boxes.size(), 1u);
  // The text as it stands, with the port's path and the reason below it.
  EXPECT_EQ(boxes[0].text,
            "Could not open serial interface. Please choose another one.\n\n"
            "/nonexistent/zavodo-tty: No such file or directory");
  EXPECT_EQ(boxes[0].caption, "TIP");
  // The mask 0xF0 keeps the icon bits of the box type and drops the button bits below and the
  // default-button bits above. MB_ICONINFORMATION and MB_ICONASTERISK are both 0x40, so box and
  // beep carry the same value.
  EXPECT_EQ(boxes[0].type & 0xF0, static_cast<UINT>(MB_ICONINFORMATION));
  ASSERT_FALSE(beeps.empty());
  EXPECT_EQ(beeps[0], static_cast<UINT>(MB_ICONASTERISK));
  EXPECT_TRUE(IsWindowVisible(MainWindow));
  EXPECT_FALSE(IsWindowVisible(monitorWindow));
}

// A receive titles the window with currentPath as it stands, whereas a load shows the file name
// alone. The test receives once with an empty path and once after a load to show both results.
TEST_F(ShellWithDevice, ReceivedProgramTitlesTheWindowWithTheWholePath) {
  command(kCmdNew);
  command(kCmdReceive);
  EXPECT_TRUE(boxes.empty());
  // New has emptied currentPath, so nothing follows the separator; after New alone the title would
  // be "ZAVODO" without it.
  EXPECT_EQ(title(), "ZAVODO  -  ");
  EXPECT_EQ(deviceLink.busy, 0);

  const fs::path path = tempDir / "SAMPLE.KDT";
  fs::copy_file(fs::path(ZAVODO_TEST_DATA_DIR) / "sample.KDT", path);
  chooseFile(path.string());
  command(kCmdLoad);
  command(kCmdReceive);
  // The load had set the title to the bare name SAMPLE.KDT; the receive replaces it with the full
  // path.
  EXPECT_EQ(title(), "ZAVODO  -  " + path.string());
  EXPECT_STREQ(currentPath, path.string().c_str());
}

class ShellMonitorAtStart : public ShellWithDevice {
 protected:
  void prepareSettings() override {
    // Runs after the profiles are cleared and before the application starts, so start-up reads
    // this value. The letters behind the digit are there to show that the leading number counts:
    // "1abc" is taken as 1.
    WritePrivateProfileString("ZAVODO", "Monitor", "1abc", "ZAVODO.INI");
  }
};

// The window goes from shown to hidden, shown and hidden again, and at each step the flag, the
// visibility or the menu's check mark must agree with it.
TEST_F(ShellMonitorAtStart, MonitorShownAtStartTogglesAndTheSettingFollowsTheOption) {
  EXPECT_EQ(monitorAtStart, 1);
  EXPECT_EQ(monitorShown, 1);
  EXPECT_TRUE(TestMenuItemChecked(MainWindow, kCmdMonitor));
  EXPECT_TRUE(IsWindowVisible(monitorWindow));
  RECT r{};
  GetWindowRect(monitorWindow, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 425);
  EXPECT_TRUE(boxes.empty());
  command(kCmdMonitor);
  EXPECT_EQ(monitorShown, 0);
  EXPECT_FALSE(IsWindowVisible(monitorWindow));
  EXPECT_FALSE(TestMenuItemChecked(MainWindow, kCmdMonitor));
  command(kCmdMonitor);
  EXPECT_EQ(monitorShown, 1);
  EXPECT_TRUE(TestMenuItemChecked(MainWindow, kCmdMonitor));
  // Leaves the window hidden while the option is still 1. Without this last toggle both would be
  // 1, and the value written at shutdown could not tell which of them it came from.
  command(kCmdMonitor);
  // "Monitor" is written from the option, not from whether the window was shown at the end.
  shutDownApplication();
  started = false;
  EXPECT_EQ(setting("Monitor"), "1");
}

// The monitor starts at the left edge at height 425 and is 175 high, so it ends at 600. Its
// caption is its own; the main window's title at start has no file part.
TEST_F(ShellTest, MonitorWindowIsCreatedHiddenBelowTheMainWindow) {
  RECT r{};
  GetWindowRect(monitorWindow, &r);
  EXPECT_EQ(r.left, 0);
  EXPECT_EQ(r.top, 425);
  EXPECT_EQ(r.right - r.left, 700);
  EXPECT_EQ(r.bottom - r.top, 175);
  char text[16] = {};
  GetWindowText(monitorWindow, text, sizeof text);
  EXPECT_STREQ(text, "KDT-PC");
  EXPECT_EQ(title(), "ZAVODO");
}

// ---- Track buttons -----------------------------------------------------------------------

// A click on a track button reaches the main window, which chooses the track before the cam
// dialog opens; the dialog starts after the click is over.
TEST_F(ShellTest, TrackButtonOpensTheCamDialogOfItsTrackThroughTheMainWindow) {
  constexpr int kValueField = 1006;  // only the all-tracks dialog has it
  std::vector<bool> allTracks;        // per dialog opened
  int trackSeen = -1;
  // Notes for each dialog which of the two kinds it is and which track was current as it opened,
  // then cancels it so that the program stays as it was.
  TestSetDialogHook([&](HWND dialog) {
    allTracks.push_back(GetDlgItem(dialog, kValueField) != 0);
    trackSeen = program.currentTrack;
    EndDialog(dialog, IDCANCEL);
  });
  SendMessage(buttonBarWindow, WM_COMMAND, kTrackButtonBase + 16, 0);
  // SendMessage has returned, so the click is fully handled, yet no dialog has run; it opens when
  // the waiting messages are worked off in the next line.
  EXPECT_TRUE(allTracks.empty());
  TestRunUntilIdle();
  ASSERT_EQ(allTracks, std::vector<bool>{false});
  // The offset from kTrackButtonBase is the track number counted from 1, so base + 16 selects
  // track 16.
  EXPECT_EQ(trackSeen, 16);
  TestClick(allTracksButton);
  TestRunUntilIdle();
  EXPECT_EQ(allTracks, (std::vector<bool>{false, true}));
  // Buttons of tracks the program does not use, and other ids, open nothing.
  program.trackCount = 8;
  // With 8 tracks in use, track 9 is the first one refused. The same id is also sent straight to
  // the main window below, so the refusal must hold there too and not just in the button bar.
  SendMessage(buttonBarWindow, WM_COMMAND, kTrackButtonBase + 9, 0);
  SendMessage(buttonBarWindow, WM_COMMAND, 1234, 0);
  SendMessage(MainWindow, WM_COMMAND, kTrackButtonBase + 9, 0);
  // Opening is delayed, so the count below proves something only after the queue has run empty.
  TestRunUntilIdle();
  EXPECT_EQ(allTracks.size(), 2u);
}

// ---- Save, Save as ----------------------------------------------------------------------

TEST_F(ShellTest, SaveOfAnUntitledProgramAsksForANameAndTitlesTheWindow) {
  // SetUp zeroed currentPath, so the program has no name yet and Save has to go through the file
  // dialog.
  editProgram();
  const fs::path path = tempDir / "PUMP.KDT";
  chooseFile(path.string());
  command(kCmdSave);
  ASSERT_EQ(fileDialogTitles.size(), 1u);
  EXPECT_EQ(fileDialogTitles[0], "Save KDt-file");
  EXPECT_TRUE(fileDialogFlags[0] & OFN_OVERWRITEPROMPT);
  EXPECT_EQ(fs::file_size(path), 8528u);
  // The title takes the name without its folder, while currentPath keeps the whole path for the
  // next Save.
  EXPECT_EQ(title(), "ZAVODO  -  PUMP.KDT");
  EXPECT_STREQ(currentPath, path.string().c_str());
  EXPECT_EQ(ModifiedFlag, 0);
  EXPECT_TRUE(boxes.empty());
  // A second Save writes to the same file without asking.
  editProgram();
  command(kCmdSave);
  // The handler from chooseFile is still installed and would have added a second title had a
  // dialog opened.
  EXPECT_EQ(fileDialogTitles.size(), 1u);
  EXPECT_EQ(ModifiedFlag, 0);
}

TEST_F(ShellTest, SaveAsThatCannotWriteKeepsTheNewNameAndReportsIt) {
  editProgram();
  // The folder "missing" is not created, so creating the file fails although the dialog returned a
  // name.
  const fs::path path = tempDir / "missing" / "GONE.KDT";
  chooseFile(path.string());
  // Sent directly because the return value is checked; command() posts the message and has no
  // result to give.
  LRESULT result = SendMessage(MainWindow, WM_COMMAND, kCmdSaveAs, 0);
  EXPECT_EQ(result, 0);
  ASSERT_EQ(boxes.size(), 1u);
  // The text as it was, and below it the file and the system's reason.
  EXPECT_EQ(boxes[0].text, "Error creating file\n" + path.string() + ": No such file or directory");
  EXPECT_EQ(boxes[0].caption, "Save KDt-file");
  EXPECT_EQ(boxes[0].type & 0xF0, static_cast<UINT>(MB_ICONEXCLAMATION));
  EXPECT_EQ(title(), "ZAVODO  -  GONE.KDT");
  // The changed mark outlives the failed write, so a later New, Load or Program end still offers
  // to save.
  EXPECT_EQ(ModifiedFlag, 1);
  // Cancelling the file dialog gives 0 and changes nothing.
  chooseFile("");
  EXPECT_EQ(SendMessage(MainWindow, WM_COMMAND, kCmdSaveAs, 0), 0);
  EXPECT_EQ(title(), "ZAVODO  -  GONE.KDT");
}

// ---- New and Load -----------------------------------------------------------------------

struct PromptCase {
  const char* name;
  int answer;            // to "Save actual file ?"
  // When false, the path lies in a folder that does not exist.
  bool saveWorks;        // the program has a path that can be written
  bool commandRuns;      // New goes on and empties the program
};

// GoogleTest finds this overload through the parameter's namespace and prints the case name in its
// messages instead of the bytes of the struct.
void PrintTo(const PromptCase& c, std::ostream* os) { *os << c.name; }

// ShellTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in that base a second time.
class ShellNewPrompt : public ShellTest, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(ShellNewPrompt, NewAfterAnEditAsksFirstAndAFailedSaveKeepsTheProgram) {
  const PromptCase& c = GetParam();
  const fs::path path = c.saveWorks ? tempDir / "KEEP.KDT" : tempDir / "missing" / "KEEP.KDT";
  // Sets the path without a load. At most size - 1 bytes are copied and SetUp zeroed the buffer,
  // so the last byte stays 0. The title has to be set by hand as well, since nothing here derives
  // it from the path.
  std::strncpy(currentPath, path.string().c_str(), sizeof currentPath - 1);
  SetWindowText(MainWindow, "ZAVODO  -  KEEP.KDT");
  editProgram();
  // One answer for the one question. A further box, such as the report of a failed save, finds the
  // list empty and gets IDOK.
  answers = {c.answer};
  command(kCmdNew);
  // At least one, not exactly one: a save that fails may add a box of its own after the question.
  ASSERT_GE(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Save actual file ?");
  EXPECT_EQ(boxes[0].caption, "Open new file");
  // Compared whole, without a mask, because the default button matters here: MB_DEFBUTTON3 puts it
  // on Cancel, the answer that loses nothing.
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3));
  if (c.answer == IDYES) {
    EXPECT_EQ(fs::exists(path), c.saveWorks);
  }
  if (c.commandRuns) {
    EXPECT_EQ(word(5), 0);
    EXPECT_EQ(title(), "ZAVODO");
    EXPECT_EQ(ModifiedFlag, 0);
    EXPECT_EQ(currentPath[0], '\0');
  } else {
    EXPECT_EQ(word(5), 1);
    EXPECT_EQ(title(), "ZAVODO  -  KEEP.KDT");
    EXPECT_EQ(ModifiedFlag, 1);
    EXPECT_STREQ(currentPath, path.string().c_str());
  }
}

// The lambda turns the case name into the end of the test name, where GoogleTest accepts letters,
// digits and underscores. The full name contains a slash, so the fixture's tempDir becomes a
// folder inside a folder.
INSTANTIATE_TEST_SUITE_P(Answers, ShellNewPrompt,
                         ::testing::Values(PromptCase{"YesSaved", IDYES, true, true},
                                           PromptCase{"YesSaveFails", IDYES, false, false},
                                           PromptCase{"No", IDNO, true, true},
                                           PromptCase{"Cancel", IDCANCEL, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, NewOfAnUnchangedProgramDoesNotAsk) {
  // Written past saveUndo(), so the program differs but is not marked as changed; the question
  // depends on the mark, not on a comparison of the contents.
  program.words[7] = 3;
  command(kCmdNew);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(word(7), 0);
  EXPECT_EQ(title(), "ZAVODO");
}

// Load of a changed, untitled program: Yes opens the save's file dialog; when that is
// cancelled the load stops before its own file dialog, and the program stays.
TEST_F(ShellTest, LoadAfterAnEditWhoseSaveIsCancelledKeepsTheProgram) {
  const fs::path path = tempDir / "OTHER.KDT";
  fs::copy_file(fs::path(ZAVODO_TEST_DATA_DIR) / "sample.KDT", path);
  editProgram();
  answers = {IDYES};
  // Cancels every file dialog from here on, whichever command opens it; the recorded titles tell
  // which one it was.
  chooseFile("");
  command(kCmdLoad);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Save actual file ?");
  EXPECT_EQ(boxes[0].caption, "Open new file");
  // Exactly one title, that of the save: the load's own "Open KDt-file" dialog was not reached.
  EXPECT_EQ(fileDialogTitles, std::vector<std::string>{"Save KDt-file"});
  EXPECT_EQ(word(5), 1);
  EXPECT_EQ(ModifiedFlag, 1);
  EXPECT_EQ(title(), "ZAVODO");
  // No goes on to the load without saving.
  boxes.clear();
  // Titles pile up over the whole test, so the save's title has to go before the load's is
  // compared.
  fileDialogTitles.clear();
  answers = {IDNO};
  chooseFile(path.string());
  command(kCmdLoad);
  EXPECT_EQ(fileDialogTitles, std::vector<std::string>{"Open KDt-file"});
  EXPECT_EQ(title(), "ZAVODO  -  OTHER.KDT");
  EXPECT_EQ(ModifiedFlag, 0);
}

TEST_F(ShellTest, LoadedFileTitlesTheWindowAndClearsTheChangedMark) {
  const fs::path sample = fs::path(ZAVODO_TEST_DATA_DIR) / "sample.KDT";
  const fs::path path = tempDir / "SAMPLE.KDT";
  fs::copy_file(sample, path);
  chooseFile(path.string());
  command(kCmdLoad);
  ASSERT_EQ(fileDialogTitles.size(), 1u);
  EXPECT_EQ(fileDialogTitles[0], "Open KDt-file");
  // Loading never asks to replace the file it reads.
  EXPECT_FALSE(fileDialogFlags[0] & OFN_OVERWRITEPROMPT);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(title(), "ZAVODO  -  SAMPLE.KDT");
  EXPECT_STREQ(currentPath, path.string().c_str());
  EXPECT_EQ(ModifiedFlag, 0);
}

TEST_F(ShellTest, FileThatFailsToLoadLeavesProgramAndTitleUnchanged) {
  const fs::path wrong = tempDir / "WRONG.KDT";
  {
    std::ofstream out(wrong, std::ios::binary);
    // The same length as a saved program, so the size cannot be what gets this file refused; the
    // eight header bytes decide.
    std::string bytes(8528, '\0');
    bytes.replace(0, 8, "ornakdt1");
    out << bytes;
  }
  fs::create_directory(tempDir / "DIR.KDT");
  std::ofstream(tempDir / "EMPTY.KDT").close();
  // Streaming a C string stops at its terminating zero, so seven bytes are written, one less than
  // the eight-byte header.
  std::ofstream(tempDir / "SHORT.KDT", std::ios::binary) << "ZAVODO1";
  {
    // Positions 0: the header and the record are there, the values are not a program's.
    std::ofstream out(tempDir / "RANGE.KDT", std::ios::binary);
    std::string bytes(8528, '\0');
    // The explicit length 8 keeps the zero at the end of the header; built without it, the string
    // would end after seven characters and the header would not be replaced as intended.
    bytes.replace(0, 8, std::string("ZAVODO1\0", 8));
    out << bytes;
  }
  // One row per kind of failure. The expected message is put together as text, line break, path
  // and reason; the wrong version has an empty reason, the "TIP" caption and a beep, while the
  // other rows have a reason, the dialog's caption and no asterisk beep.
  const struct {
    fs::path path;
    const char* text;
    const char* reason;
    const char* caption;
    UINT icon;
    bool beep;
  } cases[] = {
      {wrong, "Wrong version of file !", "", "TIP", MB_ICONINFORMATION, true},
      {tempDir / "NOFILE.KDT", "File could not be loaded", ": No such file or directory", "Open KDt-file",
       MB_ICONEXCLAMATION, false},
      {tempDir / "DIR.KDT", "File could not be loaded", ": Is a directory", "Open KDt-file", MB_ICONEXCLAMATION, false},
      {tempDir / "EMPTY.KDT", "File could not be loaded", ": the file is empty", "Open KDt-file", MB_ICONEXCLAMATION,
       false},
      {tempDir / "SHORT.KDT", "File could not be loaded", ": the file is shorter than its header", "Open KDt-file",
       MB_ICONEXCLAMATION, false},
      {tempDir / "RANGE.KDT", "File could not be loaded", ": positions, grid or track count out of range",
       "Open KDt-file", MB_ICONEXCLAMATION, false},
  };
  // A recognisable word and title that every failed load must leave alone. The word is set without
  // the changed mark, so the loads do not stop to ask about saving.
  program.words[9] = 0x8001;
  SetWindowText(MainWindow, "ZAVODO  -  OLD.KDT");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    boxes.clear();
    beeps.clear();
    chooseFile(c.path.string());
    command(kCmdLoad);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, std::string(c.text) + "\n" + c.path.string() + c.reason);
    EXPECT_EQ(boxes[0].caption, c.caption);
    EXPECT_EQ(boxes[0].type & 0xF0, c.icon);
    // Looks at the first beep alone and checks both ways: the asterisk must be there for the wrong
    // version and must not come first for the rest.
    EXPECT_EQ(!beeps.empty() && beeps[0] == MB_ICONASTERISK, c.beep);
    EXPECT_EQ(word(9), 0x8001);
    EXPECT_EQ(title(), "ZAVODO  -  OLD.KDT");
    EXPECT_EQ(currentPath[0], '\0');
  }
}

// A program's path may have 255 characters however many bytes they take; a longer path
// (from the command line or the list of programs last used) is refused whole, never cut to
// the name of another file.
TEST_F(ShellTest, PathLimitCountsCharactersAndALongerPathIsNeverCut) {
  std::string name;
  // Each e-acute is one character but two bytes in UTF-8: 120 of them take 240 bytes, and ".KDT"
  // makes 244. With the folder in front the path passes 255 bytes, which the assertion below makes
  // sure of, while it has about 120 characters fewer.
  for (int i = 0; i < 120; ++i) name += "\xC3\xA9";  // e-acute
  const fs::path wide = tempDir / (name + ".KDT");
  ASSERT_GT(wide.string().size(), 255u);
  editProgram();
  chooseFile(wide.string());
  command(kCmdSaveAs);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(fs::file_size(wide), 8528u);
  EXPECT_STREQ(currentPath, wide.string().c_str());
  EXPECT_EQ(title(), "ZAVODO  -  " + name + ".KDT");

  // A file whose path is the first 255 characters of the one asked for.
  const std::string folder = tempDir.string() + "/";
  // Filled up with 'a' to exactly 255: a folder of 80 characters gets 175 of them. The folder,
  // slash included, must be shorter than 255, or the unsigned subtraction would wrap round.
  const std::string cut = folder + std::string(255 - folder.size(), 'a');
  // A valid program lies at the shortened path, so a load that cut the name would succeed and show
  // up in the result, currentPath and title.
  fs::copy_file(fs::path(ZAVODO_TEST_DATA_DIR) / "sample.KDT", cut);
  // Five characters more, 260 in all. No such file is created; the expected reason is the length,
  // not a missing file.
  const std::string asked = cut + "b.KDT";
  EXPECT_EQ(openProgramFile(asked.c_str()), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "File could not be loaded\n" + asked + ": the path is longer than 255 characters");
  EXPECT_EQ(boxes[0].caption, "Open KDt-file");
  EXPECT_STREQ(currentPath, wide.string().c_str());
  EXPECT_EQ(title(), "ZAVODO  -  " + name + ".KDT");
}

// ---- Program end ------------------------------------------------------------------------

struct EndCase {
  const char* name;
  bool modified;
  std::vector<int> answers;  // "Are you sure ?", then "Save actual file ?"
  bool saveDialogChooses;    // the file dialog of the save picks a name
  bool quits;
  // Number of boxes up to the end of the command: 1 when the first question settles it, 2 when the
  // save question follows.
  size_t boxCount;
};

void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

class ShellEnd : public ShellTest, public ::testing::WithParamInterface<EndCase> {};

// Program end runs through up to three steps: the confirmation, the save question for a changed
// program, and the file dialog, since the program has no path. A cancel at any of them leaves the
// application running with its changes still marked.
TEST_P(ShellEnd, EndAsksThenOffersToSaveAndCancelKeepsRunning) {
  const EndCase& c = GetParam();
  if (c.modified) editProgram();
  answers.assign(c.answers.begin(), c.answers.end());
  chooseFile(c.saveDialogChooses ? (tempDir / "END.KDT").string() : "");
  command(kCmdEnd);
  ASSERT_EQ(boxes.size(), c.boxCount);
  EXPECT_EQ(boxes[0].text, "Are you sure ?");
  EXPECT_EQ(boxes[0].caption, "Program end");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OKCANCEL | MB_ICONQUESTION));
  if (c.boxCount > 1) {
    EXPECT_EQ(boxes[1].text, "Save actual file ?");
    EXPECT_EQ(boxes[1].caption, "Program end");
  }
  // pump() sets quitPosted when it takes WM_QUIT from the queue, and command() has already run it.
  EXPECT_EQ(quitPosted, c.quits);
  // Reads as (modified and not quits) ? 1 : 0. In "NoSaveEnds" the program was changed but ends,
  // so 0 is expected: answering No drops the mark as well.
  EXPECT_EQ(ModifiedFlag, c.modified && !c.quits ? 1 : 0);
  // Ending posts the quit message but leaves the window in place; it goes with
  // shutDownApplication(), which TearDown calls later.
  EXPECT_TRUE(IsWindow(MainWindow));
}

// "YesDialogCancelled" is the case to watch: OK and Yes are both given, but the file dialog
// returns nothing, so after two boxes the program must not end.
INSTANTIATE_TEST_SUITE_P(
    Answers, ShellEnd,
    ::testing::Values(EndCase{"CancelFirst", true, {IDCANCEL}, false, false, 1},
                      EndCase{"UnchangedEnds", false, {IDOK}, false, true, 1},
                      EndCase{"CancelSave", true, {IDOK, IDCANCEL}, false, false, 2},
                      EndCase{"NoSaveEnds", true, {IDOK, IDNO}, false, true, 2},
                      EndCase{"YesDialogCancelled", true, {IDOK, IDYES}, false, false, 2},
                      EndCase{"YesSavedEnds", true, {IDOK, IDYES}, true, true, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShellTest, CloseBoxGoesThroughProgramEnd) {
  answers = {IDCANCEL};
  // What the system menu sends when the window is closed; it must lead to the same question as the
  // menu command instead of destroying the window.
  SendMessage(MainWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
  pump();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Are you sure ?");
  EXPECT_FALSE(quitPosted);
  EXPECT_TRUE(IsWindowVisible(MainWindow));
}

// ---- Layout, menu, help, colours, About ---------------------------------------------------

ChildPlace placeIn(HWND child, HWND parent) {
  RECT r{};
  GetWindowRect(child, &r);
  POINT topLeft{r.left, r.top};
  // GetWindowRect gives screen coordinates, while the layout counts from the parent's client area.
  // Moving the corner is enough, as width and height are differences and do not change.
  ScreenToClient(parent, &topLeft);
  return ChildPlace{topLeft.x, topLeft.y, r.right - r.left, r.bottom - r.top};
}

// Compares field by field, so that a failure names both the window and the coordinate that is off.
void expectSame(const ChildPlace& actual, const ChildPlace& expected, const char* what) {
  EXPECT_EQ(actual.x, expected.x) << what;
  EXPECT_EQ(actual.y, expected.y) << what;
  EXPECT_EQ(actual.cx, expected.cx) << what;
  EXPECT_EQ(actual.cy, expected.cy) << what;
}

TEST_F(ShellTest, ChildrenArePlacedByTheLayoutOfTheClientArea) {
  for (int trackCount : {16, 8}) {
    program.trackCount = static_cast<std::uint16_t>(trackCount);
    // Setting trackCount moves nothing by itself; the layout has to be run again before the
    // windows are measured.
    layoutMainWindow();
    RECT client{};
    GetClientRect(MainWindow, &client);
    MainLayout expected;
    // The client rectangle starts at 0,0, so its right and bottom are the width and height that
    // the layout takes.
    computeMainLayout(client.right, client.bottom, trackCount, &expected);
    expectSame(placeIn(statusWindow, MainWindow), expected.status, "status");
    expectSame(placeIn(circleWindow, MainWindow), expected.circle, "circle");
    expectSame(placeIn(buttonBarWindow, MainWindow), expected.buttonBar, "button bar");
    expectSame(placeIn(diagramWindow, MainWindow), expected.diagram, "diagram");
    expectSame(placeIn(infoWindow, MainWindow), expected.info, "info");
    expectSame(placeIn(allTracksButton, buttonBarWindow), expected.allTracks, "1..16");
    expectSame(placeIn(trackButtons[0], buttonBarWindow), expected.trackButtons[0], "track 1");
    // The track buttons are children of the button bar and are measured against it, not against
    // the main window. Button 16 is compared for 8 tracks too, so the layout gives a place to
    // unused buttons as well.
    expectSame(placeIn(trackButtons[15], buttonBarWindow), expected.trackButtons[15], "track 16");
  }
}

TEST_F(ShellTest, ShrinkingTheWindowNeverGivesNegativeSizesAndGrowingRestores) {
  // SWP_NOMOVE and SWP_NOZORDER make the position and order arguments count for nothing; the size
  // alone changes.
  SetWindowPos(MainWindow, 0, 0, 0, 120, 90, SWP_NOMOVE | SWP_NOZORDER);
  pump();
  RECT r{};
  GetWindowRect(statusWindow, &r);
  EXPECT_GE(r.right - r.left, 0);
  GetWindowRect(diagramWindow, &r);
  EXPECT_GE(r.bottom - r.top, 0);
  SetWindowPos(MainWindow, 0, 0, 0, 800, 425, SWP_NOMOVE | SWP_NOZORDER);
  pump();
  GetWindowRect(diagramWindow, &r);
  EXPECT_GT(r.bottom - r.top, 0);
  EXPECT_TRUE(IsWindowVisible(diagramWindow));
}

// ---- Redraws after the commands ---------------------------------------------------------

// Whether the window shows what a full paint of it shows now.
bool showsCurrentState(HWND hwnd) {
  // The image is taken before the forced repaint. If a command left out its redraw, this one holds
  // the old picture and differs from the new one. Calling this also brings the window up to date,
  // so a second call on it could no longer find the same omission.
  const TestImage shown = TestWindowImage(hwnd);
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
  TestRunUntilIdle();
  return TestWindowImage(hwnd).pixels == shown.pixels;
}

// Each command's dialog (here replaced by a change of the program while it is open) is
// followed by the redraw of the windows that show what it changed.
TEST_F(ShellTest, CommandsRedrawTheViewsTheyChange) {
  auto tracksOn = [] {
    // Changes positions 0, 3, 6 and so on, which covers position 3, where the pointer is put
    // below.
    for (int p = 0; p < 4096; p += 3) program.words[p] = 0x5A5A;
  };
  auto riseLeft = [] { program.riseDirection = '1'; };
  // The change is a plain function pointer, which the unary plus makes from a lambda without
  // captures. The two flags tell which windows are checked; false means not checked, not that the
  // window must stay as it is.
  const struct {
    const char* name;
    int id;
    void (*change)();
    bool diagram;
    bool status;
  } cases[] = {
      {"Edit tracks", kCmdEditTracks, +tracksOn, true, true},
      {"Copy tracks", kCmdCopyTracks, +tracksOn, true, true},
      {"Move tracks", kCmdMoveTracks, +tracksOn, true, true},
      {"Invert tracks", kCmdInvertTracks, +tracksOn, true, true},
      {"Repeat area", kCmdRepeatArea, +tracksOn, true, true},
      {"Calculate code", kCmdCalculateCode, +tracksOn, true, true},
      {"Grid", kCmdGrid, +tracksOn, true, false},
      {"Code rise direction", kCmdRiseDirection, +riseLeft, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    command(kCmdNew);
    viewRange = {0, 4096};
    // Draws the emptied program first, so that the pictures compared later start from a state
    // without the change.
    redrawViews();
    TestRunUntilIdle();
    int opened = 0;
    TestSetDialogHook([&](HWND dialog) {
      ++opened;
      c.change();
      EndDialog(dialog, 1);
    });
    // The status window shows the words under the pointer: point at a changed position.
    SendMessage(statusWindow, WM_DIAGRAMPOS, 0, MAKELONG(3, 2));
    command(c.id);
    // The hook refers to opened and c, which belong to this pass of the loop, so it must be gone
    // before they are.
    TestSetDialogHook({});
    EXPECT_EQ(opened, 1);
    if (c.diagram) {
      EXPECT_TRUE(showsCurrentState(diagramWindow)) << "track diagram";
    }
    if (c.status) {
      EXPECT_TRUE(showsCurrentState(statusWindow)) << "status window";
    }
  }

  // Without a dialog: Undo redraws the diagram, View All both views, and a colour command
  // both views also when the chooser was cancelled.
  saveUndo();
  tracksOn();
  // Puts the changed tracks on the screen; otherwise the diagram would still show the empty
  // program and look right even if Undo drew nothing.
  redrawViews();
  command(kCmdUndo);
  EXPECT_EQ(word(0), 0);
  EXPECT_TRUE(showsCurrentState(diagramWindow)) << "Undo";
  // Set directly and without a redraw, so the full view seen afterwards is the work of the
  // command.
  viewRange = {100, 50};
  command(kCmdViewAll);
  EXPECT_EQ(static_cast<int>(viewRange.viewWidth), 4096);
  EXPECT_TRUE(showsCurrentState(diagramWindow)) << "View All";
  EXPECT_TRUE(showsCurrentState(statusWindow)) << "View All";
  TestSetColorHandler([](CHOOSECOLOR*) { return FALSE; });
  program.words[0] = 0;
  // Changes the program behind the windows' back: no colour is chosen, so the new tracks appear
  // only if the cancelled command redraws all the same.
  tracksOn();
  command(kCmdColourOff);
  EXPECT_TRUE(showsCurrentState(diagramWindow)) << "cancelled colour";
}

TEST_F(ShellTest, MenuMatchesItsTable) {
  // Two spaces stand for each menu level, "-" for a separator, and the number after the tab is the
  // command id. Entries that open a submenu have no id. A changed text, order or id has to be
  // changed here too.
  const std::vector<std::string> expected = {
      "&File", "  &New\t2506", "  &Load...\t1101", "  &Save\t1102", "  Save &as...\t1104", "  -",
      "  &Print...\t1120", "  E&xport picture...\t1121", "  -", "  Program &end\t1107",
      "&Edit", "  &Undo\t103", "  -", "  &Code rise direction...\t1520", "  &Zero point...\t1604",
      "  -", "  &Edit tracks...\t1525", "  C&opy tracks...\t1526", "  &Move tracks...\t104",
      "  &Invert tracks...\t116", "  &Repeat area...\t113", "  -", "  &Grid...\t108",
      "  C&alculate code...\t114",
      "&KDt", "  &Send data\t1601", "  &Receive data\t1602", "  -",
      "  &Zero point adjustment...\t1603", "  -", "  &Compare with device\t1620",
      "&View", "  &All\t1203", "  &Range...\t1201", "  -", "  &KDt-Monitor\t109",
      "&Options", "  &Data transmission...\t1401", "  &Colours...", "    &Track on\t111",
      "    Track &off\t112", "  -", "  KDt-Monitor...\t110",
      "&Help", "  &Contents\t105", "  &Search...\t106", "  -", "  &Info...\t107"};
  EXPECT_EQ(TestMenuLines(MainWindow), expected);
}

TEST_F(ShellTest, HelpCommandsAndF1OpenTheManual) {
  std::vector<std::pair<UINT, std::string>> calls;
  TestSetHelpHandler([&calls](const char* file, UINT cmd, DWORD, const std::string&) {
    calls.emplace_back(cmd, file ? file : "");
  });
  command(kCmdHelpContents);
  command(kCmdHelpSearch);
  // F1 arrives as a key message to the main window, not as a menu command, and must ask for the
  // same index as Contents.
  SendMessage(MainWindow, WM_KEYDOWN, VK_F1, 0);
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0], std::make_pair(static_cast<UINT>(HELP_INDEX), std::string("kdt_eng.hlp")));
  EXPECT_EQ(calls[1].first, static_cast<UINT>(HELP_PARTIALKEY));
  EXPECT_EQ(calls[2].first, static_cast<UINT>(HELP_INDEX));
}

TEST_F(ShellTest, ChosenColourIsKeptAndACancelledChooserChangesNothing) {
  TestSetColorHandler([](CHOOSECOLOR* cc) {
    cc->rgbResult = RGB(10, 20, 30);
    return TRUE;
  });
  command(kCmdColourOn);
  // Read while the application is still running: the colour is written when it is chosen, as red,
  // green and blue in decimal, and does not wait for shutdown.
  EXPECT_EQ(setting("Farbe gesetzt"), "10 20 30");
  TestSetColorHandler([](CHOOSECOLOR*) { return FALSE; });
  HBRUSH before = trackOffBrush;
  command(kCmdColourOff);
  // Comparing the handle shows that a cancel does not even replace the brush by one of the same
  // colour.
  EXPECT_EQ(trackOffBrush, before);
  EXPECT_EQ(setting("Farbe geloescht"), "0 0 192");
}

TEST_F(ShellTest, AboutBoxShowsVersionAndBuildDate) {
  std::string version, date;
  TestSetDialogHook([&](HWND dialog) {
    char text[32] = {};
    GetDlgItemText(dialog, 101, text, sizeof text);
    version = text;
    GetDlgItemText(dialog, 102, text, sizeof text);
    date = text;
    // Closes the box through its own dialog procedure rather than by EndDialog from the hook, so
    // the 1 that runDialog returns comes from the code under test.
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  EXPECT_EQ(runDialog("ABOUT", ABOUTDLGPROC), 1);
  EXPECT_EQ(version, "Version 1.2");
  EXPECT_EQ(date, "Feb  2 1998");
}

}  // namespace
