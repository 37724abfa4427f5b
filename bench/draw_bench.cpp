// Drawing speed of the platform's GDI: the worst-case track diagram (16 rows of 4096
// alternating one-position runs, 65,536 Rectangles) in MM_ANISOTROPIC into an 800 x 340
// backing image, against a baseline that writes the same rectangles (outline, then inset
// fill) straight into the QImage scanlines.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <cstdlib>

#include "platform/gdi.h"
#include "platform/qt/qt_state.h"
#include "platform/user.h"

namespace {

const int Width = 800, Height = 340, Positions = 4096, Tracks = 16;
const QRgb PenRgb = 0xFF000000, OnRgb = 0xFF00C0C0, OffRgb = 0xFF0000C0;

LRESULT CALLBACK BenchProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND BenchWindow() {
  static HWND hwnd = 0;
  if (hwnd) return hwnd;
  WNDCLASS wc{};
  wc.lpfnWndProc = BenchProc;
  wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = "BENCHDIAGRAM";
  RegisterClass(&wc);
  hwnd = CreateWindow("BENCHDIAGRAM", "", WS_POPUP, 0, 0, Width, Height, 0, 0, 1, nullptr);
  return hwnd;
}

void BM_DiagramThroughGdi(benchmark::State& state) {
  HWND hwnd = BenchWindow();
  HBRUSH on = CreateSolidBrush(RGB(0, 192, 192)), off = CreateSolidBrush(RGB(0, 0, 192));
  for (auto _ : state) {
    HDC dc = GetDC(hwnd);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrg(dc, 0, 0);
    SetWindowExt(dc, Positions, (Tracks + 1) * 10);
    SetViewportOrg(dc, 0, 0);
    SetViewportExt(dc, Width, Height);
    HGDIOBJ old = SelectObject(dc, off);
    for (int t = 1; t <= Tracks; ++t)
      for (int p = 0; p < Positions; ++p) {
        SelectObject(dc, (p + t) % 2 ? on : off);
        Rectangle(dc, p, 10 * t, p + 1, 10 * t + 10);
      }
    SelectObject(dc, old);
    ReleaseDC(hwnd, dc);
  }
  DeleteObject(on);
  DeleteObject(off);
  state.counters["rectangles"] = Tracks * Positions;
}
BENCHMARK(BM_DiagramThroughGdi)->Unit(benchmark::kMillisecond);

// The same mapping as the DC (rounded half away from zero), written by hand.
int MapCoord(int v, int device, int logical) { return (v * device + logical / 2) / logical; }

void FillSpan(QImage& img, int l, int t, int r, int b, QRgb c) {
  for (int y = t; y < b; ++y) {
    QRgb* line = reinterpret_cast<QRgb*>(img.scanLine(y));
    for (int x = l; x < r; ++x) line[x] = c;
  }
}

// The extents come from the window at run time, as in the views, so the baseline divides by
// them like the DC does instead of by constants the compiler could fold.
volatile int runtimeWidth = Width, runtimeHeight = Height, runtimePositions = Positions;

void BM_DiagramBaselineScanlines(benchmark::State& state) {
  QImage img(Width, Height, QImage::Format_RGB32);
  img.fill(Qt::gray);
  for (auto _ : state) {
    const int w = runtimeWidth, h = runtimeHeight, n = runtimePositions, rows = (Tracks + 1) * 10;
    for (int t = 1; t <= Tracks; ++t)
      for (int p = 0; p < Positions; ++p) {
        int l = MapCoord(p, w, n), r = MapCoord(p + 1, w, n);
        int top = MapCoord(10 * t, h, rows), b = MapCoord(10 * t + 10, h, rows);
        if (r <= l || b <= top) continue;
        FillSpan(img, l, top, r, b, PenRgb);
        if (r - l > 2 && b - top > 2) FillSpan(img, l + 1, top + 1, r - 1, b - 1, (p + t) % 2 ? OnRgb : OffRgb);
      }
    benchmark::DoNotOptimize(img.constBits());
  }
}
BENCHMARK(BM_DiagramBaselineScanlines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication app(argc, argv);
  GetTickCount();
  qtStartup();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  qtShutdown();
  return 0;
}
