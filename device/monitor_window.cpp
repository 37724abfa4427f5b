// The monitor window ("KDTMONITOR", MESSEDEMOWNDPROC) and its idle-time update. When the
// window is shown it tests the connection, reads the device's program into the device image
// and then draws it in full; while it is shown the main loop's idle time polls the device's
// position and moves the pointer, redrawing only the boxes that changed and the position.
// A device that stops answering does not hold the program: after a failed poll the position
// field shows "No connection to KDt !" and the next poll waits about a second, during which
// the loop handles messages as usual.
#include "device/device.h"
#include "device/monitor.h"
#include "app/windows.h"
#include "app/services.h"

BYTE monitorShown;
BYTE monitorAtStart;
BYTE monitorReady;
WORD actualPosition;
WORD drawnPosition = kNoPointer;
BYTE monitorOffline;
DWORD monitorOfflineTick;

namespace {

// Connection test and read-back when the window is being shown. Without a connection, and
// after a read-back that ended with the error message (the device image would not be what
// the device holds), the monitor hides itself again through command 109.
void onShown(HWND hwnd) {
  HCURSOR oldCursor = showHourglass();
  WORD raw = 0;
  monitorOffline = 0;
  if (deviceLink.busy || !monitorPoll(1, &raw)) {
    showMessage(MainWindow, TextId::kNoConnection, TextId::kError, MB_ICONEXCLAMATION | MB_OK);
    PostMessage(MainWindow, WM_COMMAND, 109, 0);
    SetCursor(oldCursor);
    return;
  }
  monitorShown = 1;
  runDeviceDialog("DLG_SEND", MONITORTABPROC);
  SetCursor(oldCursor);
  if (transferRun.failed) {
    PostMessage(MainWindow, WM_COMMAND, 109, 0);
    return;
  }
  monitorReady = 1;
  // The paint that follows draws the whole monitor, also when the window was painted
  // (empty) while the read-back ran.
  InvalidateRect(hwnd, nullptr, FALSE);
}

LRESULT onShowWindow(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  monitorReady = 0;
  if (wParam != 1) return DefWindowProc(hwnd, WM_SHOWWINDOW, wParam, lParam);
  onShown(hwnd);
  return 0;
}

void onPaint(HWND hwnd) {
  if (monitorReady) {
    PaintMonitor(hwnd);
    return;
  }
  PAINTSTRUCT ps;
  BeginPaint(hwnd, &ps);
  EndPaint(hwnd, &ps);
}

// The position could not be read: the position field says so.
void showOffline() {
  HDC hdc = GetDC(monitorWindow);
  if (!hdc) return;
  const int extent = setupMonitorDc(monitorWindow, hdc);
  if (extent > 0) DrawMonitorOffline(hdc, extent);
  ReleaseDC(monitorWindow, hdc);
}

// Moves the pointer from drawnPosition to actualPosition and redraws what changed with it.
// After a paint that drew no pointer, all boxes and texts are drawn.
void DrawPositionChange(HDC hdc, int extent, BOOL textStale) {
  const BOOL full = drawnPosition > 4096;
  if (drawnPosition != actualPosition) {
    DrawMonitorPointer(hdc, drawnPosition);
    DrawMonitorPointer(hdc, actualPosition);
  }
  const int w = monitorBoxWidth(extent);
  const unsigned qNew = monitorProgramPosition(actualPosition);
  const unsigned qOld = full ? qNew : monitorProgramPosition(drawnPosition);
  if (w >= 1)
    for (int i = 0; i < 16; ++i)
      if (full || ((deviceImage.words[qNew] ^ deviceImage.words[qOld]) >> i & 1))
        DrawMonitorBox(hdc, w, i, qNew);
  if (full || textStale || qNew != qOld || drawnPosition != actualPosition)
    DrawMonitorPosition(hdc, extent, actualPosition, TRUE);
  if (full) DrawMonitorSettings(hdc, extent);
}

}  // namespace

void RedrawMonitorPosition(BOOL textStale) {
  HDC hdc = GetDC(monitorWindow);
  if (!hdc) return;
  const int extent = setupMonitorDc(monitorWindow, hdc);
  if (extent > 0) {
    DrawPositionChange(hdc, extent, textStale);
    drawnPosition = actualPosition;
  }
  ReleaseDC(monitorWindow, hdc);
}

int monitorPoll(int examineClosing, WORD* raw, const std::function<void(WORD raw)>& reading) {
  LinkHooks hooks;
  hooks.limitMs = monitorOffline ? kMonitorRetryLimitMs : kMonitorPollLimitMs;
  hooks.reading = reading;
  return pollPosition(deviceLink, hooks, examineClosing, raw) == LinkOk ? 1 : 0;
}

int pollMonitorPosition(WORD* raw, const std::function<void(WORD raw)>& reading) {
  if (monitorPoll(0, raw, reading)) return 1;
  monitorOffline = 1;
  monitorOfflineTick = GetTickCount();
  SetTimer(monitorWindow, kMonitorRetryTimer, kMonitorRetryMs, nullptr);
  return 0;
}

int monitorPollDue() {
  if (deviceLink.busy || !monitorReady) return 0;
  if (monitorOffline && GetTickCount() - monitorOfflineTick < kMonitorRetryMs) return 0;
  return 1;
}

namespace {

// Takes a reading and draws what changed with it, and puts that on the display at once.
void showReading(WORD raw) {
  takePositionReading(raw, &actualPosition);
  const BOOL textStale = monitorOffline;
  monitorOffline = 0;
  if (actualPosition == drawnPosition && !textStale) return;
  RedrawMonitorPosition(textStale);
  GdiFlush();
}

}  // namespace

void UpdateMonitor() {
  if (!monitorPollDue()) return;
  WORD raw = 0;
  // The change is drawn and shown while the device's answer to ETX is still on the line,
  // so that the drawing does not hold the next poll back. The closing answer is not
  // examined, so every poll that succeeds has handed its reading over.
  if (!pollMonitorPosition(&raw, showReading)) showOffline();
}

LRESULT CALLBACK MESSEDEMOWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      onPaint(hwnd);
      return 0;
    case WM_SHOWWINDOW:
      return onShowWindow(hwnd, wParam, lParam);
    case WM_TIMER:
      // The second of waiting after a failed poll is over: the main loop polls again.
      KillTimer(hwnd, kMonitorRetryTimer);
      return 0;
    case WM_SYSKEYDOWN:
      SetFocus(MainWindow);
      SetActiveWindow(MainWindow);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
