// Application-wide state and the services of the main window used by every folder.
#include "resources/app.h"

#include "model/model.h"

// Holds the handles, flags and text buffers that the rest of the program shares, and wraps the
// message box, dialog, help and redraw calls made for the main window. Message texts pass through
// loadText into fixed buffers, so a text and a caption shown together need different slots.
HINSTANCE appInstance;
HWND MainWindow;
HWND diagramWindow;
HWND statusWindow;
HWND viewStartScrollBar;
HWND viewWidthScrollBar;
HWND buttonBarWindow;
HWND trackButtons[16];
HWND allTracksButton;
HWND infoWindow;
HWND circleWindow;
HWND monitorWindow;

HFONT labelFont;
HFONT diagramFont;
HBRUSH rulerBrush;
HBRUSH trackOnBrush;
HBRUSH trackOffBrush;
HBRUSH monitorRedBrush;
HBRUSH monitorGreyBrush;

BYTE linkBusy;
BYTE monitorShown;
BYTE monitorAtStart;

char helpFileName[256];
char textSlots[kTextSlotCount + 1][kTextSlotSize];

// The returned pointer keeps its text only until the same slot is loaded again. A slot outside
// 1..5 falls back to 1, so loadText(id, 6) overwrites whatever slot 1 held.
char* loadText(int id, int slot) {
  if (slot < 1 || slot > kTextSlotCount) slot = 1;
  LoadString(appInstance, static_cast<UINT>(id), textSlots[slot], kTextSlotSize - 1);
  return textSlots[slot];
}

int askSave(int textId, int captionId) {
  return MessageBox(MainWindow, loadText(textId, 1), loadText(captionId, 2),
                    MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
}

int runDialog(LPCSTR templateName, DLGPROC proc) {
  // The procedure instance must outlive the modal loop, so it is freed only after DialogBox has
  // returned.
  DLGPROC instanceProc = MakeProcInstance(proc, appInstance);
  int result = DialogBox(appInstance, templateName, MainWindow, instanceProc);
  FreeProcInstance(instanceProc);
  return result;
}

void redrawViews() {
  InvalidateRect(diagramWindow, nullptr, FALSE);
  UpdateWindow(diagramWindow);
  InvalidateRect(statusWindow, nullptr, FALSE);
  UpdateWindow(statusWindow);
}

int showMessage(HWND owner, int textId, int captionId, UINT type) {
  return MessageBox(owner, loadText(textId, 1), loadText(captionId, 2), type);
}

void showHelpTopic(HWND owner, DWORD topic) {
  WinHelp(owner, helpFileName, HELP_CONTEXT, topic);
}

HCURSOR showHourglass() { return SetCursor(LoadCursor(0, IDC_WAIT)); }

void buildGridMapWaiting() {
  HCURSOR previous = showHourglass();
  buildGridMap();
  SetCursor(previous);
}
