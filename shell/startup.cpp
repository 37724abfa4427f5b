// Start-up of the application: the seven window classes, the main window with its children
// and the monitor window, the drawing objects, the model defaults, the settings, the serial
// port and the grid map, in this order.
#include <cstdio>

#include "device/device.h"
#include "device/monitor.h"
#include "model/model.h"
#include "platform/ctl3d.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "app/windows.h"
#include "app/drawing.h"
#include "app/services.h"
#include "resources/resources.h"
#include "resources/command_ids.h"
#include "shell/recent_files.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "views/views.h"

namespace {

struct ClassEntry {
  LPCSTR name;
  WNDPROC proc;
  int background;  // system colour index + 1
  LPCSTR cursor;
  bool programIcon;
  LPCSTR menu;
};

// In the order of registration; "KDTMONITOR" comes first.
const ClassEntry classTable[] = {
    {"KDTMONITOR", MESSEDEMOWNDPROC, COLOR_APPWORKSPACE + 1, IDC_ARROW, false, nullptr},
    {"KDFMAIN", MAINWNDPROC, COLOR_APPWORKSPACE + 1, IDC_ARROW, true, "HAUPTMENU"},
    {"KDFWIN", EDITWINDPROC, COLOR_APPWORKSPACE + 1, IDC_CROSS, false, nullptr},
    {"KDFSTATUS", STATUSWNDPROC, COLOR_BTNFACE + 1, IDC_ARROW, false, nullptr},
    {"KDFBUTTON", BUTTONWINDPROC, COLOR_BTNTEXT + 1, IDC_ARROW, false, nullptr},
    {"KDFINFO", INFOWNDPROC, COLOR_BTNFACE + 1, IDC_ARROW, false, nullptr},
    {"KDFKREIS", KREISWNDPROC, COLOR_BTNFACE + 1, IDC_ARROW, false, nullptr},
    {"KDFCOMPARE", COMPAREWNDPROC, COLOR_BTNFACE + 1, IDC_ARROW, false, nullptr},
};

void registerClasses(HINSTANCE instance) {
  for (const ClassEntry& entry : classTable) {
    WNDCLASS wc{};
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = entry.proc;
    wc.hInstance = instance;
    wc.hIcon = entry.programIcon ? LoadIcon(instance, "ICON_1") : LoadIcon(0, IDI_APPLICATION);
    wc.hCursor = LoadCursor(0, entry.cursor);
    wc.hbrBackground = static_cast<HBRUSH>(entry.background);
    wc.lpszMenuName = entry.menu;
    wc.lpszClassName = entry.name;
    RegisterClass(&wc);
  }
}

HWND createChild(LPCSTR className, LPCSTR text, DWORD style, HWND parent, int id) {
  return CreateWindow(className, text, style, 0, 0, 0, 0, parent, static_cast<HMENU>(id),
                      appInstance, nullptr);
}

// The children of the main window and the monitor window, in the order of creation.
void createChildWindows() {
  constexpr DWORD kFramedChild = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER;
  // The track buttons and the scroll bars are tab stops: Tab goes from the track buttons to
  // the scroll bars and round (the message loop's IsDialogMessage), Space presses a button.
  constexpr DWORD kScrollBar = WS_CHILD | WS_VISIBLE | WS_TABSTOP | SBS_HORZ | SBS_BOTTOMALIGN;
  constexpr DWORD kPushButton = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;

  diagramWindow = createChild("KDFWIN", "", kFramedChild, MainWindow, 0);
  statusWindow = createChild("KDFStatus", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, MainWindow, 0);
  viewStartScrollBar = createChild("SCROLLBAR", "y", kScrollBar, statusWindow, kScrollBarViewStart);
  viewWidthScrollBar = createChild("SCROLLBAR", "y", kScrollBar, statusWindow, kScrollBarViewWidth);
  buttonBarWindow = createChild("KDFBUTTON", "", kFramedChild, MainWindow, 0);
  for (int t = 1; t <= 16; ++t) {
    char number[4];
    std::snprintf(number, sizeof number, "%d", t);
    trackButtons[t - 1] = createChild("BUTTON", number, kPushButton, buttonBarWindow, kTrackButtonBase + t);
  }
  allTracksButton = createChild("BUTTON", "1..16", kPushButton, buttonBarWindow, kAllTracksButton);
  infoWindow = createChild("KDFInfo", "", kFramedChild, MainWindow, 0);
  circleWindow = createChild("KDFKreis", "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, MainWindow, 0);
  monitorWindow = CreateWindow("KDTMONITOR", "KDT-PC",
                               WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX | WS_CLIPCHILDREN, 0,
                               425, 700, 175, 0, 0, appInstance, nullptr);
}

// The port could not be opened: say so, with where it leads and why, and offer the port
// dialog before the loop starts.
void offerPortChoice() {
  layoutMainWindow();
  MessageBeep(MB_ICONASTERISK);
  showPortOpenFailure();
  SendMessage(MainWindow, WM_COMMAND, kCmdPort, 0);
}

void showMonitorAtStart() {
  CheckMenuItem(GetMenu(MainWindow), kCmdMonitor, MF_BYCOMMAND | MF_CHECKED);
  // Being shown, the monitor reads the device and turns itself off again through command
  // 109 when there is no connection.
  ShowWindow(monitorWindow, SW_SHOW);
  UpdateWindow(monitorWindow);
}

}  // namespace

int startApplication(HINSTANCE instance, HINSTANCE prevInstance, int cmdShow) {
  noteStartFolder();
  registerResources(instance);
  // A second instance uses the classes of the first.
  if (prevInstance == 0) registerClasses(instance);
  appInstance = instance;
  Ctl3dRegister(instance);
  Ctl3dAutoSubclass(instance);

  createDiagramObjects();

  MainWindow = CreateWindow("KDFMAIN", "ZAVODO", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 800,
                            425, 0, 0, instance, nullptr);
  if (MainWindow == 0) return 0;
  createChildWindows();

  monitorRedBrush = CreateSolidBrush(RGB(255, 0, 0));
  monitorGreyBrush = CreateSolidBrush(RGB(127, 127, 127));
  ShowWindow(MainWindow, cmdShow);
  LoadString(instance, static_cast<UINT>(TextId::kHelpFileName), helpFileName, sizeof helpFileName);

  applyStartupDefaults();
  readColourSettings();
  readPortSetting();
  readMonitorSetting();
  readRecentFiles();
  OpenChosenPort();
  buildGridMapWaiting();

  if (deviceLink.commId < 0) offerPortChoice();
  layoutMainWindow();
  UpdateWindow(MainWindow);
  // The keyboard starts at the track button bar, so that the first Tab reaches track
  // button 1 (the tab order runs from the track buttons to the scroll bars and round).
  SetFocus(buttonBarWindow);
  if (monitorShown) showMonitorAtStart();
  offerRecovery();
  startRecoveryTimer();
  return 1;
}
