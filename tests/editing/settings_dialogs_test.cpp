// The code, range, grid, rise and monitor-option dialogs driven through their fields as the
// user would: what they store, what they refuse and where the focus goes then.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editing/code_calc.h"
#include "device/monitor.h"
#include "editing/editing.h"
#include "model/model.h"
#include "platform/testing.h"
#include "app/windows.h"
#include "app/services.h"
#include "resources/resources.h"
#include "tests/editing/editing_test_support.h"

namespace {

// One call to the help system as the handler in SetUp recorded it. Tests check the order of these
// records as well as their number, because a dialog can send a topic and later HELP_QUIT.
struct HelpCall {
  UINT command;
  DWORD data;
};

struct MessageCall {
  std::string text;
  std::string caption;
  UINT type;
};

// Fixture for every test of the file. The dialogs work on global model state, so SetUp resets that
// state and replaces help, beep and message box by handlers that append to the three lists below.
class DialogTest : public ::testing::Test {
 protected:
  // Runs once, before the first test. The instance handle is set first because the resources are
  // registered under it, and DialogBox and FindDialogResource later look them up with the same
  // value.
  static void SetUpTestSuite() {
    appInstance = 1;
    registerResources(appInstance);
    std::strcpy(helpFileName, "kdt_eng.hlp");
  }

  // Brings the globals and the records to a known state. One grid test also calls it directly,
  // once per typed value, so it must stay safe to repeat within a test.
  void SetUp() override {
    applyStartupDefaults();
    buildGridMap();
    ModifiedFlag = 0;
    codeStartTrack = 0;
    // With 0 here the code dialog has no remembered resolution and shows the program's grid
    // instead.
    codeResolution = 0;
    codeWidth = 0;
    help.clear();
    beeps.clear();
    messages.clear();
    TestResetHandlers();
    // The handlers capture this, so they must not outlive the test object; TearDown removes them
    // for that reason.
    TestSetHelpHandler([this](const char*, UINT command, DWORD data, const std::string&) {
      help.push_back({command, data});
    });
    TestSetBeepHandler([this](UINT type) { beeps.push_back(type); });
    TestSetMessageBoxHandler([this](HWND, const char* text, const char* caption, UINT type) {
      messages.push_back({text, caption, type});
      // Answers at once, so a dialog that shows a message goes on without waiting for a user.
      return IDOK;
    });
  }

  void TearDown() override { TestResetHandlers(); }

  // Runs a dialog and drives it from inside its modal loop; returns the dialog's result.
  int run(LPCSTR name, DLGPROC proc, const std::function<void(HWND)>& drive) {
    // Stops the hook from driving a second dialog, and afterwards tells whether the dialog opened
    // at all. Without that check a dialog that never appeared would skip every expectation inside
    // drive unnoticed.
    bool driven = false;
    // The hook refers to locals of this call, so it is replaced by an empty one before run
    // returns.
    TestSetDialogHook([&](HWND dialog) {
      if (driven) return;  // a dialog opened from this one
      driven = true;
      drive(dialog);
    });
    // Blocks until the dialog ends. The drive function therefore has to finish with a click that
    // closes the dialog, such as an accepted OK or Cancel.
    int result = DialogBox(appInstance, name, MainWindow, proc);
    TestSetDialogHook({});
    EXPECT_TRUE(driven) << name << " did not open";
    return result;
  }

  std::vector<HelpCall> help;
  std::vector<UINT> beeps;
  std::vector<MessageCall> messages;
};

// Replaces the text of a field by typing, as the user would after selecting it.
void typeInto(HWND dialog, int id, const char* text) {
  HWND field = GetDlgItem(dialog, id);
  // Focus comes first because it matters to some dialogs: in the grid dialog, entering the custom
  // field already selects the custom choice.
  SetFocus(field);
  // Emptied before typing so that the new text does not join the old one. With an empty text
  // nothing is typed and the field stays blank, which the refusal cases use.
  SetDlgItemText(dialog, id, "");
  TestType(field, text);
}

std::string textOf(HWND dialog, int id) {
  // Zero-filled, so an empty field gives an empty string; longer texts are cut to 63 characters.
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

void click(HWND dialog, int id) { TestClick(GetDlgItem(dialog, id)); }

// Whether the whole text of an edit is selected.
bool wholeTextSelected(HWND dialog, int id) {
  // EM_GETSEL packs the start of the selection in the low word and its end in the high word. An
  // empty field has 0 for both and a length of 0, so it counts as wholly selected, as the case
  // with a blank start field needs.
  LRESULT sel = SendDlgItemMessage(dialog, id, EM_GETSEL, 0, 0);
  int length = GetWindowTextLength(GetDlgItem(dialog, id));
  return LOWORD(sel) == 0 && HIWORD(sel) == length;
}

// ---- Viewing range ---------------------------------------------------------------------------

constexpr int kStart = 101;
constexpr int kEnd = 102;

// The fields hold 1-based first and last positions, while the model holds a 0-based start and a
// width. From 4000 to 100 the start is 3999 and the width 97 positions up to 4096 plus 100 from
// position 1, so 197. An end of 0 stands for the last position and is shown as 4096 on reopening.
TEST_F(DialogTest, RangeAcceptsPlainAndWrappingRanges) {
  struct Case {
    const char* start;
    const char* end;
    int viewStart, viewWidth;
    const char* shownStart;
    const char* shownEnd;
  };
  const Case accepted[] = {
      {"1", "100", 0, 100, "1", "100"},
      {"4000", "100", 3999, 197, "4000", "100"},
      {"1", "10", 0, 10, "1", "10"},
      {"101", "100", 100, 4096, "101", "100"},   // the whole revolution from position 101
      {"101", "0", 100, 3996, "101", "4096"},    // position 101 to the last
      {"4087", "4096", 4086, 10, "4087", "4096"},
  };
  for (const Case& c : accepted) {
    SCOPED_TRACE(std::string(c.start) + ".." + c.end);
    // A view that matches none of the cases, so a stored result cannot be mistaken for one left
    // over from the previous case.
    viewRange = {7, 50};
    run("DLG_BEREICH", BEREICHDLGPROC, [&](HWND d) {
      typeInto(d, kStart, c.start);
      typeInto(d, kEnd, c.end);
      click(d, IDOK);
    });
    // The unary plus makes a temporary value, because EXPECT_EQ takes its arguments by reference
    // and a member of a packed record must not be bound to one.
    EXPECT_EQ(+viewRange.viewStart, c.viewStart);
    EXPECT_EQ(+viewRange.viewWidth, c.viewWidth);
    // Opened again to check the way back, from stored start and width to the two fields; the
    // Cancel must leave the view as it is.
    run("DLG_BEREICH", BEREICHDLGPROC, [&](HWND d) {
      EXPECT_EQ(textOf(d, kStart), c.shownStart);
      EXPECT_EQ(textOf(d, kEnd), c.shownEnd);
      click(d, IDCANCEL);
    });
    EXPECT_EQ(+viewRange.viewStart, c.viewStart);
    // The view is not part of what marks a program as changed, even when OK stores a new one.
    EXPECT_EQ(ModifiedFlag, 0);
  }
}

// Each case names the one field that must get the focus. When both numbers are valid but the width
// is too small, that is the start field: 4096 to 5 covers position 4096 and positions 1 to 5, only
// 6 in all.
TEST_F(DialogTest, RangeRefusalPutsFocusOnTheFieldToCorrect) {
  struct Case {
    const char* start;
    const char* end;
    int field;
  };
  const Case refused[] = {
      {"1", "9", kStart},       // width 9
      {"0", "100", kStart},
      {"", "100", kStart},
      {"4097", "100", kStart},
      {"-5", "100", kStart},
      {"1", "4097", kEnd},
      {"1", "-5", kEnd},
      {"1", "10000", kEnd},     // five digits are read whole, not as 1000
      {"4096", "5", kStart},    // wraps to a width of 6
  };
  for (const Case& c : refused) {
    SCOPED_TRACE(std::string(c.start) + ".." + c.end);
    viewRange = {7, 50};
    int result = run("DLG_BEREICH", BEREICHDLGPROC, [&](HWND d) {
      typeInto(d, kStart, c.start);
      typeInto(d, kEnd, c.end);
      click(d, IDOK);
      // Checked while the dialog is still open. Focus plus a full selection lets the user type the
      // correction straight over the refused text.
      EXPECT_EQ(GetFocus(), GetDlgItem(d, c.field));
      EXPECT_TRUE(wholeTextSelected(d, c.field));
      EXPECT_EQ(+viewRange.viewStart, 7);
      EXPECT_EQ(+viewRange.viewWidth, 50);
      // The dialog is still open: a correct range is taken.
      typeInto(d, kStart, "2");
      typeInto(d, kEnd, "20");
      click(d, IDOK);
    });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(+viewRange.viewStart, 1);
    // Positions 2 to 20 are 19 positions, starting at index 1.
    EXPECT_EQ(+viewRange.viewWidth, 19);
  }
}

TEST_F(DialogTest, RangeHelpOpensTopic36AndCancelKeepsTheView) {
  viewRange = {7, 50};
  run("DLG_BEREICH", BEREICHDLGPROC, [&](HWND d) {
    // Start 7 and width 50 cover the indices 7 to 56, which are shown as positions 8 to 57.
    EXPECT_EQ(textOf(d, kStart), "8");
    EXPECT_EQ(textOf(d, kEnd), "57");
    click(d, kHelpButtonId);
    // A valid range that OK would accept, so the unchanged view at the end is due to Cancel and
    // not to a refusal.
    typeInto(d, kStart, "1");
    typeInto(d, kEnd, "4096");
    click(d, IDCANCEL);
  });
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(help[0].data, 36u);
  EXPECT_EQ(+viewRange.viewStart, 7);
  EXPECT_EQ(+viewRange.viewWidth, 50);
}

// ---- Grid ----------------------------------------------------------------------------------

constexpr int kCustomButton = 1015;
// The fixed choices next to this field are buttons with ids of their own. The tests below tie 1009
// to 360 steps and 1014 to the start-up grid of 4096.
constexpr int kCustomField = 1017;
constexpr int kShowGrid = 1018;

TEST_F(DialogTest, GridRefusesUnusableCustomGridAndStaysOpen) {
  for (const char* typed : {"0", "-5", "4097", "x"}) {
    SCOPED_TRACE(typed);
    // Runs the fixture's reset again for each typed value, since the previous round left a grid of
    // 4096, a set modified flag and a recorded help call.
    SetUp();
    program.gridPositions = 720;
    program.gridChoice = 1010;
    buildGridMap();
    gridMap.gridStep = -1.0f;  // shows whether the map was rebuilt
    run("DLG_RASTER", RASTERDLGPROC, [&](HWND d) {
      click(d, kCustomButton);
      typeInto(d, kCustomField, typed);
      click(d, IDOK);
      EXPECT_EQ(+program.gridPositions, 720);
      EXPECT_EQ(gridMap.gridStep, -1.0f);
      // Closing this dialog sends HELP_QUIT, so an empty list here also shows that the refused OK
      // did not begin to close it. The single call is expected after the accepted OK further down.
      EXPECT_TRUE(help.empty());
      EXPECT_TRUE(beeps.empty());
      EXPECT_TRUE(messages.empty());
      // The largest grid allowed, one below the refused 4097. With 4096 positions each step is one
      // position wide, so the rebuilt map has a step of 1.0.
      typeInto(d, kCustomField, "4096");
      click(d, IDOK);
    });
    EXPECT_EQ(+program.gridChoice, kCustomButton);
    EXPECT_EQ(+program.gridPositions, 4096);
    EXPECT_EQ(gridMap.gridStep, 1.0f);
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].command, static_cast<UINT>(HELP_QUIT));
    EXPECT_EQ(ModifiedFlag, 1);
  }
}

// A refused OK stores nothing, so Cancel after it leaves the grid lines, the choice, the grid
// steps and the modified flag as they were when the dialog opened.
TEST_F(DialogTest, GridCancelAfterARefusedOkKeepsEverything) {
  // Both a changed tick box and a bad number are pending at OK. The tick alone would be valid, so
  // this shows that nothing is stored piece by piece before the number has been checked.
  run("DLG_RASTER", RASTERDLGPROC, [&](HWND d) {
    click(d, kShowGrid);
    typeInto(d, kCustomField, "0");
    click(d, IDOK);
    click(d, IDCANCEL);
  });
  EXPECT_EQ(+program.showGrid, 0);
  EXPECT_EQ(+program.gridChoice, 1014);
  EXPECT_EQ(+program.gridPositions, 4096);
  EXPECT_EQ(ModifiedFlag, 0);
}

TEST_F(DialogTest, GridTouchingTheCustomFieldChoosesIt) {
  program.gridChoice = 1009;
  program.gridPositions = 360;
  run("DLG_RASTER", RASTERDLGPROC, [&](HWND d) {
    EXPECT_TRUE(IsDlgButtonChecked(d, 1009));
    EXPECT_EQ(textOf(d, kCustomField), "");
    // Focus alone, without any key, must move the choice from the preset to the custom button.
    SetFocus(GetDlgItem(d, kCustomField));
    EXPECT_TRUE(IsDlgButtonChecked(d, kCustomButton));
    EXPECT_FALSE(IsDlgButtonChecked(d, 1009));
    click(d, 1011);
    EXPECT_TRUE(IsDlgButtonChecked(d, 1011));
    EXPECT_FALSE(IsDlgButtonChecked(d, kCustomButton));
    // Typed straight into the field, without the focus and clearing steps of typeInto, after a
    // preset had taken the choice back. Typing must select the custom button again.
    TestType(GetDlgItem(d, kCustomField), "500");
    EXPECT_TRUE(IsDlgButtonChecked(d, kCustomButton));
    EXPECT_FALSE(IsDlgButtonChecked(d, 1011));
    click(d, IDOK);
  });
  EXPECT_EQ(+program.gridChoice, kCustomButton);
  EXPECT_EQ(+program.gridPositions, 500);
  // Reopened, the custom grid shows its number.
  run("DLG_RASTER", RASTERDLGPROC, [&](HWND d) {
    EXPECT_TRUE(IsDlgButtonChecked(d, kCustomButton));
    EXPECT_EQ(textOf(d, kCustomField), "500");
    click(d, IDCANCEL);
  });
}

TEST_F(DialogTest, GridPresetAndGridLinesAreStoredAndMarkTheProgram) {
  run("DLG_RASTER", RASTERDLGPROC, [&](HWND d) {
    EXPECT_TRUE(IsDlgButtonChecked(d, 1014));
    EXPECT_FALSE(IsDlgButtonChecked(d, kShowGrid));
    click(d, 1009);
    click(d, kShowGrid);
    click(d, IDOK);
  });
  EXPECT_EQ(+program.gridChoice, 1009);
  EXPECT_EQ(+program.gridPositions, 360);
  EXPECT_EQ(+program.showGrid, 1);
  // One more than the 360 steps just chosen. It shows that OK rebuilt the map, which the stored
  // settings alone would not prove.
  EXPECT_EQ(gridMap.gridIndex[4096], 361);
  EXPECT_EQ(ModifiedFlag, 1);
}

TEST_F(DialogTest, GridOkWithoutChangeRebuildsAndCancelChangesNothing) {
  // A value no rebuild can produce. It must be replaced after OK, even without a change, and must
  // survive the Cancel in the second half.
  gridMap.gridStep = -1.0f;
  run("DLG_RASTER", RASTERDLGPROC, [&](HWND d) {
    click(d, kHelpButtonId);
    click(d, IDOK);
  });
  EXPECT_EQ(gridMap.gridStep, 1.0f);
  EXPECT_EQ(ModifiedFlag, 0);
  // The help button sends the topic and closing the dialog adds HELP_QUIT, so the order of the two
  // records is fixed.
  ASSERT_EQ(help.size(), 2u);
  EXPECT_EQ(help[0].command, static_cast<UINT>(HELP_CONTEXT));
  EXPECT_EQ(help[0].data, 28u);
  EXPECT_EQ(help[1].command, static_cast<UINT>(HELP_QUIT));

  help.clear();
  gridMap.gridStep = -1.0f;
  run("DLG_RASTER", RASTERDLGPROC, [&](HWND d) {
    // Both settings are changed before Cancel, so the checks below cover the preset as well as the
    // grid lines.
    click(d, 1010);
    click(d, kShowGrid);
    click(d, IDCANCEL);
  });
  EXPECT_EQ(+program.gridChoice, 1014);
  EXPECT_EQ(+program.gridPositions, 4096);
  EXPECT_EQ(+program.showGrid, 0);
  EXPECT_EQ(gridMap.gridStep, -1.0f);
  EXPECT_EQ(ModifiedFlag, 0);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].command, static_cast<UINT>(HELP_QUIT));
}

// ---- Code rise direction -------------------------------------------------------------------

TEST_F(DialogTest, RiseAlwaysOpensWithOneDirection) {
  // The direction is stored as a character, so '0' and 0 are different bytes. Every value except
  // '1' is shown as the second direction, which keeps one button checked even for a byte that
  // means nothing.
  const std::uint8_t directions[] = {'1', '2', '0', 'x', 0};
  for (std::uint8_t direction : directions) {
    program.riseDirection = direction;
    run("CODEANSTIEG_DLG", CODEANSTIEGDLGPROC, [&](HWND d) {
      EXPECT_EQ(IsDlgButtonChecked(d, 103), direction == '1' ? 1u : 0u) << direction;
      EXPECT_EQ(IsDlgButtonChecked(d, 104), direction == '1' ? 0u : 1u) << direction;
      click(d, IDCANCEL);
    });
    // Opening and cancelling must not replace an unknown byte by the direction shown for it.
    EXPECT_EQ(+program.riseDirection, direction);
  }
  EXPECT_EQ(ModifiedFlag, 0);
}

TEST_F(DialogTest, RiseMarksTheProgramOnlyWhenChanged) {
  // OK with the direction untouched. The flag depends on a real change of the value, not on how
  // the dialog was closed.
  run("CODEANSTIEG_DLG", CODEANSTIEGDLGPROC, [&](HWND d) { click(d, IDOK); });
  EXPECT_EQ(+program.riseDirection, '2');
  EXPECT_EQ(ModifiedFlag, 0);
  run("CODEANSTIEG_DLG", CODEANSTIEGDLGPROC, [&](HWND d) {
    click(d, 103);
    click(d, IDCANCEL);
  });
  EXPECT_EQ(+program.riseDirection, '2');
  EXPECT_EQ(ModifiedFlag, 0);
  run("CODEANSTIEG_DLG", CODEANSTIEGDLGPROC, [&](HWND d) {
    click(d, 103);
    click(d, IDOK);
  });
  EXPECT_EQ(+program.riseDirection, '1');
  EXPECT_EQ(ModifiedFlag, 1);
}

// ---- Monitor option ------------------------------------------------------------------------

TEST_F(DialogTest, MonitorOptionChangesOnlyTheStartFlag) {
  // Both flags start at 1, so that clearing the first one through the dialog would show if the
  // second one were cleared along with it.
  monitorAtStart = 1;
  monitorShown = 1;
  run("KDTMONITOR_DLG", KDTMONITORDLGPROC, [&](HWND d) {
    EXPECT_TRUE(IsDlgButtonChecked(d, 1019));
    click(d, 1019);
    click(d, IDCANCEL);
  });
  EXPECT_EQ(monitorAtStart, 1);
  run("KDTMONITOR_DLG", KDTMONITORDLGPROC, [&](HWND d) {
    click(d, 1019);
    click(d, kHelpButtonId);
    click(d, IDOK);
  });
  EXPECT_EQ(monitorAtStart, 0);
  EXPECT_EQ(monitorShown, 1);
  // The option belongs to the application and not to the track program, so it leaves the program
  // unmarked.
  EXPECT_EQ(ModifiedFlag, 0);
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].data, 37u);
  // Set back by hand so that later tests in the same process do not start with the monitor marked
  // as shown.
  monitorShown = 0;
}

// ---- Code calculation ----------------------------------------------------------------------

constexpr int kGray = 1028;
constexpr int kBinary = 1029;
constexpr int kResolution = 1032;
constexpr int kWidth = 1033;
constexpr int kLeft = 1039;
constexpr int kCentred = 1040;
constexpr int kStartTrack = 1004;

// The start track, resolution and width survive a refused OK followed by Cancel, while the code
// type and the alignment go back to Gray and left at each opening. The start track is kept
// 0-based, so a typed 17 is remembered as 16 and shown again as 17.
TEST_F(DialogTest, CodeOpensWithRememberedSettingsGrayAndLeft) {
  program.gridPositions = 360;
  run("DLG_CODEBERECHNEN", CODEBERECHNENDLGPROC, [&](HWND d) {
    EXPECT_EQ(textOf(d, kStartTrack), "1");
    EXPECT_EQ(textOf(d, kResolution), "360");  // no code resolution yet: the grid
    EXPECT_EQ(textOf(d, kWidth), "0");
    click(d, kBinary);
    click(d, kCentred);
    typeInto(d, kStartTrack, "17");
    typeInto(d, kResolution, "8");
    typeInto(d, kWidth, "3");
    click(d, IDOK);  // start track 17: refused without a word
    EXPECT_TRUE(beeps.empty());
    EXPECT_TRUE(messages.empty());
    click(d, IDCANCEL);
  });
  EXPECT_EQ(codeStartTrack, 16);
  EXPECT_EQ(codeResolution, 8);
  EXPECT_EQ(codeWidth, 3);
  // The refusal comes before anything is written, so the first word is still empty and the program
  // unmarked.
  EXPECT_EQ(word(0), 0);
  EXPECT_EQ(ModifiedFlag, 0);
  run("DLG_CODEBERECHNEN", CODEBERECHNENDLGPROC, [&](HWND d) {
    EXPECT_EQ(textOf(d, kStartTrack), "17");
    EXPECT_EQ(textOf(d, kResolution), "8");
    EXPECT_EQ(textOf(d, kWidth), "3");
    EXPECT_TRUE(IsDlgButtonChecked(d, kGray));
    EXPECT_FALSE(IsDlgButtonChecked(d, kBinary));
    EXPECT_TRUE(IsDlgButtonChecked(d, kLeft));
    EXPECT_FALSE(IsDlgButtonChecked(d, kCentred));
    click(d, kHelpButtonId);
    click(d, IDCANCEL);
  });
  ASSERT_EQ(help.size(), 1u);
  EXPECT_EQ(help[0].data, 29u);
  // A remembered resolution above the program's positions shows the grid instead.
  codeResolution = 5000;
  run("DLG_CODEBERECHNEN", CODEBERECHNENDLGPROC, [&](HWND d) {
    EXPECT_EQ(textOf(d, kResolution), "360");
    click(d, IDCANCEL);
  });
}

// An odd resolution is refused for Gray code only. The hint consists of one beep and one message
// box, and the dialog stays open so that another code type can be chosen.
TEST_F(DialogTest, CodeOddGrayResolutionGetsTheHint) {
  int result = run("DLG_CODEBERECHNEN", CODEBERECHNENDLGPROC, [&](HWND d) {
    typeInto(d, kResolution, "365");
    click(d, IDOK);
    // Asserted before the element is read, since an empty list has no first entry.
    ASSERT_EQ(beeps.size(), 1u);
    EXPECT_EQ(beeps[0], static_cast<UINT>(MB_ICONASTERISK));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].text, "Only even numbers for symetric gray-code allowed !");
    EXPECT_EQ(messages[0].caption, "TIP");
    EXPECT_EQ(messages[0].type, static_cast<UINT>(MB_OK | MB_ICONINFORMATION));
    EXPECT_EQ(word(0), 0);
    // Still open: a binary code of the same resolution is written.
    click(d, kBinary);
    click(d, IDOK);
  });
  EXPECT_EQ(result, 1);
  EXPECT_EQ(word(0), 1);
  // The binary code counts from 1 at the first position up to the resolution at the last one, so
  // 365 steps spread over 4096 positions end with the value 365.
  EXPECT_EQ(word(4095), 365);
  EXPECT_EQ(ModifiedFlag, 1);
  // The resolution of a code is a setting of its own and must not change the grid of the program.
  EXPECT_EQ(+program.gridPositions, 4096);
}

// A strobe of width 4 centred on the start of the revolution reaches two positions to each side of
// it: the indices 4094, 4095, 0 and 1. Index 2 is the first one off again. The value 2 is the bit
// of track 2.
TEST_F(DialogTest, CodeCentredStrobeFromTheDialog) {
  run("DLG_CODEBERECHNEN", CODEBERECHNENDLGPROC, [&](HWND d) {
    click(d, 1031);
    click(d, kCentred);
    typeInto(d, kResolution, "4");
    typeInto(d, kWidth, "4");
    typeInto(d, kStartTrack, "2");
    click(d, IDOK);
  });
  EXPECT_EQ(word(4094), 2);
  EXPECT_EQ(word(1), 2);
  EXPECT_EQ(word(2), 0);
  // Swaps in the copy taken before the code was written, when the program was empty.
  undoSwap();
  EXPECT_EQ(word(4094), 0);
}

// ---- All five dialogs ----------------------------------------------------------------------

// Every control lies inside its dialog's client area; with ZAVODO_DUMP_PNG set each dialog is
// also saved there as a picture.
TEST_F(DialogTest, ControlsFitInsideEveryDialog) {
  struct Dialog {
    const char* name;
    DLGPROC proc;
  };
  const Dialog dialogs[] = {{"DLG_CODEBERECHNEN", CODEBERECHNENDLGPROC},
                            {"DLG_BEREICH", BEREICHDLGPROC},
                            {"CODEANSTIEG_DLG", CODEANSTIEGDLGPROC},
                            {"DLG_RASTER", RASTERDLGPROC},
                            {"KDTMONITOR_DLG", KDTMONITORDLGPROC}};
  // Null when the variable is not set, and then no picture is written.
  const char* dumpDir = std::getenv("ZAVODO_DUMP_PNG");
  for (const Dialog& dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    const DLGRES* res = FindDialogResource(appInstance, dialog.name);
    // Must stop the test here, because expectControlsInside reads the template through this
    // pointer.
    ASSERT_NE(res, nullptr);
    run(dialog.name, dialog.proc, [&](HWND d) {
      expectControlsInside(d, res);
      if (dumpDir) TestSaveWindowPng(d, (std::string(dumpDir) + "/" + dialog.name + ".png").c_str());
      // Ends the modal loop; without it run would not return and the next dialog would not be
      // reached.
      click(d, IDCANCEL);
    });
  }
}

}  // namespace
