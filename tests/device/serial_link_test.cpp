// The serial link on the real termios code against kdt-sim on a pseudo-terminal: port
// mapping and opening, line settings, the byte reads with their time-out, and the device's
// answers to every exchange (also with faults), driven through the device protocol or byte by
// byte where a test needs bytes the protocol never sends.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "device/device.h"
#include "sim/sim_launcher.h"
#include "tests/test_files.h"

namespace {

constexpr BYTE STX = 0x02;
constexpr BYTE ACK = 0x06;
constexpr BYTE NAK = 0x15;

// A private profile folder, so that the user's WIN.INI is never read.
struct ProfileFolder {
  std::string folder = makeTempFolder();
  ProfileFolder() {
    std::filesystem::create_directories(folder + "/zavodo");
    setEnvironment("XDG_CONFIG_HOME", folder.c_str());
  }
  ~ProfileFolder() { removeFolder(folder); }
  void writeWinIni(const std::string& text) const { std::ofstream(folder + "/zavodo/WIN.INI") << text; }
};

void closePort() {
  closeLinkPort(deviceLink);
}

void clearPortOverrides() {
  for (int n = 1; n <= 4; ++n) setPortOverride(n, "");
}

// Writes a byte and reads the answer; ReadOk or ReadTimedOut.
WORD exchange(BYTE out, BYTE* answer) {
  WriteByte(out);
  return ReadByte(answer);
}

// The device's answers to one byte, collected until it is silent for the read time-out.
std::vector<BYTE> answersTo(BYTE out) {
  WriteByte(out);
  std::vector<BYTE> answers;
  BYTE b = 0;
  while (ReadByte(&b) == ReadOk) answers.push_back(b);
  return answers;
}

// The position poll of the device protocol: the raw reading, -1 when it failed.
int readPosition() {
  WORD raw = 0;
  return pollPosition(deviceLink, {}, 1, &raw) == LinkOk ? raw : -1;
}

void fillProgram(int positions, int zero, BYTE rise) {
  applyStartupDefaults();
  program.positions = static_cast<std::uint16_t>(positions);
  program.zeroPoint = static_cast<std::uint16_t>(zero);
  program.riseDirection = rise;
  for (int p = 0; p < positions; ++p) program.words[p] = static_cast<TrackWord>(p % 7 == 0 ? 0x8001 : p);
}

// COM1 points at a simulator started for the test; the fixture opens it as start-up does.
class SimulatorLink : public ::testing::Test {
 protected:
  void start(const std::vector<std::string>& args) {
    ASSERT_EQ(startSimulator(sim, args), 1) << simulatorBinary();
    clearPortOverrides();
    setPortOverride(1, sim.ptyPath);
    deviceLink.chosenPort = kPortCom1;
    ASSERT_EQ(OpenChosenPort(), 1);
    SetReadTimeout(200);
  }
  void TearDown() override {
    closePort();
    clearPortOverrides();
    SetReadTimeout(200);
    stopSimulator(sim);
  }
  ProfileFolder profile;
  SimInstance sim;
};

TEST_F(SimulatorLink, WaitingByteIsReturnedAtOnce) {
  start({});
  WriteByte(STX);
  COMSTAT status{};
  for (int i = 0; i < 1000 && status.cbInQue == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    GetCommError(deviceLink.commId, &status);
  }
  ASSERT_EQ(status.cbInQue, 1u);
  BYTE b = 0;
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadByteWithAbort(0, &b), ReadOk);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(50));
  EXPECT_EQ(b, ACK);
}

TEST_F(SimulatorLink, SilentDeviceTimesOutAfterMoreThan3641Ms) {
  start({"--fault", "silence"});
  WriteByte(STX);
  BYTE b = 0x5A;
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadByte(&b), ReadTimedOut);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_GT(ms, 3641);
  EXPECT_LT(ms, 3641 + 300);
  EXPECT_EQ(b, 0x5A);  // left as it was
}

// A device that is gone (the simulator ended, like a pulled USB adapter) hangs the port up:
// the reads fail at once instead of holding the program for the whole time-out.
TEST_F(SimulatorLink, DeviceThatIsGoneFailsReadsAtOnce) {
  start({});
  stopSimulator(sim);
  BYTE b = 0x5A;
  auto t0 = std::chrono::steady_clock::now();
  EXPECT_EQ(ReadByte(&b), ReadTimedOut);
  EXPECT_EQ(ReadByteWithAbort(0, &b), ReadTimedOut);
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_LT(ms, 1000);
  EXPECT_EQ(b, 0x5A);
}

TEST_F(SimulatorLink, PositionPollGivesTheGrayPositionLowByteFirst) {
  start({"--position", "1000"});
  EXPECT_EQ(readPosition(), grayEncode(1000));  // 0x021C: low 0x1C comes first
  ASSERT_EQ(controlSimulator(sim, "position 4095"), 1);
  EXPECT_EQ(readPosition(), grayEncode(4095));
  ASSERT_EQ(controlSimulator(sim, "step 2"), 1);
  EXPECT_EQ(readPosition(), grayEncode(1));
  EXPECT_NE(simulatorLog(sim).find("P ok position=1 "), std::string::npos);
}

TEST_F(SimulatorLink, SentProgramIsHeldAndReadBackUnchanged) {
  start({});
  fillProgram(360, 10, '2');
  std::memcpy(program.trackNames[0], "NINECHAR", 9);
  ASSERT_EQ(BuildTransferFrame(), 1);
  std::vector<BYTE> sent(transferFrame, transferFrame + sizeof transferFrame);
  ProgramRecord before;
  std::memcpy(&before, &program, sizeof before);

  ASSERT_EQ(sendProgram(deviceLink, {}), LinkOk) << simulatorLog(sim);
  ASSERT_EQ(waitForLog(sim, "W ok positions=360 tracks=16 rise=2 zero=10", 2000), 1);
  EXPECT_EQ(fileBytes(sim.framePath), sent);

  std::memset(transferFrame, 0, sizeof transferFrame);
  ASSERT_EQ(receiveFrame(deviceLink, {}, 1), LinkOk) << simulatorLog(sim);
  EXPECT_EQ(std::vector<BYTE>(transferFrame, transferFrame + sizeof transferFrame), sent);
  applyStartupDefaults();
  ASSERT_EQ(ParseFrameIntoProgram(), 1);
  for (int p = 0; p < 360; ++p) ASSERT_EQ(+program.words[p], +before.words[p]) << p;
  EXPECT_STREQ(program.trackNames[0], "NINECHAR");
}

TEST_F(SimulatorLink, ProgramFileKeepsTheDevicesProgramAcrossRuns) {
  std::string folder = makeTempFolder();
  std::string file = folder + "/program";
  start({"--program", file});
  fillProgram(1000, 3, '1');
  BuildTransferFrame();
  std::vector<BYTE> sent(transferFrame, transferFrame + sizeof transferFrame);
  ASSERT_EQ(sendProgram(deviceLink, {}), LinkOk);
  closePort();
  stopSimulator(sim);

  start({"--program", file});
  ASSERT_EQ(receiveFrame(deviceLink, {}, 1), LinkOk);
  EXPECT_EQ(std::vector<BYTE>(transferFrame, transferFrame + sizeof transferFrame), sent);
  closePort();
  stopSimulator(sim);

  // A file that is not a frame is refused and left as it is.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << "short";
  EXPECT_EQ(startSimulator(sim, {"--program", file}), 0);
  EXPECT_EQ(fileBytes(file), (std::vector<BYTE>{'s', 'h', 'o', 'r', 't'}));
  removeFolder(folder);
}

TEST_F(SimulatorLink, NewZeroPointMovesTheDevicesProgramWithIt) {
  start({"--position", "1000"});
  fillProgram(4096, 0, '2');
  BuildTransferFrame();
  ASSERT_EQ(sendProgram(deviceLink, {}), LinkOk);
  ProgramRecord before;
  std::memcpy(&before, &program, sizeof before);

  ASSERT_EQ(writeZeroPoint(deviceLink, {}, 1000), LinkOk);
  ASSERT_EQ(receiveFrame(deviceLink, {}, 1), LinkOk);
  EXPECT_EQ(transferFrame[kFrameZeroPoint], 0x03);
  EXPECT_EQ(transferFrame[kFrameZeroPoint + 1], 0xE8);
  ASSERT_EQ(ParseFrameIntoProgram(), 1);
  EXPECT_EQ(+program.zeroPoint, 1000);
  for (int p = 0; p < 4096; ++p) ASSERT_EQ(+program.words[p], +before.words[p]) << p;
  EXPECT_NE(simulatorLog(sim).find("N ok zero=1000"), std::string::npos);
}

TEST_F(SimulatorLink, WrittenBlockWithWrongCheckByteIsRefusedWithNak) {
  start({});
  BYTE answer = 0;
  ASSERT_EQ(exchange(STX, &answer), ReadOk);
  ASSERT_EQ(exchange('W', &answer), ReadOk);
  for (int i = 0; i < 32; ++i) WriteByte(static_cast<BYTE>(i));
  ASSERT_EQ(exchange(0x00, &answer), ReadOk);  // the XOR of 0..31 is 0
  EXPECT_EQ(answer, ACK);
  for (int i = 0; i < 32; ++i) WriteByte(static_cast<BYTE>(i));
  ASSERT_EQ(exchange(0x01, &answer), ReadOk);
  EXPECT_EQ(answer, NAK);
  EXPECT_NE(simulatorLog(sim).find("W failed: check byte 0x01 of block 1, expected 0x00"), std::string::npos);
}

// Each fault replaces the device's answer at its point; the reads give up after 91 ms.
TEST_F(SimulatorLink, FaultsReplaceTheChosenAnswer) {
  start({"--position", "1000"});
  SetReadTimeout(5);
  struct Case {
    const char* fault;
    std::vector<BYTE> toStx, toCommand;
  } cases[] = {
      {"nak stx", {NAK}, {}},
      {"garbage stx", {'?'}, {}},
      {"silence command", {ACK}, {}},
      {"nak command", {ACK}, {NAK}},
      {"drop data", {ACK}, {ACK, 0x1C}},   // the high byte of the position is left out
      {"slow 300 data", {ACK}, {ACK}},     // the position comes 300 ms late: after the read gave up
      {"none", {ACK}, {ACK, 0x1C, 0x02}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(controlSimulator(sim, std::string("fault ") + c.fault), 1);
    ASSERT_EQ(controlSimulator(sim, "reset"), 1);
    FlushPort();
    EXPECT_EQ(answersTo(STX), c.toStx) << c.fault;
    if (c.toStx == std::vector<BYTE>{ACK}) {
      EXPECT_EQ(answersTo('P'), c.toCommand) << c.fault;
    }
    // Late answers arrive before the next case starts, which flushes them away.
    if (std::strncmp(c.fault, "slow", 4) == 0) std::this_thread::sleep_for(std::chrono::milliseconds(350));
  }

  // The closing ETX answered with NAK, and a block sent with a wrong check byte.
  SetReadTimeout(200);
  ASSERT_EQ(controlSimulator(sim, "fault nak etx"), 1);
  ASSERT_EQ(controlSimulator(sim, "reset"), 1);
  FlushPort();
  WORD raw = 0;
  EXPECT_EQ(pollPosition(deviceLink, {}, 1, &raw), LinkNak);
  ASSERT_EQ(controlSimulator(sim, "fault badcheck block 3"), 1);
  EXPECT_EQ(receiveFrame(deviceLink, {}, 1), LinkBadCheck);
  EXPECT_NE(simulatorLog(sim).find("fault: R wrong check byte for block 3"), std::string::npos);
}

TEST_F(SimulatorLink, GarbageOnTheLineLeavesTheDeviceAnswering) {
  start({"--position", "7"});
  std::uint32_t seed = 12345;
  for (int i = 0; i < 20000; ++i) {
    seed = seed * 1103515245u + 12345u;
    WriteByte(static_cast<BYTE>(seed >> 16));
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  ASSERT_EQ(controlSimulator(sim, "reset"), 1);
  FlushPort();
  EXPECT_EQ(readPosition(), grayEncode(7));
}

class PortMapping : public ::testing::Test {
 protected:
  void TearDown() override {
    closePort();
    clearPortOverrides();
    stopSimulator(sim);
  }
  ProfileFolder profile;
  SimInstance sim;
};

TEST_F(PortMapping, ChosenPortOpensItsDevicePath) {
  ASSERT_EQ(startSimulator(sim, {"--position", "3"}), 1);
  clearPortOverrides();
  // COM30 in the settings selects COM3 (radio 105); COM3 is the port with id 2.
  setPortOverride(3, sim.ptyPath);
  deviceLink.chosenPort = kPortCom3;
  ASSERT_EQ(OpenChosenPort(), 1);
  EXPECT_EQ(deviceLink.commId, 2);
  EXPECT_EQ(readPosition(), grayEncode(3));
  DCB dcb{};
  ASSERT_EQ(GetCommState(deviceLink.commId, &dcb), 0);
  EXPECT_EQ(dcb.BaudRate, 9600u);
  EXPECT_EQ(dcb.ByteSize, 8);
  EXPECT_EQ(dcb.Parity, NOPARITY);
  EXPECT_EQ(dcb.StopBits, ONESTOPBIT);
  closePort();

  // Without the variable, [ports] of WIN.INI names the path; the variable wins over it.
  clearPortOverrides();
  profile.writeWinIni("[other]\nCOM2=/dev/null\n[Ports]\n com2 = " + sim.ptyPath + "\n");
  int id = OpenComm("COM2", 200, 200);
  EXPECT_EQ(id, 1);
  EXPECT_EQ(OpenComm("com2:", 200, 200), IE_OPEN);
  EXPECT_EQ(CloseComm(id), 0);
  EXPECT_EQ(CloseComm(id), IE_BADID);
  // Closed ports open again: the exclusive lock went with the close.
  id = OpenComm("COM2", 200, 200);
  EXPECT_EQ(id, 1);
  CloseComm(id);
  setPortOverride(2, "/nonexistent/tty");
  EXPECT_EQ(OpenComm("COM2", 200, 200), IE_HARDWARE);
}

TEST_F(PortMapping, BadNamesAndUnusableDevicesGiveNegativeIds) {
  clearPortOverrides();
  std::string plainFile = profile.folder + "/plain";
  std::ofstream(plainFile) << "x";
  setPortOverride(1, "/nonexistent/tty");
  setPortOverride(2, plainFile);
  struct Case {
    const char* name;
    int result;
  } cases[] = {{"COM1", IE_HARDWARE}, {"COM2", IE_HARDWARE}, {"COM5", IE_BADID}, {"COM0", IE_BADID},
               {"LPT1", IE_BADID},    {"COM", IE_BADID},      {"", IE_BADID},     {"COM12", IE_BADID},
               {nullptr, IE_BADID}};
  for (const Case& c : cases) EXPECT_EQ(OpenComm(c.name, 200, 200), c.result) << (c.name ? c.name : "NULL");

  // No port: reads time out, writes and flushes go nowhere.
  deviceLink.chosenPort = kPortCom1;
  EXPECT_EQ(OpenChosenPort(), 0);
  EXPECT_LT(deviceLink.commId, 0);
  WriteByte(STX);
  FlushPort();
  COMSTAT status{1, 5, 5};
  EXPECT_EQ(GetCommError(deviceLink.commId, &status), IE_BADID);
  EXPECT_EQ(status.cbInQue, 0u);
}

TEST(LineSettings, BuildCommDcbReadsTheSettingsString) {
  struct Case {
    const char* text;
    int result;
    BYTE id;
    UINT baud;
    BYTE bits, parity, stop;
  } cases[] = {
      {"COM1:9600,n,8,1", 0, 0, 9600, 8, NOPARITY, ONESTOPBIT},
      {"COM4:96,e,7,2", 0, 3, 9600, 7, EVENPARITY, TWOSTOPBITS},
      {"com2: 19200 , O , 8 , 1", 0, 1, 19200, 8, ODDPARITY, ONESTOPBIT},
      {"COM3:2400", 0, 2, 2400, 8, NOPARITY, ONESTOPBIT},
      {"COM1", -1, 0, 0, 0, 0, 0},
      {"COM5:9600,n,8,1", -1, 0, 0, 0, 0, 0},
      {"COM1:9601,n,8,1", -1, 0, 0, 0, 0, 0},
      {"COM1:9600,x,8,1", -1, 0, 0, 0, 0, 0},
      {"COM1:9600,n,9,1", -1, 0, 0, 0, 0, 0},
      {"COM1:9600,n,8,3", -1, 0, 0, 0, 0, 0},
      {"COM1:9600,n,8,1,1", -1, 0, 0, 0, 0, 0},
      {"COM1:,n,8,1", -1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    DCB dcb{};
    ASSERT_EQ(BuildCommDCB(c.text, &dcb), c.result) << c.text;
    if (c.result != 0) continue;
    EXPECT_EQ(dcb.Id, c.id) << c.text;
    EXPECT_EQ(dcb.BaudRate, c.baud) << c.text;
    EXPECT_EQ(dcb.ByteSize, c.bits) << c.text;
    EXPECT_EQ(dcb.Parity, c.parity) << c.text;
    EXPECT_EQ(dcb.StopBits, c.stop) << c.text;
  }
}

}  // namespace
