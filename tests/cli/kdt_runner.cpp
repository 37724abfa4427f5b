// Runs kdt as a child process: fork, exec, its outputs into files of a private folder, or its
// standard error on a pseudo-terminal that is read while it runs.
#include "tests/cli/kdt_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "sim/sim_launcher.h"
#include "tests/test_files.h"

namespace {

// Runs one kdt process per call and gathers what it did. runKdt writes the input to a file and
// forks; the child points its descriptors 0 to 2 at the files or the terminal and becomes kdt,
// while the parent polls for its exit, sending the interrupt or the kill when due. Terminal output
// has to be drained during that wait, whereas the output files are read once kdt has ended and
// before the folder is removed.
void drain(int fd, std::string* into) {
  char buffer[4096];
  ssize_t n = 0;
  while (fd >= 0 && (n = read(fd, buffer, sizeof buffer)) > 0) into->append(buffer, static_cast<size_t>(n));
}

// A pseudo-terminal: the master in *master (non-blocking), the slave's path returned.
std::string openTerminal(int* master) {
  *master = posix_openpt(O_RDWR | O_NOCTTY);
  if (*master < 0 || grantpt(*master) != 0 || unlockpt(*master) != 0) return "";
  // Lets drain return as soon as nothing is waiting, so that the wait loop can go on to check its
  // deadlines.
  fcntl(*master, F_SETFL, O_NONBLOCK);
  return ptsname(*master);
}

double secondsBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double>(b - a).count();
}

}  // namespace

std::string kdtBinary() {
  const char* dir = std::getenv("ZAVODO_BINARY_DIR");
  if (dir != nullptr && dir[0] != 0) return std::string(dir) + "/cli/kdt";
  return KDT_BINARY;
}

KdtRun runKdt(const std::vector<std::string>& args, const KdtRunOptions& options) {
  KdtRun run;
  std::string folder = makeTempFolder();
  std::string inPath = folder + "/in", outPath = folder + "/out", errPath = folder + "/err";
  // The temporary stream closes at the end of this statement, so the whole input is in the file
  // before the child opens it.
  std::ofstream(inPath, std::ios::binary) << options.input;
  int master = -1;
  if (options.stderrTerminal) errPath = openTerminal(&master);
  std::vector<std::string> argv = {kdtBinary()};
  argv.insert(argv.end(), args.begin(), args.end());
  // A copy, because putenv takes a writable string and keeps the pointer instead of copying the
  // text.
  std::vector<std::string> env = options.env;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = fork();
  if (pid == 0) {
    int in = open(inPath.c_str(), O_RDONLY);
    int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, 0600);
    dup2(in, 0);
    dup2(out, 1);
    dup2(err, 2);
    for (std::string& entry : env) putenv(entry.data());
    if (options.fileSizeLimit >= 0) {
      // A write past the limit then fails with EFBIG, as one on a full disk fails.
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{};
      getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = static_cast<rlim_t>(options.fileSizeLimit);
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    std::vector<char*> pointers;
    for (std::string& arg : argv) pointers.push_back(arg.data());
    pointers.push_back(nullptr);
    execv(pointers[0], pointers.data());
    // Reached only when execv fails; _exit skips the exit handlers and stream buffers inherited
    // from the parent.
    _exit(127);
  }
  std::thread during;
  if (options.during) during = std::thread(options.during, static_cast<int>(pid));
  auto deadline = start + std::chrono::milliseconds(options.timeoutMs);
  auto interruptAt = start + std::chrono::milliseconds(options.interruptAfterMs);
  std::chrono::steady_clock::time_point interruptedAt{};
  std::string terminalText;
  int status = 0;
  while (waitpid(pid, &status, WNOHANG) == 0) {
    auto now = std::chrono::steady_clock::now();
    // A zero interruptedAt means not sent yet, which limits the interrupt to one.
    if (options.interruptAfterMs >= 0 && interruptedAt == std::chrono::steady_clock::time_point{} && now >= interruptAt) {
      kill(pid, SIGINT);
      interruptedAt = now;
    }
    if (now > deadline) {
      kill(pid, SIGKILL);
      // Blocks until the killed child is reaped, so status is valid below: SIGKILL is 9, giving
      // 137.
      waitpid(pid, &status, 0);
      break;
    }
    // Emptying the terminal on each pass keeps kdt from blocking on a full one; without a terminal
    // master is -1 and drain does nothing.
    drain(master, &terminalText);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  auto end = std::chrono::steady_clock::now();
  // Joined after end is taken, so a slow callback does not lengthen the measured time.
  if (during.joinable()) during.join();
  run.seconds = secondsBetween(start, end);
  if (interruptedAt != std::chrono::steady_clock::time_point{}) run.secondsAfterSignal = secondsBetween(interruptedAt, end);
  run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = fileText(outPath);
  if (master >= 0) {
    // Collects what kdt wrote between the last pass and its exit.
    drain(master, &terminalText);
    close(master);
    run.err = terminalText;
  } else {
    run.err = fileText(errPath);
  }
  removeFolder(folder);
  return run;
}
