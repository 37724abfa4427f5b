// The track diagram ("KDFWIN"): its window procedure and its painting. One row per track
// over the positions of the view, the ruler on top, optional grid lines and a white line
// where the revolution ends and the second lap begins. The mouse editing lives in
// diagram_mouse.cpp.
#include <cstdio>

#include "app/drawing.h"
#include "views/diagram_internal.h"

namespace {

// Client size of the diagram at the last set-up of a DC; the ruler's tick interval
// depends on the height in pixels.
int diagramClientHeight = 1;

// The view of the last partial repaint: the ruler is drawn again only when it changed.
WORD rowsViewStart = 0;
WORD rowsViewWidth = 0;

// What the drawing routines below draw: the positions start .. start + width - 1, and the
// positions marked as differing (null: none), drawn with markBrush. The window's paints set
// it to the view; DrawDiagram to what its caller asks for.
struct DiagramFrame {
  int start;
  int width;
  const TrackWord* marks;
  HBRUSH markBrush;
  int areaWidth;  // device pixels across the positions (set up with the DC)
};
DiagramFrame frame{0, 1, nullptr, 0, 1};

void frameTheView() { frame = DiagramFrame{viewRange.viewStart, viewRange.viewWidth, nullptr, 0, 1}; }

// A marked run narrower than a few pixels would be only its outline, or nothing: it gets a
// mark of at least that width across the middle of its row, so no difference goes unseen.
constexpr int kSmallestMark = 3;
void drawNarrowMark(HDC hdc, int p, int stop, int top) {
  const long long pixels = (long long)(stop - p) * frame.areaWidth / (frame.width > 0 ? frame.width : 1);
  if (pixels >= kSmallestMark) return;
  const int pad = (int)(((long long)kSmallestMark * frame.width / (frame.areaWidth > 0 ? frame.areaWidth : 1) + 1) / 2);
  RECT mark{p - pad, top + 2, stop + pad, top + 8};
  FillRect(hdc, &mark, frame.markBrush);
}

int viewEnd() { return frame.start + frame.width; }

// The grid map entry of a position: 0 .. 2 * positions - 1, and never past the table.
long gridEntry(long position) {
  long last = 2L * program.positions - 1;
  if (last > 2 * kMaxPositions - 1) last = 2 * kMaxPositions - 1;
  if (position > last) position = last;
  if (position < 0) position = 0;
  return position;
}

// The ruler row: its background and the ruler itself.
void DrawRulerRow(HDC hdc) {
  SelectObject(hdc, rulerBrush);
  Rectangle(hdc, frame.start, 0, viewEnd(), 10);
  DrawRuler(hdc, frame.start, viewEnd(), 0, 10);
}

// The state of track bit at a position: on or off, and whether it is marked as differing.
int runState(int index, TrackWord bit) {
  int state = (program.words[index] & bit) != 0 ? 1 : 0;
  if (frame.marks && (frame.marks[index] & bit)) state |= 2;
  return state;
}

// One rectangle per run of equal bits of track t over the view; positions of the second
// lap show the program again from its beginning. Marked positions form runs of their own.
void DrawTrackRuns(HDC hdc, int t) {
  const int positions = program.positions;
  const int end = viewEnd();
  const TrackWord bit = static_cast<TrackWord>(1u << (t - 1));
  const int top = 10 * t;
  int p = frame.start;
  int index = p % positions;
  HBRUSH selected = 0;
  while (p < end) {
    const int state = runState(index, bit);
    int q = p;
    int next = index + 1 == positions ? 0 : index + 1;
    while (q + 1 < end && runState(next, bit) == state) {
      ++q;
      next = next + 1 == positions ? 0 : next + 1;
    }
    HBRUSH brush = (state & 2) ? frame.markBrush : (state & 1) ? trackOnBrush : trackOffBrush;
    if (brush != selected) {
      SelectObject(hdc, brush);
      selected = brush;
    }
    Rectangle(hdc, p, top, q + 1, top + 10);
    p = q + 1;
    index = next;
  }
  if (!frame.marks) return;
  // The narrow marks over the runs drawn, so that no neighbour covers them.
  p = frame.start;
  index = p % positions;
  while (p < end) {
    int q = p;
    while (q < end && (frame.marks[index] & bit)) {
      ++q;
      index = index + 1 == positions ? 0 : index + 1;
    }
    if (q > p) drawNarrowMark(hdc, p, q, top);
    p = q + 1;
    index = index + 1 == positions ? 0 : index + 1;
  }
}

// Grid lines from the start of the grid step that holds the view's first position, one
// every grid step, between top and bottom; a grid finer than the resolution gets a line at
// every position, the finest the diagram can show.
void DrawGridLines(HDC hdc, int clientWidth, int top, int bottom) {
  if (!program.showGrid || !gridLinesShownFor(frame.width, clientWidth)) return;
  const float limit = 2.0f * program.positions;
  const float step = gridMap.gridStep < 1.0f ? 1.0f : gridMap.gridStep;
  float f = gridStartAt(frame.start);
  while (limit > f) {
    const int x = roundHalfDown(f);
    MoveTo(hdc, x, top);
    LineTo(hdc, x, bottom);
    if (x > viewEnd()) break;
    f = f + step;
  }
}

// The white line where the revolution ends, when the view reaches into the second lap.
void DrawRevolutionEnd(HDC hdc) {
  if (viewEnd() <= program.positions) return;
  HGDIOBJ oldPen = SelectObject(hdc, GetStockObject(WHITE_PEN));
  MoveTo(hdc, program.positions, 10);
  LineTo(hdc, program.positions, 170);
  SelectObject(hdc, oldPen);
}

// Everything the full paint draws, into the area set up on hdc: the ruler row, the track
// rows, their runs, the grid lines and the end of the revolution.
void DrawWholeDiagram(HDC hdc, int areaWidth) {
  SetTextColor(hdc, RGB(255, 255, 255));
  HGDIOBJ oldBrush = SelectObject(hdc, trackOnBrush);
  HGDIOBJ oldFont = SelectObject(hdc, diagramFont);
  DrawRulerRow(hdc);
  SelectObject(hdc, trackOffBrush);
  for (int i = 1; i <= kTrackCount; ++i) Rectangle(hdc, frame.start, 10 * i, viewEnd(), 10 * i + 10);
  for (int t = 1; t <= program.trackCount; ++t) DrawTrackRuns(hdc, t);
  DrawGridLines(hdc, areaWidth, 10, 170);
  DrawRevolutionEnd(hdc);
  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldFont);
}

// The diagram's coordinate system for the frame on hdc, mapped onto the device rectangle.
void setupFrameArea(HDC hdc, const RECT& area, int rowUnits) {
  setupViewArea(hdc, area, frame.start, 0, frame.width > 0 ? frame.width : 1, (program.trackCount + 1) * rowUnits);
  diagramClientHeight = area.bottom - area.top;
  frame.areaWidth = area.right - area.left;
}

LRESULT onDiagramPaint(HWND hwnd) {
  PaintDiagram(hwnd);
  return 0;
}

LRESULT onDiagramCreate() {
  loadDiagramCursors();
  return 0;
}

LRESULT onDiagramDestroy() {
  freeDiagramCursors();
  PostQuitMessage(0);
  return 0;
}

}  // namespace

void setupDiagramDc(HWND hwnd, HDC hdc, int rowUnits, int* clientWidth) {
  frameTheView();
  RECT rc{};
  GetClientRect(hwnd, &rc);
  setupFrameArea(hdc, rc, rowUnits);
  if (clientWidth) *clientWidth = rc.right;
}

void DrawDiagram(HDC hdc, const RECT* area, int start, int width, const TrackWord* marks, HBRUSH markBrush) {
  if (!area || width < 1 || program.positions < 1) return;
  frame = DiagramFrame{start, width, marks, markBrush, 1};
  setupFrameArea(hdc, *area, 10);
  DrawWholeDiagram(hdc, area->right - area->left);
}

float gridStartAt(long position) { return gridMap.gridStart[gridEntry(position)]; }

WORD gridIndexAt(long position) { return gridMap.gridIndex[gridEntry(position)]; }

int gridAreaFirst(long a) { return roundHalfDown(gridStartAt(a)); }

int gridAreaStop(long b) {
  const float end = gridStartAt(b) + gridMap.gridStep;
  return roundHalfDown(end);
}

int rulerTickInterval(int clientHeight, int width) {
  int k = clientHeight / 2;
  if (k < 1) k = 1;
  const int e = width / k;
  if (e <= 1) return 1;
  if (e <= 9) return 10;
  if (e <= 24) return 25;
  if (e <= 49) return 50;
  if (e <= 99) return 100;
  // Only a diagram a few pixels high gets here; one tick per thousand positions will do.
  return 1000;
}

int rulerLabelInterval(int width) {
  if (width < 100) return 10;
  if (width < 500) return 100;
  if (width < 1000) return 500;
  return 1000;
}

int rulerTickLength(int v) {
  if (v % 1000 == 0) return 5;
  if (v % 500 == 0) return 7;
  if (v % 100 == 0) return 6;
  if (v % 50 == 0) return 5;
  if (v % 10 == 0) return 4;
  return 3;
}

int gridLinesShown(int clientWidth) { return gridLinesShownFor(viewRange.viewWidth, clientWidth); }

int gridLinesShownFor(int width, int clientWidth) {
  // A grid step below one position is drawn as a line at every position.
  int n = static_cast<int>(gridMap.gridStep);
  if (n < 1) n = 1;
  return width / n < clientWidth / 2 ? 1 : 0;
}

void DrawRuler(HDC hdc, int x0, int x1, int top, int height) {
  const int u = height / 10;
  MoveTo(hdc, x0, top);
  LineTo(hdc, x1, top);
  MoveTo(hdc, x0, top + height);
  LineTo(hdc, x1, top + height);
  const int tick = rulerTickInterval(diagramClientHeight, x1 - x0);
  const int label = rulerLabelInterval(x1 - x0);
  SetBkMode(hdc, TRANSPARENT);
  for (int x = x0; x <= x1; ++x) {
    // The number within its lap: the end of the revolution carries `positions`, not 0.
    const int v = x <= program.positions ? x : x - program.positions;
    if (v % tick == 0) {
      MoveTo(hdc, x, top);
      LineTo(hdc, x, top + rulerTickLength(v) * u);
    }
    if (v % label == 0 && x != 0) {
      MoveTo(hdc, x, top);
      LineTo(hdc, x, top + 8 * u);
      char text[12];
      std::snprintf(text, sizeof text, "%d", v);
      // The number ends at the tick and begins three tenths below the ruler's top.
      RECT r{x - 1, top + 3 * u, x, top + 10 * u};
      DrawText(hdc, text, -1, &r, DT_RIGHT | DT_NOCLIP);
    }
  }
  SetBkMode(hdc, OPAQUE);
}

void PaintDiagram(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  int clientWidth = 0;
  setupDiagramDc(hwnd, hdc, 10, &clientWidth);
  DrawWholeDiagram(hdc, clientWidth);
  EndPaint(hwnd, &ps);
}

void RedrawDiagramRows(HWND hwnd, int firstTrack, int lastTrack) {
  HDC hdc = GetDC(hwnd);
  if (!hdc) return;
  SetTextColor(hdc, RGB(255, 255, 255));
  HGDIOBJ oldBrush = SelectObject(hdc, trackOnBrush);
  HGDIOBJ oldFont = SelectObject(hdc, diagramFont);
  int clientWidth = 0;
  setupDiagramDc(hwnd, hdc, 10, &clientWidth);

  if (viewRange.viewStart != rowsViewStart || viewRange.viewWidth != rowsViewWidth) {
    DrawRulerRow(hdc);
    rowsViewStart = viewRange.viewStart;
    rowsViewWidth = viewRange.viewWidth;
  }
  const int first = firstTrack < 1 ? 1 : firstTrack;
  for (int t = first; t <= lastTrack; ++t) DrawTrackRuns(hdc, t);
  // The grid lines cover the repainted rows only; an area that reached into the ruler
  // still leaves the ruler row without grid lines, as the full paint does.
  DrawGridLines(hdc, clientWidth, 10 * first, 10 * lastTrack + 10);
  DrawRevolutionEnd(hdc);

  SelectObject(hdc, oldBrush);
  SelectObject(hdc, oldFont);
  ReleaseDC(hwnd, hdc);
}

// For screen readers: the diagram and the track and position last pointed at (the point the
// status window shows).
LRESULT describeDiagram(WPARAM index, ACCITEM* item) {
  if (index != ACCITEM_SELF) return 0;
  std::snprintf(item->name, sizeof item->name, "Track diagram");
  const int track = statusPointTrack(), position = statusPointPosition();
  if (position < 0 || program.positions == 0) {
    std::snprintf(item->value, sizeof item->value, "no position");
  } else if (track >= 1 && track <= program.trackCount) {
    const bool on = (program.words[position % program.positions] >> (track - 1)) & 1;
    std::snprintf(item->value, sizeof item->value, "track %d, position %d, %s", track,
                  position % program.positions + 1, on ? "on" : "off");
  } else {
    std::snprintf(item->value, sizeof item->value, "position %d", position % program.positions + 1);
  }
  return 1;
}

LRESULT CALLBACK EDITWINDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      return onDiagramCreate();
    case WM_DESTROY:
      return onDiagramDestroy();
    case WM_PAINT:
      return onDiagramPaint(hwnd);
    case WM_MOUSEMOVE:
      onDiagramMove(hwnd, lParam);
      return 0;
    case WM_LBUTTONDOWN:
      onDiagramPress(hwnd, lParam, TRUE);
      return 0;
    case WM_RBUTTONDOWN:
      onDiagramPress(hwnd, lParam, FALSE);
      return 0;
    case WM_LBUTTONUP:
      onDiagramRelease(hwnd, lParam, TRUE);
      return 0;
    case WM_RBUTTONUP:
      onDiagramRelease(hwnd, lParam, FALSE);
      return 0;
    case WM_GETACCITEM:
      return describeDiagram(wParam, reinterpret_cast<ACCITEM*>(lParam));
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
