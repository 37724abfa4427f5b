// The device protocol without any window, against kdt-sim on a pseudo-terminal: what each
// failure of an exchange is reported as, the cancel check, the clock and the progress. This
// executable links the protocol library alone, so it also shows that nothing of it needs the
// window system.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "device/device_protocol.h"
#include "sim/sim_launcher.h"

namespace {

long msSince(std::chrono::steady_clock::time_point t0) {
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count());
}

class Protocol : public ::testing::Test {
 protected:
  void start(const std::vector<std::string>& args = {}) {
    ASSERT_EQ(startSimulator(sim, args), 1);
    setPortOverride(1, sim.ptyPath);
    link.chosenPort = kPortCom1;
    link.readTimeout = 10;  // 182 ms
    link.settleMs = 0;      // fault() resets the simulator after every broken exchange
    ASSERT_EQ(openLinkPort(link), 1);
    applyStartupDefaults();
  }
  void fault(const std::string& what) {
    ASSERT_EQ(controlSimulator(sim, "fault " + what), 1);
    ASSERT_EQ(controlSimulator(sim, "reset"), 1);
    linkFlush(link);
  }
  void TearDown() override {
    closeLinkPort(link);
    setPortOverride(1, "");
    stopSimulator(sim);
  }
  DeviceLink link;  // a link of its own: the application's deviceLink is not needed
  SimInstance sim;
};

// Every fault class of the device gives its own result, in each kind of exchange.
TEST_F(Protocol, EachFailureIsNamed) {
  start({"--position", "1000"});
  struct Case {
    const char* fault;
    LinkResult send, receive, poll;
  } cases[] = {
      {"none", LinkOk, LinkOk, LinkOk},
      {"silence command", LinkSilent, LinkSilent, LinkSilent},
      {"nak stx", LinkNak, LinkNak, LinkNak},
      {"garbage etx", LinkGarbage, LinkGarbage, LinkGarbage},
      {"nak block 5", LinkNak, LinkSilent, LinkOk},  // a NAK in place of a block is one byte of it
      {"badcheck block 3", LinkOk, LinkBadCheck, LinkOk},
      {"drop block 7", LinkSilent, LinkSilent, LinkOk},
  };
  for (const Case& c : cases) {
    fault(c.fault);
    EXPECT_EQ(sendProgram(link, {}), c.send) << c.fault;
    fault(c.fault);
    EXPECT_EQ(receiveFrame(link, {}, 1), c.receive) << c.fault;
    fault(c.fault);
    WORD raw = 0;
    EXPECT_EQ(pollPosition(link, {}, 1, &raw), c.poll) << c.fault;
    if (c.poll == LinkOk) {
      EXPECT_EQ(raw, grayEncode(1000)) << c.fault;
    }
  }
}

TEST_F(Protocol, ProgramRoundTripsAndReportsEveryBlock) {
  start();
  program.positions = 360;
  program.zeroPoint = 10;
  for (int p = 0; p < 360; ++p) program.words[p] = static_cast<TrackWord>(p * 181);
  ProgramRecord sent;
  std::memcpy(&sent, &program, sizeof sent);
  std::vector<int> done;
  LinkHooks hooks;
  hooks.progress = [&](int count, int total) {
    EXPECT_EQ(total, kFrameSize);
    done.push_back(count);
  };
  ASSERT_EQ(sendProgram(link, hooks), LinkOk);
  ASSERT_EQ(done.size(), 261u);
  EXPECT_EQ(done.front(), 32);
  EXPECT_EQ(done.back(), kFrameSize);
  EXPECT_EQ(std::memcmp(&deviceImage, &program, sizeof program), 0);

  applyStartupDefaults();
  ASSERT_EQ(receiveProgram(link, {}), LinkOk);
  EXPECT_EQ(+program.positions, 360);
  EXPECT_EQ(+program.zeroPoint, 10);
  for (int p = 0; p < 360; ++p) ASSERT_EQ(+program.words[p], +sent.words[p]) << p;
  EXPECT_EQ(std::memcmp(&deviceImage, &program, sizeof program), 0);
}

// A sent block, once answered, is followed on the line by the next one at once: the device
// takes it and answers while the caller shows the progress, before the caller's next step.
TEST_F(Protocol, NextBlockIsOnTheLineBeforeTheNextStep) {
  start();
  program.positions = 360;
  ASSERT_EQ(BuildTransferFrame(), 1);
  ASSERT_EQ(linkHandshake(link, {}, kLinkWrite), LinkOk);
  LinkTransfer run;
  ASSERT_EQ(linkSendBlock(link, {}, run), LinkOk);
  EXPECT_EQ(run.count, kFrameBlockSize);
  COMSTAT status{};
  const auto t0 = std::chrono::steady_clock::now();
  while (status.cbInQue == 0 && msSince(t0) < 2000) GetCommError(link.commId, &status);
  EXPECT_EQ(status.cbInQue, 1u) << "the answer to the second block";
  while (run.count < kFrameSize) ASSERT_EQ(linkSendBlock(link, {}, run), LinkOk) << run.count;
  EXPECT_TRUE(waitForLog(sim, "W ok positions=360", 2000)) << simulatorLog(sim);
}

// A frame the program cannot take (12 tracks) is refused with NAK; the program stays, while
// the device image, which can show 12 tracks, takes it.
TEST_F(Protocol, RefusedFrameChangesNothing) {
  start();
  program.trackCount = 12;
  ASSERT_EQ(sendProgram(link, {}), LinkOk);
  applyStartupDefaults();
  program.words[5] = 0x1234;
  ProgramRecord before;
  std::memcpy(&before, &program, sizeof before);
  EXPECT_EQ(receiveProgram(link, {}), LinkFrameRefused);
  EXPECT_EQ(std::memcmp(&program, &before, sizeof program), 0);
  EXPECT_TRUE(waitForLog(sim, "R failed", 2000)) << simulatorLog(sim);
  EXPECT_EQ(readBackDeviceImage(link, {}), LinkOk);
  EXPECT_EQ(+deviceImage.trackCount, 12);
}

// The cancel check ends a waiting read at once; the clock passed in is the one the time-out
// counts on; without a port nothing waits.
TEST_F(Protocol, CancelClockAndMissingPort) {
  start({"--fault", "silence"});
  link.readTimeout = 200;
  int asked = 0;
  LinkHooks cancelling;
  cancelling.cancel = [&] { return ++asked < 3 ? LinkGoOn : LinkStop; };
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(sendProgram(link, cancelling), LinkCancelled);
  EXPECT_LT(msSince(t0), 200);
  EXPECT_EQ(asked, 3);

  DWORD fake = 0;
  LinkHooks fastClock;
  fastClock.clock = [&] { return fake += 1000; };  // every look at the clock is a second later
  fastClock.cancel = [] { return LinkGoOn; };
  t0 = std::chrono::steady_clock::now();
  WORD raw = 0;
  EXPECT_EQ(pollPosition(link, fastClock, 1, &raw), LinkSilent);
  EXPECT_LT(msSince(t0), 200);

  closeLinkPort(link);
  t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(pollPosition(link, {}, 1, &raw), LinkNoPort);
  EXPECT_EQ(receiveFrame(link, {}, 1), LinkNoPort);
  EXPECT_EQ(writeZeroPoint(link, {}, 5), LinkNoPort);
  EXPECT_LT(msSince(t0), 100);
}

}  // namespace
