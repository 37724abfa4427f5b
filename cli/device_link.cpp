// What the device commands of kdt share: the port named on the command line opened through
// the COM mapping, the hooks of an exchange (Ctrl+C as its cancel check, the progress bar on
// standard error), the messages of a failed exchange and receiving a program for diff.
#include <cctype>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "cli/kdt_device.h"
#include "platform/comm.h"
#include "platform/console.h"

namespace {

volatile std::sig_atomic_t interruptSignal = 0;

void onInterrupt(int signal) { interruptSignal = signal; }

// "COM1".."COM4" (any letter case, a trailing ':' allowed): its radio id, else 0.
BYTE comPortId(const std::string& name) {
  std::string upper;
  for (char c : name) upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (!upper.empty() && upper.back() == ':') upper.pop_back();
  static const struct {
    const char* name;
    BYTE id;
  } ports[] = {{"COM1", kPortCom1}, {"COM2", kPortCom2}, {"COM3", kPortCom3}, {"COM4", kPortCom4}};
  for (const auto& port : ports) {
    if (upper == port.name) return port.id;
  }
  return 0;
}

// Why the port could not be opened: where it leads and the platform's reason.
std::string openFailure(const std::string& port) {
  char reason[512] = "";
  GetCommOpenError(reason, sizeof reason);
  if (reason[0] != '\0') return reason;
  char target[512] = "";
  GetCommTarget(port.c_str(), target, sizeof target);
  return std::string(target) + ": missing, busy or not permitted";
}

// Whether a port is written as a network address (socket:// or rfc2217://, any letter case).
int isNetworkAddress(const std::string& port) {
  std::string lower;
  for (char c : port.substr(0, 10)) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower.rfind("socket://", 0) == 0 || lower.rfind("rfc2217://", 0) == 0;
}

// What a port other than COM1..COM4 is opened as: a network address or an absolute path as
// given, any other name as a path from the current folder, since the platform opens a
// device only by its absolute path.
std::string portTarget(const std::string& port) {
  if (port.empty() || port[0] == '/' || isNetworkAddress(port)) return port;
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(port, error);
  return error ? port : absolute.lexically_normal().string();
}

// From here on, Ctrl+C and SIGTERM stop the running exchange at its next read.
void startInterruptCheck() {
  interruptSignal = 0;
  std::signal(SIGINT, onInterrupt);
  std::signal(SIGTERM, onInterrupt);
}

// How a cancelled exchange ended: by Ctrl+C or by the signal that asked kdt to end.
std::string cancelledText() {
  return interruptSignal == SIGTERM ? "cancelled by SIGTERM" : "cancelled by Ctrl+C";
}

// Whether the port's connection is gone (the device server closed or reset it, the device
// or its adapter hung up): the platform's wait then fails at once with nothing to read.
int connectionLost(const DeviceLink& link) { return link.commId >= 0 && WaitCommInput(link.commId, 0) < 0; }

// What a failed exchange on link ended with. A read that found no byte or a write that was
// refused on a connection that is gone says so, rather than blaming the device.
std::string failureText(const DeviceLink& link, LinkResult result) {
  if (result == LinkCancelled) return cancelledText();
  if ((result == LinkSilent || result == LinkPortFailed) && connectionLost(link)) return "the connection was lost";
  return linkResultText(result);
}

// Why the device's program cannot be taken: the track count or the positions that the
// header it sent gives, as the device protocol library refused them.
std::string refusedFrameText() {
  const std::string refused = linkResultText(LinkFrameRefused);
  const int tracks = frameRefusedTrackCount();
  if (tracks >= 0) return refused + ": the device sent " + std::to_string(tracks) + " tracks (a program has 8 or 16)";
  const int positions = frameRefusedPositions();
  if (positions >= 0) return refused + ": the device sent " + std::to_string(positions) + " positions (a program has 1 to 4096)";
  return refused;
}

double secondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int isPortArgument(const std::string& text) {
  std::error_code error;
  std::filesystem::file_status status = std::filesystem::status(text, error);
  if (std::filesystem::is_character_file(status)) return 1;  // a terminal, or a link to one
  if (std::filesystem::exists(status)) return 0;             // a program file or a pipe
  return comPortId(text) != 0 || text.rfind("/dev/", 0) == 0 || text.find("://") != std::string::npos;
}

int openDevicePort(const std::string& port, DeviceLink* link) {
  *link = DeviceLink{};
  // Connecting to a device server takes up to seconds: Ctrl+C meanwhile ends the command as
  // it ends a transfer, once the open has returned (whether it connected or not).
  startInterruptCheck();
  const BYTE id = comPortId(port);
  int opened = 0;
  if (id != 0) {
    link->chosenPort = id;
    opened = openLinkPort(*link);
  } else {
    // A device path or an address, opened by itself (the COM mapping and ZAVODO_COMn stay
    // out of it) at the line settings of COM1, the fresh link's port.
    const std::string target = portTarget(port);
    DCB settings{};
    opened = openLinkTarget(*link, target.c_str(), &settings);
  }
  if (interrupted()) {
    closeLinkPort(*link);
    printError(port + ": " + cancelledText());
    return kExitDevice;
  }
  if (!opened) {
    printError(port + ": the port cannot be opened (" + openFailure(id != 0 ? portDeviceName(id) : portTarget(port)) + ")");
    return kExitDevice;
  }
  return kExitOk;
}

int interrupted() { return interruptSignal != 0; }

LinkHooks deviceHooks(ProgressBar* bar) {
  LinkHooks hooks;
  hooks.cancel = [] { return interruptSignal != 0 ? LinkStop : LinkGoOn; };
  if (bar != nullptr) hooks.progress = [bar](int done, int total) { drawProgress(bar, done, total); };
  return hooks;
}

int deviceFailure(const std::string& port, const DeviceLink& link, LinkResult result) {
  printError(port + ": " + failureText(link, result));
  return kExitDevice;
}

int receiveFailure(const std::string& port, const DeviceLink& link, LinkResult result) {
  if (result != LinkFrameRefused) return deviceFailure(port, link, result);
  printError(port + ": " + refusedFrameText());
  return kExitDevice;
}

void startProgress(ProgressBar* bar, const char* verb, int quiet) {
  bar->verb = verb;
  bar->shown = -1;
  bar->active = !quiet && ConsoleIsTerminal(2);
  bar->start = std::chrono::steady_clock::now();
}

void drawProgress(ProgressBar* bar, int done, int total) {
  if (!bar->active || total <= 0) return;
  int percent = static_cast<int>(static_cast<long long>(done) * 100 / total);
  if (percent == bar->shown) return;
  bar->shown = percent;
  constexpr int kWidth = 40;
  char cells[kWidth + 1];
  int filled = percent * kWidth / 100;
  for (int i = 0; i < kWidth; ++i) cells[i] = i < filled ? '#' : '.';
  cells[kWidth] = '\0';
  std::fprintf(stderr, "\r%-10s [%s] %3d %%  %5.1f s", bar->verb, cells, percent, secondsSince(bar->start));
  std::fflush(stderr);
}

void endProgress(ProgressBar* bar) {
  if (bar->active && bar->shown >= 0) std::fputc('\n', stderr);
  bar->shown = -1;
}

int receiveFromPort(const std::string& port, int quiet, ProgramImage* image) {
  DeviceLink link;
  int status = openDevicePort(port, &link);
  if (status != kExitOk) return status;
  ProgressBar bar;
  startProgress(&bar, "receiving", quiet);
  applyStartupDefaults();
  LinkResult result = receiveProgram(link, deviceHooks(&bar));
  endProgress(&bar);
  status = result != LinkOk ? receiveFailure(port, link, result) : kExitOk;
  closeLinkPort(link);
  if (status != kExitOk) return status;
  ModifiedFlag = 0;
  captureProgramImage(image);
  return kExitOk;
}

int compareWithFrame(const ProgramImage& sent, ProgramDifferences* differences) {
  // What the device does not hold stays as sent; the track words are only what the frame gives.
  static ProgramImage device;
  std::memcpy(&device, &sent, sizeof sent);
  std::memset(trackWordBytes(device.record), 0, sizeof(TrackWord) * kMaxPositions);
  if (!parseFrameInto(device.record)) return -1;
  return compareProgramImages(sent, device, 1, differences);
}
