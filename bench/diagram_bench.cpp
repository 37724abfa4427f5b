// The track diagram at its worst: every track switching at every position and all 4096
// positions in view, painted in full into an 800 x 340 diagram; and one move of a drag
// (marking frame removed and drawn again, status fields, info line).
// Run headless: the offscreen display is chosen when none is set.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "model/model.h"
#include "app/windows.h"
#include "app/drawing.h"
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

// The main window's children as the shell places them in an 800 x 440 client area.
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
  diagramWindow = child("KDFWIN", framed, 0, 80, 802, 342, MainWindow, 0);
  statusWindow = child("KDFStatus", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 720, 80, MainWindow, 0);
  viewStartScrollBar = child("SCROLLBAR", bar, 0, 0, 0, 0, statusWindow, kScrollBarViewStart);
  viewWidthScrollBar = child("SCROLLBAR", bar, 0, 0, 0, 0, statusWindow, kScrollBarViewWidth);
  infoWindow = child("KDFInfo", framed, 0, 422, 800, 20, MainWindow, 0);
  circleWindow = child("KDFKreis", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 720, 0, 80, 80, MainWindow, 0);
  SetWindowPos(statusWindow, HWND_BOTTOM, 0, 0, 720, 80, SWP_NOACTIVATE);
  ShowWindow(MainWindow, SW_SHOW);
  return diagramWindow && statusWindow && infoWindow && circleWindow;
}

void worstCaseProgram() {
  applyStartupDefaults();
  buildGridMap();
  for (int p = 0; p < kMaxPositions; ++p) program.words[p] = (p & 1) ? 0xFFFF : 0x0000;
  viewRange = {0, 4096};
}

void BM_FullPaint(benchmark::State& state) {
  worstCaseProgram();
  for (auto _ : state) {
    InvalidateRect(diagramWindow, nullptr, FALSE);
    UpdateWindow(diagramWindow);
  }
}
BENCHMARK(BM_FullPaint)->Unit(benchmark::kMillisecond);

void BM_DragMove(benchmark::State& state) {
  worstCaseProgram();
  InvalidateRect(diagramWindow, nullptr, FALSE);
  UpdateWindow(diagramWindow);
  // The pointer rests inside the diagram, away from its edges.
  POINT inside{400, 150};
  ClientToScreen(diagramWindow, &inside);
  SetCursorPos(inside.x, inside.y);
  SendMessage(diagramWindow, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(100, 70));
  int x = 300;
  for (auto _ : state) {
    x = x == 300 ? 310 : 300;
    SendMessage(diagramWindow, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 150));
  }
  // End the drag; the next benchmark builds its program afresh.
  SendMessage(diagramWindow, WM_RBUTTONUP, 0, MAKELPARAM(100, 70));
}
BENCHMARK(BM_DragMove)->Unit(benchmark::kMicrosecond);

}  // namespace

// The platform's main() has started Qt; the benchmarks run inside the application's entry.
int PASCAL WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
  (void)headless;
  appInstance = instance;
  if (!createWindows()) return 1;
  int argc = 1;
  char name[] = "diagram_bench";
  char* argv[] = {name, nullptr};
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
