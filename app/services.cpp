// The services of the main window used by every folder.
#include "app/services.h"

#include "app/windows.h"
#include "model/model.h"

// Wraps the window calls for texts, messages, dialogs, repaints and help around the shared
// instance and window handles. Texts live in static slots, so a pointer from loadText shows its
// text only until that slot is loaded again.
char helpFileName[256];
char textSlots[kTextSlotCount + 1][kTextSlotSize];

char* loadText(TextId id, int slot) {
  // An out-of-range slot such as 0 or 6 falls back to 1, replacing the text there.
  if (slot < 1 || slot > kTextSlotCount) slot = 1;
  LoadString(appInstance, static_cast<UINT>(id), textSlots[slot], kTextSlotSize - 1);
  return textSlots[slot];
}

int askSave(TextId textId, TextId captionId) {
  return showMessage(MainWindow, textId, captionId, MB_YESNOCANCEL | MB_ICONQUESTION | MB_DEFBUTTON3);
}

int runDialog(LPCSTR templateName, DLGPROC proc) {
  DLGPROC instanceProc = MakeProcInstance(proc, appInstance);
  int result = DialogBox(appInstance, templateName, MainWindow, instanceProc);
  // DialogBox returns only once the dialog has closed, so the procedure instance is no longer
  // needed.
  FreeProcInstance(instanceProc);
  return result;
}

void redrawViews() {
  InvalidateRect(diagramWindow, nullptr, FALSE);
  UpdateWindow(diagramWindow);
  InvalidateRect(statusWindow, nullptr, FALSE);
  UpdateWindow(statusWindow);
}

int showMessage(HWND owner, TextId textId, TextId captionId, UINT type) {
  // Separate slots keep the caption from overwriting the text.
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
