// The device commands of kdt: send (with --verify), receive, position (with --watch) and
// zero-point (--set, --here). Each opens the port, runs its exchanges through the device
// protocol library with Ctrl+C as the cancel check, and closes the port again on every end.
#include <chrono>
#include <cstdio>
#include <cstring>
#include <thread>

#include "cli/kdt_device.h"
#include "platform/kernel.h"

namespace {

const CliOption kPortOptions[] = {{"--port", 1}, {"-p", 1}, {"--quiet", 0}, {"-q", 0}};

std::string portOf(const CliArgs& a) { return a.value("--port", a.value("-p")); }
int quietOf(const CliArgs& a) { return a.has("--quiet") || a.has("-q"); }

// Parses the arguments of a device command: its own options behind the port options.
int parseDeviceArgs(const char* command, const std::vector<std::string>& args, const std::vector<CliOption>& own,
                    CliArgs* a) {
  std::vector<CliOption> options(std::begin(kPortOptions), std::end(kPortOptions));
  options.insert(options.end(), own.begin(), own.end());
  return parseCliArgs(command, args, options.data(), static_cast<int>(options.size()), a);
}

void say(int quiet, const std::string& text) {
  if (!quiet) std::printf("%s\n", text.c_str());
}

// ---- send ------------------------------------------------------------------------------------

const char kSendHelp[] =
    "Usage: kdt send FILE --port P [--verify] [--quiet]\n"
    "Sends a program (a program file or its text) to the device, as Send data does.\n"
    "  --port P   COM1..COM4 (mapped as ZAVODO maps them), a device such as /dev/ttyUSB0, or\n"
    "             socket://HOST:PORT or rfc2217://HOST:PORT\n"
    "  --verify   read the program back and compare it; exit status 1 when it differs\n"
    "  --quiet    no progress bar and no report, only errors\n"
    "Ctrl+C ends the transfer at once (exit status 3); the device may then hold part of it.\n";

int verifySent(const std::string& port, DeviceLink& link, int quiet) {
  ProgressBar bar;
  startProgress(&bar, "verifying", quiet);
  LinkResult result = receiveFrame(link, deviceHooks(&bar), 0);
  endProgress(&bar);
  if (result != LinkOk) return receiveFailure(port, link, result);
  static ProgramImage sent;
  captureProgramImage(&sent);
  ProgramDifferences differences;
  int compared = compareWithFrame(sent, &differences);
  if (compared < 0) {
    printError(port + ": verify failed: the device's program cannot be read (its positions or tracks are out of range)");
    return kExitDiffers;
  }
  if (compared == 0) {
    say(quiet, "verified: the device holds the program");
    return kExitOk;
  }
  std::fprintf(stderr, "kdt: %s: verify failed: the device holds another program\n", port.c_str());
  for (const FieldDifference& field : differences.fields) {
    std::fprintf(stderr, "  %s: sent %s, device %s\n", field.field.c_str(), field.a.c_str(), field.b.c_str());
  }
  for (const TrackDifference& track : differences.tracks) {
    if (!track.onlyInA.empty())
      std::fprintf(stderr, "  track %d only sent:%s\n", track.track, areaList(track.onlyInA).c_str());
    if (!track.onlyInB.empty())
      std::fprintf(stderr, "  track %d only on the device:%s\n", track.track, areaList(track.onlyInB).c_str());
  }
  return kExitDiffers;
}

int runSend(const std::vector<std::string>& args) {
  CliArgs a;
  if (!parseDeviceArgs("send", args, {{"--verify", 0}}, &a)) return kExitUsage;
  if (a.help) return std::fputs(kSendHelp, stdout), kExitOk;
  if (a.positional.size() != 1) return usageError("send", "give one program file or text");
  const std::string port = portOf(a);
  if (port.empty()) return usageError("send", "give the port with --port P");
  const int quiet = quietOf(a);
  static ProgramImage image;
  int status = loadProgramSource(a.positional[0], &image);
  if (status != kExitOk) return status;
  restoreProgramImage(image);

  DeviceLink link;
  status = openDevicePort(port, &link);
  if (status != kExitOk) return status;
  ProgressBar bar;
  startProgress(&bar, "sending", quiet);
  LinkResult result = sendProgram(link, deviceHooks(&bar));
  endProgress(&bar);
  if (result != LinkOk) {
    status = deviceFailure(port, link, result);
    closeLinkPort(link);
    return status;
  }
  say(quiet, "sent " + a.positional[0] + " to " + port);
  status = a.has("--verify") ? verifySent(port, link, quiet) : kExitOk;
  closeLinkPort(link);
  return status;
}

// ---- receive ---------------------------------------------------------------------------------

const char kReceiveHelp[] =
    "Usage: kdt receive --port P -o OUT [--format kdt|text|csv|json] [--quiet]\n"
    "Reads the device's program, as Receive data does, into a program file (--format kdt, the\n"
    "default) or as text, CSV or JSON. -o - writes to standard output, as text unless a\n"
    "format is given.\n"
    "  --port P   COM1..COM4 (mapped as ZAVODO maps them), a device such as /dev/ttyUSB0, or\n"
    "             socket://HOST:PORT or rfc2217://HOST:PORT\n"
    "  --quiet    no progress bar, only errors\n";

int runReceive(const std::vector<std::string>& args) {
  CliArgs a;
  if (!parseDeviceArgs("receive", args, {{"-o", 1}, {"--output", 1}, {"--format", 1}}, &a)) return kExitUsage;
  if (a.help) return std::fputs(kReceiveHelp, stdout), kExitOk;
  if (!a.positional.empty()) return usageError("receive", "takes no program; give the output with -o");
  const std::string port = portOf(a);
  if (port.empty()) return usageError("receive", "give the port with --port P");
  const std::string out = a.value("-o", a.value("--output"));
  if (out.empty()) return usageError("receive", "give the output with -o FILE.KDT (or -o - for text)");
  const std::string format = a.value("--format", out == "-" ? "text" : "kdt");
  if (format != "kdt" && format != "text" && format != "csv" && format != "json") {
    return usageError("receive", "--format is kdt, text, csv or json, not '" + messageExcerpt(format) + "'");
  }
  if (format == "kdt" && out == "-") return usageError("receive", "a program file does not go to standard output");

  // Checked before the transfer, which would otherwise take its seconds only to be lost.
  if (checkOutput(out) != kExitOk) return kExitUsage;
  static ProgramImage image;
  int status = receiveFromPort(port, quietOf(a), &image);
  if (status != kExitOk) return status;
  if (format == "kdt") return saveProgramImage(out, image);
  std::string text = format == "text" ? programText(image) : format == "csv" ? programCsv(image, 0) : programJson(image);
  return writeOutput(out, text);
}

// ---- position --------------------------------------------------------------------------------

const char kPositionHelp[] =
    "Usage: kdt position --port P [--watch]\n"
    "Prints the device's live position, 1-based and in degrees of its 4096 positions.\n"
    "  --watch    poll ten times a second and print every change, until Ctrl+C\n";

std::string positionText(WORD position) {
  char text[48];
  std::snprintf(text, sizeof text, "%d - %.2f\u00b0", position + 1, positionDegrees(position + 1, kMaxPositions));
  return text;
}

int runPosition(const std::vector<std::string>& args) {
  CliArgs a;
  if (!parseDeviceArgs("position", args, {{"--watch", 0}}, &a)) return kExitUsage;
  if (a.help) return std::fputs(kPositionHelp, stdout), kExitOk;
  if (!a.positional.empty()) return usageError("position", "takes no program");
  const std::string port = portOf(a);
  if (port.empty()) return usageError("position", "give the port with --port P");
  const int watch = a.has("--watch");

  DeviceLink link;
  int status = openDevicePort(port, &link);
  if (status != kExitOk) return status;
  const LinkHooks hooks = deviceHooks(nullptr);
  int shown = -1;
  status = kExitOk;
  for (;;) {
    WORD raw = 0;
    LinkResult result = pollPosition(link, hooks, 1, &raw);
    if (result == LinkCancelled && watch) break;  // Ctrl+C is how a watch ends
    if (result != LinkOk) {
      status = deviceFailure(port, link, result);
      break;
    }
    WORD position = 0;
    if (!takePositionReading(raw, &position)) {
      if (!watch) {
        printError(port + ": the device sent an invalid position reading (" + std::to_string(raw) + ")");
        status = kExitDevice;
        break;
      }
    } else if (position != shown) {
      shown = position;
      std::printf("%s\n", positionText(position).c_str());
      std::fflush(stdout);
    }
    if (!watch) break;
    for (int i = 0; i < 10 && !interrupted(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (interrupted()) break;
  }
  closeLinkPort(link);
  return status;
}

// ---- zero-point ------------------------------------------------------------------------------

const char kZeroPointHelp[] =
    "Usage: kdt zero-point --port P (--set N | --here) [--file FILE.KDT] [--quiet]\n"
    "Writes the device's zero point.\n"
    "  --set N    the device position N (1..4096) becomes the zero point\n"
    "  --here     the live position becomes the zero point, as the zero point adjustment does\n"
    "  --file F   also keep it in the program file F (its zero point and the zero point sent,\n"
    "             as the adjustment does in ZAVODO), so that sending F later keeps it\n";

// Whether the program file at path may be written, by the rules of its save; otherwise the
// message is shown, before the device is touched.
int keptFileWritable(const std::string& path) {
  if (CanReplaceFile(path.c_str())) return 1;
  printError(path + ": cannot be written (" + GetFileErrorText() + "); the device's zero point was not changed");
  return 0;
}

int runZeroPoint(const std::vector<std::string>& args) {
  CliArgs a;
  if (!parseDeviceArgs("zero-point", args, {{"--set", 1}, {"--here", 0}, {"--file", 1}}, &a)) return kExitUsage;
  if (a.help) return std::fputs(kZeroPointHelp, stdout), kExitOk;
  if (!a.positional.empty()) return usageError("zero-point", "takes no program");
  const std::string port = portOf(a);
  if (port.empty()) return usageError("zero-point", "give the port with --port P");
  if (a.has("--set") == a.has("--here")) return usageError("zero-point", "give either --set N or --here");
  long zero = 0;
  if (a.has("--set") && !parseNumberArg(a.value("--set"), 1, kMaxPositions, &zero)) {
    return usageError("zero-point", "--set takes a position from 1 to 4096, not '" + messageExcerpt(a.value("--set")) + "'");
  }
  // The file is read, and its writing checked, before the device is touched, so that a bad
  // one changes nothing.
  static ProgramImage kept;
  const std::string keptPath = a.value("--file");
  if (a.has("--file")) {
    int loaded = loadProgramFileOnly(keptPath, &kept);
    if (loaded != kExitOk) return loaded;
    if (!keptFileWritable(keptPath)) return kExitUsage;
  }

  DeviceLink link;
  int status = openDevicePort(port, &link);
  if (status != kExitOk) return status;
  const LinkHooks hooks = deviceHooks(nullptr);
  LinkResult result = LinkOk;
  WORD position = static_cast<WORD>(zero - 1);
  if (a.has("--here")) {
    WORD raw = 0;
    result = pollPosition(link, hooks, 1, &raw);
    if (result == LinkOk && !takePositionReading(raw, &position)) {
      closeLinkPort(link);
      printError(port + ": the device sent an invalid position reading (" + std::to_string(raw) + ")");
      return kExitDevice;
    }
  }
  if (result == LinkOk) result = writeZeroPoint(link, hooks, position);
  status = result != LinkOk ? deviceFailure(port, link, result) : kExitOk;
  closeLinkPort(link);
  if (status != kExitOk) return status;
  say(quietOf(a), "zero point " + std::to_string(position + 1));
  if (!a.has("--file")) return kExitOk;
  setZeroPoint(&kept.record, position);
  status = saveProgramImage(keptPath, kept);
  if (status != kExitOk) {
    printError(port + ": the device now holds zero point " + std::to_string(position + 1) + "; " + keptPath +
               " was not updated");
  }
  return status;
}

const CliCommand commands[] = {
    {"send", "send a program to the device, optionally verified", kSendHelp, runSend},
    {"receive", "read the device's program", kReceiveHelp, runReceive},
    {"position", "print the device's live position", kPositionHelp, runPosition},
    {"zero-point", "write the device's zero point", kZeroPointHelp, runZeroPoint},
};

}  // namespace

const CliFamily deviceCommands = {commands, sizeof commands / sizeof commands[0]};
