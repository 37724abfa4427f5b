// Drawing speed of the platform's GDI: the worst-case track rows (16 rows of 4096
// alternating one-position runs, 65,536 SelectObject + Rectangle calls) in MM_ANISOTROPIC
// into a window's backing image, at 800 x 340 and at 1466 x 852 (the diagram of a
// 1600 x 1000 main window), against the two fill baselines of fill_baselines.h, timed in
// the same iterations. The picture must equal the baselines' pixel for pixel.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <chrono>
#include <cstdlib>
#include <string>

#include "bench/fill_baselines.h"
#include "platform/gdi.h"
#include "platform/qt/qt_state.h"
#include "platform/user.h"

namespace {

const int Positions = 4096, Tracks = 16;

LRESULT CALLBACK BenchProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND BenchWindow(int width, int height) {
  static bool registered = false;
  if (!registered) {
    WNDCLASS wc{};
    wc.lpfnWndProc = BenchProc;
    wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
    wc.lpszClassName = "BENCHDIAGRAM";
    RegisterClass(&wc);
    registered = true;
  }
  return CreateWindow("BENCHDIAGRAM", "", WS_POPUP, 0, 0, width, height, 0, 0, 1, nullptr);
}

void drawThroughGdi(HWND hwnd, int width, int height, HBRUSH on, HBRUSH off) {
  HDC dc = GetDC(hwnd);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowOrg(dc, 0, 0);
  SetWindowExt(dc, Positions, (Tracks + 1) * 10);
  SetViewportOrg(dc, 0, 0);
  SetViewportExt(dc, width, height);
  HGDIOBJ old = SelectObject(dc, off);
  for (int t = 1; t <= Tracks; ++t)
    for (int p = 0; p < Positions; ++p) {
      SelectObject(dc, (p + t) % 2 ? on : off);
      Rectangle(dc, p, 10 * t, p + 1, 10 * t + 10);
    }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
}

void BM_WorstCaseRows(benchmark::State& state, int width, int height) {
  HWND hwnd = BenchWindow(width, height);
  HBRUSH on = CreateSolidBrush(RGB(0, 192, 192)), off = CreateSolidBrush(RGB(0, 0, 192));
  WorstCaseRows rows{width, height, 1, 0xFF000000, 0xFF00C0C0, 0xFF0000C0};
  BaselineTimes baselines;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    drawThroughGdi(hwnd, width, height, on, off);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    state.SetIterationTime(seconds);
    baselines.runOnce(rows, seconds);
  }
  baselines.report(state, qtWindow(hwnd)->image, worstCaseFirstRow(rows));
  state.counters["rectangles"] = Tracks * Positions;
  DeleteObject(on);
  DeleteObject(off);
  DestroyWindow(hwnd);
}

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  GetTickCount();
  qtStartup();
  for (auto [w, h] : {std::pair{800, 340}, std::pair{1466, 852}}) {
    const std::string name = "BM_WorstCaseRows/" + std::to_string(w) + "x" + std::to_string(h);
    benchmark::RegisterBenchmark(name.c_str(), BM_WorstCaseRows, w, h)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  qtShutdown();
  return 0;
}
