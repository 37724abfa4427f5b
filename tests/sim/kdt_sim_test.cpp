#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "device/device_protocol.h"
#include "sim/sim_launcher.h"
#include "tests/test_files.h"

namespace {

struct SimRun {
  int status = -1;
  std::string output;  // standard output and standard error together
};

// Runs kdt-sim with arguments that end it at once; one that keeps running is ended after 10 s
// (status 124).
SimRun runSimulator(const std::string& arguments) {
  SimRun run;
  std::FILE* pipe = popen(("timeout 10 " + simulatorBinary() + " " + arguments + " 2>&1 </dev/null").c_str(), "r");
  if (pipe == nullptr) return run;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) run.output += buffer;
  int status = pclose(pipe);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return run;
}

TEST(KdtSim, VersionInTheFormOfKdt) {
  SimRun run = runSimulator("--version");
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.output, std::string("kdt-sim (ZAVODO) ") + ZAVODO_VERSION + "\n");
}

// A program file it cannot keep: refused at the start when its folder does not exist, and
// reported on standard error (not only in the log) when a write fails later.
TEST(KdtSim, AProgramFileThatCannotBeKeptIsAnError) {
  SimRun missing = runSimulator("--program /kdt-no-such-folder/sub/device.frame");
  EXPECT_EQ(missing.status, 2);
  EXPECT_NE(missing.output.find("kdt-sim: cannot keep the program file /kdt-no-such-folder/sub/device.frame: its "
                                "folder /kdt-no-such-folder/sub does not exist"),
            std::string::npos)
      << missing.output;

  const std::string folder = makeTempFolder();
  std::filesystem::create_directory(folder + "/kept");
  SimInstance sim;
  ASSERT_EQ(startSimulator(sim, {"--program", folder + "/kept/device.frame"}), 1);
  std::filesystem::remove_all(folder + "/kept");
  DeviceLink link;
  ASSERT_EQ(openLinkTarget(link, sim.ptyPath.c_str()), 1);
  EXPECT_EQ(writeZeroPoint(link, {}, 5), LinkOk);
  closeLinkPort(link);
  ASSERT_EQ(waitForLog(sim, "error: cannot write the program file", 5000), 1) << simulatorLog(sim);
  const std::string errors = fileText(sim.folder + "/stderr");
  EXPECT_NE(errors.find("kdt-sim: cannot write the program file " + folder +
                        "/kept/device.frame: No such file or directory"),
            std::string::npos)
      << errors;
  stopSimulator(sim);
  removeFolder(folder);
}

}  // namespace
