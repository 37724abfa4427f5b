// Starting kdt-sim as a child process for tests and benchmarks (see sim_launcher.h).
#include "sim/sim_launcher.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

namespace {

// The search goes on one character after each hit, so overlapping hits count too.
int countOccurrences(const std::string& text, const std::string& part) {
  int n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

}  // namespace

std::string simulatorBinary() {
  const char* dir = std::getenv("ZAVODO_BINARY_DIR");
  if (dir != nullptr && dir[0] != 0) return std::string(dir) + "/sim/kdt-sim";
  return KDT_SIM_BINARY;  // the one built beside this library
}

std::string makeTempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "kdt-sim-XXXXXX").string();
  // mkdtemp writes the unique name over the X's, so it needs a writable buffer that ends in a zero
  // byte.
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back(0);
  if (mkdtemp(buffer.data()) == nullptr) return "";
  return buffer.data();
}

void removeFolder(const std::string& folder) {
  std::error_code ignored;
  if (!folder.empty()) std::filesystem::remove_all(folder, ignored);
}

// Forks the simulator with its standard output on a pipe and reads the terminal path from there.
// The old contents of sim are dropped first, so a running instance must be stopped before it is
// passed in again, or its pid is lost.
int startSimulator(SimInstance& sim, const std::vector<std::string>& extraArgs) {
  sim = SimInstance{};
  sim.folder = makeTempFolder();
  if (sim.folder.empty()) return 0;
  sim.controlPath = sim.folder + "/control";
  sim.logPath = sim.folder + "/log";
  sim.framePath = sim.folder + "/frame";
  std::vector<std::string> args = {simulatorBinary(), "--control", sim.controlPath, "--log",
                                   sim.logPath, "--frame-out", sim.framePath};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());

  int pipeFds[2];
  if (pipe(pipeFds) != 0) return 0;
  pid_t pid = fork();
  if (pid < 0) return 0;
  if (pid == 0) {
    // The simulator ends with the test that started it, and its errors go to its folder, so
    // that it never keeps the test runner's output open.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // prctl sends nothing for a parent that died before the call; a parent id of 1 shows that this
    // has happened.
    if (getppid() == 1) _exit(127);
    int errors = open((sim.folder + "/stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (errors >= 0) dup2(errors, STDERR_FILENO);
    dup2(pipeFds[1], STDOUT_FILENO);
    close(pipeFds[0]);
    close(pipeFds[1]);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached when execv fails. _exit skips the exit handlers and stream buffers copied from the
    // test process.
    _exit(127);
  }
  // With the parent's write end closed, read returns 0 as soon as a simulator that failed to start
  // is gone, in place of waiting out the 5 s.
  close(pipeFds[1]);
  sim.pid = pid;

  // The first line of its output is the terminal path.
  std::string line;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (line.find('\n') == std::string::npos && std::chrono::steady_clock::now() < deadline) {
    pollfd fd = {pipeFds[0], POLLIN, 0};
    if (poll(&fd, 1, 100) <= 0) continue;
    char buffer[256];
    ssize_t n = read(pipeFds[0], buffer, sizeof buffer);
    if (n <= 0) break;
    line.append(buffer, n);
  }
  close(pipeFds[0]);
  size_t nl = line.find('\n');
  if (nl == std::string::npos) {
    stopSimulator(sim);
    return 0;
  }
  sim.ptyPath = line.substr(0, nl);
  return 1;
}

void stopSimulator(SimInstance& sim) {
  // The check matters: kill with the default pid -1 would signal every process this user may
  // signal. It also lets a second call do nothing.
  if (sim.pid > 0) {
    kill(sim.pid, SIGTERM);
    int status = 0;
    waitpid(sim.pid, &status, 0);
  }
  removeFolder(sim.folder);
  sim = SimInstance{};
}

std::string simulatorLog(const SimInstance& sim) {
  std::ifstream in(sim.logPath);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

int waitForLog(const SimInstance& sim, const std::string& text, int timeoutMs) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  // The log is looked at before the first sleep, so a time-out of 0 still checks once. Text logged
  // before the call counts too.
  do {
    if (simulatorLog(sim).find(text) != std::string::npos) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  } while (std::chrono::steady_clock::now() < deadline);
  return 0;
}

int controlSimulator(const SimInstance& sim, const std::string& line) {
  std::string echo = "control: " + line + "\n";
  // Counted before the write, so that a repeated line is told from its earlier echo: a second
  // "fault none" finds 1 and waits for 2. The newline in echo keeps "position 1" from matching
  // "position 10".
  int before = countOccurrences(simulatorLog(sim), echo);
  {
    // Closing the stream at the end of this block flushes the line before the wait begins.
    std::ofstream out(sim.controlPath);
    out << line << "\n";
    if (!out) return 0;
  }
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (countOccurrences(simulatorLog(sim), echo) > before) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return 0;
}

void setEnvironment(const char* name, const char* value) {
  if (value != nullptr)
    setenv(name, value, 1);
  else
    unsetenv(name);
}

void setPortOverride(int com, const std::string& path) {
  std::string name = "ZAVODO_COM" + std::to_string(com);
  setEnvironment(name.c_str(), path.empty() ? nullptr : path.c_str());
}
