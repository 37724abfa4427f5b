// Windows for the device dialog tests (see device_windows.h).
#include "tests/device/device_windows.h"

#include <chrono>

#include "device/device.h"
#include "resources/resources.h"

// Provides the windows the device dialogs need and records what they cause: commands sent to the
// main window, message boxes and beeps all land in seen. createDeviceWindows has to run first,
// since the monitor helpers use the window it makes; resetSeen then clears the record between
// tests. runTransferDialog runs a transfer while showing each message to the test.
DeviceWindows seen;

namespace {

bool made = false;
// Kept apart from made so that a failed first attempt is reported again, not retried.
bool madeOk = false;

LRESULT CALLBACK testMainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg == WM_COMMAND) {
    seen.commands.push_back(wParam);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void registerClass(LPCSTR name, WNDPROC proc, int background) {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.hInstance = appInstance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(background);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

void installHandlers() {
  TestSetMessageBoxHandler([](HWND, const char* text, const char* caption, UINT type) {
    // Null texts are stored as empty strings, and the IDOK answer lets the calling code go on
    // without a user.
    seen.boxes.push_back({text ? text : "", caption ? caption : "", type});
    return IDOK;
  });
  TestSetBeepHandler([](UINT type) { seen.beeps.push_back(type); });
}

}  // namespace

bool createDeviceWindows() {
  // Done on every call, even when the windows exist, so handlers replaced in the meantime are put
  // back.
  installHandlers();
  if (made) return madeOk;
  made = true;
  // Set before the resources, strings and classes below, which are all tied to this instance.
  appInstance = 1;
  registerResources(appInstance);
  LoadString(appInstance, 888, helpFileName, sizeof helpFileName);
  registerClass("KDTMONITOR", MESSEDEMOWNDPROC, COLOR_APPWORKSPACE + 1);
  registerClass("KDFDEVICETEST", testMainProc, COLOR_APPWORKSPACE + 1);
  monitorRedBrush = CreateSolidBrush(RGB(255, 0, 0));
  monitorGreyBrush = CreateSolidBrush(RGB(127, 127, 127));
  MainWindow = CreateWindow("KDFDEVICETEST", "ZAVODO", WS_OVERLAPPEDWINDOW, 0, 0, 640, 400, 0, 0,
                            appInstance, nullptr);
  monitorWindow = CreateWindow("KDTMONITOR", "KDT-PC",
                               WS_CLIPCHILDREN | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX, 0,
                               425, 700, 175, 0, 0, appInstance, nullptr);
  if (!MainWindow || !monitorWindow) return false;
  ShowWindow(MainWindow, SW_SHOW);
  madeOk = true;
  return true;
}

void resetSeen() {
  seen = DeviceWindows{};
}

void setMonitorClientSize(int width, int height) {
  RECT client{}, window{};
  GetClientRect(monitorWindow, &client);
  GetWindowRect(monitorWindow, &window);
  // A client rectangle starts at 0,0, so its right edge is its width: a window 716 wide with a
  // client of 700 gives 16 for the frame.
  const int extraX = (window.right - window.left) - client.right;
  const int extraY = (window.bottom - window.top) - client.bottom;
  SetWindowPos(monitorWindow, 0, 0, 425, width + extraX, height + extraY, SWP_NOZORDER | SWP_NOACTIVATE);
}

TestImage repaintMonitor() {
  InvalidateRect(monitorWindow, nullptr, TRUE);
  // Paints at once instead of waiting for the message loop, so the image shows the current state.
  UpdateWindow(monitorWindow);
  return TestWindowImage(monitorWindow);
}

bool sawOneLinkError() {
  return seen.boxes.size() == 1 && seen.boxes[0].text == "Error while transmissionof data" &&
         seen.boxes[0].caption == "Error";
}

void runTransferDialog(DLGPROC proc, const std::function<void(const MSG&, bool after)>& step) {
  if (step) {
    TestSetDialogHook([step](HWND dialog) {
      // Dialogs without control 102 are left to run by themselves.
      if (GetDlgItem(dialog, 102) == 0) return;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
      MSG msg;
      // The hook pumps the messages itself until the transfer ends; the deadline stops a stuck one
      // from hanging the test.
      while (!transferRun.ended && std::chrono::steady_clock::now() < deadline) {
        if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) continue;
        step(msg, false);
        DispatchMessage(&msg);
        step(msg, true);
      }
    });
  }
  runDeviceDialog("DLG_SEND", proc);
  // Removed so that dialogs opened later are not driven by this step.
  TestSetDialogHook(nullptr);
}
