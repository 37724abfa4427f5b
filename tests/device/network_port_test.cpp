// The device dialogs and exchanges through a real ser2net in front of kdt-sim, COM1 pointed at
// it as socket:// (raw TCP) and as rfc2217:// (Telnet with the COM port option, also at an
// IPv6 address in brackets and by a host name): whole
// programs both ways (also frames full of 0xFF, the Telnet escape byte), position polls, the
// zero-point write, device faults, and a server killed in the middle of a send. Then the opens
// that fail: refused, silent, malformed, each with its address and reason.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "device/device.h"
#include "device/device_protocol.h"
#include "device/monitor.h"
#include "sim/ser2net_launcher.h"
#include "tests/device/device_programs.h"
#include "tests/device/device_sim_session.h"
#include "tests/device/device_windows.h"
#include "tests/test_files.h"

namespace {

constexpr int kCmdSendBlock = 2000;

void runTransfer(DLGPROC proc) { runTransferDialog(proc); }

// A program whose frame is mostly 0xFF: every track on everywhere, names of 0xFF bytes,
// zero point 0xFF, and a few single 0xFF bytes between others.
void makeEscapeProgram() {
  makeSampleProgram(4096);
  for (int p = 0; p < 4096; ++p) program.words[p] = p % 97 == 5 ? 0x12FF : 0xFFFF;
  for (auto& name : program.trackNames) std::memset(name, 0xFF, 8);
  program.zeroPoint = 0x00FF;
}

int longestFfRun(const std::vector<BYTE>& bytes) {
  int longest = 0;
  int run = 0;
  for (BYTE b : bytes) {
    run = b == 0xFF ? run + 1 : 0;
    longest = std::max(longest, run);
  }
  return longest;
}

// How the test reaches ser2net.
struct Route {
  bool rfc2217;
  bool ipv6;
  bool byName;  // the server as "localhost" in place of its address
  const char* name;
};

class NetworkPort : public ::testing::TestWithParam<Route> {
 protected:
  void SetUp() override {
    if (!ser2netAvailable()) GTEST_SKIP() << "ser2net is not installed";
    ASSERT_TRUE(createDeviceWindows());
    resetSeen();
    applyStartupDefaults();
    ASSERT_TRUE(startSimulator(sim, {"--reset-ms", "300"}));
    ASSERT_TRUE(startSer2net(server, sim.ptyPath, GetParam().rfc2217, GetParam().ipv6));
    std::string address = server.address;
    if (GetParam().byName) address.replace(address.find("127.0.0.1"), 9, "localhost");
    setPortOverride(1, address);
    deviceLink.chosenPort = kPortCom1;
    closeLinkPort(deviceLink);
    ASSERT_EQ(OpenChosenPort(), 1);
    SetReadTimeout(200);
  }
  void TearDown() override {
    monitorShown = 0;
    ShowWindow(monitorWindow, SW_HIDE);
    monitorReady = 0;
    closeLinkPort(deviceLink);
    setPortOverride(1, "");
    stopSer2net(server);
    stopSimulator(sim);
    SetReadTimeout(200);
  }

  // Sends the program and checks that the device holds exactly its frame.
  void sendAndCheckFrame() {
    int before = logCount(sim, "W ok");
    runTransfer(SENDTABPROC);
    EXPECT_TRUE(seen.boxes.empty());
    ASSERT_TRUE(waitForLog(sim, "W ok", 2000));
    EXPECT_EQ(logCount(sim, "W ok"), before + 1);
    std::vector<BYTE> held = fileBytes(sim.framePath);
    ASSERT_EQ(BuildTransferFrame(), 1);
    ASSERT_EQ(held.size(), static_cast<size_t>(kFrameSize));
    EXPECT_EQ(std::memcmp(held.data(), transferFrame, kFrameSize), 0);
  }

  SimInstance sim;
  Ser2netInstance server;
};

TEST_P(NetworkPort, WholeProgramsGoAndComeBackUnchanged) {
  for (auto make : {+[] { makeSampleProgram(4096); }, +[] { makeSampleProgram(360); }, +makeEscapeProgram}) {
    make();
    sendAndCheckFrame();
    ProgramRecord sent;
    std::memcpy(&sent, &program, sizeof program);
    applyStartupDefaults();
    runTransfer(RECEIVETABPROC);
    EXPECT_TRUE(seen.boxes.empty());
    EXPECT_TRUE(sameFrameFields(program, sent));
    EXPECT_EQ(std::memcmp(&deviceImage, &program, sizeof program), 0);
  }
  // The last frame was the one full of the escape byte.
  EXPECT_GT(longestFfRun(fileBytes(sim.framePath)), 4000);
}

// Through the protocol library, as the command line and the monitor use it.
TEST_P(NetworkPort, PositionPollsAndZeroPointWrite) {
  for (int position : {0, 1000, 4095}) {
    ASSERT_TRUE(controlSimulator(sim, "position " + std::to_string(position)));
    WORD raw = 0;
    ASSERT_EQ(pollPosition(deviceLink, {}, 1, &raw), LinkOk) << position;
    WORD binary = 0;
    ASSERT_EQ(takePositionReading(raw, &binary), 1);
    EXPECT_EQ(binary, position);
  }
  // 0x03FF: a zero point whose low byte is the escape byte.
  ASSERT_EQ(writeZeroPoint(deviceLink, {}, 0x03FF), LinkOk);
  EXPECT_TRUE(waitForLog(sim, "N ok zero=1023", 2000));
}

// The monitor window: shown, it reads the device's program back through the server; its idle
// updates then follow the shaft.
TEST_P(NetworkPort, MonitorReadsBackAndFollowsTheShaft) {
  makeSampleProgram(4096);
  sendAndCheckFrame();
  std::memset(&deviceImage, 0, sizeof deviceImage);
  setMonitorClientSize(700, 150);
  monitorShown = 1;
  ShowWindow(monitorWindow, SW_SHOW);
  TestRunUntilIdle();
  EXPECT_EQ(int(monitorReady), 1);
  EXPECT_TRUE(sameFrameFields(deviceImage, program));
  for (int position : {100, 2000, 4095}) {
    ASSERT_TRUE(controlSimulator(sim, "position " + std::to_string(position)));
    UpdateMonitor();
    EXPECT_EQ(int(drawnPosition), position);
  }
  EXPECT_TRUE(seen.boxes.empty());
}

TEST_P(NetworkPort, DeviceFaultsEndWithTheErrorAndChangeNothing) {
  SetReadTimeout(20);
  for (const char* fault : {"nak block 130", "silence stx", "garbage etx"}) {
    makeSampleProgram(4096);
    ProgramRecord before;
    std::memset(&deviceImage, 0x33, sizeof deviceImage);
    std::memcpy(&before, &deviceImage, sizeof before);
    resetSeen();
    ASSERT_TRUE(controlSimulator(sim, std::string("fault ") + fault));
    runTransfer(SENDTABPROC);
    EXPECT_TRUE(sawOneLinkError()) << fault;
    EXPECT_EQ(std::memcmp(&deviceImage, &before, sizeof before), 0) << fault;
    ASSERT_TRUE(controlSimulator(sim, "fault none"));
    ASSERT_TRUE(controlSimulator(sim, "reset"));
  }
}

// The server dies in the middle of a send: message 819 at once, not after the time-out, the
// program and the device image as they were; once it is back, the next send goes through on
// the same port without reopening it.
TEST_P(NetworkPort, ServerKilledMidSendGivesTheErrorAndTheNextSendWorks) {
  makeSampleProgram(4096);
  std::memset(&deviceImage, 0x44, sizeof deviceImage);
  ProgramRecord programBefore, imageBefore;
  std::memcpy(&programBefore, &program, sizeof program);
  std::memcpy(&imageBefore, &deviceImage, sizeof deviceImage);
  int blocks = 0;
  auto killedAt = std::chrono::steady_clock::now();
  runTransferDialog(SENDTABPROC, [&](const MSG& msg, bool after) {
    if (after && msg.message == WM_COMMAND && msg.wParam == kCmdSendBlock && ++blocks == 100) {
      killSer2net(server);
      killedAt = std::chrono::steady_clock::now();
    }
  });
  auto reportedAfter = std::chrono::steady_clock::now() - killedAt;
  // The block after the kill is the one whose answer does not come.
  EXPECT_GE(blocks, 101);
  EXPECT_LE(blocks, 102);
  EXPECT_TRUE(sawOneLinkError());
  EXPECT_LT(reportedAfter, std::chrono::milliseconds(3000));
  EXPECT_EQ(std::memcmp(&program, &programBefore, sizeof program), 0);
  EXPECT_EQ(std::memcmp(&deviceImage, &imageBefore, sizeof deviceImage), 0);
  EXPECT_EQ(logCount(sim, "W ok"), 0);

  ASSERT_TRUE(restartSer2net(server));
  ASSERT_TRUE(waitForLog(sim, "abandoned", 2000));
  resetSeen();
  sendAndCheckFrame();
  EXPECT_EQ(std::memcmp(&deviceImage, &program, sizeof program), 0);
}

INSTANTIATE_TEST_SUITE_P(RawAndRfc2217, NetworkPort,
                         ::testing::Values(Route{false, false, false, "RawTcp"}, Route{true, false, false, "Rfc2217"},
                                           Route{true, true, false, "Rfc2217OverIpv6"},
                                           Route{true, false, true, "Rfc2217ByName"}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Opens that fail ------------------------------------------------------------------------

std::string openError() {
  char text[512] = "";
  GetCommOpenError(text, sizeof text);
  return text;
}

// A listening socket of 127.0.0.1 that takes connections (the kernel completes them) and never
// says a word, as a device server would that hangs.
struct SilentServer {
  int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  int port = 0;
  SilentServer() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(fd, 4);
    getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size);
    port = ntohs(address.sin_port);
  }
  ~SilentServer() { close(fd); }
};

TEST(NetworkPortOpen, RefusedSilentAndMalformedAddressesFailWithTheirReason) {
  SilentServer silent;
  // A port nobody listens on: the silent server's, once it is closed.
  int refusedPort;
  {
    SilentServer gone;
    refusedPort = gone.port;
  }
  struct Case {
    std::string address;
    const char* reason;  // part of the message after the address
  };
  const std::string silentPort = std::to_string(silent.port);
  const Case cases[] = {
      {"socket://127.0.0.1:" + std::to_string(refusedPort), "refused"},
      {"rfc2217://[::1]:" + std::to_string(refusedPort), ""},
      {"rfc2217://127.0.0.1:" + silentPort, "no answer"},
      {"socket://127.0.0.1", "not an address"},
      {"rfc2217://::1:4001", "not an address"},
      {"socket://127.0.0.1:70000", "not an address"},
      {"rfc2217://[::1:4001", "not an address"},
      {"socket://no-such-host.invalid:4001", "host"},
  };
  for (const Case& c : cases) {
    setPortOverride(1, c.address);
    auto start = std::chrono::steady_clock::now();
    int id = OpenComm("COM1", 200, 200);
    auto took = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(id, IE_HARDWARE) << c.address;
    if (id >= 0) CloseComm(id);
    // Never longer than the read time-out of the device link (3641 ms).
    EXPECT_LT(took, std::chrono::milliseconds(3641)) << c.address;
    std::string error = openError();
    EXPECT_EQ(error.rfind(c.address + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
  }
  setPortOverride(1, "");
}

// The raw port has nothing to negotiate: a server that never speaks opens, a read times out,
// and bytes written just before the close still go out, 0xFF as it is.
TEST(NetworkPortOpen, RawPortToAServerThatNeverSpeaks) {
  SilentServer silent;
  const std::string address = "socket://127.0.0.1:" + std::to_string(silent.port);
  int id = OpenComm(address.c_str(), 200, 200);
  ASSERT_GE(id, 4);
  EXPECT_EQ(openError(), "");
  EXPECT_EQ(WaitCommInput(id, 50), 0);
  EXPECT_EQ(OpenComm(address.c_str(), 200, 200), IE_OPEN);
  const BYTE bytes[] = {0x02, 0xFF, 0x03};
  for (BYTE b : bytes) EXPECT_EQ(WriteComm(id, &b, 1), 1);
  EXPECT_EQ(CloseComm(id), 0);
  int peer = accept(silent.fd, nullptr, nullptr);
  ASSERT_GE(peer, 0);
  BYTE arrived[8] = {};
  EXPECT_EQ(recv(peer, arrived, sizeof arrived, MSG_WAITALL), 3);
  EXPECT_EQ(std::memcmp(arrived, bytes, 3), 0);
  close(peer);
}

// Opens that fail one after the other, with the memory they leave behind taken and scribbled
// over in between, as the window system does between the start-up open and the port dialog's:
// the network library's state must survive them (it was freed with the last port and then
// used again, which crashed the program in the port dialog).
TEST(NetworkPortOpen, FailedOpensOneAfterTheOther) {
  for (int round = 0; round < 3; ++round) {
    EXPECT_EQ(OpenComm("rfc2217://127.0.0.1:1", 200, 200), IE_HARDWARE);
    std::vector<std::vector<char>> scribbles;
    for (size_t size = 16; size <= 8192; size += 16) scribbles.emplace_back(size, static_cast<char>(0xAB));
    EXPECT_EQ(OpenComm("socket://127.0.0.1:1", 200, 200), IE_HARDWARE);
    EXPECT_NE(openError().find("refused"), std::string::npos) << openError();
  }
}

TEST(NetworkPortOpen, TargetsOfTheComNames) {
  setPortOverride(2, "rfc2217://10.0.0.5:4001");
  char target[64];
  GetCommTarget("COM2", target, sizeof target);
  EXPECT_STREQ(target, "rfc2217://10.0.0.5:4001");
  GetCommTarget("socket://[fe80::1]:23", target, sizeof target);
  EXPECT_STREQ(target, "socket://[fe80::1]:23");
  EXPECT_EQ(GetCommTarget("COM2", target, 8), 7);
  EXPECT_STREQ(target, "rfc2217");
  setPortOverride(2, "");
}

}  // namespace
