// Mouse editing of the track diagram: a left drag over track rows sets cams, a right drag
// deletes them, a drag from the ruler row chooses a new view. While a button is held the
// marked area is shown as an inverted frame, the view scrolls when the pointer reaches the
// left or right edge, and the status and info windows follow the pointer.
#include "app/windows.h"
#include "resources/resources.h"
#include "views/diagram_internal.h"

namespace {

// The one drag of the process.
struct DiagramDrag {
  BYTE mode = DragNone;
  bool notMoved = false;         // pressed, and no real move yet
  DWORD pressPoint = 0;          // lParam of the press
  DiagramPoint anchor{0, 0};     // where the drag began
  DiagramPoint release{0, 0};    // where it ended
  HCURSOR previousCursor = 0;
  HCURSOR setCursor = 0;
  HCURSOR deleteCursor = 0;
  HCURSOR viewCursor = 0;
  // The frame last drawn inverted, in the frame's own coordinates (one unit per row).
  int frameLeft = 0;
  int frameTop = 0;
  int frameRight = 0;
  int frameBottom = 0;
};
DiagramDrag drag;

DiagramPoint mapLParam(HWND hwnd, LPARAM lParam) {
  RECT rc{};
  GetClientRect(hwnd, &rc);
  return mapDiagramPoint(LOWORD(lParam), HIWORD(lParam), rc.right, rc.bottom);
}

// Positions ascending and tracks ascending (signed: the ruler's -1 counts lowest), each
// pair on its own.
void orderPoints(DiagramPoint* a, DiagramPoint* b) {
  if (b->position < a->position) {
    WORD p = a->position;
    a->position = b->position;
    b->position = p;
  }
  if (b->track < a->track) {
    short t = a->track;
    a->track = b->track;
    b->track = t;
  }
}

// Sets up a DC with one logical unit per row, inverting and without filling.
HDC frameDc(HWND hwnd, int* oldRop, HGDIOBJ* oldBrush) {
  HDC hdc = GetDC(hwnd);
  if (!hdc) return 0;
  setupDiagramDc(hwnd, hdc, 1, nullptr);
  *oldRop = SetROP2(hdc, R2_NOT);
  *oldBrush = SelectObject(hdc, GetStockObject(NULL_BRUSH));
  return hdc;
}

void releaseFrameDc(HWND hwnd, HDC hdc, int oldRop, HGDIOBJ oldBrush) {
  SelectObject(hdc, oldBrush);
  SetROP2(hdc, oldRop);
  ReleaseDC(hwnd, hdc);
}

// Inverts the saved frame once more, which takes it off the screen.
void RemoveMarkFrame(HWND hwnd) {
  int oldRop = 0;
  HGDIOBJ oldBrush = 0;
  HDC hdc = frameDc(hwnd, &oldRop, &oldBrush);
  if (!hdc) return;
  Rectangle(hdc, drag.frameLeft, drag.frameTop, drag.frameRight, drag.frameBottom);
  releaseFrameDc(hwnd, hdc, oldRop, oldBrush);
}

int clampTrack(int track) {
  if (track > program.trackCount) track = program.trackCount;
  if (track == 0) track = -1;
  return track;
}

// Scrolls the view by a tenth of its width when the pointer is at or beyond the left or
// right edge of the diagram, and puts the point under the pointer on the edge. Returns -1
// or 1 for the edge that applied, 0 for none.
int scrollAtEdge(DiagramPoint* point, const POINT& cursor, const RECT& window) {
  const int width = viewRange.viewWidth;
  const int step = width / 10;
  if (cursor.x <= window.left) {
    point->position = viewRange.viewStart;
    viewRange.viewStart =
        static_cast<WORD>(viewRange.viewStart > step ? viewRange.viewStart - step : 0);
    return -1;
  }
  if (cursor.x >= window.right) {
    point->position = static_cast<WORD>(viewRange.viewStart + width - 1);
    const int limit = 2 * program.positions - width;
    if (viewRange.viewStart + width + step > 2 * program.positions)
      viewRange.viewStart = static_cast<WORD>(limit > 0 ? limit : 0);
    else
      viewRange.viewStart = static_cast<WORD>(viewRange.viewStart + step);
    return 1;
  }
  return 0;
}

// After an edge scroll: repaint everything that shows the view, draw the frame afresh
// (the repaint has wiped it) and hold the pointer on the edge, so that every further move
// scrolls one more step.
void followEdgeScroll(HWND hwnd, DiagramPoint point, int edge, const POINT& cursor,
                      const RECT& window) {
  InvalidateRect(hwnd, nullptr, FALSE);
  PaintDiagram(hwnd);
  UpdateStatusPosition(statusWindow, TRUE);
  UpdateStatusView(statusWindow);
  DrawViewCircle(circleWindow);
  DiagramPoint framePoint{point.position, drag.anchor.track == -1 ? short(-1) : point.track};
  DrawMarkFrame(hwnd, drag.anchor, framePoint, TRUE);
  POINT now{};
  GetCursorPos(&now);
  const int edgeX = edge < 0 ? window.left : window.right;
  const bool beyond = edge < 0 ? now.x <= window.left : now.x >= window.right;
  // Only a pointer that is not on the edge already is moved back to it.
  if (beyond && (now.x != edgeX || now.y != cursor.y)) SetCursorPos(edgeX, cursor.y);
}

// Release of a drag from the ruler row: the marked positions become the view.
void applyViewDrag(HWND hwnd, DiagramPoint a, DiagramPoint b) {
  WORD start = static_cast<WORD>(a.position % program.positions);
  if (start == 0) start = 1;
  int width = b.position - a.position;
  if (width > program.positions) width = program.positions;
  if (width < 10) width = 10;
  viewRange.viewStart = start;
  viewRange.viewWidth = static_cast<WORD>(width);
  InvalidateRect(hwnd, nullptr, FALSE);
  InvalidateRect(statusWindow, nullptr, FALSE);
}

// Release of a drag over track rows: sets (left button) or deletes the cams of the marked
// tracks over the marked positions, widened to whole grid steps.
void applyEdit(HWND hwnd, DiagramPoint a, DiagramPoint b, BOOL leftButton) {
  saveUndo();
  const int first = gridAreaFirst(a.position);
  const int stop = gridAreaStop(b.position);
  TrackWord mask = 0;
  for (int t = a.track; t <= b.track; ++t)
    if (t >= 1) mask = static_cast<TrackWord>(mask | (1u << (t - 1)));
  for (int p = first; p < stop; ++p) {
    const int i = p % program.positions;
    if (leftButton)
      program.words[i] = static_cast<TrackWord>(program.words[i] | mask);
    else
      program.words[i] = static_cast<TrackWord>(program.words[i] & ~mask);
  }
  // The frame is taken off first: the repaint below covers only the track rows, and a
  // frame that reached into the ruler row would otherwise stay there.
  RemoveMarkFrame(hwnd);
  RedrawDiagramRows(hwnd, a.track, b.track);
  SendMessage(statusWindow, WM_DIAGRAMPOS, 0, packDiagramPoint(b));
  if (leftButton) UpdateStatusPosition(statusWindow, TRUE);
}

}  // namespace

DiagramPoint mapDiagramPoint(WORD x, WORD y, int clientWidth, int clientHeight) {
  if (clientWidth < 1) clientWidth = 1;
  if (clientHeight < 1) clientHeight = 1;
  const double rows = (program.trackCount + 1) / static_cast<double>(clientHeight);
  const double perPixel = viewRange.viewWidth / static_cast<double>(clientWidth);
  long track = static_cast<long>(rows * y);
  // A pointer far below (or, read unsigned, above) the window gives a large row number;
  // it is kept large rather than wrapped, and the callers limit it to the last track.
  if (track > 32767) track = 32767;
  const long offset = static_cast<long>(perPixel * x);
  DiagramPoint point;
  point.position = static_cast<WORD>(offset + viewRange.viewStart);
  point.track = static_cast<short>(track);
  return point;
}

void loadDiagramCursors() {
  drag = DiagramDrag{};
  drag.setCursor = LoadCursor(appInstance, MAKEINTRESOURCE(kCursorSet));
  drag.deleteCursor = LoadCursor(appInstance, MAKEINTRESOURCE(kCursorDelete));
  drag.viewCursor = LoadCursor(appInstance, MAKEINTRESOURCE(kCursorView));
}

void freeDiagramCursors() {
  if (drag.setCursor) DestroyCursor(drag.setCursor);
  if (drag.deleteCursor) DestroyCursor(drag.deleteCursor);
  if (drag.viewCursor) DestroyCursor(drag.viewCursor);
  drag.setCursor = drag.deleteCursor = drag.viewCursor = 0;
}

void onDiagramPress(HWND hwnd, LPARAM lParam, BOOL leftButton) {
  // A second button pressed during a drag is ignored.
  if (drag.mode != DragNone) return;
  SetCapture(hwnd);
  drag.previousCursor = SetCursor(leftButton ? drag.setCursor : drag.deleteCursor);
  drag.notMoved = true;
  drag.pressPoint = static_cast<DWORD>(lParam);
  drag.mode = leftButton ? DragSet : DragDelete;
  drag.anchor = mapLParam(hwnd, lParam);
  if (drag.anchor.track > program.trackCount)
    drag.anchor.track = static_cast<short>(program.trackCount);
  if (drag.anchor.track == 0) {
    drag.mode = DragView;
    drag.anchor.track = -1;
    SetCursor(drag.viewCursor);
  }
}

void onDiagramMove(HWND hwnd, LPARAM lParam) {
  if (drag.notMoved) {
    if (static_cast<DWORD>(lParam) == drag.pressPoint) return;
    drag.notMoved = false;
    DrawMarkFrame(hwnd, drag.anchor, drag.anchor, TRUE);
  }
  DiagramPoint point = mapLParam(hwnd, lParam);
  if (drag.mode != DragNone) {
    POINT cursor{};
    RECT window{};
    GetCursorPos(&cursor);
    GetWindowRect(hwnd, &window);
    const int edge = scrollAtEdge(&point, cursor, window);
    point.track = static_cast<short>(clampTrack(point.track));
    if (edge != 0) followEdgeScroll(hwnd, point, edge, cursor, window);
  }
  SendMessage(statusWindow, WM_DIAGRAMPOS, 0, packDiagramPoint(point));
  ShowInfoText(drag.anchor, point, drag.mode);
  if (drag.mode != DragNone) {
    // A view drag stays in the ruler row.
    if (drag.anchor.track == -1) point.track = -1;
    DrawMarkFrame(hwnd, drag.anchor, point, FALSE);
  }
}

void onDiagramRelease(HWND hwnd, LPARAM lParam, BOOL leftButton) {
  if (drag.mode == DragNone) return;
  drag.mode = DragNone;
  ReleaseCapture();
  SetCursor(drag.previousCursor);
  // A click without movement changes nothing.
  if (drag.notMoved) {
    drag.notMoved = false;
    return;
  }
  DiagramPoint point = mapLParam(hwnd, lParam);
  const int end = viewRange.viewStart + viewRange.viewWidth;
  if (point.position >= end) point.position = static_cast<WORD>(end - 1);

  // Beyond the left edge the area begins at the view's first position; beyond the right
  // edge it reaches one past the last visible position.
  POINT cursor{};
  RECT window{};
  GetCursorPos(&cursor);
  GetWindowRect(hwnd, &window);
  if (cursor.x <= window.left)
    point.position = viewRange.viewStart;
  else if (cursor.x > window.right)
    point.position = static_cast<WORD>(end);

  point.track = static_cast<short>(clampTrack(point.track));
  if (drag.anchor.track == -1) point.track = -1;

  DiagramPoint a = drag.anchor;
  orderPoints(&a, &point);
  drag.anchor = a;
  drag.release = point;
  if (a.track == -1 && point.track == -1)
    applyViewDrag(hwnd, a, point);
  else
    applyEdit(hwnd, a, point, leftButton);
}

void DrawMarkFrame(HWND hwnd, DiagramPoint a, DiagramPoint b, BOOL fresh) {
  int oldRop = 0;
  HGDIOBJ oldBrush = 0;
  HDC hdc = frameDc(hwnd, &oldRop, &oldBrush);
  if (!hdc) return;
  orderPoints(&a, &b);
  if (a.track == -1 && b.track == -1) {
    // A view drag: the frame follows the positions exactly, in the ruler row.
    if (!fresh) Rectangle(hdc, drag.frameLeft, 0, drag.frameRight, 1);
    Rectangle(hdc, a.position, 0, b.position + 1, 1);
    drag.frameLeft = a.position;
    drag.frameRight = b.position + 1;
    drag.frameTop = 0;
    drag.frameBottom = 1;
  } else {
    if (!fresh)
      Rectangle(hdc, drag.frameLeft, drag.frameTop, drag.frameRight, drag.frameBottom);
    const int left = gridAreaFirst(a.position);
    const int right = gridAreaStop(b.position);
    Rectangle(hdc, left, a.track, right, b.track + 1);
    drag.frameLeft = left;
    drag.frameRight = right;
    drag.frameTop = a.track;
    drag.frameBottom = b.track + 1;
  }
  releaseFrameDc(hwnd, hdc, oldRop, oldBrush);
}
