// The zero point: the entry dialog's reading of the typed text, the position reading, the
// position poll and the zero-point write against the simulated device.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "device/device.h"
#include "app/services.h"
#include "tests/device/device_sim_session.h"
#include "tests/device/device_windows.h"

namespace {

// The operator types positions counted from 1 and the program stores them from 0, so "1" gives 0
// and "4096" gives 4095. Only the first four characters count: "40961" is read as 4096. Leading
// blanks are skipped and reading stops at the first non-digit, so "12ab" gives 11, while text with
// no number in front is refused.
TEST(ZeroPointEntry, AcceptsPositionsOneToPositionsAndReadsFourCharacters) {
  struct Case {
    const char* text;
    int positions;
    int accepted;
    int zero;
  };
  const Case cases[] = {
      {"4096", 4096, 1, 4095}, {"1", 4096, 1, 0},     {"0", 4096, 0, 0},
      {"4097", 4096, 0, 0},    {"12ab", 4096, 1, 11}, {"40961", 4096, 1, 4095},
      {"-1", 4096, 0, 0},      {"abc", 4096, 0, 0},   {"", 4096, 0, 0},
      {"360", 360, 1, 359},    {"361", 360, 0, 0},    {" 12", 4096, 1, 11},
  };
  for (const Case& c : cases) {
    // 777 marks the target as untouched: a refused entry must leave the caller's value as it was.
    WORD zero = 777;
    EXPECT_EQ(parseZeroPointEntry(c.text, c.positions, &zero), c.accepted) << c.text;
    EXPECT_EQ(zero, c.accepted ? c.zero : 777) << c.text;
  }
}

TEST(PositionReading, GrayReadingsBelow4096AreTakenOthersChangeNothing) {
  struct Case {
    WORD raw;
    int taken;
    WORD position;
  };
  // Gray decoding within 12 bits: raw 0x0003 is position 2, 0x0002 is position 3, and the single
  // top bit 0x0800 is 4095. Readings from 4096 up are refused, and the position keeps its 55.
  const Case cases[] = {{0x0003, 1, 2}, {0x0002, 1, 3}, {0x0800, 1, 4095},
                        {4096, 0, 55},  {0xFFFF, 0, 55}};
  for (const Case& c : cases) {
    WORD position = 55;
    EXPECT_EQ(takePositionReading(c.raw, &position), c.taken) << c.raw;
    EXPECT_EQ(position, c.position) << c.raw;
  }
}

// Each test gets its own simulator session with the shaft at 1000. If the session does not start,
// the test body is skipped.
class ZeroPointLink : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(startSession(sim, {"--position", "1000"})); }
  void TearDown() override { stopSession(sim); }
  SimInstance sim;
};

TEST_F(ZeroPointLink, PollReadsTheShaftInGrayCode) {
  WORD raw = 0;
  ASSERT_EQ(PollPosition(1, &raw), 1);
  EXPECT_EQ(raw, grayEncode(1000));
  ASSERT_TRUE(controlSimulator(sim, "position 2"));
  ASSERT_EQ(PollPosition(0, &raw), 1);
  // Position 2 is binary 10, and its Gray code is 2 xor 1 = 3.
  EXPECT_EQ(raw, 3);
  EXPECT_EQ(logCount(sim, "P ok"), 2);
}

TEST_F(ZeroPointLink, PollFailsOnEveryWrongAnswer) {
  // A missing closing ACK fails only when the closing answer is examined.
  ASSERT_TRUE(controlSimulator(sim, "fault nak etx"));
  WORD raw = 0;
  EXPECT_EQ(PollPosition(1, &raw), 0);
  EXPECT_EQ(PollPosition(0, &raw), 1);
  EXPECT_EQ(raw, grayEncode(1000));
  // These three faults break the poll before its closing answer, so it fails even with 0 as first
  // argument.
  for (const char* fault : {"fault nak stx", "fault garbage command", "fault drop data"}) {
    ASSERT_TRUE(controlSimulator(sim, fault));
    SetReadTimeout(10);  // 182 ms: the dropped byte is waited for this long
    EXPECT_EQ(PollPosition(0, &raw), 0) << fault;
    SetReadTimeout(200);
    // Clears the fault so that the next round meets only its own.
    ASSERT_TRUE(controlSimulator(sim, "reset"));
  }
}

TEST_F(ZeroPointLink, WriteSendsTheZeroPointHighByteFirst) {
  ASSERT_EQ(writeZeroPoint(deviceLink, {}, 1000), LinkOk);
  // 1000 is 0x03E8. With the two bytes swapped the device would log 59395, so this line also
  // proves the byte order.
  EXPECT_TRUE(waitForLog(sim, "N ok zero=1000", 2000));
  ASSERT_TRUE(controlSimulator(sim, "fault nak etx"));
  EXPECT_EQ(writeZeroPoint(deviceLink, {}, 1000), LinkNak);
}

}  // namespace

// ---- The two dialogs ---------------------------------------------------------------------

namespace {

std::string itemText(HWND dialog, int id) {
  char text[64] = "";
  GetDlgItemText(dialog, id, text, sizeof text);
  return text;
}

class ZeroPointDialogs : public ZeroPointLink {
 protected:
  // Program and device image both start at 5, apart from the shaft's 1000, so a test can tell
  // which of the two took a new zero point.
  void SetUp() override {
    ASSERT_TRUE(createDeviceWindows());
    resetSeen();
    ZeroPointLink::SetUp();
    program.zeroPoint = 5;
    deviceImage.zeroPoint = 5;
    ModifiedFlag = 0;
  }
  void TearDown() override {
    TestSetDialogHook(nullptr);
    // Tests here lower the read timeout to 20 and leave it so; the next test must not inherit
    // that.
    SetReadTimeout(200);
    ZeroPointLink::TearDown();
  }
  // The hook works the dialog while runDeviceDialog is running. It captures the test's locals by
  // reference, so it is removed as soon as the dialog has returned.
  void run(LPCSTR name, DLGPROC proc, std::function<void(HWND)> hook) {
    TestSetDialogHook(hook);
    runDeviceDialog(name, proc);
    TestSetDialogHook(nullptr);
  }
};

TEST_F(ZeroPointDialogs, TakeOverWithTheShaftAt1000SendsAndSetsZeroPoint1000) {
  std::string before, start, shown, takeOver;
  run("DLG_NULLJUSTAGE", NPJUSTDLGPROC, [&](HWND d) {
    before = itemText(d, 101);
    start = itemText(d, 2002);
    TestClick(GetDlgItem(d, 2002));
    // Gives the dialog time to poll, so that the field shows the shaft's position before the
    // second click on the same button takes it over.
    TestRunUntilIdle(350);
    shown = itemText(d, 101);
    takeOver = itemText(d, 2002);
    TestClick(GetDlgItem(d, 2002));
  });
  EXPECT_EQ(before, "6");
  EXPECT_EQ(start, "Start");
  EXPECT_EQ(takeOver, "Take over");
  // The display counts from 1, so the stored 1000 appears as 1001.
  EXPECT_EQ(shown, "1001");
  EXPECT_TRUE(seen.boxes.empty());
  EXPECT_TRUE(waitForLog(sim, "N ok zero=1000", 2000));
  EXPECT_EQ(int(program.zeroPoint), 1000);
  // High byte first: 0x03 * 256 + 0xE8 = 768 + 232 = 1000.
  EXPECT_EQ(program.zeroPointSent[0], 0x03);
  EXPECT_EQ(program.zeroPointSent[1], 0xE8);
  EXPECT_EQ(int(deviceImage.zeroPoint), 1000);
  EXPECT_EQ(int(ModifiedFlag), 1);
}

TEST_F(ZeroPointDialogs, ShowsGrayReadingsAsPositionsAndEscapeChangesNothing) {
  std::string shown2, shown3;
  run("DLG_NULLJUSTAGE", NPJUSTDLGPROC, [&](HWND d) {
    controlSimulator(sim, "position 2");  // raw reading 3
    TestClick(GetDlgItem(d, 2002));
    TestRunUntilIdle(350);
    shown2 = itemText(d, 101);
    controlSimulator(sim, "position 3");  // raw reading 2
    TestRunUntilIdle(350);
    shown3 = itemText(d, 101);
    TestKey(d, VK_ESCAPE);
  });
  EXPECT_EQ(shown2, "3");
  EXPECT_EQ(shown3, "4");
  // The candidate keeps the last polled position, counted from 0, even after Escape; only a
  // take-over copies it to the program.
  EXPECT_EQ(int(zeroCandidate), 3);
  EXPECT_EQ(int(program.zeroPoint), 5);
  EXPECT_EQ(int(deviceImage.zeroPoint), 5);
  EXPECT_EQ(int(ModifiedFlag), 0);
  EXPECT_EQ(logCount(sim, "N ok"), 0);
}

TEST_F(ZeroPointDialogs, FailedPollOrWriteEndsWithTheError) {
  SetReadTimeout(20);
  ASSERT_TRUE(controlSimulator(sim, "fault silence"));
  run("DLG_NULLJUSTAGE", NPJUSTDLGPROC, [&](HWND d) {
    TestClick(GetDlgItem(d, 2002));
    TestRunUntilIdle(1500);
  });
  EXPECT_TRUE(sawOneLinkError());
  EXPECT_EQ(int(program.zeroPoint), 5);

  // A write that is not acknowledged: the program keeps the new zero point, the device
  // image does not take it.
  resetSeen();
  ASSERT_TRUE(controlSimulator(sim, "fault nak etx"));
  // No wait separates the two clicks below, so the position to take over is put in place
  // beforehand.
  zeroCandidate = 1000;
  run("DLG_NULLJUSTAGE", NPJUSTDLGPROC, [&](HWND d) {
    TestClick(GetDlgItem(d, 2002));
    TestClick(GetDlgItem(d, 2002));
    TestRunUntilIdle(200);
  });
  EXPECT_TRUE(sawOneLinkError());
  EXPECT_EQ(int(program.zeroPoint), 1000);
  EXPECT_EQ(int(deviceImage.zeroPoint), 5);
  EXPECT_EQ(int(ModifiedFlag), 1);
}

// "Take over" pressed while a poll hangs on a dropped byte: the failed poll and the write
// that follows it are one failure, reported by one message box.
TEST_F(ZeroPointDialogs, TakeOverDuringAFailingPollGivesOneErrorBox) {
  SetReadTimeout(20);
  run("DLG_NULLJUSTAGE", NPJUSTDLGPROC, [&](HWND d) {
    TestClick(GetDlgItem(d, 2002));
    ASSERT_TRUE(controlSimulator(sim, "fault drop data"));
    bool pressed = false;
    // Bounds the loop in case the dialog stays open.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
    MSG msg;
    while (std::chrono::steady_clock::now() < deadline && IsWindowVisible(d)) {
      if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) continue;
      // The key press waits in the queue while the poll of this tick hangs.
      const bool tick = msg.message == WM_TIMER && !pressed;
      // Posted before the timer message is dispatched, so the press is already queued when the
      // poll blocks and is handled only after it returns.
      if (tick) PostMessage(d, WM_COMMAND, 2002, 0);
      DispatchMessage(&msg);
      // The device, out of step after the broken poll, refuses the write as well.
      if (tick) {
        // Set only after the dispatch: the poll has to meet the dropped byte, and the write still
        // in the queue has to meet the refusal.
        ASSERT_TRUE(controlSimulator(sim, "fault nak etx"));
      }
      pressed = pressed || tick;
    }
    // Without a timer message the press would never be posted, and the single error box would
    // prove nothing about this case.
    EXPECT_TRUE(pressed);
  });
  EXPECT_TRUE(sawOneLinkError()) << seen.boxes.size() << " boxes";
}

TEST_F(ZeroPointDialogs, EntryRefusesAPositionOutsideTheProgramAndTakesOne) {
  bool openAfterRefusal = false;
  std::string initial;
  run("DLG_NPSEND", NPSENDDLGPROC, [&](HWND d) {
    initial = itemText(d, 101);
    SetDlgItemText(d, 101, "4097");
    TestClick(GetDlgItem(d, IDOK));
    TestRunUntilIdle();
    // Read before the valid entry is confirmed, because that one ends the dialog.
    openAfterRefusal = IsWindowVisible(d) != 0;
    SetDlgItemText(d, 101, "4096");
    TestClick(GetDlgItem(d, IDOK));
  });
  EXPECT_EQ(initial, "6");
  EXPECT_TRUE(openAfterRefusal);
  // Exactly one beep: the refused 4097 gives it, the accepted 4096 adds none.
  EXPECT_EQ(seen.beeps, std::vector<UINT>{0});
  EXPECT_EQ(int(program.zeroPoint), 4095);
  EXPECT_EQ(int(ModifiedFlag), 1);
  EXPECT_EQ(logCount(sim, "P ok") + logCount(sim, "N ok"), 0);  // nothing went to the device
}

}  // namespace
