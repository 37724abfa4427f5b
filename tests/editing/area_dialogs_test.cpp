// The area dialogs and the track operation dialogs driven through their controls as the user
// would: typing, Enter, list selection, the check box, the spin controls and the buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "editing/editing.h"
#include "model/model.h"
#include "platform/testing.h"
#include "app/windows.h"
#include "app/services.h"
#include "resources/resources.h"
#include "tests/editing/editing_test_support.h"

namespace {

using Drive = std::function<void(HWND)>;

// Fixture that opens the real dialog templates with their dialog procedures and works them from
// inside a hook. Help topics and beeps are recorded in members, so a test can check them while a
// dialog is still open as well as after it closes.
class AreaDialogTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    appInstance = 1;
    registerResources(appInstance);
    std::strcpy(helpFileName, "kdt_eng.hlp");
  }

  void SetUp() override {
    startProgram(4096, 4096);
    // OK in a dialog can leave this global TRUE, as two tests below check, so it is reset here to
    // keep one test from changing how the next one reads its numbers.
    gridInput = FALSE;
    TestResetHandlers();
    TestSetHelpHandler([this](const char*, UINT command, DWORD data, const std::string&) {
      EXPECT_EQ(command, static_cast<UINT>(HELP_CONTEXT));
      helpTopics.push_back(data);
    });
    TestSetBeepHandler([this](UINT type) { beeps.push_back(type); });
  }

  // The help and beep handlers hold a pointer to this fixture object, so they have to go before it
  // is destroyed.
  void TearDown() override { TestResetHandlers(); }

  // Runs a dialog; drives[i] drives the i-th dialog that opens (the first, then one opened
  // from it). Returns the first dialog's result.
  int run(LPCSTR name, DLGPROC proc, std::vector<Drive> drives) {
    std::size_t opened = 0;
    // The hook refers to locals of this call by reference. It is therefore cleared again right
    // after DialogBox returns.
    TestSetDialogHook([&](HWND dialog) {
      std::size_t index = opened++;  // counted first: a drive may open the next dialog
      if (index < drives.size()) drives[index](dialog);
    });
    // The call is modal: the drives run inside it, and it returns when the first dialog ends. A
    // drive must therefore finish by closing its dialog.
    int result = DialogBox(appInstance, name, MainWindow, proc);
    TestSetDialogHook({});
    // Catches both a follow-up dialog that failed to open and one that opened unexpectedly.
    EXPECT_EQ(opened, drives.size()) << name;
    return result;
  }

  std::vector<DWORD> helpTopics;
  std::vector<UINT> beeps;
};

// Control ids shared by the single-track and all-tracks dialogs. Their OK button is kOk, while the
// track choice and track operation dialogs are closed with the standard IDOK; Cancel is IDCANCEL
// in both groups.
constexpr int kStart = 1003;
constexpr int kEnd = 1004;
constexpr int kValue = 1006;
constexpr int kList = 1005;
constexpr int kNew = 2506;
constexpr int kName = 2501;
constexpr int kOk = 1020;
constexpr int kGridBox = 1033;

// Replaces the text of a field by typing, as the user would after emptying it.
void typeInto(HWND dialog, int id, const char* text) {
  // The focus stays on this field afterwards. That matters to a following pressEnter, because what
  // Enter does depends on the focused control.
  HWND field = GetDlgItem(dialog, id);
  SetFocus(field);
  SetDlgItemText(dialog, id, "");
  TestType(field, text);
}

std::string textOf(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

std::vector<std::string> listOf(HWND dialog) {
  std::vector<std::string> entries;
  // Entries are read in list order, so comparing the result also checks the sorting. LB_GETTEXT is
  // given no buffer size: an entry must fit into 64 characters including its closing zero.
  int count = static_cast<int>(SendDlgItemMessage(dialog, kList, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    char text[64] = {};
    SendDlgItemMessage(dialog, kList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    entries.push_back(text);
  }
  return entries;
}

void click(HWND dialog, int id) {
  TestClick(GetDlgItem(dialog, id));
  // Lets messages posted by the click be handled before the test looks at the controls.
  TestRunUntilIdle();
}

void pressEnter(HWND dialog) {
  // No window is named, so the key goes to the control that has the focus; the dialog argument has
  // no influence on it.
  TestKey(0, VK_RETURN);
  TestRunUntilIdle();
  (void)dialog;
}

// A spin control stepped as by its arrows.
void spin(HWND dialog, int scrollBarId, int code) {
  // Sent straight to the dialog as a scroll bar would do it: the scroll code in wParam and the
  // handle of the bar in the high word of lParam.
  SendMessage(dialog, WM_VSCROLL, static_cast<WPARAM>(code),
              MAKELPARAM(0, GetDlgItem(dialog, scrollBarId)));
}

// ---- Single-track dialog ----------------------------------------------------------------------

TEST_F(AreaDialogTest, EnterAddsTheTypedAreaAndDeletesTheSelectedOne) {
  program.currentTrack = 3;
  putArea(3, 100, 120);
  std::vector<TrackWord> atOpening = wordsNow();
  run("DLG_NOCKENEDIT", NOCKENEDITDLGPROC, {[&](HWND d) {
        EXPECT_EQ(textOf(d, 102), "3");
        EXPECT_EQ(textOf(d, kName), "B3");
        EXPECT_EQ(textOf(d, 1035), "1...4096");
        EXPECT_EQ(GetFocus(), GetDlgItem(d, kStart));
        EXPECT_EQ(listOf(d), (std::vector<std::string>{"  0100   -   0120"}));
        // Typed without choosing a field: this relies on the dialog opening with the focus in
        // Start and on Tab leading to End.
        TestType(0, "10");
        TestKey(0, VK_TAB);
        TestType(0, "20");
        pressEnter(d);
        EXPECT_EQ(listOf(d), (std::vector<std::string>{"  0010   -   0020", "  0100   -   0120"}));
        // 10..20 are 11 positions and 100..120 are 21. The program already changes while the
        // dialog is open, which is why Cancel has to put the words back.
        EXPECT_EQ(onPositions(3).size(), 11u + 21u);
        EXPECT_EQ(textOf(d, kStart), "");
        EXPECT_EQ(textOf(d, kEnd), "");
        EXPECT_EQ(GetFocus(), GetDlgItem(d, kStart));

        // A chosen entry fills the fields; Enter then deletes it.
        TestSelectListItem(GetDlgItem(d, kList), 1);
        TestRunUntilIdle();
        EXPECT_EQ(textOf(d, kStart), "0100");
        EXPECT_EQ(textOf(d, kEnd), "0120");
        pressEnter(d);
        EXPECT_EQ(listOf(d), (std::vector<std::string>{"  0010   -   0020"}));
        EXPECT_FALSE(isOn(3, 100));

        // Numbers out of range are ignored without a word and stay in the fields.
        typeInto(d, kStart, "30");
        typeInto(d, kEnd, "4097");
        click(d, kNew);
        EXPECT_EQ(textOf(d, kEnd), "4097");
        EXPECT_EQ(listOf(d).size(), 1u);
        click(d, IDCANCEL);
      }});
  // Cancel puts back every word as it was at opening.
  EXPECT_EQ(wordsNow(), atOpening);
  EXPECT_TRUE(beeps.empty());
}

TEST_F(AreaDialogTest, OkThenUndoReturnsToTheWordsBeforeTheDialog) {
  program.currentTrack = 1;
  putArea(1, 50, 60);
  std::vector<TrackWord> before = wordsNow();
  int result = run("DLG_NOCKENEDIT", NOCKENEDITDLGPROC, {[&](HWND d) {
                     // 1..55 joins the existing 50..60 to give 1..60, which is 60 positions.
                     // Taking out 58..59 leaves the 58 counted below.
                     typeInto(d, kStart, "1");
                     typeInto(d, kEnd, "55");
                     click(d, kNew);
                     typeInto(d, kStart, "58");
                     typeInto(d, kEnd, "59");
                     click(d, 106);
                     click(d, kOk);
                   }});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(onPositions(1).size(), 58u);
  EXPECT_EQ(ModifiedFlag, 1);
  // A single undo passes over both edits, because the undo copy is the state at opening and not
  // the state before the last edit.
  undoSwap();
  EXPECT_EQ(wordsNow(), before);
}

TEST_F(AreaDialogTest, NameIsStoredCutToSevenAndEnterAfterItCloses) {
  program.currentTrack = 2;
  int result = run("DLG_NOCKENEDIT", NOCKENEDITDLGPROC, {[&](HWND d) {
                     typeInto(d, kName, "ABCDEFGHI");
                     // With the focus in the name field Enter acts as OK, whereas in Start it adds
                     // or deletes an area.
                     pressEnter(d);
                   }});
  EXPECT_EQ(result, 1);
  char name[11];
  trackName(program, 2, name);
  EXPECT_STREQ(name, "ABCDEFG");
}

TEST_F(AreaDialogTest, ListFollowsTheGridCheckBoxAtOnce) {
  // 360 grid steps on 4096 positions are about 11.4 positions each: step 1 covers 1..11 and step 2
  // covers 12..23.
  startProgram(4096, 360);
  program.currentTrack = 4;
  putArea(4, 12, 23);  // grid step 2
  run("DLG_NOCKENEDIT", NOCKENEDITDLGPROC, {[&](HWND d) {
        EXPECT_EQ(textOf(d, 1035), "1...360");
        EXPECT_EQ(listOf(d), (std::vector<std::string>{"  0012   -   0023"}));
        click(d, kGridBox);
        EXPECT_EQ(listOf(d), (std::vector<std::string>{"  0002   -   0002"}));
        EXPECT_EQ(GetFocus(), GetDlgItem(d, kStart));
        // In grid steps the chosen entry shows its step numbers, and New takes steps.
        TestSelectListItem(GetDlgItem(d, kList), 0);
        TestRunUntilIdle();
        EXPECT_EQ(textOf(d, kStart), "2");
        typeInto(d, kStart, "1");
        typeInto(d, kEnd, "1");
        click(d, kNew);
        // Step 1 adds positions 1..11 directly before 12..23, so the two merge into one entry and
        // 23 positions are on in the end.
        EXPECT_EQ(listOf(d), (std::vector<std::string>{"  0001   -   0002"}));
        click(d, kHelpButtonId);
        click(d, kOk);
      }});
  EXPECT_EQ(onPositions(4).size(), 23u);
  EXPECT_EQ(gridInput, TRUE);
  EXPECT_EQ(helpTopics, (std::vector<DWORD>{24}));
}

// ---- Track choice --------------------------------------------------------------------------

TEST_F(AreaDialogTest, TrackChoiceBeepsOnSeventeenAndOpensTheChosenTrack) {
  program.currentTrack = 0;
  int result = run("BAHNWAHL_DLG", BAHNWAHLDLGPROC,
                   {[&](HWND d) {
                      EXPECT_EQ(textOf(d, 101), "1");  // 0 is shown as track 1
                      EXPECT_EQ(IsDlgButtonChecked(d, 1007), static_cast<UINT>(BST_CHECKED));
                      typeInto(d, 101, "17");
                      // 17 is refused with a beep and the dialog stays open, so the same drive can
                      // go on correcting the number.
                      click(d, IDOK);
                      EXPECT_EQ(beeps, (std::vector<UINT>{0}));
                      // The spin control brings it back into 1..16 and stays there.
                      spin(d, 102, SB_LINEUP);
                      EXPECT_EQ(textOf(d, 101), "16");
                      spin(d, 102, SB_LINEUP);
                      EXPECT_EQ(textOf(d, 101), "16");
                      spin(d, 102, SB_LINEDOWN);
                      EXPECT_EQ(textOf(d, 101), "15");
                      // This click opens the single-track dialog, so the second drive runs before
                      // the click returns.
                      click(d, IDOK);
                    },
                    [&](HWND d) {
                      EXPECT_EQ(textOf(d, 102), "15");
                      click(d, IDCANCEL);
                    }});
  EXPECT_EQ(result, 1);
  // Cancel in the second dialog does not take back the track choice, and the first dialog still
  // returns 1.
  EXPECT_EQ(program.currentTrack, 15);
  EXPECT_EQ(beeps.size(), 1u);
}

TEST_F(AreaDialogTest, TrackChoiceAllOpensTheAllTracksDialogAndCancelGivesZero) {
  EXPECT_EQ(run("BAHNWAHL_DLG", BAHNWAHLDLGPROC, {[&](HWND d) { click(d, IDCANCEL); }}), 0);
  int result = run("BAHNWAHL_DLG", BAHNWAHLDLGPROC,
                   {[&](HWND d) {
                      click(d, 1008);
                      click(d, IDOK);
                    },
                    [&](HWND d) {
                      // The value field tells the all-tracks dialog from the single-track one.
                      EXPECT_NE(GetDlgItem(d, kValue), 0);
                      click(d, IDCANCEL);
                    }});
  EXPECT_EQ(result, 1);
}

// ---- All-tracks dialog -----------------------------------------------------------------------

TEST_F(AreaDialogTest, AllTracksValueOverASpanAndUndo) {
  // Track 9 is bit 8 of a word, hence the value 0100 in the list; values are shown in hexadecimal.
  putArea(9, 1, 4096);
  std::vector<TrackWord> before = wordsNow();
  run("DLG_NOCKENEDITALLE", NOCKENEDITALLEDLGPROC, {[&](HWND d) {
        EXPECT_EQ(listOf(d), (std::vector<std::string>{" 0001  -  4096 :    0100"}));
        typeInto(d, kStart, "1");
        typeInto(d, kEnd, "100");
        typeInto(d, kValue, "3");
        typeInto(d, kStart, "1");  // back in Start: Enter is New again
        pressEnter(d);
        // The value replaces the whole word instead of being added to it: 0003 switches tracks 1
        // and 2 on and track 9 off over 1..100.
        EXPECT_EQ(listOf(d), (std::vector<std::string>{" 0001  -  0100 :    0003",
                                                      " 0101  -  4096 :    0100"}));
        EXPECT_EQ(textOf(d, kValue), "");
        TestSelectListItem(GetDlgItem(d, kList), 1);
        TestRunUntilIdle();
        EXPECT_EQ(textOf(d, kStart), "0101");
        EXPECT_EQ(textOf(d, kValue), "0100");
        pressEnter(d);  // Delete: no track on there
        EXPECT_EQ(listOf(d), (std::vector<std::string>{" 0001  -  0100 :    0003"}));
        click(d, kOk);
      }});
  EXPECT_EQ(word(0), 3);
  // word() counts from 0, so this is position 101, the first one of the deleted run.
  EXPECT_EQ(word(100), 0);
  undoSwap();
  EXPECT_EQ(wordsNow(), before);
}

// ---- Track operations ------------------------------------------------------------------------

TEST_F(AreaDialogTest, CopyBeepsOnSeventeenAndCopiesWithTheSpinControls) {
  putArea(1, 5, 9);
  int result = run("COPYBAHNEN_DLG", COPYBAHNENDLGPROC, {[&](HWND d) {
                     EXPECT_EQ(textOf(d, 104), "1");
                     EXPECT_EQ(textOf(d, 108), "2");
                     typeInto(d, 108, "17");
                     click(d, IDOK);
                     EXPECT_EQ(beeps.size(), 1u);
                     spin(d, 107, SB_LINEDOWN);  // 17 becomes 16
                     spin(d, 107, SB_LINEDOWN);
                     EXPECT_EQ(textOf(d, 108), "15");
                     click(d, kHelpButtonId);
                     click(d, IDOK);
                   }});
  EXPECT_EQ(result, 1);
  EXPECT_EQ(onPositions(15), onPositions(1));
  EXPECT_EQ(helpTopics, (std::vector<DWORD>{25}));
}

TEST_F(AreaDialogTest, MoveByGridStepsStoresTheCheckBox) {
  startProgram(4096, 360);
  putArea(2, 100, 100);
  int result = run("NBVERSCHIEBEN_DLG", NBVERSCHIEBENDLGPROC, {[&](HWND d) {
                     EXPECT_EQ(textOf(d, 1035), "1...360");
                     // A shift by a full 4096 positions is refused with a beep, and the dialog
                     // stays open.
                     typeInto(d, 106, "4096");
                     click(d, IDOK);
                     EXPECT_EQ(beeps.size(), 1u);
                     spin(d, 103, SB_LINEUP);
                     EXPECT_EQ(textOf(d, 104), "2");
                     typeInto(d, 106, "-1");
                     spin(d, 105, SB_LINEDOWN);
                     EXPECT_EQ(textOf(d, 106), "-2");
                     click(d, kGridBox);
                     click(d, IDOK);
                   }});
  EXPECT_EQ(result, 1);
  // The box turns -2 into grid steps: 2 * 4096 / 360 = 22.75, which comes out as 22 whole
  // positions, so 100 moves to 78.
  EXPECT_EQ(onPositions(2), (std::vector<int>{78}));
  EXPECT_EQ(gridInput, TRUE);
}

TEST_F(AreaDialogTest, InvertSetsTheCurrentTrackAndCancelGivesZero) {
  program.currentTrack = 20;
  EXPECT_EQ(run("DLG_SPURINVERTIEREN", SPURINVERTIERENDLGPROC, {[&](HWND d) {
              EXPECT_EQ(textOf(d, 101), "16");
              click(d, IDCANCEL);
            }}),
            0);
  // The stored 20 was limited to 16 when the dialog opened, and Cancel does not bring it back.
  EXPECT_EQ(program.currentTrack, 16);
  EXPECT_EQ(run("DLG_SPURINVERTIEREN", SPURINVERTIERENDLGPROC, {[&](HWND d) {
              typeInto(d, 101, "0");
              click(d, IDOK);
              EXPECT_EQ(beeps.size(), 1u);
              typeInto(d, 101, "6");
              click(d, IDOK);
            }}),
            1);
  // Track 6 was empty, so inverting it switches on all 4096 positions.
  EXPECT_EQ(onPositions(6).size(), 4096u);
  EXPECT_EQ(program.currentTrack, 6);
}

TEST_F(AreaDialogTest, RepeatWithAnEmptyFieldDoesNothingSilently) {
  putArea(1, 1, 5);
  int result = run("DLG_BEREICHWIEDERHOLEN", BEREICHWIEDERHOLENDLGPROC, {[&](HWND d) {
                     typeInto(d, 1021, "1");
                     typeInto(d, 1022, "1");
                     typeInto(d, 1023, "10");
                     typeInto(d, 1025, "21");
                     // Field 1026 is still empty. Unlike the out-of-range numbers in the other
                     // dialogs, this gives no beep; the dialog just stays open.
                     click(d, IDOK);
                     EXPECT_EQ(onPositions(1).size(), 5u);
                     typeInto(d, 1026, "3");
                     click(d, IDOK);
                   }});
  EXPECT_EQ(result, 1);
  // Three repeats add 3 * 5 = 15 positions to the original 5.
  EXPECT_EQ(onPositions(1).size(), 20u);
  EXPECT_TRUE(beeps.empty());
}

// ---- Templates ---------------------------------------------------------------------------------

// Every control of every dialog lies inside the dialog; with ZAVODO_SHOT_DIR set each dialog
// is also saved there as a PNG to be looked at.
TEST_F(AreaDialogTest, EveryControlLiesInsideItsDialog) {
  // Pairs each template with its procedure. A new dialog has to be entered here to be checked.
  struct Dialog {
    const char* name;
    DLGPROC proc;
  } dialogs[] = {
      {"BAHNWAHL_DLG", BAHNWAHLDLGPROC},
      {"DLG_NOCKENEDIT", NOCKENEDITDLGPROC},
      {"DLG_NOCKENEDITALLE", NOCKENEDITALLEDLGPROC},
      {"COPYBAHNEN_DLG", COPYBAHNENDLGPROC},
      {"NBVERSCHIEBEN_DLG", NBVERSCHIEBENDLGPROC},
      {"DLG_SPURINVERTIEREN", SPURINVERTIERENDLGPROC},
      {"DLG_BEREICHWIEDERHOLEN", BEREICHWIEDERHOLENDLGPROC},
  };
  putArea(1, 10, 20);
  program.currentTrack = 1;
  const char* shotDir = std::getenv("ZAVODO_SHOT_DIR");
  for (const Dialog& dialog : dialogs) {
    SCOPED_TRACE(dialog.name);
    const DLGRES* templ = FindDialogResource(appInstance, dialog.name);
    // Stops the test here, because the drive below passes the template on to the control check.
    ASSERT_NE(templ, nullptr);
    run(dialog.name, dialog.proc, {[&](HWND d) {
          expectControlsInside(d, templ);
          // The picture must be taken before Cancel, while the window still exists. Without the
          // variable getenv gives null and nothing is saved.
          if (shotDir) TestSaveWindowPng(d, (std::string(shotDir) + "/" + dialog.name + ".png").c_str());
          click(d, IDCANCEL);
        }});
  }
}

}  // namespace
