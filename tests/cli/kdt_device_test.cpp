/*
 * Runs the kdt command line against a simulated device and checks the exit status, the printed
 * text and what the device logged. The fixture's start() brings up the simulator and a temporary
 * folder, which must happen before sim_ or file() is used; TearDown removes both. As the log comes
 * from the device side, its "W ok", "R ok" and "N ok" lines show whether an exchange was
 * completed. Status 1 stands for a difference, 2 for a refused argument or file, 3 for trouble
 * with the device or connection. A few tests call the link and comparison code directly.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "cli/kdt_device.h"
#include "sim/ser2net_launcher.h"
#include "sim/sim_launcher.h"
#include "tests/cli/kdt_runner.h"

namespace {

namespace fs = std::filesystem;

// The tests rely on what this program holds: 360 positions, 16 tracks, rise 1, zero point 18 (17
// on the line), track 1 "Clamp" on 1-90 and track 3 "B3" on 11-20.
const std::string kSample = std::string(ZAVODO_TEST_DATA_DIR) + "/sample.KDT";

class KdtDeviceTest : public ::testing::Test {
 protected:
  // Both calls accept empty members, so this also runs after a test that started nothing or has
  // cleaned up itself.
  void TearDown() override {
    stopSimulator(sim_);
    removeFolder(dir_);
  }
  // A failed ASSERT leaves only this helper, not the test that called it. A second call overwrites
  // sim_ and dir_, so both must be cleaned up first.
  void start(const std::vector<std::string>& args = {}) {
    ASSERT_EQ(startSimulator(sim_, args), 1);
    dir_ = makeTempFolder();
  }
  std::string file(const std::string& name) const { return dir_ + "/" + name; }
  // Counts by substring: "R ok" finds each completed read, and "N ok zero=1" would also count
  // zero=17.
  int count(const std::string& text) const {
    std::string log = simulatorLog(sim_);
    int n = 0;
    for (std::size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1)) ++n;
    return n;
  }
  SimInstance sim_;
  std::string dir_;
};

TEST_F(KdtDeviceTest, SendVerifyReceiveAndDiffAgainstTheDevice) {
  start();
  KdtRun send = runKdt({"send", kSample, "--port", sim_.ptyPath, "--verify"});
  ASSERT_EQ(send.status, 0) << send.err;
  EXPECT_NE(send.out.find("verified: the device holds the program"), std::string::npos) << send.out;
  EXPECT_EQ(send.err, "") << "no progress bar when standard error is no terminal";
  // The device counts from 0, so the sample's zero point 18 is logged as 17.
  EXPECT_EQ(count("W ok positions=360 tracks=16 rise=1 zero=17"), 1) << simulatorLog(sim_);
  EXPECT_EQ(count("R ok"), 1);

  KdtRun receive = runKdt({"receive", "--port", sim_.ptyPath, "-o", file("back.KDT")});
  ASSERT_EQ(receive.status, 0) << receive.err;
  EXPECT_EQ(fs::file_size(file("back.KDT")), 8528u);
  KdtRun files = runKdt({"diff", file("back.KDT"), kSample});
  EXPECT_EQ(files.status, 1) << "the device holds no view, grid or info";
  EXPECT_EQ(files.out.find("only in"), std::string::npos) << "but all the areas: " << files.out;
  // With the device itself on one side, what it cannot hold is left out of the comparison, so the
  // same program now counts as equal.
  KdtRun same = runKdt({"diff", sim_.ptyPath, kSample});
  EXPECT_EQ(same.status, 0) << same.out << same.err;

  // The port by its COM name, mapped as ZAVODO maps it; the program as text.
  KdtRunOptions com2;
  com2.env = {"ZAVODO_COM2=" + sim_.ptyPath};
  KdtRun text = runKdt({"receive", "--port", "COM2", "-o", "-"}, com2);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_NE(text.out.find("\ntrack 1 \"Clamp\" 1-90\n"), std::string::npos) << text.out;

  KdtRunOptions terminal;
  // A progress bar appears only on a terminal, so without this the test of -q would prove nothing
  // about it.
  terminal.stderrTerminal = 1;
  KdtRun quiet = runKdt({"send", kSample, "--port", sim_.ptyPath, "-q"}, terminal);
  ASSERT_EQ(quiet.status, 0);
  EXPECT_EQ(quiet.out + quiet.err, "") << "quiet: neither progress nor report";
  std::string changed = runKdt({"export", kSample}).out;
  // The 10 characters of "B3" 11-20 are replaced, which adds position 21 to track 3. The sample's
  // export must contain them, or replace throws.
  changed.replace(changed.find("\"B3\" 11-20"), 10, "\"B3\" 11-21");
  std::ofstream(file("changed.txt")) << changed;
  KdtRun differs = runKdt({"diff", sim_.ptyPath, file("changed.txt")});
  EXPECT_EQ(differs.status, 1);
  EXPECT_EQ(differs.out.find("view"), std::string::npos) << "the device holds no view: " << differs.out;
  EXPECT_NE(differs.out.find("track 3 only in B: 21\n"), std::string::npos) << differs.out;
}

// Each row sets a fault, runs one command into it and expects status 3 with the message for that
// fault; the faults sit at different points of the exchange, from the first STX to the closing
// ETX.
TEST_F(KdtDeviceTest, DeviceFaultsEndWithExitThreeAndTheirCause) {
  start();
  struct Case {
    const char* fault;
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {"fault nak block 5", {"send", kSample}, "the device refused (NAK)"},
      {"fault garbage etx", {"send", kSample, "--verify"}, "unexpected answer from the device"},
      {"fault badcheck block 3", {"receive", "-o", "out.KDT"}, "wrong check byte in a received block"},
      {"fault nak command", {"position"}, "the device refused (NAK)"},
      {"fault nak stx", {"zero-point", "--here"}, "the device refused (NAK)"},
      {"fault garbage etx", {"zero-point", "--set", "5"}, "unexpected answer from the device"},
      {"fault silence", {"receive", "-o", "out.KDT"}, "no answer from the device"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fault + std::string(" ") + c.args[0]);
    ASSERT_EQ(controlSimulator(sim_, c.fault), 1);
    std::vector<std::string> args = c.args;
    for (std::string& arg : args) arg = arg == "out.KDT" ? file("out.KDT") : arg;
    args.insert(args.end(), {"--port", sim_.ptyPath});
    KdtRun run = runKdt(args);
    EXPECT_EQ(run.status, 3) << run.out << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    // Taken back before the next row, so that no command meets the fault of the row before.
    ASSERT_EQ(controlSimulator(sim_, "fault none"), 1);
    ASSERT_EQ(controlSimulator(sim_, "reset"), 1);
  }
  EXPECT_FALSE(fs::exists(file("out.KDT"))) << "a failed receive writes no file";
  // Both zero-point rows lose an ACK to the fault, and the device applies a new value only when
  // its ACK to ETX has gone out.
  EXPECT_EQ(count("N ok"), 0);
}

// A device program whose header kdt cannot take is named by what the header gave.
TEST_F(KdtDeviceTest, AProgramThatCannotBeTakenSaysWhy) {
  struct Case {
    int tracks;
    int positions;
    const char* why;
  };
  const Case cases[] = {
      {12, 360, "the device sent 12 tracks (a program has 8 or 16)"},
      {16, 5000, "the device sent 5000 positions (a program has 1 to 4096)"},
      {16, 0, "the device sent 0 positions (a program has 1 to 4096)"},
  };
  // start() is not used: the frame file has to exist before the simulator is started with it.
  const std::string folder = makeTempFolder();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    // A valid frame is built afresh for each row, then the track count and positions are
    // overwritten in its header. 5000 is 0x1388, stored as 0x13, 0x88.
    applyStartupDefaults();
    ASSERT_EQ(BuildTransferFrame(), 1);
    transferFrame[kFrameTrackCount] = static_cast<BYTE>(c.tracks);
    transferFrame[kFramePositions] = static_cast<BYTE>(c.positions >> 8);
    transferFrame[kFramePositions + 1] = static_cast<BYTE>(c.positions & 0xFF);
    // The temporary stream closes at the end of the statement, so the file is complete when the
    // simulator opens it.
    std::ofstream(folder + "/device.frame", std::ios::binary).write(reinterpret_cast<const char*>(transferFrame), kFrameSize);
    SimInstance sim;
    ASSERT_EQ(startSimulator(sim, {"--program", folder + "/device.frame"}), 1);
    const std::string message = sim.ptyPath + ": the program cannot be taken: " + c.why;
    KdtRun receive = runKdt({"receive", "--port", sim.ptyPath, "-o", folder + "/out.KDT"});
    EXPECT_EQ(receive.status, 3);
    EXPECT_NE(receive.err.find(message), std::string::npos) << receive.err;
    // Status 3 and not 1: a program that cannot be read is no difference.
    KdtRun diff = runKdt({"diff", sim.ptyPath, kSample});
    EXPECT_EQ(diff.status, 3);
    EXPECT_NE(diff.err.find(message), std::string::npos) << diff.err;
    stopSimulator(sim);
  }
  EXPECT_FALSE(fs::exists(folder + "/out.KDT"));
  removeFolder(folder);
}

TEST_F(KdtDeviceTest, MissingAndBusyPortsAreDeviceErrors) {
  start();
  KdtRun missing = runKdt({"position", "--port", "/dev/kdt-no-such-port"});
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.err.find("the port cannot be opened (/dev/kdt-no-such-port: No such file or directory)"),
            std::string::npos)
      << missing.err;

  // The test's own process opens the terminal through COM3 and holds it while kdt tries the same
  // path.
  setPortOverride(3, sim_.ptyPath);
  int held = OpenComm("COM3", 200, 200);
  ASSERT_GE(held, 0);
  KdtRun busy = runKdt({"position", "--port", sim_.ptyPath});
  // Released before the checks, so the last run can show that the port is free again.
  CloseComm(held);
  setPortOverride(3, "");
  EXPECT_EQ(busy.status, 3);
  EXPECT_NE(busy.err.find("in use by another program"), std::string::npos) << busy.err;
  EXPECT_EQ(runKdt({"position", "--port", sim_.ptyPath}).status, 0) << "free again";
}

// An output that cannot be written is refused before the device is asked for its program.
TEST_F(KdtDeviceTest, ReceiveChecksItsOutputBeforeTheTransfer) {
  start();
  fs::create_directory(file("dir"));
  const struct {
    std::string out;
    const char* format;
    const char* reason;
  } cases[] = {
      {"/nonexistent/x.KDT", "kdt", "No such file or directory"},
      {file("dir"), "text", "Is a directory"},
      {"/dev/null", "csv", "Not a regular file"},
  };
  for (const auto& c : cases) {
    KdtRun run = runKdt({"receive", "--port", sim_.ptyPath, "-o", c.out, "--format", c.format});
    EXPECT_EQ(run.status, 2) << c.out;
    EXPECT_NE(run.err.find(c.out + ": cannot be written: " + c.reason), std::string::npos) << run.err;
  }
  EXPECT_EQ(count("R ok"), 0) << "no transfer was made: " << simulatorLog(sim_);
}

// A port path that does not start with '/' is a path from the current folder, as the link
// kdt-sim makes there with --link.
TEST_F(KdtDeviceTest, APortPathIsTakenFromTheCurrentFolder) {
  // Needed before start(), since the link is made in it; dir_ exists only afterwards.
  const std::string folder = makeTempFolder();
  start({"--link", folder + "/pty"});
  fs::create_directory(folder + "/sub");
  KdtRunOptions here;
  here.folder = folder;
  for (const char* port : {"pty", "./pty", "sub/../pty"}) {
    KdtRun run = runKdt({"position", "--port", port}, here);
    EXPECT_EQ(run.status, 0) << port << ": " << run.err;
  }
  KdtRun diff = runKdt({"diff", "pty", "pty"}, here);
  EXPECT_EQ(diff.status, 0) << diff.out << diff.err;
  KdtRun missing = runKdt({"position", "--port", "no-pty"}, here);
  EXPECT_EQ(missing.status, 3);
  EXPECT_NE(missing.err.find("no-pty: the port cannot be opened (" + folder + "/no-pty: No such file or directory)"),
            std::string::npos)
      << missing.err;
  removeFolder(folder);
}

TEST_F(KdtDeviceTest, APortByPathLeavesTheUsersComMappingAlone) {
  start();
  // A path that does not exist: had the mapping been used in place of the given path, the port
  // could not be opened below.
  setPortOverride(1, "/dev/kdt-users-own-com1");
  DeviceLink link;
  // Called in this process, because a change kdt made to its own environment would not be seen
  // here.
  EXPECT_EQ(openDevicePort(sim_.ptyPath, &link), 0);
  WORD raw = 0;
  EXPECT_EQ(pollPosition(link, {}, 1, &raw), LinkOk) << "the path itself was opened";
  closeLinkPort(link);
  const char* com1 = std::getenv("ZAVODO_COM1");
  EXPECT_STREQ(com1 != nullptr ? com1 : "", "/dev/kdt-users-own-com1");
  // The variable belongs to the test process and would otherwise reach the tests that follow.
  setPortOverride(1, "");
}

TEST_F(KdtDeviceTest, CtrlCEndsATransferAtOnceAndReleasesThePort) {
  start({"--pace"});
  KdtRunOptions interrupted;
  interrupted.stderrTerminal = 1;
  interrupted.interruptAfterMs = 2000;
  KdtRun run = runKdt({"send", kSample, "--port", sim_.ptyPath}, interrupted);
  EXPECT_EQ(run.status, 3);
  EXPECT_LT(run.secondsAfterSignal, 1.0) << "not the 3.6 s of a read's time-out, nor the rest of the transfer";
  EXPECT_NE(run.err.find("cancelled by Ctrl+C"), std::string::npos) << run.err;
  // The progress bar on the terminal had come past the first per cent by then.
  EXPECT_NE(run.err.find("sending    [#"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("   1 %"), std::string::npos) << run.err;

  // The send broke off inside an exchange, so the device is reset before the next command.
  ASSERT_EQ(controlSimulator(sim_, "reset"), 1);
  KdtRun after = runKdt({"position", "--port", sim_.ptyPath});
  EXPECT_EQ(after.status, 0) << after.err;

  // SIGTERM ends it the same way, and the message names it.
  KdtRunOptions terminated;
  terminated.during = [](int pid) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    kill(pid, SIGTERM);
  };
  KdtRun term = runKdt({"send", kSample, "--port", sim_.ptyPath}, terminated);
  EXPECT_EQ(term.status, 3);
  EXPECT_NE(term.err.find("cancelled by SIGTERM"), std::string::npos) << term.err;
}

// Ctrl+C while a network port connects (here a server that takes the connection but never
// answers the line settings of RFC 2217) ends as it ends a transfer.
TEST(KdtInterrupt, CtrlCWhileConnectingEndsWithExitThree) {
  int server = socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(server, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  // Port 0 lets the system choose a free port, which getsockname reads back below.
  ASSERT_EQ(bind(server, reinterpret_cast<sockaddr*>(&address), size), 0);
  // accept is never called: the system completes the connection from the backlog, so kdt connects
  // and then waits for an answer that does not come.
  ASSERT_EQ(listen(server, 4), 0);
  ASSERT_EQ(getsockname(server, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const std::string port = "rfc2217://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
  KdtRunOptions interrupted;
  interrupted.interruptAfterMs = 500;
  KdtRun run = runKdt({"position", "--port", port}, interrupted);
  close(server);
  EXPECT_EQ(run.status, 3) << run.err;
  EXPECT_NE(run.err.find(port + ": cancelled by Ctrl+C"), std::string::npos) << run.err;
}

TEST_F(KdtDeviceTest, PositionOnceAndWatchedAndTheZeroPointFromIt) {
  start({"--position", "1000"});
  KdtRun once = runKdt({"position", "--port", sim_.ptyPath});
  ASSERT_EQ(once.status, 0) << once.err;
  // Shown counting from 1: 1000 is 1001, and 1001 * 360 / 4096 = 87.98.
  EXPECT_EQ(once.out, "1001 - 87.98\u00b0\n");

  // The shaft moves once the watch has shown the first position; Ctrl+C once it has read the
  // second.
  KdtRunOptions watching;
  watching.during = [this](int pid) {
    // Waiting for the log ties each step to a position the device has reported. The log line may
    // come before kdt has printed, hence the 150 ms after it.
    waitForLog(sim_, "P ok position=1000", 10000);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    controlSimulator(sim_, "position 4095");
    waitForLog(sim_, "P ok position=4095", 10000);
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    kill(pid, SIGINT);
  };
  KdtRun watch = runKdt({"position", "--port", sim_.ptyPath, "--watch"}, watching);
  EXPECT_EQ(watch.status, 0) << "Ctrl+C is how a watch ends: " << watch.err;
  // Each position is expected once, however often the watch reads it in between.
  EXPECT_EQ(watch.out, "1001 - 87.98\u00b0\n4096 - 360.00\u00b0\n");

  KdtRun here = runKdt({"zero-point", "--port", sim_.ptyPath, "--here"});
  ASSERT_EQ(here.status, 0) << here.err;
  EXPECT_EQ(here.out, "zero point 4096\n");
  EXPECT_EQ(count("N ok zero=4095"), 1) << simulatorLog(sim_);
  ASSERT_EQ(runKdt({"zero-point", "--port", sim_.ptyPath, "--set", "1"}).status, 0);
  EXPECT_EQ(count("N ok zero=0"), 1);

  // Kept in a program file as the adjustment keeps it in the program: zero point and the zero
  // point sent (high byte first); the rest of the file as ZAVODO saves it.
  fs::copy_file(kSample, file("p.KDT"));
  KdtRun kept = runKdt({"zero-point", "--port", sim_.ptyPath, "--set", "1001", "--file", file("p.KDT")});
  ASSERT_EQ(kept.status, 0) << kept.err;
  KdtRun info = runKdt({"export", file("p.KDT")});
  EXPECT_NE(info.out.find("\nzero-point 1001\nzero-point-sent 1001\n"), std::string::npos) << info.out;
  std::ofstream(file("p.txt")) << "positions 360\n";
  // A text file cannot keep the zero point, and --set 7 would be logged as zero=6.
  KdtRun text = runKdt({"zero-point", "--port", sim_.ptyPath, "--set", "7", "--file", file("p.txt")});
  EXPECT_EQ(text.status, 2);
  EXPECT_EQ(count("N ok zero=6"), 0) << "the device is not touched when the file cannot be kept";

  // One above the range, two sources at once and no port: each is refused with 2.
  EXPECT_EQ(runKdt({"zero-point", "--port", sim_.ptyPath, "--set", "4097"}).status, 2);
  EXPECT_EQ(runKdt({"zero-point", "--port", sim_.ptyPath, "--set", "3", "--here"}).status, 2);
  EXPECT_EQ(runKdt({"zero-point", "--set", "3"}).status, 2);
}

// zero-point --file: a file that cannot be written is found before the device is changed;
// one whose write still fails afterwards is named together with what the device now holds.
TEST_F(KdtDeviceTest, ZeroPointKeptInAFileThatCannotBeWritten) {
  start();
  const std::string kept = file("p.KDT");
  fs::copy_file(kSample, kept);
  fs::permissions(kept, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // makeTempFolder gives access to the owner alone; others must get into the folder so that the
  // refusal comes from the file itself.
  fs::permissions(dir_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  // The run without privileges must still be able to open the terminal.
  fs::permissions(sim_.ptyPath, fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec));
  KdtRunOptions nobody;
  // Permissions do not hold back root, so a run with its rights would write the file all the same.
  nobody.unprivileged = 1;
  KdtRun refused = runKdt({"zero-point", "--port", sim_.ptyPath, "--set", "7", "--file", kept}, nobody);
  EXPECT_EQ(refused.status, 2);
  EXPECT_NE(refused.err.find(kept + ": cannot be written (Permission denied); the device's zero point was not changed"),
            std::string::npos)
      << refused.err;
  EXPECT_EQ(count("N ok"), 0) << simulatorLog(sim_);

  // Now the check before the transfer passes and the write itself fails at the size limit, after
  // the device has taken zero=6.
  fs::permissions(kept, fs::perms::owner_write, fs::perm_options::add);
  KdtRunOptions small;
  small.fileSizeLimit = 4096;  // less than a program file
  KdtRun failed = runKdt({"zero-point", "--port", sim_.ptyPath, "--set", "7", "--file", kept}, small);
  EXPECT_EQ(failed.status, 2);
  EXPECT_NE(failed.err.find(sim_.ptyPath + ": the device now holds zero point 7; " + kept + " was not updated"),
            std::string::npos)
      << failed.err;
  EXPECT_EQ(count("N ok zero=6"), 1);
  EXPECT_NE(runKdt({"export", kept}).out.find("\nzero-point 18\n"), std::string::npos) << "the file as it was";
}

TEST_F(KdtDeviceTest, NetworkPortsThroughARealSer2net) {
  if (!ser2netAvailable()) GTEST_SKIP() << "ser2net is not installed";
  start();
  for (bool rfc2217 : {false, true}) {
    Ser2netInstance server;
    ASSERT_EQ(startSer2net(server, sim_.ptyPath, rfc2217), 1);
    KdtRun send = runKdt({"send", kSample, "--port", server.address, "--verify"});
    EXPECT_EQ(send.status, 0) << server.address << ": " << send.err;
    KdtRun diff = runKdt({"diff", server.address, kSample});
    EXPECT_EQ(diff.status, 0) << server.address << ": " << diff.out << diff.err;
    // The next server opens the same terminal, so this one has to go first.
    stopSer2net(server);
  }
  EXPECT_EQ(count("W ok"), 2);
}

// A connection that goes away in the middle of a send is named as lost, not as a device that
// does not answer: the simulator's terminal hung up, or the device server killed.
TEST_F(KdtDeviceTest, AConnectionLostMidTransferIsNamed) {
  for (bool network : {false, true}) {
    SCOPED_TRACE(network ? "ser2net killed" : "terminal hung up");
    if (network && !ser2netAvailable()) continue;
    start({"--pace"});
    Ser2netInstance server;
    if (network) {
      ASSERT_EQ(startSer2net(server, sim_.ptyPath, false), 1);
    }
    KdtRunOptions cut;
    cut.during = [&](int) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      if (network) {
        killSer2net(server);
      } else {
        stopSimulator(sim_);
      }
    };
    // A copy taken before the run: stopSimulator empties sim_ while kdt is still at work, and the
    // check below needs the name.
    const std::string port = network ? server.address : sim_.ptyPath;
    KdtRun run = runKdt({"send", kSample, "--port", port}, cut);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find(port + ": the connection was lost"), std::string::npos) << run.err;
    if (network) stopSer2net(server);
    // Cleared here because the next start() overwrites sim_ and dir_; does nothing if the round
    // already stopped the simulator.
    stopSimulator(sim_);
    removeFolder(dir_);
  }
}

// The comparison of --verify, with a device that holds another word than was sent.
TEST(KdtVerify, ReadBackThatDiffersNamesTheArea) {
  applyStartupDefaults();
  // Bit 2 is track 3, and index 10 is shown as position 11.
  program.words[10] = 0x0004;
  ProgramImage sent;
  // Captured before the frame is altered: it is side A, what was sent.
  captureProgramImage(&sent);
  ASSERT_EQ(BuildTransferFrame(), 1);
  ProgramDifferences differences;
  EXPECT_EQ(compareWithFrame(sent, &differences), 0);

  transferFrame[kFrameLowBytes + grayEncode(10)] = 0x00;  // device position 10 lost track 3
  transferFrame[kFrameHighBytes + grayEncode(20)] = 0x80;  // position 20 gained track 16
  ASSERT_EQ(compareWithFrame(sent, &differences), 1);
  ASSERT_EQ(differences.tracks.size(), 2u);
  EXPECT_EQ(differences.tracks[0].track, 3);
  // Lost on the device means only in A, gained means only in B.
  EXPECT_EQ(areaText(differences.tracks[0].onlyInA[0]), "11");
  EXPECT_EQ(differences.tracks[1].track, 16);
  EXPECT_EQ(areaText(differences.tracks[1].onlyInB[0]), "21");

  transferFrame[kFramePositions] = 0x20;  // 8192 positions: cannot be read
  EXPECT_EQ(compareWithFrame(sent, &differences), -1);
}

}  // namespace
