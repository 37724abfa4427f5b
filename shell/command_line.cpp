// The command line: "zavodo [FILE.KDT]" starts with that program file loaded, --help and
// --version print and end before any window opens, anything else prints the usage text.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "model/model.h"
#include "platform/user.h"
#include "shell/shell.h"

namespace {

constexpr int kExitUsage = 2;

const char kUsage[] =
    "Usage: zavodo [FILE.KDT]\n"
    "       zavodo --help | --version\n"
    "ZAVODO - graphic editor for KDt-PC: shows, edits, keeps and sends the cam programs of\n"
    "the KDt-PC electronic cam controller. Given a program file, it starts with that file\n"
    "loaded, as File, Load... does.\n"
    "\n"
    "  --help       show this text\n"
    "  --version    show the version\n"
    "  --           the next argument is the file, even when it begins with '-'\n";

void printUsage(std::FILE* out) {
  std::fputs(kUsage, out);
  char manual[1024];
  if (FindHelpFile("kdt_eng.hlp", manual, sizeof manual))
    std::fprintf(out, "\nThe manual: %s\n", manual);
  else
    std::fprintf(out, "\nThe manual was not found; it was looked for in:\n%s\n", manual);
}

int wrongCommandLine(const char* why, const char* argument) {
  std::fprintf(stderr, "zavodo: %s '%s'\n", why, argument);
  std::fputs("Usage: zavodo [FILE.KDT] | --help | --version\nTry 'zavodo --help'.\n", stderr);
  return kExitUsage;
}

}  // namespace

int PASCAL WinCommandLine(int argc, char** argv, LPCSTR* cmdLine) {
  *cmdLine = "";
  bool optionsEnd = false;
  const char* file = nullptr;
  for (int i = 0; i < argc; ++i) {
    const char* arg = argv[i];
    if (!optionsEnd && std::strcmp(arg, "--") == 0) {
      optionsEnd = true;
    } else if (!optionsEnd && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0)) {
      printUsage(stdout);
      return 0;
    } else if (!optionsEnd && std::strcmp(arg, "--version") == 0) {
      std::printf("ZAVODO %s\n", kVersionText);
      return 0;
    } else if (!optionsEnd && arg[0] == '-' && arg[1] != '\0') {
      return wrongCommandLine("unknown option", arg);
    } else if (file != nullptr) {
      return wrongCommandLine("only one program file can be opened, not also", arg);
    } else if (arg[0] == '\0') {
      return wrongCommandLine("empty file name", arg);
    } else {
      file = arg;
    }
  }
  if (file != nullptr) *cmdLine = file;
  return -1;
}

void openCommandLineFile(const char* cmdLine) {
  if (cmdLine == nullptr || cmdLine[0] == '\0') return;
  // The path is kept as the program's file, so it must still lead there after a change of
  // the working folder: relative names are made absolute.
  std::error_code error;
  std::filesystem::path path = std::filesystem::absolute(cmdLine, error);
  openProgramFile(error ? cmdLine : path.c_str());
}
