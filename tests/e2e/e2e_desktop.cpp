// The private X display of the end-to-end tests (see e2e_desktop.h). Xvfb chooses a free
// display number itself (-displayfd), so the tests never take a display another run uses.
#include "tests/e2e/e2e_desktop.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <thread>

#include "sim/sim_launcher.h"
#include "tests/test_files.h"

extern char** environ;

namespace {

void sleepMs(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// The limit of a wait for a window or for the program's end. A wait ends as soon as its
// condition holds; a sanitizer build runs several times slower, so scripts/test stretches
// every limit by ZAVODO_E2E_WAIT_SCALE (a whole number, 1 when unset).
int waitLimitMs(int ms) {
  static const int scale = [] {
    const char* text = std::getenv("ZAVODO_E2E_WAIT_SCALE");
    int value = text ? std::atoi(text) : 1;
    return value >= 1 && value <= 20 ? value : 1;
  }();
  return ms * scale;
}

std::string runCommand(const std::string& command) {
  std::string out;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, n);
  pclose(pipe);
  return out;
}

// Single quotes for the shell.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) {
    if (c == '\'') out += "'\\''";
    else out += c;
  }
  return out + "'";
}

// The environment of this process with the given names replaced, added or (empty value)
// removed.
std::vector<std::string> childEnvironment(const std::vector<std::pair<std::string, std::string>>& changes) {
  std::vector<std::string> env;
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool changed = false;
    for (const auto& c : changes) changed = changed || c.first == name;
    if (!changed) env.push_back(entry);
  }
  for (const auto& c : changes)
    if (!c.second.empty()) env.push_back(c.first + "=" + c.second);
  return env;
}

// Starts a program that ends with the test; its output goes to logPath. keepFd stays open in
// the child. The pid, or -1.
int spawn(std::vector<std::string> args, const std::vector<std::string>& env, const std::string& logPath,
          int keepFd = -1) {
  pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (log >= 0) {
      dup2(log, STDOUT_FILENO);
      dup2(log, STDERR_FILENO);
    }
    for (int fd = 3; fd < 256; ++fd)
      if (fd != keepFd) close(fd);
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envCopy = env;
    std::vector<char*> envp;
    for (std::string& e : envCopy) envp.push_back(e.data());
    envp.push_back(nullptr);
    execvpe(argv[0], argv.data(), envp.data());
    _exit(127);
  }
  return pid;
}

void stopProcess(int* pid) {
  if (*pid <= 0) return;
  kill(*pid, SIGTERM);
  for (int i = 0; i < 100; ++i) {
    if (waitpid(*pid, nullptr, WNOHANG) == *pid) {
      *pid = -1;
      return;
    }
    sleepMs(20);
  }
  kill(*pid, SIGKILL);
  waitpid(*pid, nullptr, 0);
  *pid = -1;
}

std::string zavodoBinary() {
  const char* dir = std::getenv("ZAVODO_BINARY_DIR");
  return std::string(dir != nullptr ? dir : ".") + "/shell/zavodo";
}

}  // namespace

bool desktopToolsPresent() {
  return std::system("command -v Xvfb >/dev/null 2>&1 && command -v xdotool >/dev/null 2>&1 && "
                     "command -v import >/dev/null 2>&1") == 0;
}

int startDesktop(Desktop& desktop) {
  desktop = Desktop{};
  desktop.folder = makeTempFolder();
  if (desktop.folder.empty()) return 0;
  mkdir((desktop.folder + "/config").c_str(), 0700);
  mkdir((desktop.folder + "/runtime").c_str(), 0700);
  mkdir((desktop.folder + "/files").c_str(), 0700);

  int fds[2];
  if (pipe(fds) != 0) return 0;
  std::vector<std::string> args = {"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", "1024x768x24",
                                   "-nolisten", "tcp"};
  desktop.xvfbPid = spawn(args, childEnvironment({}), desktop.folder + "/xvfb.log", fds[1]);
  close(fds[1]);
  std::string number;
  pollfd p = {fds[0], POLLIN, 0};
  while (desktop.xvfbPid > 0 && poll(&p, 1, 10000) > 0) {
    char c;
    if (read(fds[0], &c, 1) != 1 || c == '\n') break;
    number += c;
  }
  close(fds[0]);
  if (number.empty()) {
    stopDesktop(desktop);
    return 0;
  }
  desktop.display = ":" + number;
  // The server takes clients once a client gets through: until an earlier server of the same
  // number has quite gone, its abstract socket may still take them and drop them.
  for (int waited = 0; waited <= waitLimitMs(10000); waited += 50) {
    if (!xdotool(desktop, "getdisplaygeometry").empty()) return 1;
    sleepMs(50);
  }
  stopDesktop(desktop);
  return 0;
}

void stopDesktop(Desktop& desktop) {
  stopProcess(&desktop.appPid);
  stopProcess(&desktop.xvfbPid);
  removeFolder(desktop.folder);
  desktop.folder.clear();
}

int startZavodo(Desktop& desktop, const std::string& comPath, const std::vector<std::string>& args) {
  std::vector<std::string> env = childEnvironment({{"DISPLAY", desktop.display},
                                                   {"QT_QPA_PLATFORM", ""},
                                                   {"WAYLAND_DISPLAY", ""},
                                                   {"XDG_CONFIG_HOME", desktop.folder + "/config"},
                                                   {"XDG_RUNTIME_DIR", desktop.folder + "/runtime"},
                                                   {"XDG_STATE_HOME", desktop.folder + "/state"},
                                                   {"ZAVODO_COM1", comPath}});
  std::vector<std::string> command = {zavodoBinary()};
  command.insert(command.end(), args.begin(), args.end());
  for (int attempt = 1; attempt <= 3; ++attempt) {
    desktop.appPid = spawn(command, env, desktop.folder + "/zavodo.log");
    if (desktop.appPid < 0) return 0;
    for (int waited = 0; waited <= waitLimitMs(10000); waited += 50) {
      if (!shownWindows(desktop, "^ZAVODO").empty()) return 1;
      int status = 0;
      if (waitpid(desktop.appPid, &status, WNOHANG) == desktop.appPid) {
        desktop.appPid = -1;
        break;
      }
      sleepMs(50);
    }
    // A display that turned the connection away (under load, while a server of the same
    // number from an earlier test was still going down) is tried again; anything else is the
    // test's failure, reported with what zavodo said (the folder goes with the test).
    const std::string log = fileText(desktop.folder + "/zavodo.log");
    if (desktop.appPid > 0 || log.find("could not connect to display") == std::string::npos || attempt == 3) {
      std::printf("zavodo showed no window; its output:\n%s\n", log.substr(log.size() > 4000 ? log.size() - 4000 : 0).c_str());
      return 0;
    }
    sleepMs(500);
  }
  return 0;
}

int waitForExit(Desktop& desktop, int timeoutMs, int* code) {
  if (desktop.appPid <= 0) return 0;
  for (int waited = 0; waited <= waitLimitMs(timeoutMs); waited += 20) {
    int status = 0;
    if (waitpid(desktop.appPid, &status, WNOHANG) == desktop.appPid) {
      desktop.appPid = -1;
      *code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      return 1;
    }
    sleepMs(20);
  }
  return 0;
}

std::string xdotool(const Desktop& desktop, const std::string& arguments) {
  return runCommand("DISPLAY=" + desktop.display + " xdotool " + arguments + " 2>/dev/null");
}

std::vector<std::string> shownWindows(const Desktop& desktop, const std::string& title) {
  std::vector<std::string> ids;
  std::istringstream lines(xdotool(desktop, "search --onlyvisible --name " + quoted(title)));
  for (std::string id; std::getline(lines, id);)
    if (!id.empty()) ids.push_back(id);
  return ids;
}

std::string waitForWindow(const Desktop& desktop, const std::string& title, int timeoutMs) {
  for (int waited = 0; waited <= waitLimitMs(timeoutMs); waited += 50) {
    std::vector<std::string> ids = shownWindows(desktop, title);
    if (!ids.empty()) return ids.front();
    sleepMs(50);
  }
  return "";
}

int waitForFocus(const Desktop& desktop, const std::string& id, int timeoutMs) {
  for (int waited = 0; waited <= waitLimitMs(timeoutMs); waited += 50) {
    std::string focus = xdotool(desktop, "getwindowfocus");
    while (!focus.empty() && (focus.back() == '\n' || focus.back() == '\r')) focus.pop_back();
    if (focus == id) return 1;
    sleepMs(50);
  }
  return 0;
}

int waitForNoWindow(const Desktop& desktop, const std::string& title, int timeoutMs) {
  for (int waited = 0; waited <= waitLimitMs(timeoutMs); waited += 50) {
    if (shownWindows(desktop, title).empty()) return 1;
    sleepMs(50);
  }
  return 0;
}

ScreenRect windowRect(const Desktop& desktop, const std::string& id) {
  ScreenRect r;
  std::istringstream lines(xdotool(desktop, "getwindowgeometry --shell " + id));
  for (std::string line; std::getline(lines, line);) {
    size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    int value = std::atoi(line.c_str() + eq + 1);
    std::string key = line.substr(0, eq);
    if (key == "X") r.x = value;
    if (key == "Y") r.y = value;
    if (key == "WIDTH") r.width = value;
    if (key == "HEIGHT") r.height = value;
  }
  return r;
}

long screenPixel(const Desktop& desktop, int x, int y) {
  std::string out = runCommand("DISPLAY=" + desktop.display + " import -window root -crop 1x1+" + std::to_string(x) +
                               "+" + std::to_string(y) + " -depth 8 txt:- 2>/dev/null");
  // The first line is a comment ("# ImageMagick pixel enumeration"); the pixel follows.
  size_t hash = out.find('#', out.find('\n'));
  if (hash == std::string::npos || out.size() < hash + 7) return -1;
  return std::strtol(out.substr(hash + 1, 6).c_str(), nullptr, 16);
}

void dragMouse(const Desktop& desktop, int button, int x0, int x1, int y) {
  std::string b = std::to_string(button);
  std::ostringstream steps;
  steps << "mousemove " << x0 << ' ' << y << " mousedown " << b;
  for (int i = 1; i <= 8; ++i) steps << " mousemove " << x0 + (x1 - x0) * i / 8 << ' ' << y << " sleep 0.03";
  steps << " mouseup " << b;
  xdotool(desktop, steps.str());
}

int saveScreen(const Desktop& desktop, const std::string& path) {
  return std::system(("DISPLAY=" + desktop.display + " import -window root " + quoted(path) + " 2>/dev/null").c_str()) == 0
             ? 1
             : 0;
}
