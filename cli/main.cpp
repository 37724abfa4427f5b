// kdt: the command-line companion of ZAVODO. Finds the command in the families' tables and
// runs it; "kdt", "kdt --help" and "kdt help COMMAND" show the help, "kdt --version" the
// version. A new command family is one more file with its table and one more line below.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cli/kdt_device.h"

namespace {

const CliFamily* const families[] = {&fileCommands, &deviceCommands, &renderCommands};

const CliCommand* findCommand(const std::string& name) {
  for (const CliFamily* family : families) {
    for (int i = 0; i < family->count; ++i) {
      if (name == family->commands[i].name) return &family->commands[i];
    }
  }
  return nullptr;
}

void printOverview(std::FILE* out) {
  std::fputs("Usage: kdt COMMAND [ARGUMENTS]   (kdt COMMAND --help for each command)\n"
             "The command-line companion of ZAVODO, the programming tool of the KDt-PC cam controller.\n\n"
             "Commands:\n",
             out);
  for (const CliFamily* family : families) {
    for (int i = 0; i < family->count; ++i) {
      std::fprintf(out, "  %-12s%s\n", family->commands[i].name, family->commands[i].summary);
    }
  }
  std::fputs("\nExit status: 0 done, 1 the programs differ or the verify failed, 2 bad usage or a\n"
             "file error, 3 a device error (no answer, NAK, wrong check byte, Ctrl+C, port busy or\n"
             "missing).\n",
             out);
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) {
    printOverview(stderr);
    return kExitUsage;
  }
  const std::string& first = args[0];
  if (first == "--help" || first == "-h") {
    printOverview(stdout);
    return kExitOk;
  }
  if (first == "--version") {
    std::printf("kdt (ZAVODO) %s\n", ZAVODO_VERSION);
    return kExitOk;
  }
  if (first == "help") {
    if (args.size() < 2) {
      printOverview(stdout);
      return kExitOk;
    }
    const CliCommand* command = findCommand(args[1]);
    if (command == nullptr) return usageError("help", "no command '" + messageExcerpt(args[1]) + "'");
    std::fputs(command->help, stdout);
    return kExitOk;
  }
  const CliCommand* command = findCommand(first);
  if (command == nullptr) {
    std::fprintf(stderr, "kdt: no command '%s'. Try 'kdt --help'.\n", messageExcerpt(first).c_str());
    return kExitUsage;
  }
  return command->run(std::vector<std::string>(args.begin() + 1, args.end()));
}
