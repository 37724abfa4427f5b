// The track diagram at its worst: every track switching at every position and all 4096
// positions in view, painted in full, against the fill baselines of fill_baselines.h timed
// in the same iterations (the rows' pixels must equal theirs); and one move of a drag
// (marking frame removed and drawn again, status fields, info line), drawn only and drawn
// with the picture on the screen (the windows repainted, their images sent to the display
// and a round trip to it). Both at the default diagram of 800 x 340 and in a 1600 x 1000
// main window (diagram 1466 x 852). Run headless: the offscreen display is chosen when none
// is set; run under Xvfb for the figures on the screen.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <string>

#include "app/drawing.h"
#include "app/windows.h"
#include "bench/bench_args.h"
#include "bench/fill_baselines.h"
#include "model/model.h"
#include "platform/qt/qt_state.h"
#include "resources/resources.h"
#include "views/views.h"

namespace {

// Before Qt starts in main(): headless unless a display is there.
const bool headless = [] {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  return true;
}();

HFONT helvFont(int height) {
  return CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, "Helv");
}

void registerViewClass(LPCSTR name, WNDPROC proc, int background) {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.hInstance = appInstance;
  wc.hCursor = LoadCursor(0, IDC_ARROW);
  wc.hbrBackground = static_cast<HBRUSH>(background);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND child(LPCSTR className, DWORD style, int x, int y, int w, int h, HWND parent, int id) {
  return CreateWindow(className, "", style, x, y, w, h, parent, static_cast<HMENU>(id),
                      appInstance, nullptr);
}

// The size of the main window's client area and the width of the track button bar left of
// the diagram (the benchmark leaves that space empty).
struct BenchSize {
  const char* name;
  int clientWidth, clientHeight, buttonBarWidth;
};
// The default: a diagram client area of 800 x 340. Big: the client area of a 1600 x 1000
// main window, laid out as the shell does (track buttons 4 * (width / 50) wide).
const BenchSize kSizes[] = {{"800x340", 802, 442, 0}, {"1466x852", 1592, 954, 124}};

void place(HWND hwnd, int x, int y, int cx, int cy) { SetWindowPos(hwnd, HWND_BOTTOM, x, y, cx, cy, SWP_NOACTIVATE); }

// The main window sized to the client area and its children placed as the shell places them.
void layoutFor(const BenchSize& size) {
  RECT outer{}, client{};
  GetWindowRect(MainWindow, &outer);
  GetClientRect(MainWindow, &client);
  const int w = size.clientWidth, h = size.clientHeight, b = size.buttonBarWidth;
  SetWindowPos(MainWindow, 0, 0, 0, w + (outer.right - outer.left) - client.right,
               h + (outer.bottom - outer.top) - client.bottom, SWP_NOACTIVATE | SWP_NOZORDER);
  place(statusWindow, 0, 0, w - 80, 80);
  place(diagramWindow, b, 80, w - b, h - 100);
  place(infoWindow, 0, h - 20, w, 20);
  place(circleWindow, w - 80, 0, 80, 80);
}

bool createWindows() {
  registerResources(appInstance);
  registerViewClass("KDFBENCH", frameProc, COLOR_APPWORKSPACE + 1);
  registerViewClass("KDFWIN", EDITWINDPROC, COLOR_APPWORKSPACE + 1);
  registerViewClass("KDFSTATUS", STATUSWNDPROC, COLOR_BTNFACE + 1);
  registerViewClass("KDFINFO", INFOWNDPROC, COLOR_BTNFACE + 1);
  registerViewClass("KDFKREIS", KREISWNDPROC, COLOR_BTNFACE + 1);
  labelFont = helvFont(5);
  diagramFont = helvFont(1);
  rulerBrush = CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
  trackOnBrush = CreateSolidBrush(RGB(255, 0, 0));
  trackOffBrush = CreateSolidBrush(RGB(0, 255, 0));
  MainWindow = CreateWindow("KDFBENCH", "bench", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0, 820,
                            500, 0, 0, appInstance, nullptr);
  const DWORD framed = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER;
  const DWORD bar = WS_CHILD | WS_VISIBLE | SBS_HORZ | SBS_BOTTOMALIGN;
  diagramWindow = child("KDFWIN", framed, 0, 0, 0, 0, MainWindow, 0);
  statusWindow = child("KDFStatus", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, MainWindow, 0);
  viewStartScrollBar = child("SCROLLBAR", bar, 0, 0, 0, 0, statusWindow, kScrollBarViewStart);
  viewWidthScrollBar = child("SCROLLBAR", bar, 0, 0, 0, 0, statusWindow, kScrollBarViewWidth);
  infoWindow = child("KDFInfo", framed, 0, 0, 0, 0, MainWindow, 0);
  circleWindow = child("KDFKreis", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 0, 0, MainWindow, 0);
  layoutFor(kSizes[0]);
  ShowWindow(MainWindow, SW_SHOW);
  return diagramWindow && statusWindow && infoWindow && circleWindow;
}

// Lets Qt repaint what the drawing marked, send it to the display and waits for the
// display to have taken it.
void present() {
  QCoreApplication::processEvents();
  QGuiApplication::sync();
}

void worstCaseProgram(const BenchSize& size) {
  layoutFor(size);
  applyStartupDefaults();
  buildGridMap();
  for (int p = 0; p < kMaxPositions; ++p) program.words[p] = (p & 1) ? 0xFFFF : 0x0000;
  viewRange = {0, 4096};
  InvalidateRect(MainWindow, nullptr, TRUE);
  MSG msg;
  while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) DispatchMessage(&msg);
  present();
}

double secondsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_FullPaint(benchmark::State& state, const BenchSize* size) {
  worstCaseProgram(*size);
  RECT rc{};
  GetClientRect(diagramWindow, &rc);
  const WorstCaseRows rows{static_cast<int>(rc.right), static_cast<int>(rc.bottom), 0, 0xFF000000, 0xFFFF0000, 0xFF00FF00};
  BaselineTimes baselines;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    InvalidateRect(diagramWindow, nullptr, FALSE);
    UpdateWindow(diagramWindow);
    const double seconds = secondsSince(t0);
    state.SetIterationTime(seconds);
    baselines.runOnce(rows, seconds);
  }
  baselines.report(state, qtWindow(diagramWindow)->image, worstCaseFirstRow(rows));
}

// The full paint with its picture on the screen.
void BM_FullPaintOnScreen(benchmark::State& state, const BenchSize* size) {
  worstCaseProgram(*size);
  for (auto _ : state) {
    InvalidateRect(diagramWindow, nullptr, FALSE);
    UpdateWindow(diagramWindow);
    present();
  }
}

// A left drag moved to and fro by 10 pixels: from (100, 70) to about (300, 150), or across
// the whole diagram (wide), from its top left corner to near its bottom right one.
void dragMove(benchmark::State& state, const BenchSize* size, bool onScreen, bool wide = false) {
  worstCaseProgram(*size);
  RECT client{};
  GetClientRect(diagramWindow, &client);
  const POINT from = wide ? POINT{5, 5} : POINT{100, 70};
  const int toX = wide ? client.right - 30 : 300;
  const int toY = wide ? client.bottom - 10 : 150;
  // The pointer rests inside the diagram, away from its edges.
  POINT inside{toX, toY};
  ClientToScreen(diagramWindow, &inside);
  SetCursorPos(inside.x, inside.y);
  SendMessage(diagramWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(from.x, from.y));
  if (onScreen) present();
  int x = toX;
  for (auto _ : state) {
    x = x == toX ? toX + 10 : toX;
    SendMessage(diagramWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, toY));
    if (onScreen) present();
  }
  // End the drag; the next benchmark builds its program afresh.
  SendMessage(diagramWindow, WM_RBUTTONUP, 0, MAKELPARAM(100, 70));
}

void BM_DragMove(benchmark::State& state, const BenchSize* size) { dragMove(state, size, false); }
void BM_DragMoveOnScreen(benchmark::State& state, const BenchSize* size) { dragMove(state, size, true); }
void BM_WideDragMoveOnScreen(benchmark::State& state, const BenchSize* size) { dragMove(state, size, true, true); }

void registerBenchmarks() {
  for (const BenchSize& size : kSizes) {
    const std::string suffix = std::string("/") + size.name;
    benchmark::RegisterBenchmark(("BM_FullPaint" + suffix).c_str(), BM_FullPaint, &size)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_FullPaintOnScreen" + suffix).c_str(), BM_FullPaintOnScreen, &size)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("BM_DragMove" + suffix).c_str(), BM_DragMove, &size)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_DragMoveOnScreen" + suffix).c_str(), BM_DragMoveOnScreen, &size)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark(("BM_WideDragMoveOnScreen" + suffix).c_str(), BM_WideDragMoveOnScreen, &size)
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace

// The platform's main() has started Qt; the benchmarks run inside the application's entry.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  (void)headless;
  appInstance = instance;
  if (!createWindows()) return 1;
  registerBenchmarks();
  initializeBenchmarkFromCommandLine();
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
