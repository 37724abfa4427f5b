// Starts and stops kdt-sim for the device tests and benchmarks: a private folder for its
// control FIFO, log and received frame, its terminal path, control lines that wait until
// they are applied, and the per-run port override ZAVODO_COMn. POSIX behind a plain header.
#pragma once

#include <string>
#include <vector>

struct SimInstance {
  int pid = -1;
  std::string folder;       // private folder of this run, removed by stopSimulator
  std::string ptyPath;      // the simulator's terminal
  std::string controlPath;  // its control FIFO
  std::string logPath;      // its log, one line per exchange
  std::string framePath;    // the last frame it received by 'W'
};

// The simulator binary: $ZAVODO_BINARY_DIR/sim/kdt-sim, or the one of this build when the
// variable is not set.
std::string simulatorBinary();
// Starts kdt-sim with --control, --log and --frame-out in a fresh folder plus extraArgs, and
// waits for its terminal path. 1 = running, 0 = not (sim left empty).
int startSimulator(SimInstance& sim, const std::vector<std::string>& extraArgs);
// Ends the simulator and removes its folder.
void stopSimulator(SimInstance& sim);
// Writes one control line and waits (up to 5 s) until the log shows it applied. 1 = applied.
int controlSimulator(const SimInstance& sim, const std::string& line);
// The whole log so far.
std::string simulatorLog(const SimInstance& sim);
// Waits up to timeoutMs until the log contains text. 1 = found.
int waitForLog(const SimInstance& sim, const std::string& text, int timeoutMs);
// Sets (path non-empty) or removes the variable ZAVODO_COMn for this process.
void setPortOverride(int com, const std::string& path);
// Sets or (value NULL) removes an environment variable for this process.
void setEnvironment(const char* name, const char* value);
// A fresh private folder under the system's temporary folder; empty on failure.
std::string makeTempFolder();
// Removes a folder made by makeTempFolder with everything in it.
void removeFolder(const std::string& folder);
