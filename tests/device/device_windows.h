// Windows for the device dialog tests: a main window that records the commands posted to it,
// and the monitor window at a chosen client size, with the brushes the shell would create.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/drawing.h"
#include "app/services.h"
#include "app/windows.h"
#include "platform/testing.h"

// One message box as the test's handler saw it.
struct SeenBox {
  std::string text;
  std::string caption;
  UINT type;
};

struct DeviceWindows {
  std::vector<SeenBox> boxes;  // message boxes shown, answered with IDOK
  std::vector<UINT> beeps;     // MessageBeep types
  std::vector<int> commands;   // WM_COMMAND ids that reached the main window
};
extern DeviceWindows seen;

// Sets the instance, the resources, the classes, the main and the monitor window (once) and
// installs the message box and beep handlers; false when the platform cannot.
bool createDeviceWindows();
// Forgets what was seen and hides the monitor; the handlers stay installed.
void resetSeen();
// Gives the monitor window this client size.
void setMonitorClientSize(int width, int height);
// Repaints the monitor in full at once and returns its client image.
TestImage repaintMonitor();
// Whether the list of boxes holds exactly one device error (text 819, caption 820).
bool sawOneLinkError();
// Runs one transfer dialog ("DLG_SEND") the way the shell does. step, when given, sees every
// message the dialog's loop takes before it is dispatched (and may post input), and after.
void runTransferDialog(DLGPROC proc, const std::function<void(const MSG&, bool after)>& step = nullptr);
