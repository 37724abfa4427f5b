// The circle view ("KDFKREIS"): the whole revolution as a disc with position 0 at the top
// and positions running clockwise, and the part that the track diagram shows as a sector,
// filled in the track-on colour when the view is wider than 30 positions.
#include <cmath>

#include "app/drawing.h"
#include "views/views.h"

namespace {

constexpr double kFullTurn = 6.283185307;
constexpr double kQuarterTurn = 1.57079632675;
constexpr int kRadius = 50;

// Logical (0, 0) is the centre; both axes run from -60 to 60, y downwards.
void setupCircleDc(HWND hwnd, HDC hdc) { setupViewDc(hwnd, hdc, -60, -60, 120, 120); }

void DrawDiscAndSector(HDC hdc) {
  HGDIOBJ oldBrush = SelectObject(hdc, trackOffBrush);
  Ellipse(hdc, -kRadius, -kRadius, kRadius, kRadius);
  // A narrow view keeps the track-off brush: its sector is only outlined.
  if (viewRange.viewWidth > 30) SelectObject(hdc, trackOnBrush);
  int x1, y1, x0, y0;
  viewCircleRadials(&x1, &y1, &x0, &y0);
  // Counter-clockwise from the view's end to its start: the sector that runs clockwise
  // on the screen from the first position to the end of the last one.
  Pie(hdc, -kRadius, -kRadius, kRadius, kRadius, x1, y1, x0, y0);
  SelectObject(hdc, GetStockObject(LTGRAY_BRUSH));
  Ellipse(hdc, -24, -24, 24, 25);
  SelectObject(hdc, oldBrush);
}

void PaintCircle(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  setupCircleDc(hwnd, hdc);
  SetBkMode(hdc, TRANSPARENT);
  DrawPanel3D(hdc, -55, -55, 55, 55);
  DrawDiscAndSector(hdc);
  EndPaint(hwnd, &ps);
}

}  // namespace

void viewCircleRadials(int* x1, int* y1, int* x0, int* y0) {
  const double positions = program.positions;
  const double end = (viewRange.viewStart + viewRange.viewWidth) / positions * kFullTurn - kQuarterTurn;
  const double start = viewRange.viewStart / positions * kFullTurn - kQuarterTurn;
  // Truncated toward zero, as the conversion to int does.
  *x1 = static_cast<int>(std::cos(end) * kRadius);
  *y1 = static_cast<int>(std::sin(end) * kRadius);
  *x0 = static_cast<int>(std::cos(start) * kRadius);
  *y0 = static_cast<int>(std::sin(start) * kRadius);
}

void DrawViewCircle(HWND hwnd) {
  HDC hdc = GetDC(hwnd);
  if (!hdc) return;
  setupCircleDc(hwnd, hdc);
  SetBkMode(hdc, TRANSPARENT);
  DrawDiscAndSector(hdc);
  ReleaseDC(hwnd, hdc);
}

LRESULT CALLBACK KREISWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
    case WM_SIZE:
      return 0;
    case WM_PAINT:
      PaintCircle(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
