// The transfer dialogs against the simulated device: a send leaves the device holding the
// frame the program builds, a receive brings it back, the progress runs from 0 to 100, and
// every fault ends with the error message and nothing changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <vector>

#include "device/device.h"
#include "tests/device/device_programs.h"
#include "tests/device/device_sim_session.h"
#include "tests/device/device_windows.h"
#include "tests/test_files.h"

namespace {

constexpr int kCmdSendBlock = 2000;
constexpr int kCmdReceiveBlock = 2005;

void runTransfer(DLGPROC proc, std::function<void(const MSG&, bool after)> step = nullptr) {
  runTransferDialog(proc, step);
}

class Transfer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(createDeviceWindows());
    resetSeen();
    ASSERT_TRUE(startSession(sim, extraArgs()));
  }
  void TearDown() override {
    stopSession(sim);
    SetReadTimeout(200);
  }
  virtual std::vector<std::string> extraArgs() { return {}; }
  SimInstance sim;
};

TEST_F(Transfer, SendLeavesTheDeviceHoldingTheFrameOfTheProgram) {
  makeSampleProgram(4096);
  std::memset(&deviceImage, 0, sizeof deviceImage);
  ModifiedFlag = 1;
  runTransfer(SENDTABPROC);
  EXPECT_TRUE(seen.boxes.empty());
  ASSERT_TRUE(waitForLog(sim, "W ok positions=4096 tracks=16 rise=1 zero=123", 2000));
  std::vector<BYTE> sent = fileBytes(sim.framePath);
  ASSERT_EQ(sent.size(), static_cast<size_t>(kFrameSize));
  ASSERT_EQ(BuildTransferFrame(), 1);
  EXPECT_EQ(std::memcmp(sent.data(), transferFrame, kFrameSize), 0);
  // The name of nine characters travels as its first eight.
  EXPECT_EQ(std::memcmp(sent.data() + kFrameNames + 3 * 8, "NINECHAR", 8), 0);
  EXPECT_EQ(sent[kFrameZeroPoint], 0);
  EXPECT_EQ(sent[kFrameZeroPoint + 1], 123);
  EXPECT_EQ(std::memcmp(&deviceImage, &program, sizeof program), 0);
  EXPECT_EQ(int(ModifiedFlag), 1);
}

TEST_F(Transfer, ReceiveAfterSendGivesTheProgramBack) {
  for (int positions : {4096, 360}) {
    makeSampleProgram(positions);
    runTransfer(SENDTABPROC);
    ProgramRecord sent;
    std::memcpy(&sent, &program, sizeof program);

    applyStartupDefaults();
    ModifiedFlag = 1;
    viewRange = {50, 1000};
    runTransfer(RECEIVETABPROC);
    EXPECT_TRUE(seen.boxes.empty()) << positions;
    EXPECT_TRUE(sameFrameFields(program, sent)) << positions;
    // Names received have at most 8 characters and end with a zero byte.
    EXPECT_STREQ(program.trackNames[3], "NINECHAR");
    EXPECT_EQ(std::memcmp(&deviceImage, &program, sizeof program), 0) << positions;
    EXPECT_EQ(int(ModifiedFlag), 1);
    EXPECT_EQ(int(viewRange.viewStart), 0);
    EXPECT_EQ(int(viewRange.viewWidth), positions < 1000 ? positions : 1000);
  }
}

TEST_F(Transfer, ProgressReadsZeroAfterTheFirstBlockAndHundredAfterTheLast) {
  for (DLGPROC proc : {SENDTABPROC, RECEIVETABPROC}) {
    makeSampleProgram(4096);
    std::vector<int> percents;
    runTransfer(proc, [&](const MSG& msg, bool after) {
      if (after && msg.message == WM_COMMAND &&
          (msg.wParam == kCmdSendBlock || msg.wParam == kCmdReceiveBlock))
        percents.push_back(transferPercent);
    });
    ASSERT_EQ(percents.size(), 261u);
    EXPECT_EQ(percents.front(), 0);
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(transferPercentShown, 100);
  }
}

TEST_F(Transfer, RepaintDuringTheTransferDoesNotCancelIt) {
  makeSampleProgram(4096);
  int blocks = 0;
  runTransfer(SENDTABPROC, [&](const MSG& msg, bool after) {
    if (after && msg.message == WM_COMMAND && msg.wParam == kCmdSendBlock && ++blocks % 50 == 0)
      InvalidateRect(msg.hwnd, nullptr, TRUE);
  });
  EXPECT_TRUE(waitForLog(sim, "W ok", 2000));
  EXPECT_EQ(blocks, 261);
  EXPECT_TRUE(seen.beeps.empty());
}

// A release of the left button over "Cancel" while the device is slow to answer.
void clickCancelDuringBlock(const MSG& msg, bool after, int block, int command) {
  if (after || msg.message != WM_COMMAND || static_cast<int>(msg.wParam) != command) return;
  if (transferRun.link.count != block * kFrameBlockSize) return;
  PostMessage(GetDlgItem(msg.hwnd, 102), WM_LBUTTONUP, 0, MAKELPARAM(5, 5));
}

TEST_F(Transfer, CancelWhileWaitingEndsASendSilentlyAndAReceiveWithTheError) {
  makeSampleProgram(4096);
  ASSERT_TRUE(controlSimulator(sim, "fault slow 1000 block 10"));
  ProgramRecord before;
  std::memcpy(&before, &deviceImage, sizeof before);
  std::memset(&deviceImage, 0x55, sizeof deviceImage);
  runTransfer(SENDTABPROC, [](const MSG& m, bool after) { clickCancelDuringBlock(m, after, 10, kCmdSendBlock); });
  EXPECT_TRUE(seen.boxes.empty());
  EXPECT_EQ(seen.beeps, std::vector<UINT>{0});
  EXPECT_LT(transferRun.link.count, kFrameSize);
  EXPECT_EQ(int(deviceImage.positions), 0x5555);

  resetSeen();
  std::memcpy(&before, &program, sizeof before);
  ASSERT_TRUE(controlSimulator(sim, "reset"));
  runTransfer(RECEIVETABPROC, [](const MSG& m, bool after) { clickCancelDuringBlock(m, after, 10, kCmdReceiveBlock); });
  EXPECT_TRUE(sawOneLinkError());
  EXPECT_EQ(std::memcmp(&program, &before, sizeof before), 0);
}

// Each fault of the device ends the transfer with message 819 after a beep; the program and
// the device image stay as they were.
TEST_F(Transfer, EveryDeviceFaultEndsWithTheErrorAndChangesNothing) {
  struct Case {
    DLGPROC proc;
    const char* fault;
    const char* deviceSaw;  // what the device logs about the PC's side, if anything
  };
  const Case cases[] = {
      {SENDTABPROC, "silence stx", nullptr},
      {SENDTABPROC, "garbage command", nullptr},
      {SENDTABPROC, "nak block 130", nullptr},
      {SENDTABPROC, "silence block 260", nullptr},
      {SENDTABPROC, "nak etx", nullptr},
      {RECEIVETABPROC, "silence block 7", nullptr},
      {RECEIVETABPROC, "garbage stx", nullptr},
      {RECEIVETABPROC, "drop block 3", nullptr},
      {RECEIVETABPROC, "badcheck block 0", "R failed: 0x15 in place of ACK after block 0"},
      {RECEIVETABPROC, "badcheck block 200", "R failed: 0x15 in place of ACK after block 200"},
      {RECEIVETABPROC, "nak etx", nullptr},
      {MONITORTABPROC, "silence block 100", nullptr},
      {MONITORTABPROC, "badcheck block 5", "R failed: 0x15 in place of ACK after block 5"},
  };
  SetReadTimeout(20);  // 364 ms for a silent device
  for (const Case& c : cases) {
    makeSampleProgram(4096);
    ProgramRecord programBefore, imageBefore;
    std::memset(&deviceImage, 0x33, sizeof deviceImage);
    std::memcpy(&programBefore, &program, sizeof program);
    std::memcpy(&imageBefore, &deviceImage, sizeof deviceImage);
    resetSeen();
    ASSERT_TRUE(controlSimulator(sim, std::string("fault ") + c.fault));
    runTransfer(c.proc);
    EXPECT_TRUE(sawOneLinkError()) << c.fault;
    EXPECT_EQ(seen.boxes.empty() ? 0u : seen.boxes[0].type, static_cast<UINT>(MB_ICONEXCLAMATION | MB_OK)) << c.fault;
    EXPECT_FALSE(seen.beeps.empty()) << c.fault;
    EXPECT_EQ(std::memcmp(&program, &programBefore, sizeof program), 0) << c.fault;
    EXPECT_EQ(std::memcmp(&deviceImage, &imageBefore, sizeof deviceImage), 0) << c.fault;
    if (c.deviceSaw) {
      EXPECT_TRUE(waitForLog(sim, c.deviceSaw, 2000)) << c.fault;
    }
    ASSERT_TRUE(controlSimulator(sim, "fault none"));
    ASSERT_TRUE(controlSimulator(sim, "reset"));
  }
}

// Without a port no byte ever arrives: the first read times out and the error is shown.
TEST_F(Transfer, WithoutAPortTheFirstReadTimesOutWithTheError) {
  closeLinkPort(deviceLink);
  SetReadTimeout(20);
  for (DLGPROC proc : {SENDTABPROC, RECEIVETABPROC}) {
    makeSampleProgram(4096);
    ProgramRecord before;
    std::memcpy(&before, &program, sizeof before);
    resetSeen();
    runTransfer(proc);
    EXPECT_TRUE(sawOneLinkError());
    EXPECT_EQ(std::memcmp(&program, &before, sizeof before), 0);
    EXPECT_EQ(std::memcmp(&deviceImage, &before, sizeof before), 0);
  }
}

// A device frame whose rise byte is neither '1' nor '2' is taken as rise right before its
// words are placed, so that a receive followed by a send, and the read-back, leave every
// cam at the device position where the device has it: track 1 at device positions
// 340..349 of 360 stays there instead of coming back mirrored at 10..19.
TEST_F(Transfer, OddRiseByteKeepsTheCamsWhereTheDeviceHasThem) {
  const std::string folder = makeTempFolder();
  for (int rise : {0, int('0'), int('3'), int('7')}) {
    applyStartupDefaults();
    program.positions = 360;
    program.zeroPoint = 0;
    program.riseDirection = '2';
    for (int p = 340; p < 350; ++p) program.words[p] = 0x0001;
    ASSERT_TRUE(BuildTransferFrame());
    transferFrame[kFrameRise] = static_cast<BYTE>(rise);
    std::vector<BYTE> held(transferFrame, transferFrame + kFrameSize);
    std::ofstream(folder + "/device.frame", std::ios::binary).write(reinterpret_cast<const char*>(held.data()), held.size());
    stopSession(sim);
    ASSERT_TRUE(startSession(sim, {"--program", folder + "/device.frame"}));

    applyStartupDefaults();
    runTransfer(RECEIVETABPROC);
    ASSERT_TRUE(seen.boxes.empty()) << rise;
    EXPECT_EQ(program.riseDirection, '2') << rise;
    EXPECT_EQ(+program.words[345], 1) << rise;
    EXPECT_EQ(+program.words[15], 0) << rise;
    runTransfer(SENDTABPROC);
    ASSERT_TRUE(waitForLog(sim, "W ok", 2000)) << rise;
    std::vector<BYTE> sent = fileBytes(sim.framePath);
    ASSERT_EQ(sent.size(), held.size());
    EXPECT_TRUE(std::equal(sent.begin() + kFrameLowBytes, sent.end(), held.begin() + kFrameLowBytes)) << rise;

    std::memset(&deviceImage, 0, sizeof deviceImage);
    std::ofstream(folder + "/device.frame", std::ios::binary).write(reinterpret_cast<const char*>(held.data()), held.size());
    stopSession(sim);
    ASSERT_TRUE(startSession(sim, {"--program", folder + "/device.frame"}));
    runTransfer(MONITORTABPROC);
    EXPECT_EQ(deviceImage.riseDirection, '2') << rise;
    EXPECT_EQ(+deviceImage.words[345], 1) << rise;
    EXPECT_EQ(+deviceImage.words[15], 0) << rise;
  }
  removeFolder(folder);
}

// A receive started right after a cancelled send: the device is still inside the send's
// block and would take STX and 'R' as block bytes (the receive then timed out, the device
// logging no 'R' at all); the receive waits until the device has dropped the send.
TEST_F(Transfer, ReceiveRightAfterACancelledSendGoesThrough) {
  deviceLink.settleMs = 2100;
  makeSampleProgram(4096);
  ASSERT_TRUE(controlSimulator(sim, "fault slow 300 block 10"));
  runTransfer(SENDTABPROC, [](const MSG& m, bool after) { clickCancelDuringBlock(m, after, 10, kCmdSendBlock); });
  ASSERT_TRUE(controlSimulator(sim, "fault none"));
  resetSeen();
  runTransfer(RECEIVETABPROC);
  EXPECT_TRUE(seen.boxes.empty()) << simulatorLog(sim);
  EXPECT_TRUE(waitForLog(sim, "R ok", 2000));
}

// Receive data many times over, after sends and after sends cancelled in the middle of a
// block: every receive goes through and brings the program sent (one receive in about four
// used to end near the read time-out, the device logging no 'R').
TEST_F(Transfer, ReceiveRepeatedAfterSendsAndCancelledSendsAlwaysGoesThrough) {
  deviceLink.settleMs = 2100;
  for (int run = 0; run < 12; ++run) {
    SCOPED_TRACE(run);
    makeSampleProgram(run % 2 ? 360 : 4096);
    program.words[run] ^= 0x0101;
    resetSeen();
    runTransfer(SENDTABPROC);
    ASSERT_TRUE(seen.boxes.empty()) << simulatorLog(sim);
    ProgramRecord sent;
    std::memcpy(&sent, &program, sizeof program);
    if (run % 4 == 3) {
      // A second send broken off while the device waits inside a block; the device keeps
      // the program of the first.
      ASSERT_TRUE(controlSimulator(sim, "fault slow 300 block 7"));
      runTransfer(SENDTABPROC, [](const MSG& m, bool after) { clickCancelDuringBlock(m, after, 7, kCmdSendBlock); });
      ASSERT_TRUE(controlSimulator(sim, "fault none"));
    }
    for (int receive = 0; receive < 2; ++receive) {
      applyStartupDefaults();
      resetSeen();
      runTransfer(RECEIVETABPROC);
      ASSERT_TRUE(seen.boxes.empty()) << receive << simulatorLog(sim);
      EXPECT_TRUE(sameFrameFields(program, sent)) << receive;
    }
  }
}

class ReceiveOddFrame : public Transfer {
 protected:
  std::vector<std::string> extraArgs() override {
    framePath = makeTempFolder() + "/device.frame";
    makeSampleProgram(360);
    program.trackCount = static_cast<std::uint16_t>(frameTracks);
    writeFrameFile(framePath, framePositions, frameRise);
    return {"--program", framePath};
  }
  void TearDown() override {
    Transfer::TearDown();
    removeFolder(framePath.substr(0, framePath.rfind('/')));
  }
  std::string framePath;
  int framePositions = -1;
  int frameRise = 0;
  int frameTracks = 16;
};

class ReceiveFrameWithoutPositions : public ReceiveOddFrame {
 protected:
  ReceiveFrameWithoutPositions() { framePositions = 0; }
};
class ReceiveFrameWithTooManyPositions : public ReceiveOddFrame {
 protected:
  ReceiveFrameWithTooManyPositions() { framePositions = 5000; }
};
// A program with twelve tracks could be saved but never loaded again.
class ReceiveFrameWithTwelveTracks : public ReceiveOddFrame {
 protected:
  ReceiveFrameWithTwelveTracks() { frameTracks = 12; }
};
class ReceiveFrameWithOddRise : public ReceiveOddFrame {
 protected:
  ReceiveFrameWithOddRise() { frameRise = '7'; }
};

// The refusal names its cause where that is the track count; otherwise it is message 819.
void expectRefused(const SimInstance& sim, const char* message = "Error while transmissionof data") {
  applyStartupDefaults();
  ProgramRecord before;
  std::memcpy(&before, &program, sizeof before);
  runTransfer(RECEIVETABPROC);
  ASSERT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(seen.boxes[0].text, message);
  EXPECT_EQ(seen.boxes[0].caption, "Error");
  EXPECT_EQ(std::memcmp(&program, &before, sizeof before), 0);
  EXPECT_EQ(std::memcmp(&deviceImage, &before, sizeof before), 0);
  EXPECT_TRUE(waitForLog(sim, "R failed: 0x15 in place of ACK after block 0", 2000));
}

TEST_F(ReceiveFrameWithoutPositions, IsRefusedWithNak) { expectRefused(sim); }
TEST_F(ReceiveFrameWithTooManyPositions, IsRefusedWithNak) { expectRefused(sim); }
TEST_F(ReceiveFrameWithTwelveTracks, IsRefusedWithNak) {
  expectRefused(sim, "The device's program has 12 tracks. ZAVODO takes programs of 8 or 16 tracks; nothing was changed.");
}

TEST_F(ReceiveFrameWithOddRise, TakesTheRiseAsRight) {
  applyStartupDefaults();
  runTransfer(RECEIVETABPROC);
  EXPECT_TRUE(seen.boxes.empty());
  EXPECT_EQ(int(program.positions), 360);
  EXPECT_EQ(program.riseDirection, '2');
  EXPECT_EQ(deviceImage.riseDirection, '2');
}

}  // namespace
