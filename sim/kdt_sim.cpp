// kdt-sim: a KDt-PC cam controller on a pseudo-terminal. It prints the path of its terminal,
// keeps a program frame (optionally in a file across runs), turns a shaft, answers the
// program write and read, the position poll and the zero-point write, can pace its line at
// 9600 baud and makes faults on request. A control FIFO changes shaft, pacing and faults
// while it runs; a log file gets one line per exchange.
// The simulator keeps the terminal's own end open as well, so that the master never sees a
// hang-up while no program has the port open.
#include <fcntl.h>
#include <getopt.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>

#include "sim/sim_protocol.h"

namespace {

constexpr double kByteMs = 10.0 * 1000.0 / 9600.0;  // 10 bits a byte at 9600 baud
constexpr double kWakeEarlyMs = 0.3;  // a paced byte due this soon is polled for

struct Options {
  std::string link;
  std::string programFile;
  std::string controlPath;
  std::string logPath;
  std::string frameOut;
  double rpm = 0;
  int position = 0;
  bool pace = false;
  int resetMs = 2000;
  SimFault fault;
};

struct Shaft {
  double base = 0;     // position at baseTime, 0..4096
  double rpm = 0;      // revolutions per minute, negative turns backwards
  double baseTime = 0;
};

struct Timed {
  double due;
  std::uint8_t byte;
};

struct Sim {
  Options opt;
  SimDevice dev;
  Shaft shaft;
  int master = -1;
  int slave = -1;
  int control = -1;
  bool createdFifo = false;
  std::string ptyPath;
  FILE* log = nullptr;
  std::deque<Timed> input;   // received bytes, processed when their line time has passed
  std::deque<Timed> output;  // answers, written when due
  double rxFree = 0;         // end of the last received byte on the line
  double txFree = 0;         // end of the last sent byte on the line
  double lastActivity = 0;
  std::string controlText;   // an unfinished control line
  bool quit = false;
};

volatile sig_atomic_t stopSignal = 0;

void onSignal(int) { stopSignal = 1; }

double nowMs() {
  static const auto start = std::chrono::steady_clock::now();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

const char kUsage[] =
    "Usage: kdt-sim [OPTION]...\n"
    "A KDt-PC cam controller on a pseudo-terminal, for ZAVODO without a device and for tests.\n"
    "It prints the path of its terminal on the first line of standard output and answers the\n"
    "program write (STX 'W' 261 blocks ETX), the program read (STX 'R' 261 blocks ETX), the\n"
    "position poll (STX 'P' ETX: the shaft position in Gray code, low byte first) and the\n"
    "zero-point write (STX 'N' high low ETX) as the device does. A written block with a wrong\n"
    "check byte is answered with NAK. A new zero point moves the stored program with it.\n"
    "An exchange that stops for longer than the reset time is dropped.\n"
    "\n"
    "Options:\n"
    "  --link PATH        also make PATH a symbolic link to the terminal\n"
    "  --program FILE     keep the device's program (the 8352-byte frame) in FILE across runs\n"
    "  --rpm R            turn the shaft at R revolutions per minute (4096 positions each)\n"
    "  --position N       shaft position at start, 0..4095 (default 0; stands unless --rpm)\n"
    "  --pace             pace the line at 9600 baud: every byte takes 10 bits (1.04 ms) both\n"
    "                     ways, so a whole program transfer takes about 9.25 s\n"
    "  --fault FAULT      start with a fault (see below)\n"
    "  --control PATH     read control lines from the FIFO PATH (created when missing)\n"
    "  --log FILE         write one line per exchange to FILE ('-' for standard error)\n"
    "  --frame-out FILE   write each program frame received by 'W' to FILE\n"
    "  --reset-ms MS      drop an exchange after MS ms without a byte (default 2000)\n"
    "  --help             show this text\n"
    "  --version          show the version\n"
    "\n"
    "Faults, each until another one is set:\n"
    "  none                       answer correctly\n"
    "  silence [WHERE]            answer nothing (without WHERE: ignore everything)\n"
    "  nak [WHERE]                answer NAK (0x15) in place of ACK or data\n"
    "  garbage [WHERE]            answer '?' (0x3F) in place of ACK or data\n"
    "  drop [WHERE]               leave out the last data byte of a block sent by 'R', or the\n"
    "                             high byte of a position; aimed at an ACK it leaves it out\n"
    "  badcheck [WHERE]           send blocks of 'R' with a wrong check byte\n"
    "  slow MS [WHERE]            answer MS milliseconds late\n"
    "  WHERE: all (default) | stx | command | block N (0..260, the ACK of a written block or a\n"
    "  block sent by 'R') | etx | data (the position bytes). After silence, nak and garbage the\n"
    "  device drops the exchange and waits for the next STX.\n"
    "\n"
    "Control lines (written to the --control FIFO, e.g. echo 'fault nak etx' > FIFO):\n"
    "  fault FAULT       set the fault\n"
    "  position N        stop the shaft at position N\n"
    "  rpm R             turn the shaft at R revolutions per minute from where it is\n"
    "  step N            move the shaft by N positions\n"
    "  pace on|off       switch pacing\n"
    "  reset             drop a running exchange and every byte not yet answered or sent\n"
    "  quit              end the simulator\n"
    "Every control line is echoed to the log as \"control: LINE\" once applied.\n"
    "\n"
    "Log lines: \"W ok positions=.. tracks=.. rise=.. zero=..\", \"R ok\", \"P ok position=..\n"
    "gray=0x.... tracks=0x....\", \"N ok zero=..\", \"... failed: ...\", \"fault: ...\", \"ignored ...\".\n";

void writeLog(Sim& sim, const std::string& line) {
  if (sim.log == nullptr) return;
  std::fprintf(sim.log, "[%10.3f] %s\n", nowMs() / 1000.0, line.c_str());
  std::fflush(sim.log);
}

int shaftPosition(const Sim& sim, double now) {
  double turns = sim.shaft.rpm / 60000.0 * (now - sim.shaft.baseTime);
  double pos = std::fmod(sim.shaft.base + turns * 4096.0, 4096.0);
  if (pos < 0) pos += 4096.0;
  int p = static_cast<int>(pos);
  return p > 4095 ? 4095 : p;
}

void setShaft(Sim& sim, double base, double rpm, double now) {
  double pos = std::fmod(base, 4096.0);
  if (pos < 0) pos += 4096.0;
  sim.shaft.base = pos;
  sim.shaft.rpm = rpm;
  sim.shaft.baseTime = now;
}

// Writes the whole file under a temporary name and renames it over the old one, so a
// failed write never leaves a half program behind.
int writeFileAtomically(const std::string& path, const std::uint8_t* data, int size) {
  std::string temp = path + ".tmp" + std::to_string(getpid());
  FILE* f = std::fopen(temp.c_str(), "wb");
  if (f == nullptr) return 0;
  bool ok = std::fwrite(data, 1, size, f) == static_cast<size_t>(size);
  ok = std::fclose(f) == 0 && ok;
  if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
    const int reason = errno;
    std::remove(temp.c_str());
    errno = reason;
    return 0;
  }
  return 1;
}

// 1 = loaded or missing (default frame), 0 = present but not a frame.
int loadProgramFrame(const std::string& path, std::uint8_t* frame) {
  simDefaultFrame(frame);
  FILE* f = std::fopen(path.c_str(), "rb");
  if (f == nullptr) return errno == ENOENT ? 1 : 0;
  std::uint8_t buffer[kSimFrameSize + 1];
  size_t n = std::fread(buffer, 1, sizeof buffer, f);
  std::fclose(f);
  if (n != kSimFrameSize) return 0;
  std::memcpy(frame, buffer, kSimFrameSize);
  return 1;
}

// A file the simulator cannot keep is an error on standard error (where whoever started it
// sees it) as well as in the log.
void reportWriteError(Sim& sim, const char* what, const std::string& path) {
  const std::string reason = std::strerror(errno);
  std::fprintf(stderr, "kdt-sim: cannot write the %s %s: %s\n", what, path.c_str(), reason.c_str());
  std::fflush(stderr);
  writeLog(sim, "error: cannot write the " + std::string(what) + " " + path + ": " + reason);
}

void saveFiles(Sim& sim, bool frameReceived) {
  if (!sim.opt.programFile.empty() &&
      !writeFileAtomically(sim.opt.programFile, sim.dev.frame, kSimFrameSize))
    reportWriteError(sim, "program file", sim.opt.programFile);
  if (frameReceived && !sim.opt.frameOut.empty() &&
      !writeFileAtomically(sim.opt.frameOut, sim.dev.frame, kSimFrameSize))
    reportWriteError(sim, "frame file", sim.opt.frameOut);
}

// Puts the device's answers on the line (paced or not) and its log lines into the log.
void takeResults(Sim& sim, double now) {
  for (const SimOutput& o : sim.dev.out) {
    double due = std::max(now + o.delayMs, sim.txFree);
    if (sim.opt.pace) due += kByteMs;
    sim.txFree = due;
    sim.output.push_back({due, o.byte});
  }
  sim.dev.out.clear();
  for (const std::string& line : sim.dev.log) writeLog(sim, line);
  sim.dev.log.clear();
  if (sim.dev.frameCommitted || sim.dev.zeroChanged) saveFiles(sim, sim.dev.frameCommitted != 0);
  sim.dev.frameCommitted = 0;
  sim.dev.zeroChanged = 0;
}

void writeDueOutput(Sim& sim, double now) {
  std::uint8_t buffer[512];
  int n = 0;
  while (n < static_cast<int>(sizeof buffer) && n < static_cast<int>(sim.output.size()) &&
         sim.output[n].due <= now) {
    buffer[n] = sim.output[n].byte;
    ++n;
  }
  if (n == 0) return;
  ssize_t written = write(sim.master, buffer, n);
  if (written <= 0) return;  // the terminal's buffer is full: try again when it drains
  sim.output.erase(sim.output.begin(), sim.output.begin() + written);
  sim.lastActivity = now;
}

void applyControl(Sim& sim, const std::string& line, double now) {
  char word[32] = "";
  int used = 0;
  if (std::sscanf(line.c_str(), " %31s %n", word, &used) < 1) return;
  std::string rest = line.substr(used);
  std::string cmd = word;
  bool ok = true;
  char* end = nullptr;
  if (cmd == "fault") {
    ok = simParseFault(rest.c_str(), &sim.dev.fault) != 0;
  } else if (cmd == "position") {
    long n = std::strtol(rest.c_str(), &end, 10);
    ok = end != rest.c_str() && n >= 0 && n < 4096;
    if (ok) setShaft(sim, static_cast<double>(n), 0, now);
  } else if (cmd == "rpm") {
    double r = std::strtod(rest.c_str(), &end);
    ok = end != rest.c_str() && std::isfinite(r) && std::fabs(r) <= 100000;
    if (ok) setShaft(sim, shaftPosition(sim, now), r, now);
  } else if (cmd == "step") {
    long n = std::strtol(rest.c_str(), &end, 10);
    ok = end != rest.c_str() && std::labs(n) <= 1000000;
    if (ok) setShaft(sim, shaftPosition(sim, now) + static_cast<double>(n), sim.shaft.rpm, now);
  } else if (cmd == "pace") {
    ok = rest.rfind("on", 0) == 0 || rest.rfind("off", 0) == 0;
    if (ok) sim.opt.pace = rest.rfind("on", 0) == 0;
  } else if (cmd == "reset") {
    // The line goes quiet: unsent answers and unread bytes are dropped with the exchange.
    sim.input.clear();
    sim.output.clear();
    simAbandon(sim.dev, "reset by control");
    sim.dev.out.clear();
    takeResults(sim, now);
  } else if (cmd == "quit") {
    sim.quit = true;
  } else {
    ok = false;
  }
  writeLog(sim, (ok ? "control: " : "control: rejected: ") + line);
}

void readControl(Sim& sim, double now) {
  char buffer[1024];
  ssize_t n = read(sim.control, buffer, sizeof buffer);
  if (n <= 0) return;
  sim.controlText.append(buffer, n);
  size_t nl;
  while ((nl = sim.controlText.find('\n')) != std::string::npos) {
    std::string line = sim.controlText.substr(0, nl);
    sim.controlText.erase(0, nl + 1);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    applyControl(sim, line, now);
  }
  // A line without end that keeps growing is garbage: drop it.
  if (sim.controlText.size() > 4096) sim.controlText.clear();
}

void readLine(Sim& sim, double now) {
  std::uint8_t buffer[4096];
  ssize_t n = read(sim.master, buffer, sizeof buffer);
  if (n <= 0) return;
  for (ssize_t i = 0; i < n; ++i) {
    double due = now;
    if (sim.opt.pace) due = std::max(now, sim.rxFree) + kByteMs;
    sim.rxFree = due;
    sim.input.push_back({due, buffer[i]});
  }
  sim.lastActivity = now;
}

// Each byte is answered from the moment it was complete on the line, so that a late
// wake-up of the loop does not add to the line time.
void processDueInput(Sim& sim, double now) {
  while (!sim.input.empty() && sim.input.front().due <= now) {
    Timed in = sim.input.front();
    sim.input.pop_front();
    simReceive(sim.dev, in.byte, shaftPosition(sim, now));
    takeResults(sim, std::min(in.due, now));
  }
  if (sim.input.empty()) simFlushIgnored(sim.dev);
  takeResults(sim, now);
}

int openTerminal(Sim& sim) {
  sim.master = posix_openpt(O_RDWR | O_NOCTTY);
  if (sim.master < 0 || grantpt(sim.master) != 0 || unlockpt(sim.master) != 0) return 0;
  const char* name = ptsname(sim.master);
  if (name == nullptr) return 0;
  sim.ptyPath = name;
  sim.slave = open(name, O_RDWR | O_NOCTTY);
  if (sim.slave < 0) return 0;
  termios t{};
  if (tcgetattr(sim.slave, &t) != 0) return 0;
  cfmakeraw(&t);
  cfsetispeed(&t, B9600);
  cfsetospeed(&t, B9600);
  t.c_cflag |= CLOCAL | CREAD;
  if (tcsetattr(sim.slave, TCSANOW, &t) != 0) return 0;
  return fcntl(sim.master, F_SETFL, fcntl(sim.master, F_GETFL) | O_NONBLOCK) == 0;
}

int openControl(Sim& sim) {
  struct stat st{};
  if (stat(sim.opt.controlPath.c_str(), &st) == 0) {
    if (!S_ISFIFO(st.st_mode)) return 0;
  } else {
    if (mkfifo(sim.opt.controlPath.c_str(), 0600) != 0) return 0;
    sim.createdFifo = true;
  }
  // Opened for reading and writing, so the FIFO never reports end of file between writers.
  sim.control = open(sim.opt.controlPath.c_str(), O_RDWR | O_NONBLOCK);
  return sim.control >= 0;
}

int makeLink(Sim& sim) {
  struct stat st{};
  if (lstat(sim.opt.link.c_str(), &st) == 0) {
    if (!S_ISLNK(st.st_mode)) return 0;  // never replace a real file
    unlink(sim.opt.link.c_str());
  }
  return symlink(sim.ptyPath.c_str(), sim.opt.link.c_str()) == 0;
}

void removeLink(Sim& sim) {
  if (sim.opt.link.empty()) return;
  char target[512];
  ssize_t n = readlink(sim.opt.link.c_str(), target, sizeof target - 1);
  if (n <= 0) return;
  target[n] = 0;
  if (sim.ptyPath == target) unlink(sim.opt.link.c_str());
}

// A program file can only be kept in a folder that exists: one that does not is refused at
// the start rather than found at the first program written.
int programFolderExists(const std::string& path) {
  if (path.empty()) return 1;
  const size_t slash = path.rfind('/');
  const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  struct stat st{};
  if (stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return 1;
  std::fprintf(stderr, "kdt-sim: cannot keep the program file %s: its folder %s does not exist\n", path.c_str(),
               folder.c_str());
  return 0;
}

int parseOptions(int argc, char** argv, Options& opt) {
  static const option longOptions[] = {
      {"link", required_argument, nullptr, 'l'},     {"program", required_argument, nullptr, 'p'},
      {"rpm", required_argument, nullptr, 'r'},      {"position", required_argument, nullptr, 'n'},
      {"pace", no_argument, nullptr, 'P'},           {"fault", required_argument, nullptr, 'f'},
      {"control", required_argument, nullptr, 'c'},  {"log", required_argument, nullptr, 'L'},
      {"frame-out", required_argument, nullptr, 'o'}, {"reset-ms", required_argument, nullptr, 'R'},
      {"help", no_argument, nullptr, 'h'},           {"version", no_argument, nullptr, 'V'},
      {nullptr, 0, nullptr, 0}};
  int c;
  char* end = nullptr;
  while ((c = getopt_long(argc, argv, "", longOptions, nullptr)) != -1) {
    switch (c) {
      case 'l': opt.link = optarg; break;
      case 'p': opt.programFile = optarg; break;
      case 'c': opt.controlPath = optarg; break;
      case 'L': opt.logPath = optarg; break;
      case 'o': opt.frameOut = optarg; break;
      case 'P': opt.pace = true; break;
      case 'r':
        opt.rpm = std::strtod(optarg, &end);
        if (*end != 0 || !std::isfinite(opt.rpm) || std::fabs(opt.rpm) > 100000) {
          std::fprintf(stderr, "kdt-sim: --rpm wants a number of revolutions per minute\n");
          return 0;
        }
        break;
      case 'n': {
        long n = std::strtol(optarg, &end, 10);
        if (*end != 0 || n < 0 || n > 4095) {
          std::fprintf(stderr, "kdt-sim: --position wants 0..4095\n");
          return 0;
        }
        opt.position = static_cast<int>(n);
        break;
      }
      case 'R': {
        long n = std::strtol(optarg, &end, 10);
        if (*end != 0 || n < 10 || n > 3600000) {
          std::fprintf(stderr, "kdt-sim: --reset-ms wants 10..3600000\n");
          return 0;
        }
        opt.resetMs = static_cast<int>(n);
        break;
      }
      case 'f':
        if (!simParseFault(optarg, &opt.fault)) {
          std::fprintf(stderr, "kdt-sim: unknown fault '%s' (see --help)\n", optarg);
          return 0;
        }
        break;
      case 'h':
        std::fputs(kUsage, stdout);
        std::exit(0);
      case 'V':
        std::printf("kdt-sim (ZAVODO) %s\n", ZAVODO_VERSION);
        std::exit(0);
      default:
        std::fprintf(stderr, "Try 'kdt-sim --help'.\n");
        return 0;
    }
  }
  if (optind < argc) {
    std::fprintf(stderr, "kdt-sim: unexpected argument '%s'\nTry 'kdt-sim --help'.\n", argv[optind]);
    return 0;
  }
  return programFolderExists(opt.programFile);
}

int setUp(Sim& sim) {
  if (!sim.opt.programFile.empty() && !loadProgramFrame(sim.opt.programFile, sim.dev.frame)) {
    std::fprintf(stderr, "kdt-sim: %s is not a program frame of %d bytes; not touched\n",
                 sim.opt.programFile.c_str(), kSimFrameSize);
    return 0;
  }
  if (sim.opt.programFile.empty()) simDefaultFrame(sim.dev.frame);
  if (!sim.opt.logPath.empty()) {
    sim.log = sim.opt.logPath == "-" ? stderr : std::fopen(sim.opt.logPath.c_str(), "a");
    if (sim.log == nullptr) {
      std::fprintf(stderr, "kdt-sim: cannot open the log %s: %s\n", sim.opt.logPath.c_str(), std::strerror(errno));
      return 0;
    }
  }
  if (!openTerminal(sim)) {
    std::fprintf(stderr, "kdt-sim: cannot open a pseudo-terminal: %s\n", std::strerror(errno));
    return 0;
  }
  if (!sim.opt.controlPath.empty() && !openControl(sim)) {
    std::fprintf(stderr, "kdt-sim: cannot use %s as control FIFO\n", sim.opt.controlPath.c_str());
    return 0;
  }
  if (!sim.opt.link.empty() && !makeLink(sim)) {
    std::fprintf(stderr, "kdt-sim: cannot make the link %s (an existing file is never replaced)\n",
                 sim.opt.link.c_str());
    return 0;
  }
  sim.dev.fault = sim.opt.fault;
  setShaft(sim, sim.opt.position, sim.opt.rpm, nowMs());
  // The kernel may let a timed wait run 50 us late by default; paced answers are due to
  // the microsecond, and each late one would add to every round trip on the line.
  prctl(PR_SET_TIMERSLACK, 1UL, 0UL, 0UL, 0UL);
  return 1;
}

void run(Sim& sim) {
  while (!sim.quit && !stopSignal) {
    double now = nowMs();
    processDueInput(sim, now);
    writeDueOutput(sim, now);
    if (sim.dev.state != SimIdle && sim.input.empty() && sim.output.empty() &&
        now - sim.lastActivity > sim.opt.resetMs) {
      simAbandon(sim.dev, ("no byte for " + std::to_string(sim.opt.resetMs) + " ms").c_str());
      takeResults(sim, now);
    }

    double wait = 1000;
    double byteDue = 1000;
    if (!sim.input.empty()) byteDue = std::min(byteDue, sim.input.front().due - now);
    if (!sim.output.empty()) byteDue = std::min(byteDue, sim.output.front().due - now);
    // A timed wake-up comes up to a few tenths of a millisecond late on a busy or virtual
    // machine, and every late answer lengthens a round trip on the line. A byte due soon is
    // therefore waited for by polling without sleeping, from kWakeEarlyMs before it.
    if (byteDue < 1000) wait = byteDue > kWakeEarlyMs ? byteDue - kWakeEarlyMs : 0;
    if (sim.dev.state != SimIdle) wait = std::min(wait, sim.lastActivity + sim.opt.resetMs + 1 - now);
    // Waits to the microsecond: pacing at 1.04 ms a byte needs more than poll's milliseconds.
    if (wait < 0) wait = 0;
    timespec timeout;
    timeout.tv_sec = static_cast<time_t>(wait / 1000.0);
    timeout.tv_nsec = static_cast<long>((wait - timeout.tv_sec * 1000.0) * 1e6);

    pollfd fds[2] = {{sim.master, POLLIN, 0}, {sim.control, POLLIN, 0}};
    if (!sim.output.empty() && sim.output.front().due <= now) fds[0].events |= POLLOUT;
    int count = sim.control >= 0 ? 2 : 1;
    if (ppoll(fds, count, &timeout, nullptr) < 0) {
      if (errno == EINTR) continue;
      std::fprintf(stderr, "kdt-sim: poll: %s\n", std::strerror(errno));
      return;
    }
    now = nowMs();
    // Control lines first: a line written before a byte on the terminal applies to it.
    if (count == 2 && (fds[1].revents & POLLIN)) readControl(sim, now);
    if (fds[0].revents & POLLIN) readLine(sim, now);
  }
}

void tearDown(Sim& sim) {
  removeLink(sim);
  if (sim.createdFifo) unlink(sim.opt.controlPath.c_str());
  if (sim.log != nullptr && sim.log != stderr) std::fclose(sim.log);
  if (sim.slave >= 0) close(sim.slave);
  if (sim.master >= 0) close(sim.master);
}

}  // namespace

int main(int argc, char** argv) {
  static Sim sim;
  if (!parseOptions(argc, argv, sim.opt)) return 2;
  struct sigaction sa{};
  sa.sa_handler = onSignal;
  sigaction(SIGINT, &sa, nullptr);
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGHUP, &sa, nullptr);
  signal(SIGPIPE, SIG_IGN);
  if (!setUp(sim)) {
    tearDown(sim);
    return 1;
  }
  std::printf("%s\n", sim.ptyPath.c_str());
  std::fflush(stdout);
  writeLog(sim, "ready on " + sim.ptyPath + ", fault " + simDescribeFault(sim.dev.fault));
  run(sim);
  writeLog(sim, "stopped");
  tearDown(sim);
  return 0;
}
