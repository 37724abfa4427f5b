// The recovery copy of a changed program and the end of the session from outside.
// While the program has unsaved changes, a copy of it is kept as a normal program file in the
// application's state folder ($XDG_STATE_HOME/zavodo/recovery.KDT), with the time of the copy
// and the program's own path beside it (recovery.txt). The copy is written by a timer once the
// program has been still for a tick (and at least every few ticks while it keeps changing),
// and at once when the session ends; it goes when the program is saved, is no longer changed
// or ends normally. A start that finds a copy offers to restore it, so that a kill, a crash or
// a power cut loses at most a few seconds of work.
#include <cstring>
#include <ctime>
#include <string>

#include "model/model.h"
#include "platform/kernel.h"
#include "app/services.h"
#include "app/windows.h"
#include "shell/shell.h"

namespace {

constexpr const char* kCopyName = "recovery.KDT";
constexpr const char* kNoteName = "recovery.txt";
constexpr UINT kTickMs = 1000;
constexpr int kMostTicksWithoutCopy = 5;  // a program that keeps changing is copied this often
constexpr const char* kRestoreCaption = "Recovery copy";

unsigned char lastWritten[kProgramFileSize];
unsigned char lastSeen[kProgramFileSize];
bool copyWritten = false;
int ticksPending = 0;

std::string statePath(const char* name) {
  char path[1024];
  return GetStatePath(name, path, sizeof path) ? std::string(path) : std::string();
}

std::string timeText(std::time_t when) {
  char text[32] = "";
  std::tm local{};
  if (localtime_r(&when, &local) != nullptr) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

int writeCopy(const unsigned char* image) {
  std::string copy = statePath(kCopyName), note = statePath(kNoteName);
  if (copy.empty() || note.empty()) return 0;
  std::string text = timeText(std::time(nullptr)) + "\n" + currentPath;
  if (!WriteFileContents(copy.c_str(), image, kProgramFileSize)) return 0;
  WriteFileContents(note.c_str(), text.data(), static_cast<UINT>(text.size()));
  std::memcpy(lastWritten, image, kProgramFileSize);
  copyWritten = true;
  return 1;
}

// The note beside the copy: the time of the copy and the program's path.
void readNote(std::string* when, std::string* path) {
  std::string note = statePath(kNoteName);
  char text[2048] = {};
  HFILE file = _lopen(note.c_str(), OF_READ);
  if (file == HFILE_ERROR) return;
  UINT n = _lread(file, text, sizeof text - 1);
  _lclose(file);
  if (n == (UINT)HFILE_ERROR) return;
  std::string all(text, n);
  std::size_t line = all.find('\n');
  *when = all.substr(0, line);
  if (line != std::string::npos) *path = all.substr(line + 1);
}

void restoreFrom(const std::string& copy, const std::string& path) {
  int messageId = 0;
  if (!loadProgramFile(copy.c_str(), &messageId)) {
    TextId text = messageId == kTextWrongVersion ? TextId::kWrongVersionOfFile : TextId::kFileCouldNotBeLoaded;
    MessageBox(MainWindow, (std::string(loadText(text, 1)) + "\n" + copy).c_str(), kRestoreCaption,
               MB_ICONEXCLAMATION | MB_OK);
    removeRecoveryCopy();
    return;
  }
  buildGridMapWaiting();
  setCurrentPath(path.c_str());
  ModifiedFlag = 1;
  if (currentPath[0] != '\0')
    setMainTitle(fileTitle(currentPath));
  else
    SetWindowText(MainWindow, "ZAVODO");
  redrawNewProgram();
}

}  // namespace

void startRecoveryTimer() { SetTimer(MainWindow, kRecoveryTimerId, kTickMs, nullptr); }

void onRecoveryTimer() {
  if (ModifiedFlag == 0) {
    if (copyWritten) removeRecoveryCopy();
    ticksPending = 0;
    return;
  }
  unsigned char image[kProgramFileSize];
  programFileImage(image);
  if (copyWritten && std::memcmp(image, lastWritten, sizeof image) == 0) {
    ticksPending = 0;
    std::memcpy(lastSeen, image, sizeof image);
    return;
  }
  bool still = ticksPending > 0 && std::memcmp(image, lastSeen, sizeof image) == 0;
  std::memcpy(lastSeen, image, sizeof image);
  ++ticksPending;
  if (still || ticksPending >= kMostTicksWithoutCopy) {
    writeCopy(image);
    ticksPending = 0;
  }
}

int writeRecoveryCopy() {
  if (ModifiedFlag == 0) return 0;
  unsigned char image[kProgramFileSize];
  programFileImage(image);
  return writeCopy(image);
}

void removeRecoveryCopy() {
  std::string copy = statePath(kCopyName), note = statePath(kNoteName);
  if (!copy.empty()) DeleteFile(copy.c_str());
  if (!note.empty()) DeleteFile(note.c_str());
  copyWritten = false;
  ticksPending = 0;
}

int offerRecovery() {
  std::string copy = statePath(kCopyName);
  HFILE file = copy.empty() ? HFILE_ERROR : _lopen(copy.c_str(), OF_READ);
  if (file == HFILE_ERROR) return 0;
  _lclose(file);
  std::string when, path;
  readNote(&when, &path);
  std::string question = "A changed program of " + when + " was not saved. Restore it?";
  if (MessageBox(MainWindow, question.c_str(), kRestoreCaption, MB_YESNO | MB_ICONQUESTION) != IDYES) {
    removeRecoveryCopy();
    return 0;
  }
  restoreFrom(copy, path);
  return ModifiedFlag;
}

void endSession() {
  // Ends as "Program end" does, without its questions: the shutdown after the loop writes
  // the settings and destroying the main window closes the port.
  writeRecoveryCopy();
  PostQuitMessage(0);
}
