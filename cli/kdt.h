// kdt, the command-line companion of ZAVODO: the command table, the exit statuses and the
// helpers every command family shares. Level: model, the device protocol library and the
// platform's POSIX side (ports, profile files, clock); no window and no message loop.
#pragma once

#include <string>
#include <vector>

#include "model/program_text.h"

// Exit statuses.
constexpr int kExitOk = 0;        // done; the programs are the same
constexpr int kExitDiffers = 1;   // the programs differ, or the read-back does not match
constexpr int kExitUsage = 2;     // bad arguments, a file or a text that cannot be used
constexpr int kExitDevice = 3;    // the device or the port failed, or Ctrl+C

// One command: its name, a line for the overview, its help text and what runs it. args holds
// the arguments behind the command's name.
struct CliCommand {
  const char* name;
  const char* summary;
  const char* help;
  int (*run)(const std::vector<std::string>& args);
};

// A family of commands, one file each; main lists the families.
struct CliFamily {
  const CliCommand* commands;
  int count;
};
extern const CliFamily fileCommands;
extern const CliFamily renderCommands;

// ---- Arguments ------------------------------------------------------------------------------

struct CliOption {
  const char* name;  // "--format", "-o"
  int takesValue;
};

struct CliArgs {
  std::vector<std::string> positional;
  std::vector<std::pair<std::string, std::string>> options;  // in the order given
  int help = 0;                                               // --help or -h was given

  int has(const char* name) const;
  // The value of the last occurrence, or fallback.
  std::string value(const char* name, const std::string& fallback = "") const;
};

// Splits the arguments of command by options ("--name value", "--name=value", "-o value";
// "--" ends the options). 1 = parsed; 0 = an unknown option or a missing value (message shown).
int parseCliArgs(const char* command, const std::vector<std::string>& args, const CliOption* options,
                 int optionCount, CliArgs* out);
// Prints "kdt COMMAND: message" and the hint to --help on standard error; returns kExitUsage.
int usageError(const char* command, const std::string& message);
// Prints "kdt: message" on standard error.
void printError(const std::string& message);
// Parses a whole decimal number from low to high.
int parseNumberArg(const std::string& text, long low, long high, long* value);
// The areas as a list, each behind a blank (" 1-20 31"), for the lines of a difference.
std::string areaList(const std::vector<TrackArea>& areas);

// ---- Programs -------------------------------------------------------------------------------

// A program file, or a text ("-": standard input), into *image; a file is read as ZAVODO
// loads it. kExitOk, or kExitUsage with the message shown.
int loadProgramSource(const std::string& source, ProgramImage* image);
// A program file only (no text) into *image, as ZAVODO loads it. kExitOk or kExitUsage.
int loadProgramFileOnly(const std::string& path, ProgramImage* image);
// Writes image as a program file, as ZAVODO saves it. kExitOk or kExitUsage (message shown).
int saveProgramImage(const std::string& path, const ProgramImage& image);
// kExitUsage (message shown) when output names the file of input itself, by its device and
// inode, also through another name or a link: the output would replace what it was read from.
int refuseOutputOverInput(const char* command, const std::string& input, const std::string& output);
// Whether writeOutput or saveProgramImage can write path ("-" always can), before the work
// whose result goes there. kExitOk or kExitUsage (message shown).
int checkOutput(const std::string& path);
// Writes data to path, or to standard output for "-". kExitOk or kExitUsage (message shown).
int writeOutput(const std::string& path, const std::string& data);
