// The menu commands of the main window other than the File commands: undo, the editing and
// device dialogs with their redraws, the view, monitor, port, colour and help commands; and
// the commands of the track buttons.
#include "device/device.h"
#include "device/monitor.h"
#include "editing/editing.h"
#include "model/model.h"
#include "app/windows.h"
#include "app/drawing.h"
#include "app/services.h"
#include "resources/command_ids.h"
#include "shell/recent_files.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "views/views.h"

namespace {

void redrawWindow(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
}

void commandUndo() {
  undoSwap();
  redrawWindow(diagramWindow);
}

void commandZeroPoint() {
  runDeviceDialog("DLG_NPSEND", NPSENDDLGPROC);
  redrawWindow(statusWindow);
}

void commandEditTracks() {
  if (runDialog("BAHNWAHL_DLG", BAHNWAHLDLGPROC) != 0) redrawViews();
}

void commandReceive() {
  // A received program replaces the one in the editor: a changed one is offered for saving
  // first, and Cancel ends the command before anything goes on the line.
  if (!confirmReplaceProgram()) return;
  runDeviceDialog("DLG_SEND", RECEIVETABPROC);
  buildGridMapWaiting();
  InvalidateRect(buttonBarWindow, nullptr, FALSE);
  redrawViews();
  redrawWindow(monitorWindow);
  layoutMainWindow();
  // The title shows the whole path of the program file, empty for a new program.
  setMainTitle(currentPath);
}

void commandZeroAdjust() {
  // The dialog gives the device image the new zero point once the device has taken it; the
  // rest of the image stays what the device holds.
  runDeviceDialog("DLG_NULLJUSTAGE", NPJUSTDLGPROC);
  redrawWindow(statusWindow);
  redrawWindow(monitorWindow);
}

void commandViewAll() {
  viewRange.viewStart = 0;
  viewRange.viewWidth = program.positions;
  UpdateScrollBars(statusWindow);
  UpdateStatusView(statusWindow);
  redrawViews();
}

void commandMonitor() {
  HMENU menu = GetMenu(MainWindow);
  if (monitorShown) {
    CheckMenuItem(menu, kCmdMonitor, MF_BYCOMMAND | MF_UNCHECKED);
    ShowWindow(monitorWindow, SW_HIDE);
    monitorShown = 0;
  } else {
    CheckMenuItem(menu, kCmdMonitor, MF_BYCOMMAND | MF_CHECKED);
    monitorShown = 1;
    // Being shown, the monitor reads the device first and posts this command back to hide
    // itself again when there is no connection.
    ShowWindow(monitorWindow, SW_SHOW);
    UpdateWindow(monitorWindow);
  }
}

void commandPort() {
  runDialog("DUE_DLG", DUEDLGPROC);
  // A port other than the one this command or the dialog opened last is opened now; it
  // counts as opened here whether or not the open succeeded, without a message.
  if (deviceLink.chosenPort != deviceLink.openedPort) reopenChosenPort(deviceLink);
  writePortSetting();
}

void commandColour(HBRUSH* brush, const char* key) {
  COLORREF colour = 0;
  if (chooseColour(&colour)) {
    DeleteObject(*brush);
    *brush = CreateSolidBrush(colour);
    writeColour(key, colour);
  }
  redrawViews();
}

void commandHelpSearch() {
  // The search is opened with an empty search text; a text pointer does not fit the
  // 32-bit data word on a 64-bit host, so the empty text is passed as 0.
  WinHelp(MainWindow, helpFileName, HELP_PARTIALKEY, 0);
}

// A track button's command: the cam dialog of its track, or of all tracks for "1..16",
// then both views show the edited program. Buttons of tracks the program does not use open
// nothing. 1 = the id is a track button's.
int commandTrackButton(int id) {
  if (id == kAllTracksButton) {
    runDialog("DLG_NOCKENEDITALLE", NOCKENEDITALLEDLGPROC);
  } else if (id > kTrackButtonBase && id <= kTrackButtonBase + program.trackCount) {
    program.currentTrack = static_cast<std::uint8_t>(id - kTrackButtonBase);
    runDialog("DLG_NOCKENEDIT", NOCKENEDITDLGPROC);
  } else {
    return 0;
  }
  redrawViews();
  return 1;
}

}  // namespace

int runMenuCommand(HWND hwnd, int id, LRESULT* result) {
  (void)hwnd;
  *result = 0;
  if (id >= kCmdRecentFile && id < kCmdRecentFile + kRecentFileCount) {
    *result = commandRecentFile(id - kCmdRecentFile);
    return 1;
  }
  switch (id) {
    case kCmdNew: commandNew(); break;
    case kCmdLoad: commandLoad(); break;
    case kCmdSave: *result = commandSave(); break;
    case kCmdSaveAs: *result = commandSaveAs(); break;
    case kCmdEnd: commandEnd(); break;
    case kCmdPrint: commandPrint(); break;
    case kCmdExportPicture: commandExportPicture(); break;
    case kCmdUndo: commandUndo(); break;
    case kCmdRiseDirection:
      runDialog("CODEANSTIEG_DLG", CODEANSTIEGDLGPROC);
      redrawWindow(statusWindow);
      break;
    case kCmdZeroPoint: commandZeroPoint(); break;
    case kCmdEditTracks: commandEditTracks(); break;
    case kCmdCopyTracks: runDialog("COPYBAHNEN_DLG", COPYBAHNENDLGPROC); redrawViews(); break;
    case kCmdMoveTracks: runDialog("NBVERSCHIEBEN_DLG", NBVERSCHIEBENDLGPROC); redrawViews(); break;
    case kCmdInvertTracks: runDialog("DLG_SPURINVERTIEREN", SPURINVERTIERENDLGPROC); redrawViews(); break;
    case kCmdRepeatArea: runDialog("DLG_BEREICHWIEDERHOLEN", BEREICHWIEDERHOLENDLGPROC); redrawViews(); break;
    case kCmdGrid: runDialog("DLG_RASTER", RASTERDLGPROC); redrawWindow(diagramWindow); break;
    case kCmdCalculateCode: runDialog("DLG_CODEBERECHNEN", CODEBERECHNENDLGPROC); redrawViews(); break;
    case kCmdSend: runDeviceDialog("DLG_SEND", SENDTABPROC); break;
    case kCmdReceive: commandReceive(); break;
    case kCmdZeroAdjust: commandZeroAdjust(); break;
    case kCmdCompare: commandCompare(); break;
    case kCmdViewAll: commandViewAll(); break;
    case kCmdViewRange: runDialog("DLG_BEREICH", BEREICHDLGPROC); break;
    case kCmdMonitor: commandMonitor(); break;
    case kCmdPort: commandPort(); break;
    case kCmdColourOn: commandColour(&trackOnBrush, kKeyTrackOn); break;
    case kCmdColourOff: commandColour(&trackOffBrush, kKeyTrackOff); break;
    case kCmdMonitorOption: runDialog("KDTMONITOR_DLG", KDTMONITORDLGPROC); break;
    case kCmdHelpContents: WinHelp(MainWindow, helpFileName, HELP_INDEX, 0); break;
    case kCmdHelpSearch: commandHelpSearch(); break;
    case kCmdInfo: runDialog("ABOUT", ABOUTDLGPROC); break;
    default: return commandTrackButton(id);
  }
  return 1;
}
