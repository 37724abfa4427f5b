// MAINWNDPROC, the window procedure of the main window "KDFMAIN": layout on WM_SIZE, the
// menu commands, F1 for the help index, the close box turned into "Program end", and the
// end of the loop when the window is destroyed, the recovery copy's timer and the end of the
// session from outside.
#include "device/device.h"
#include "app/windows.h"
#include "app/services.h"
#include "resources/command_ids.h"
#include "shell/shell.h"

namespace {

LRESULT onPaint(HWND hwnd) {
  // The children cover the whole client area; nothing is drawn here.
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
  return 0;
}

LRESULT onKeyDown(WPARAM key) {
  if (key == VK_F1) WinHelp(MainWindow, helpFileName, HELP_INDEX, 0);
  return 0;
}

LRESULT onCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  LRESULT result = 0;
  if (!runMenuCommand(hwnd, wParam, &result)) return DefWindowProc(hwnd, msg, wParam, lParam);
  return result;
}

LRESULT onSysCommand(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The close box and Alt+F4 go through "Program end", which asks first.
  if ((wParam & 0xFFF0) == SC_CLOSE) {
    PostMessage(hwnd, WM_COMMAND, kCmdEnd, 0);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

LRESULT onDestroy() {
  closeLinkPort(deviceLink);
  PostQuitMessage(0);
  return 0;
}

}  // namespace

LRESULT CALLBACK MAINWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: return 0;
    case WM_SIZE: layoutMainWindow(); return 0;
    case WM_PAINT: return onPaint(hwnd);
    case WM_KEYDOWN: return onKeyDown(wParam);
    case WM_COMMAND: return onCommand(hwnd, msg, wParam, lParam);
    case WM_SYSCOMMAND: return onSysCommand(hwnd, msg, wParam, lParam);
    case WM_DESTROY: return onDestroy();
    case WM_TIMER:
      if (wParam == kRecoveryTimerId) onRecoveryTimer();
      return 0;
    case WM_ENDSESSION:
      if (wParam) endSession();
      return 0;
    default: return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
