// Services of the main window used by the commands: the file dialog record, the colour
// chooser and the window title.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "model/model.h"
#include "platform/commdlg.h"
#include "app/windows.h"
#include "app/services.h"
#include "shell/shell.h"

namespace {

// Filter pairs separated by bars; the bars become zero bytes before the first use, and the
// array's own terminating zero ends the list.
char fileFilter[] = "ZAVODO KDt-PC (*.KDT)|*.KDT|";
char fileNameBuffer[FileBufferSize(kPathMaxChars)];
char fileTitleBuffer[FileBufferSize(kPathMaxChars)];
static_assert(sizeof fileNameBuffer == sizeof currentPath, "a chosen path fits currentPath");
OPENFILENAME fileDialog;

constexpr const char* kAppTitle = "ZAVODO";

// The folder ZAVODO was started from, taken at start-up, or at the first file dialog's
// preparation when there was none (the working folder does not change during the run), and
// the folder the dialog starts in.
std::string startFolder;
bool startFolderTaken = false;
char initialDirBuffer[sizeof currentPath];

bool isFolder(const std::filesystem::path& path) {
  std::error_code error;
  return !path.empty() && std::filesystem::is_directory(path, error);
}

// The folder of the current file, else the folder ZAVODO was started from, else home.
const char* initialFolder() {
  if (!startFolderTaken) noteStartFolder();
  std::filesystem::path folder;
  if (currentPath[0] != '\0') folder = std::filesystem::path(currentPath).parent_path();
  if (!isFolder(folder)) folder = startFolder;
  if (!isFolder(folder)) {
    const char* home = std::getenv("HOME");
    folder = home ? home : "";
  }
  std::snprintf(initialDirBuffer, sizeof initialDirBuffer, "%s", folder.string().c_str());
  return initialDirBuffer[0] ? initialDirBuffer : nullptr;
}

}  // namespace

void noteStartFolder() {
  std::error_code error;
  startFolder = std::filesystem::current_path(error).string();
  startFolderTaken = true;
}

OPENFILENAME* prepareFileDialog(TextId titleId) {
  std::memset(&fileDialog, 0, sizeof fileDialog);
  std::memset(fileNameBuffer, 0, sizeof fileNameBuffer);
  std::memset(fileTitleBuffer, 0, sizeof fileTitleBuffer);
  for (char& c : fileFilter)
    if (c == '|') c = '\0';
  // The size field names the record the platform receives: the host's OPENFILENAME.
  fileDialog.lStructSize = sizeof(OPENFILENAME);
  fileDialog.hwndOwner = MainWindow;
  fileDialog.lpstrFilter = fileFilter;
  fileDialog.lpstrFile = fileNameBuffer;
  fileDialog.nMaxFile = sizeof fileNameBuffer;
  fileDialog.lpstrFileTitle = fileTitleBuffer;
  fileDialog.nMaxFileTitle = sizeof fileTitleBuffer;
  fileDialog.lpstrInitialDir = initialFolder();
  fileDialog.lpstrTitle = loadText(titleId, 1);
  fileDialog.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  fileDialog.lpstrDefExt = "KDT";
  return &fileDialog;
}

int chooseColour(COLORREF* colour) {
  // Sixteen white custom colours, made afresh for every call.
  COLORREF customColours[16];
  for (COLORREF& c : customColours) c = RGB(255, 255, 255);
  CHOOSECOLOR chooser;
  std::memset(&chooser, 0, sizeof chooser);
  chooser.lStructSize = sizeof(CHOOSECOLOR);
  chooser.hwndOwner = MainWindow;
  chooser.rgbResult = RGB(0, 0, 0);
  chooser.lpCustColors = customColours;
  if (!ChooseColor(&chooser)) return 0;
  *colour = chooser.rgbResult;
  return 1;
}

void setMainTitle(const char* filePart) {
  char title[sizeof currentPath + 16];
  std::snprintf(title, sizeof title, "%s  -  %s", kAppTitle, filePart != nullptr ? filePart : "");
  SetWindowText(MainWindow, title);
}
