// The File commands of the main window: New, Load, Save, Save as and Program end (each file
// loaded or saved goes first in the list of programs last used), with the
// save-changes prompt and the messages of a failed file operation.
#include <cstring>
#include <string>

#include "device/device.h"
#include "model/model.h"
#include "platform/commdlg.h"
#include "platform/kernel.h"
#include "app/windows.h"
#include "app/services.h"
#include "resources/command_ids.h"
#include "shell/recent_files.h"
#include "shell/shell.h"

namespace {


// A message text with the file's path and the reason, when there is one, on a line below it.
std::string withPathAndReason(TextId textId, const char* path, const char* reason) {
  std::string text = loadText(textId, 1);
  text += "\n";
  text += path != nullptr ? path : "";
  if (reason[0] != '\0') text += std::string(": ") + reason;
  return text;
}

// Shows the message of a failed program file operation with its caption and icon, the
// file's path and the reason.
void showFileError(int messageId, const char* path, const char* reason) {
  TextId textId = TextId::kFileCouldNotBeLoaded;
  TextId captionId = TextId::kOpenKdtFile;
  UINT type = MB_ICONEXCLAMATION | MB_OK;
  switch (messageId) {
    case kTextWrongVersion:
      MessageBeep(MB_ICONASTERISK);
      textId = TextId::kWrongVersionOfFile;
      captionId = TextId::kTip;
      type = MB_ICONINFORMATION | MB_OK;
      break;
    case kTextErrorCreatingFile:
      textId = TextId::kErrorCreatingFile;
      captionId = TextId::kSaveKdtFile;
      break;
    default:
      break;
  }
  std::string text = withPathAndReason(textId, path, reason);
  MessageBox(MainWindow, text.c_str(), loadText(captionId, 2), type);
}

// Writes the program to path; 1 = written (ModifiedFlag cleared), 0 = message shown.
int saveToPath(const char* path) {
  int messageId = 0;
  if (!saveProgramFile(path, &messageId)) {
    showFileError(messageId, path, GetFileErrorText());
    return 0;
  }
  ModifiedFlag = 0;
  removeRecoveryCopy();
  return 1;
}

}  // namespace

void setCurrentPath(const char* path) {
  std::memset(currentPath, 0, sizeof currentPath);
  std::memcpy(currentPath, path, strnlen(path, sizeof currentPath - 1));
}

void redrawNewProgram() {
  InvalidateRect(buttonBarWindow, nullptr, FALSE);
  redrawViews();
  layoutMainWindow();
}

// Asks whether to save a changed program before New, Load or a receive. 1 = go on, 0 = the
// command stops: Cancel, or Yes with a save that failed or whose file dialog was cancelled,
// so that the unsaved program is never thrown away.
int confirmReplaceProgram() {
  if (ModifiedFlag == 0) return 1;
  int answer = askSave(TextId::kSaveActualFile, TextId::kOpenNewFile);
  if (answer == IDNO) return 1;
  if (answer == IDYES) return SendMessage(MainWindow, WM_COMMAND, kCmdSave, 0) != 0 ? 1 : 0;
  return 0;
}

int commandNew() {
  if (!confirmReplaceProgram()) return 0;
  HCURSOR previous = showHourglass();
  newProgramModel();
  SetCursor(previous);
  SetWindowText(MainWindow, loadText(TextId::kAppTitle, 1));
  redrawNewProgram();
  ModifiedFlag = 0;
  return 1;
}

int commandLoad() {
  if (!confirmReplaceProgram()) return 0;
  OPENFILENAME* dialog = prepareFileDialog(TextId::kOpenKdtFile);
  // A file chosen for loading is never overwritten, so it needs no overwrite confirmation.
  dialog->Flags &= ~static_cast<DWORD>(OFN_OVERWRITEPROMPT);
  if (!GetOpenFileName(dialog)) return 0;
  return openProgramFile(dialog->lpstrFile);
}

int openProgramFile(const char* chosen) {
  // A path from the command line or the list of programs last used may be longer than a
  // program's path can be; it is refused whole, never cut to another file's name.
  if (!pathFitsCurrentPath(chosen)) {
    const std::string reason = "the path is longer than " + std::to_string(kPathMaxChars) + " characters";
    std::string text = withPathAndReason(TextId::kFileCouldNotBeLoaded, chosen, reason.c_str());
    MessageBox(MainWindow, text.c_str(), loadText(TextId::kOpenKdtFile, 2), MB_ICONEXCLAMATION | MB_OK);
    return 0;
  }
  char path[sizeof currentPath] = {};
  std::memcpy(path, chosen, std::strlen(chosen));

  HCURSOR previous = showHourglass();
  int messageId = 0;
  if (!loadProgramFile(path, &messageId)) {
    SetCursor(previous);
    showFileError(messageId, path, programLoadFailureReason());
    return 0;
  }
  buildGridMap();
  SetCursor(previous);

  InvalidateRect(buttonBarWindow, nullptr, FALSE);
  redrawViews();
  ModifiedFlag = 0;
  setCurrentPath(path);
  setMainTitle(fileTitle(path));
  noteRecentFile(path);
  // The number of track buttons may have changed.
  layoutMainWindow();
  return 1;
}

int commandSave() {
  if (currentPath[0] == '\0') return commandSaveAs();
  int written = saveToPath(currentPath);
  if (written) noteRecentFile(currentPath);
  return written;
}

int commandSaveAs() {
  OPENFILENAME* dialog = prepareFileDialog(TextId::kSaveKdtFile);
  if (!GetOpenFileName(dialog)) return 0;
  // The new name is kept and shown even when writing fails.
  setCurrentPath(dialog->lpstrFile);
  int written = saveToPath(currentPath);
  setMainTitle(fileTitle(currentPath));
  if (written) noteRecentFile(currentPath);
  return written;
}

int commandEnd() {
  if (showMessage(MainWindow, TextId::kAreYouSure, TextId::kProgramEnd, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return 0;
  if (ModifiedFlag != 0) {
    int answer = askSave(TextId::kSaveActualFileAtEnd, TextId::kProgramEnd);
    if (answer != IDYES && answer != IDNO) return 0;
    if (answer == IDYES && SendMessage(MainWindow, WM_COMMAND, kCmdSave, 0) == 0) return 0;
    ModifiedFlag = 0;
  }
  // The port is closed once: the id is forgotten so that the main window's WM_DESTROY does
  // not close it a second time.
  closeLinkPort(deviceLink);
  removeRecoveryCopy();
  PostQuitMessage(0);
  return 1;
}
