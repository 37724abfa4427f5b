// WinMain and the message loop. The loop takes one message at a time; while the monitor
// window is shown its idle time polls the device, otherwise it waits for the next message
// instead of spinning, which keeps the processor idle and changes nothing the user sees.
#include <cstdlib>
#include <cstring>

#include "app/windows.h"
#include "device/device.h"
#include "device/monitor.h"
#include "shell/shell.h"

namespace {

// Start-up benchmarks set ZAVODO_EXIT_AFTER_FIRST_PAINT=1: the program ends as soon as the
// queue is empty for the first time, that is once every window has been painted.
bool exitAfterFirstPaint() {
  const char* value = std::getenv("ZAVODO_EXIT_AFTER_FIRST_PAINT");
  return value != nullptr && std::strcmp(value, "1") == 0;
}

}  // namespace

int runMessageLoop() {
  const bool quitWhenIdle = exitAfterFirstPaint();
  // The keys of the File commands and Undo, and Tab through the track buttons and the
  // scroll bars of the main window.
  const HACCEL accelerators = LoadAccelerators(appInstance, "HAUPTMENU");
  MSG msg;
  for (;;) {
    if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return static_cast<int>(msg.wParam);
      if (TranslateAccelerator(MainWindow, accelerators, &msg)) continue;
      if (IsDialogMessage(MainWindow, &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    } else if (quitWhenIdle) {
      PostQuitMessage(0);
    } else if (monitorShown && monitorPollDue()) {
      UpdateMonitor();
    } else {
      WaitMessage();
    }
  }
}

int PASCAL WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow) {
  if (!startApplication(instance, prevInstance, cmdShow)) return 0;
  openCommandLineFile(cmdLine);
  int exitCode = runMessageLoop();
  shutDownApplication();
  return exitCode;
}
