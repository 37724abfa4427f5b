// Runs the kdt executable in a child process for the command tests: arguments, standard input
// and environment in, exit status and both outputs back.
#pragma once

#include <functional>
#include <string>
#include <vector>

struct KdtRun {
  int status = -1;  // exit status; 128 + n when ended by signal n
  std::string out;
  std::string err;
  double seconds = 0;           // from the start to the exit
  double secondsAfterSignal = 0;  // from the interrupt to the exit
};

struct KdtRunOptions {
  std::string input;              // standard input
  std::vector<std::string> env;   // "NAME=value" entries added to the environment
  int stderrTerminal = 0;         // standard error is a pseudo-terminal
  int interruptAfterMs = -1;      // send SIGINT this long after the start
  int timeoutMs = 60000;          // killed after this long
  long fileSizeLimit = -1;        // bytes kdt may write into a file (a full disk); -1: no limit
  std::function<void(int pid)> during;  // run in a thread of its own while kdt runs
};

KdtRun runKdt(const std::vector<std::string>& args, const KdtRunOptions& options = {});
// The kdt binary of this build.
std::string kdtBinary();
