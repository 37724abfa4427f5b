// The status window ("KDFSTATUS"): the position under the mouse in the track diagram
// (absolute and grid position with their angles, the bits of all tracks there), the zero
// point and code rise of the program, and the view's width and range with the two scroll
// bars that change them.
#include <cstdio>

#include "app/windows.h"
#include "app/drawing.h"
#include "app/services.h"
#include "views/views.h"

namespace {

// Marks "no position". It has to be tested before any modulo, which would turn it into an ordinary
// position.
constexpr WORD kNoPosition = 0xFFFF;
constexpr COLORREF kValueColour = RGB(0, 0, 255);
constexpr COLORREF kLabelColour = RGB(0, 0, 0);

// Label and value rectangles and the parts cleared before a value is drawn, in the
// window's logical units (1000 x 500).
constexpr RECT kAbsoluteRect{34, 44, 196, 232};
// The clear rectangles start 100 units below the top of their fields, so refreshing a value leaves
// the label above it untouched.
constexpr RECT kAbsoluteClear{34, 144, 196, 232};
constexpr RECT kGridRect{214, 44, 376, 232};
constexpr RECT kGridClear{214, 144, 376, 232};
constexpr RECT kBitsRect{34, 264, 376, 456};
constexpr RECT kBitsClear{34, 364, 376, 456};
constexpr RECT kZeroRect{394, 44, 566, 232};
constexpr RECT kRiseRect{394, 264, 566, 456};
constexpr RECT kWidthRect{614, 46, 966, 232};
constexpr RECT kRangeRect{614, 263, 966, 456};
constexpr UINT kValueFormat = DT_SINGLELINE | DT_BOTTOM | DT_CENTER;

// Drawn in this order: each large panel comes before the smaller ones lying inside it, which it
// would otherwise cover.
constexpr RECT kPanels[] = {
    {20, 20, 580, 480},   {30, 40, 200, 240},   {210, 40, 380, 240}, {30, 260, 380, 460},
    {390, 40, 570, 240},  {390, 260, 570, 460}, {600, 20, 980, 480}, {610, 40, 970, 460},
};

// The point last reported by the track diagram, and what the position fields show.
struct StatusState {
  // The current values are what the diagram reported last; the drawn values are what
  // UpdateStatusPosition put on the screen last. Comparing the two lets it skip needless drawing.
  WORD currentPosition = kNoPosition;
  short currentTrack = -1;
  // The fields show "--" and all bits 0 before the first report.
  WORD drawnPosition = kNoPosition;
  short drawnTrack = 0;
  WORD drawnWord = 0;
};
StatusState status;

void setupStatusDc(HWND hwnd, HDC hdc) { setupViewDc(hwnd, hdc, 0, 0, 1000, 500); }

// The current position within the revolution, or kNoPosition.
WORD reducedPosition(WORD p) {
  // With 360 positions, 449 on the second lap becomes 89. The check for zero positions guards the
  // division.
  if (p == kNoPosition || program.positions == 0) return kNoPosition;
  return static_cast<WORD>(p % program.positions);
}

// DrawText takes a rectangle it may write to, so it gets a copy of the constant one.
void DrawFieldText(HDC hdc, const char* text, const RECT& where, UINT format) {
  RECT r = where;
  DrawText(hdc, text, -1, &r, format);
}

void DrawLabel(HDC hdc, TextId id, const RECT& where, UINT format) {
  DrawFieldText(hdc, loadText(id, kViewTextSlot), where, format);
}

void ClearField(HDC hdc, const RECT& where) {
  FillRect(hdc, &where, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
}

// The old value is cleared first because the text is centred: a shorter value would leave the ends
// of a longer one standing.
void DrawGridValue(HDC hdc, WORD p) {
  char text[64];
  formatGridPosition(text, sizeof text, p);
  ClearField(hdc, kGridClear);
  DrawFieldText(hdc, text, kGridRect, kValueFormat);
}

void DrawAbsoluteValue(HDC hdc, WORD p) {
  char text[64];
  formatAbsolutePosition(text, sizeof text, p);
  ClearField(hdc, kAbsoluteClear);
  DrawFieldText(hdc, text, kAbsoluteRect, kValueFormat);
}

void DrawBitsValue(HDC hdc, WORD p) {
  char text[32];
  formatTrackBits(text, sizeof text, p);
  ClearField(hdc, kBitsClear);
  DrawFieldText(hdc, text, kBitsRect, kValueFormat);
}

// Does not clear anything itself. PaintStatus has just drawn the panels, and UpdateStatusView
// clears both fields before calling this.
void DrawViewValues(HDC hdc) {
  char text[32];
  formatViewWidth(text, sizeof text);
  DrawFieldText(hdc, text, kWidthRect, DT_RIGHT);
  formatViewRange(text, sizeof text);
  DrawFieldText(hdc, text, kRangeRect, DT_RIGHT);
}

void DrawRiseValue(HDC hdc) {
  // Any other rise direction leaves the field without a value.
  if (program.riseDirection == '2')
    DrawLabel(hdc, TextId::kRightCw, kRiseRect, kValueFormat);
  else if (program.riseDirection == '1')
    DrawLabel(hdc, TextId::kLeftCcw, kRiseRect, kValueFormat);
}

void DrawZeroValue(HDC hdc) {
  char text[16];
  formatZeroPoint(text, sizeof text);
  DrawFieldText(hdc, text, kZeroRect, kValueFormat);
}

// The view's first position: line and page steps keep it within two laps.
int scrolledViewStart(int code, int thumb) {
  const int start = viewRange.viewStart;
  const int width = viewRange.viewWidth;
  // The last start at which the view still ends within the second lap: 620 for 360 positions and a
  // width of 100. A page down from 580 therefore stops at 620.
  int limit = 2 * program.positions - width;
  if (limit < 0) limit = 0;
  switch (code) {
    case SB_LINEUP:
      return start > 0 ? start - 1 : 0;
    case SB_LINEDOWN:
      return start < limit ? start + 1 : start;
    case SB_PAGEUP:
      return start > width + 1 ? start - width : 0;
    case SB_PAGEDOWN:
      return start + width < limit ? start + width : limit;
    // Reached for the two thumb codes, since onStatusScroll sends higher codes elsewhere. The
    // thumb's position is taken as it is.
    default:
      return thumb;
  }
}

// The view's width: line and page steps keep it between 10 and a whole revolution.
int scrolledViewWidth(int code, int thumb) {
  const int width = viewRange.viewWidth;
  const int positions = program.positions;
  switch (code) {
    case SB_LINEUP:
      return width - 1 > 10 ? width - 1 : 10;
    case SB_LINEDOWN:
      return width + 1 < positions ? width + 1 : positions;
    case SB_PAGEUP:
      // From 110 upwards a full step of 100 still leaves at least 10; 109 goes straight to 10.
      return width >= 110 ? width - 100 : 10;
    case SB_PAGEDOWN:
      return width + 100 < positions ? width + 100 : positions;
    default:
      return thumb;
  }
}

// The low word of lParam carries the thumb position and the high word the scroll bar's handle. The
// new start or width goes into the shared viewRange, from which the read-outs, the circle and the
// diagram are then refreshed.
LRESULT onStatusScroll(HWND hwnd, WPARAM wParam, LPARAM lParam) {
  const int code = wParam;
  const int thumb = LOWORD(lParam);
  const HWND bar = static_cast<HWND>(HIWORD(lParam));
  // A handle of 0 is ruled out, because it would match a scroll bar variable that is still 0.
  const bool startBar = bar == viewStartScrollBar && bar != 0;
  const bool widthBar = bar == viewWidthScrollBar && bar != 0;
  if (!startBar && !widthBar) return 0;
  // This must come before the view is changed: the step functions treat every unknown code as a
  // thumb position, so an end-of-scroll message would move the view to whatever the low word
  // holds.
  if (code > SB_THUMBTRACK) return DefWindowProc(hwnd, WM_HSCROLL, wParam, lParam);
  if (startBar)
    viewRange.viewStart = static_cast<WORD>(scrolledViewStart(code, thumb));
  else
    viewRange.viewWidth = static_cast<WORD>(scrolledViewWidth(code, thumb));
  // While a thumb is dragged only the read-out and the circle follow; the diagram
  // follows when the thumb is released.
  if (code == SB_THUMBTRACK) {
    UpdateStatusView(hwnd);
    DrawViewCircle(circleWindow);
    return 0;
  }
  // Moves the thumb to the value just computed, as a scroll bar control does not do this by
  // itself.
  UpdateScrollBars(hwnd);
  UpdateStatusView(hwnd);
  DrawViewCircle(circleWindow);
  InvalidateRect(diagramWindow, nullptr, FALSE);
  // Paints the diagram at once instead of waiting until the message queue is empty.
  UpdateWindow(diagramWindow);
  return 0;
}

// Unpacks the point sent by the mouse code. The cast to short brings back the ruler row's -1 from
// the unsigned high word.
LRESULT onDiagramPos(HWND hwnd, LPARAM lParam) {
  status.currentTrack = static_cast<short>(HIWORD(lParam));
  status.currentPosition = LOWORD(lParam);
  UpdateStatusPosition(hwnd, FALSE);
  return 0;
}

}  // namespace

// With 360 positions, p = 449 is reduced to 89 and shown as 90 with 90.00 degrees. The degree sign
// is a single byte, 0xB0, not UTF-8.
void formatAbsolutePosition(char* out, int size, WORD p) {
  p = reducedPosition(p);
  if (p == kNoPosition) {
    std::snprintf(out, size, "--");
    return;
  }
  // Shown 1-based, with the angle of the position's end.
  std::snprintf(out, size, "%d - %.2f\xB0", p + 1, (p + 1) / double(program.positions) * 360.0);
}

void formatGridPosition(char* out, int size, WORD p) {
  p = reducedPosition(p);
  if (p == kNoPosition) {
    std::snprintf(out, size, "--");
    return;
  }
  // The grid step's number and the angle of its start.
  const int g = gridIndexAt(p);
  // Grid step 3 of 24 starts at 2 / 24 of a turn, shown as 30.00 degrees.
  std::snprintf(out, size, "%d - %.2f\xB0", g, (g - 1) / double(program.gridPositions) * 360.0);
}

// Writes track 1, the lowest bit, first and puts a blank before each group of four. A word of 5
// with six tracks gives " 1010 00". The loop condition keeps room for a blank, a digit and the
// terminator, so a small buffer cuts the text short without overflowing.
void formatTrackBits(char* out, int size, WORD p) {
  p = reducedPosition(p);
  const TrackWord word = p == kNoPosition ? 0 : program.words[p];
  int n = 0;
  for (int j = 0; j < program.trackCount && j < kTrackCount && n + 2 < size; ++j) {
    if (j % 4 == 0) out[n++] = ' ';
    out[n++] = (word >> j) & 1 ? '1' : '0';
  }
  if (size > 0) out[n < size ? n : size - 1] = '\0';
}

// The zero point is stored from 0 and shown from 1.
void formatZeroPoint(char* out, int size) { std::snprintf(out, size, "%d", program.zeroPoint + 1); }

void formatViewWidth(char* out, int size) { std::snprintf(out, size, "%d", viewRange.viewWidth); }

void formatViewRange(char* out, int size) {
  formatPositionRange(out, size, viewRange.viewStart, viewRange.viewWidth);
}

// A range across the end of the revolution wraps: start 350 and width 20 of 360 positions give
// "351 - 10". One lap at most is taken off the end, so start + width must stay within two laps for
// the result to lie in the revolution. The number of positions must not be 0.
void formatPositionRange(char* out, int size, int start, int width) {
  const int end = start + width;
  std::snprintf(out, size, "%d - %d", start % program.positions + 1,
                end > program.positions ? end - program.positions : end);
}

void UpdateScrollBars(HWND) {
  // Each range is set before its position, which has to lie within it.
  SetScrollRange(viewWidthScrollBar, SB_CTL, 10, program.positions, TRUE);
  SetScrollPos(viewWidthScrollBar, SB_CTL, viewRange.viewWidth, TRUE);
  SetScrollRange(viewStartScrollBar, SB_CTL, 0, program.positions, FALSE);
  SetScrollPos(viewStartScrollBar, SB_CTL, viewRange.viewStart, TRUE);
}

// The DC serves just to convert the bars' logical places to pixels, so that they keep their place
// in the fields when the window changes size.
void LayoutStatus(HWND hwnd) {
  HDC hdc = GetDC(hwnd);
  if (!hdc) return;
  setupStatusDc(hwnd, hdc);
  // Point and size of each bar; a size converts like a point since both origins are 0.
  POINT width[2] = {{614, 132}, {352, 94}};
  POINT start[2] = {{614, 356}, {352, 94}};
  LPtoDP(hdc, width, 2);
  LPtoDP(hdc, start, 2);
  ReleaseDC(hwnd, hdc);
  SetWindowPos(viewWidthScrollBar, HWND_BOTTOM, width[0].x, width[0].y, width[1].x, width[1].y,
               SWP_NOACTIVATE);
  SetWindowPos(viewStartScrollBar, HWND_BOTTOM, start[0].x, start[0].y, start[1].x, start[1].y,
               SWP_NOACTIVATE);
}

void PaintStatus(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  setupStatusDc(hwnd, hdc);
  for (const RECT& r : kPanels) DrawPanel3D(hdc, r.left, r.top, r.right, r.bottom);

  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, kLabelColour);
  HGDIOBJ oldFont = SelectObject(hdc, labelFont);
  DrawLabel(hdc, TextId::kAbsolutePos, kAbsoluteRect, DT_SINGLELINE | DT_CENTER);
  DrawLabel(hdc, TextId::kGridPos, kGridRect, DT_CENTER);
  DrawLabel(hdc, TextId::kZeroPoint, kZeroRect, DT_CENTER);
  DrawLabel(hdc, TextId::kCodeRise, kRiseRect, DT_CENTER);
  DrawLabel(hdc, TextId::kWidth, kWidthRect, 0);
  DrawLabel(hdc, TextId::kRange, kRangeRect, 0);
  SelectObject(hdc, oldFont);
  // Drawn after the label font has been taken out again: the bits below use the DC's own font too,
  // so digits and bits keep the same spacing.
  DrawLabel(hdc, TextId::kTrackDigits, kBitsRect, DT_SINGLELINE | DT_CENTER);

  SetTextColor(hdc, kValueColour);
  // May be kNoPosition; the formatting functions then give "--" and zero bits.
  const WORD p = status.currentPosition;
  DrawGridValue(hdc, p);
  DrawAbsoluteValue(hdc, p);
  DrawBitsValue(hdc, p);
  UpdateScrollBars(hwnd);
  DrawViewValues(hdc);
  DrawRiseValue(hdc);
  DrawZeroValue(hdc);
  EndPaint(hwnd, &ps);
  // The circle view is redrawn with every paint of this window.
  DrawViewCircle(circleWindow);
}

// Redraws the position fields where they differ from what was drawn last. The track word is
// compared as well, because an edit can change the bits under a resting pointer. With forced set,
// everything is drawn regardless.
void UpdateStatusPosition(HWND hwnd, BOOL forced) {
  const WORD p = reducedPosition(status.currentPosition);
  // The reduced value is stored back, so statusPointPosition reports a position within the
  // revolution.
  status.currentPosition = p;
  const TrackWord word = p == kNoPosition ? 0 : program.words[p];
  // A change of track alone passes this test but redraws no field; it is merely recorded below.
  if (!forced && p == status.drawnPosition && status.currentTrack == status.drawnTrack &&
      word == status.drawnWord)
    return;
  HDC hdc = GetDC(hwnd);
  if (!hdc) return;
  setupStatusDc(hwnd, hdc);
  SetBkMode(hdc, OPAQUE);
  // The same grey as LTGRAY_BRUSH, so the text background blends into the cleared field.
  SetBkColor(hdc, RGB(0xC0, 0xC0, 0xC0));
  SetTextColor(hdc, kValueColour);
  if (forced || p != status.drawnPosition) {
    DrawGridValue(hdc, p);
    DrawAbsoluteValue(hdc, p);
  }
  if (forced || word != status.drawnWord) DrawBitsValue(hdc, p);
  // Recorded after drawing, so a call that got no DC leaves the difference standing for the next
  // one.
  status.drawnPosition = p;
  status.drawnTrack = status.currentTrack;
  status.drawnWord = word;
  ReleaseDC(hwnd, hdc);
}

// Clears the two fields whole, labels included, which is why the labels are drawn again here. The
// label font is taken out before the values, as in PaintStatus.
void UpdateStatusView(HWND hwnd) {
  HDC hdc = GetDC(hwnd);
  if (!hdc) return;
  setupStatusDc(hwnd, hdc);
  SetBkMode(hdc, TRANSPARENT);
  ClearField(hdc, kWidthRect);
  ClearField(hdc, kRangeRect);
  SetTextColor(hdc, kLabelColour);
  HGDIOBJ oldFont = SelectObject(hdc, labelFont);
  DrawLabel(hdc, TextId::kWidth, kWidthRect, 0);
  DrawLabel(hdc, TextId::kRange, kRangeRect, 0);
  SetTextColor(hdc, kValueColour);
  SelectObject(hdc, oldFont);
  DrawViewValues(hdc);
  ReleaseDC(hwnd, hdc);
}

// ---- Accessibility: the read-outs with their labels and values ------------------------

// A field's rectangle from logical units to client pixels.
RECT fieldPixels(HWND hwnd, const RECT& r) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int w = client.right, h = client.bottom;
  // Multiplies before dividing to keep precision: in a client area 500 pixels wide, logical 614
  // becomes 307.
  return RECT{r.left * w / 1000, r.top * h / 500, r.right * w / 1000, r.bottom * h / 500};
}

void copyLabel(char* out, int size, TextId id) { std::snprintf(out, size, "%s", loadText(id, kViewTextSlot)); }

// Read-out index of the status window: its label, value and place. 0 when there is none.
LRESULT describeStatusField(HWND hwnd, WPARAM index, ACCITEM* item) {
  const WORD p = status.currentPosition;
  const int name = sizeof item->name, value = sizeof item->value;
  switch (index) {
    // The window itself gets just a name; value and rectangle stay as the caller set them.
    case ACCITEM_SELF:
      std::snprintf(item->name, name, "Status");
      return 1;
    case 0:
      copyLabel(item->name, name, TextId::kAbsolutePos);
      formatAbsolutePosition(item->value, value, p);
      item->rect = fieldPixels(hwnd, kAbsoluteRect);
      return 1;
    case 1:
      copyLabel(item->name, name, TextId::kGridPos);
      formatGridPosition(item->value, value, p);
      item->rect = fieldPixels(hwnd, kGridRect);
      return 1;
    case 2: {
      // The digits heading the bits go into the name, so a listener learns which track each bit
      // belongs to.
      std::snprintf(item->name, name, "Track bits %s", loadText(TextId::kTrackDigits, kViewTextSlot));
      char bits[64];
      formatTrackBits(bits, sizeof bits, p);
      const char* first = bits;
      while (*first == ' ') ++first;  // drawn centred under the digits; heard without the blank
      std::snprintf(item->value, value, "%s", first);
      item->rect = fieldPixels(hwnd, kBitsRect);
      return 1;
    }
    case 3:
      copyLabel(item->name, name, TextId::kZeroPoint);
      formatZeroPoint(item->value, value);
      item->rect = fieldPixels(hwnd, kZeroRect);
      return 1;
    case 4:
      copyLabel(item->name, name, TextId::kCodeRise);
      // Without a known direction the value is left as the caller passed it.
      if (program.riseDirection == '2' || program.riseDirection == '1')
        copyLabel(item->value, value, program.riseDirection == '2' ? TextId::kRightCw : TextId::kLeftCcw);
      item->rect = fieldPixels(hwnd, kRiseRect);
      return 1;
    case 5:
      copyLabel(item->name, name, TextId::kWidth);
      formatViewWidth(item->value, value);
      item->rect = fieldPixels(hwnd, kWidthRect);
      return 1;
    case 6:
      copyLabel(item->name, name, TextId::kRange);
      formatViewRange(item->value, value);
      item->rect = fieldPixels(hwnd, kRangeRect);
      return 1;
    default:
      return 0;
  }
}

int statusPointTrack() { return status.currentTrack; }
// Callers get -1 in place of the internal marker until a position has been reported.
int statusPointPosition() { return status.currentPosition == kNoPosition ? -1 : status.currentPosition; }

LRESULT CALLBACK STATUSWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      // The scroll bars are created right after this window; the first paint sets them.
      UpdateScrollBars(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_SIZE:
      LayoutStatus(hwnd);
      return 0;
    case WM_PAINT:
      PaintStatus(hwnd);
      return 0;
    case WM_HSCROLL:
      return onStatusScroll(hwnd, wParam, lParam);
    case WM_DIAGRAMPOS:
      return onDiagramPos(hwnd, lParam);
    case WM_GETACCITEM:
      // lParam points to the caller's ACCITEM, which is filled in place; the result tells whether
      // the index exists.
      return describeStatusField(hwnd, wParam, reinterpret_cast<ACCITEM*>(lParam));
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
