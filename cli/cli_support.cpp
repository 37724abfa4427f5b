// Helpers of all kdt commands: option parsing, messages, reading a program from a file or a
// text (the model's readProgramSource, shared with kdt-render) and writing programs and
// outputs. Program files go through the model's load and save, so kdt reads and writes
// exactly what ZAVODO does.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "cli/kdt.h"
#include "model/program_source.h"
#include "platform/kernel.h"

namespace {

const CliOption* findOption(const CliOption* options, int count, const std::string& name) {
  for (int i = 0; i < count; ++i) {
    if (name == options[i].name) return &options[i];
  }
  return nullptr;
}

}  // namespace

int CliArgs::has(const char* name) const {
  for (const auto& option : options) {
    if (option.first == name) return 1;
  }
  return 0;
}

std::string CliArgs::value(const char* name, const std::string& fallback) const {
  std::string result = fallback;
  for (const auto& option : options) {
    if (option.first == name) result = option.second;
  }
  return result;
}

int parseCliArgs(const char* command, const std::vector<std::string>& args, const CliOption* options,
                 int optionCount, CliArgs* out) {
  *out = CliArgs{};
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--") {
      out->positional.insert(out->positional.end(), args.begin() + static_cast<long>(i) + 1, args.end());
      break;
    }
    if (arg == "--help" || arg == "-h") {
      out->help = 1;
      continue;
    }
    if (arg.size() < 2 || arg[0] != '-') {
      out->positional.push_back(arg);
      continue;
    }
    std::string name = arg;
    std::string value;
    std::size_t equals = arg.find('=');
    int inlineValue = arg.compare(0, 2, "--") == 0 && equals != std::string::npos;
    if (inlineValue) {
      name = arg.substr(0, equals);
      value = arg.substr(equals + 1);
    }
    const CliOption* option = findOption(options, optionCount, name);
    if (option == nullptr) {
      usageError(command, "unknown option '" + messageExcerpt(name) + "'");
      return 0;
    }
    if (option->takesValue && !inlineValue) {
      if (i + 1 >= args.size()) {
        usageError(command, "option " + name + " needs a value");
        return 0;
      }
      value = args[++i];
    } else if (!option->takesValue && inlineValue) {
      usageError(command, "option " + name + " takes no value");
      return 0;
    }
    out->options.emplace_back(name, value);
  }
  return 1;
}

int usageError(const char* command, const std::string& message) {
  std::fprintf(stderr, "kdt %s: %s\nTry 'kdt %s --help'.\n", command, message.c_str(), command);
  return kExitUsage;
}

void printError(const std::string& message) { std::fprintf(stderr, "kdt: %s\n", message.c_str()); }

int parseNumberArg(const std::string& text, long low, long high, long* value) {
  if (text.empty() || text.size() > 9) return 0;
  long result = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return 0;
    result = result * 10 + (c - '0');
  }
  if (result < low || result > high) return 0;
  *value = result;
  return 1;
}

std::string areaList(const std::vector<TrackArea>& areas) {
  std::string text;
  for (const TrackArea& area : areas) text += " " + areaText(area);
  return text;
}

int loadProgramSource(const std::string& source, ProgramImage* image) {
  std::string error;
  if (readProgramSource(source, image, &error)) return kExitOk;
  printError(error);
  return kExitUsage;
}

int loadProgramFileOnly(const std::string& path, ProgramImage* image) {
  std::string error;
  if (readProgramFileOnly(path, image, &error)) return kExitOk;
  printError(error);
  return kExitUsage;
}

int saveProgramImage(const std::string& path, const ProgramImage& image) {
  restoreProgramImage(image);
  ModifiedFlag = 0;
  int messageId = 0;
  if (!saveProgramFile(path.c_str(), &messageId)) {
    printError(path + ": cannot be written (Error creating file): " + GetFileErrorText());
    return kExitUsage;
  }
  return kExitOk;
}

int refuseOutputOverInput(const char* command, const std::string& input, const std::string& output) {
  if (input == "-" || output == "-") return kExitOk;
  std::error_code error;
  if (!std::filesystem::equivalent(input, output, error)) return kExitOk;
  return usageError(command, output + " is the file read: write the output to another file");
}

int checkOutput(const std::string& path) {
  if (path == "-" || CanReplaceFile(path.c_str())) return kExitOk;
  printError(path + ": cannot be written: " + GetFileErrorText());
  return kExitUsage;
}

// A file goes through the platform's careful replacement, as a program file does: a write
// that fails (full disk, removed medium) leaves the old file whole.
int writeOutput(const std::string& path, const std::string& data) {
  if (path.empty() || path == "-") {
    if (std::fwrite(data.data(), 1, data.size(), stdout) != data.size() || std::fflush(stdout) != 0) {
      printError(std::string("standard output: ") + std::strerror(errno));
      return kExitUsage;
    }
    return kExitOk;
  }
  if (!WriteFileContents(path.c_str(), data.data(), static_cast<UINT>(data.size()))) {
    printError(path + ": cannot be written: " + GetFileErrorText());
    return kExitUsage;
  }
  return kExitOk;
}
