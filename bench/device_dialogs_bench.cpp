// The device dialogs against kdt-sim paced at 9600 baud, each figure a ratio measured in one
// run: a send and a receive through their dialogs against the same transfer straight through
// the device protocol library on the same line (which is the line time of 8880 bytes, 9.25 s,
// plus the simulator's answer times);
// the monitor's idle polls per second against the line limit of 120 (8 bytes a poll); and
// the drawing of one idle update for a changed position against 1 ms.
// Run headless: the offscreen display is chosen when none is set.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>

#include "device/device.h"
#include "device/monitor.h"
#include "model/model.h"
#include "app/windows.h"
#include "app/drawing.h"
#include "app/services.h"
#include "bench/bench_args.h"
#include "bench/line_time.h"
#include "resources/resources.h"
#include "sim/sim_launcher.h"

namespace {

const bool headless = [] {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return true;
}();

constexpr double kPollLimit = 9600.0 / 10.0 / 8.0;       // 120 polls a second

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

LRESULT CALLBACK benchMainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

void registerClass(LPCSTR name, WNDPROC proc) {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.hInstance = appInstance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

bool createWindows() {
  registerResources(appInstance);
  registerClass("KDTMONITOR", MESSEDEMOWNDPROC);
  registerClass("KDFBENCH", benchMainProc);
  monitorRedBrush = CreateSolidBrush(RGB(255, 0, 0));
  monitorGreyBrush = CreateSolidBrush(RGB(127, 127, 127));
  MainWindow = CreateWindow("KDFBENCH", "ZAVODO", WS_OVERLAPPEDWINDOW, 0, 0, 640, 400, 0, 0, appInstance, nullptr);
  monitorWindow = CreateWindow("KDTMONITOR", "KDT-PC", WS_CLIPCHILDREN | WS_CAPTION | WS_THICKFRAME | WS_MINIMIZEBOX,
                               0, 425, 700, 175, 0, 0, appInstance, nullptr);
  ShowWindow(MainWindow, SW_SHOW);
  return MainWindow && monitorWindow;
}

// A program with cams on every track, so that boxes change as the pointer moves.
void sampleProgram() {
  applyStartupDefaults();
  for (int p = 0; p < kMaxPositions; ++p) program.words[p] = static_cast<TrackWord>((p / 97) * 0x1357 ^ (p / 13));
  std::memcpy(&deviceImage, &program, sizeof program);
}

// kdt-sim on COM1 with pacing; 0 when it cannot run.
int openSimulator(SimInstance& sim, benchmark::State& state, const std::vector<std::string>& args) {
  if (!startSimulator(sim, args)) {
    state.SkipWithError("kdt-sim did not start");
    return 0;
  }
  setPortOverride(1, sim.ptyPath);
  deviceLink.chosenPort = kPortCom1;
  if (!OpenChosenPort()) {
    stopSimulator(sim);
    state.SkipWithError("cannot open the simulator's terminal");
    return 0;
  }
  SetReadTimeout(200);
  return 1;
}

void closeSimulator(SimInstance& sim) {
  closeLinkPort(deviceLink);
  stopSimulator(sim);
}

LinkResult libraryWrite() { return sendProgram(deviceLink, {}); }
LinkResult libraryRead() { return receiveFrame(deviceLink, {}, 1); }

void runDialogTransfer(benchmark::State& state, DLGPROC proc, LinkResult (*bare)()) {
  SimInstance sim;
  if (!openSimulator(sim, state, {"--pace"})) return;
  sampleProgram();
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    const bool bareOk = bare() == LinkOk;
    const double bareSeconds = secondsSince(t0);
    t0 = std::chrono::steady_clock::now();
    runDeviceDialog("DLG_SEND", proc);
    const double dialogSeconds = secondsSince(t0);
    if (!bareOk || transferPercent != 100) state.SkipWithError("a transfer failed");
    state.SetIterationTime(dialogSeconds);
    state.counters["bare_s"] = bareSeconds;
    state.counters["dialog_s"] = dialogSeconds;
    state.counters["ratio_to_bare"] = dialogSeconds / bareSeconds;
    state.counters["ratio_to_9.25s"] = dialogSeconds / kLineSeconds;
  }
  closeSimulator(sim);
}

void BM_SendDialog(benchmark::State& state) { runDialogTransfer(state, SENDTABPROC, libraryWrite); }
void BM_ReceiveDialog(benchmark::State& state) { runDialogTransfer(state, RECEIVETABPROC, libraryRead); }
BENCHMARK(BM_SendDialog)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(BM_ReceiveDialog)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The monitor shown as command 109 shows it (connection test and read-back on the unpaced
// simulator), then the sample program as device image drawn in full.
int readyMonitor(benchmark::State& state) {
  monitorShown = 1;
  ShowWindow(monitorWindow, SW_SHOW);
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  if (!monitorReady) {
    state.SkipWithError("the monitor did not read the device");
    return 0;
  }
  sampleProgram();
  InvalidateRect(monitorWindow, nullptr, TRUE);
  UpdateWindow(monitorWindow);
  return 1;
}

void hideMonitor() {
  monitorShown = 0;
  ShowWindow(monitorWindow, SW_HIDE);
}

// Idle updates for 5 s with the shaft turning, through the main loop as the program runs it
// (under Xvfb the changes go to the display between the polls), against bare polls
// (pollPosition of the library alone) on the same line for 5 s before.
void BM_MonitorPollsPerSecond(benchmark::State& state) {
  SimInstance sim;
  if (!openSimulator(sim, state, {"--rpm", "30"})) return;
  if (!readyMonitor(state) || !controlSimulator(sim, "pace on")) {
    closeSimulator(sim);
    return;
  }
  for (auto _ : state) {
    int bare = 0;
    auto t0 = std::chrono::steady_clock::now();
    WORD raw = 0;
    while (secondsSince(t0) < 5.0 && pollPosition(deviceLink, {}, 0, &raw) == LinkOk) ++bare;
    const double bareSeconds = secondsSince(t0);
    int updates = 0;
    t0 = std::chrono::steady_clock::now();
    while (secondsSince(t0) < 5.0 && !monitorOffline) {
      // The main loop: messages (and with them the repaints that put the monitor's changes
      // on the display) first, an update when none waits.
      MSG msg;
      if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessage(&msg);
      } else if (monitorPollDue()) {
        UpdateMonitor();
        ++updates;
      }
    }
    const double seconds = secondsSince(t0);
    if (monitorOffline || bareSeconds < 4.9) state.SkipWithError("a poll failed");
    state.SetIterationTime(seconds);
    state.counters["polls_per_s"] = updates / seconds;
    state.counters["bare_polls_per_s"] = bare / bareSeconds;
    state.counters["ratio_to_120"] = updates / seconds / kPollLimit;
    state.counters["ratio_to_bare"] = (updates / seconds) / (bare / bareSeconds);
  }
  hideMonitor();
  closeSimulator(sim);
}
BENCHMARK(BM_MonitorPollsPerSecond)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

// The drawing of one idle update for a changed position (pointer moved, changed boxes and
// the position text redrawn), without the poll.
void BM_MonitorUpdateDrawing(benchmark::State& state) {
  SimInstance sim;
  if (!openSimulator(sim, state, {})) return;
  if (!readyMonitor(state)) {
    closeSimulator(sim);
    return;
  }
  unsigned position = 0;
  for (auto _ : state) {
    position = (position + 37) & 0x0FFF;
    actualPosition = static_cast<WORD>(position);
    RedrawMonitorPosition(FALSE);
  }
  hideMonitor();
  closeSimulator(sim);
}
BENCHMARK(BM_MonitorUpdateDrawing)->Unit(benchmark::kMicrosecond);

}  // namespace

// The platform's main() has started Qt; the benchmarks run inside the application's entry.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  (void)headless;
  appInstance = instance;
  if (!createWindows()) return 1;
  initializeBenchmarkFromCommandLine();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
