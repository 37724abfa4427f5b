// Runs the kdt executable in a child process for the command tests: arguments, standard input
// and environment in, exit status and both outputs back.
#pragma once

#include <string>
#include <vector>

struct KdtRun {
  int status = -1;  // exit status; 128 + n when ended by signal n
  std::string out;
  std::string err;
};

// Runs kdt with args and input on standard input; env entries "NAME=value" are added to the
// environment. Waits at most timeoutMs.
KdtRun runKdt(const std::vector<std::string>& args, const std::string& input = "",
              const std::vector<std::string>& env = {}, int timeoutMs = 60000);
// The kdt binary of this build.
std::string kdtBinary();
