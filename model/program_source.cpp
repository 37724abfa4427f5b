// Reading a program the tools are given: a program file (.KDT) or a program text, from a file
// or from standard input ("-"). Program files go through the model's load, so the tools read
// exactly what ZAVODO does; texts through parseProgramText. Files are opened with the
// platform's open, which takes only regular files: a FIFO or a device named as a program is
// refused at once instead of waiting for a writer.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "model/model.h"
#include "model/program_source.h"
#include "platform/kernel.h"

namespace {

constexpr std::size_t kMaxTextSize = 4u << 20;  // ten times the text of the busiest program

// Standard input to its end; 0 with *reason set when it cannot be read.
int readStandardInput(std::string* data, std::string* reason) {
  char buffer[65536];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    data->append(buffer, n);
    if (data->size() > kMaxTextSize) break;
  }
  if (std::ferror(stdin)) {
    *reason = std::strerror(errno);
    return 0;
  }
  return 1;
}

int readRegularFile(const std::string& path, std::string* data, std::string* reason) {
  HFILE file = _lopen(path.c_str(), OF_READ);
  if (file == HFILE_ERROR) {
    *reason = GetFileErrorText();
    return 0;
  }
  char buffer[65536];
  UINT n = 0;
  while ((n = _lread(file, buffer, sizeof buffer)) > 0 && n != (UINT)HFILE_ERROR) {
    data->append(buffer, n);
    if (data->size() > kMaxTextSize) break;
  }
  if (n == (UINT)HFILE_ERROR) *reason = GetFileErrorText();
  _lclose(file);
  return n != (UINT)HFILE_ERROR;
}

// The whole file (or standard input for "-"); 0 with *error set when it cannot be read.
int readWhole(const std::string& source, std::string* data, std::string* error) {
  std::string reason;
  int read = source == "-" ? readStandardInput(data, &reason) : readRegularFile(source, data, &reason);
  if (read && data->size() > kMaxTextSize) {
    reason = "too large for a program or its text";
    read = 0;
  }
  if (!read) *error = (source == "-" ? std::string("standard input") : source) + ": " + reason;
  return read;
}

// What the model's load refused, in words.
std::string loadFailure(int messageId) {
  if (messageId == kTextWrongVersion) return "not a program file (Wrong version of file !)";
  return std::string("a program file that ZAVODO cannot load (File could not be loaded): ") +
         programLoadFailureReason();
}

int loadFile(const std::string& path, ProgramImage* image, std::string* error) {
  applyStartupDefaults();
  int messageId = 0;
  if (!loadProgramFile(path.c_str(), &messageId)) {
    *error = path + ": " + loadFailure(messageId);
    return 0;
  }
  ModifiedFlag = 0;  // as after every load
  captureProgramImage(image);
  return 1;
}

}  // namespace

int readProgramSource(const std::string& source, ProgramImage* image, std::string* error) {
  std::string data;
  if (!readWhole(source, &data, error)) return 0;
  // A file is a program file by its magic; an empty file is one too short for its header, as
  // ZAVODO refuses it. Anything else is read as a text, which also says why bytes that are
  // neither (a zero byte) cannot be used.
  if (source != "-" && (data.empty() || hasProgramFileMagic(data.data(), data.size())))
    return loadFile(source, image, error);
  ProgramTextError textError;
  if (!parseProgramText(data.data(), data.size(), image, &textError)) {
    *error = (source == "-" ? std::string("<stdin>") : source) + ":" + std::to_string(textError.line) + ": " +
             textError.message;
    return 0;
  }
  return 1;
}

int readProgramFileOnly(const std::string& path, ProgramImage* image, std::string* error) {
  std::string data;
  if (!readWhole(path, &data, error)) return 0;
  if (!data.empty() && !hasProgramFileMagic(data.data(), data.size())) {
    *error = path + ": not a program file (a text would lose its comments when written back)";
    return 0;
  }
  return loadFile(path, image, error);
}
