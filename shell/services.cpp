// Services of the main window used by the commands: the file dialog record, the colour
// chooser and the window title.
#include <cstdio>
#include <cstring>

#include "model/model.h"
#include "app/windows.h"
#include "app/services.h"
#include "shell/shell.h"

namespace {

// Filter pairs separated by bars; the bars become zero bytes before the first use, and the
// array's own terminating zero ends the list.
char fileFilter[] = "ZAVODO KDt-PC (*.KDT)|*.KDT|";
char fileNameBuffer[256];
char fileTitleBuffer[256];
OPENFILENAME fileDialog;

constexpr const char* kAppTitle = "ZAVODO";

}  // namespace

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
  fileDialog.lpstrInitialDir = nullptr;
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
