// Drawing of the monitor window: the disc with one ring per track and the device's cams on
// it, the ring borders, the zero line, the pointer drawn in XOR, the sixteen track boxes
// and the texts. The full paint draws everything; the idle update uses the pieces below.
// What does not fit is left out: a client area without height draws nothing, the boxes
// only where the window is wide enough for them, and a device image without positions
// draws no cams and no degree value. The pointer is XORed with light grey rather than
// inverted, since the inverse of the disc's grey is the same grey to the eye; a run that
// covers more than half the revolution with ends that meet is drawn as the whole ring,
// not as a tick.
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "device/device.h"
#include "device/monitor.h"
#include "app/drawing.h"
#include "app/services.h"

namespace {

constexpr int kDiscRadius = 900;
constexpr int kRingWidth = 50;
constexpr int kZeroLineRadius = 980;
constexpr int kLabelX = 1100;
constexpr COLORREF kPointerXor = RGB(0xBF, 0xBF, 0xBF);  // the pointer's XOR mask

// Track count the rings are drawn for: a track word has 16 bits.
int monitorTracks() {
  return deviceImage.trackCount < kTrackCount ? deviceImage.trackCount : kTrackCount;
}

int monitorPositions() {
  return deviceImage.positions < kMaxPositions ? deviceImage.positions : kMaxPositions;
}

void DrawPanels(HDC hdc, int extent, int w) {
  DrawPanel3D(hdc, -1000, -1000, extent - 1000, 1000);
  if (extent > 2000) DrawPanel3D(hdc, 1000, -1000, extent - 1000, 1000);
  if (extent > 2040) DrawPanel3D(hdc, 1020, -20, extent - 1020, 980);
  DrawPanel3D(hdc, -980, -980, 980, 980);
  if (w < 1) return;
  for (int i = 0; i < 16; ++i) DrawPanel3D(hdc, (11 * i + 1) * w + 1040, 300, 11 * (i + 1) * w + 1040, 950);
}

void DrawLabels(HDC hdc) {
  static const TextId ids[] = {TextId::kZeroPointColon, TextId::kCodeRiseColon, TextId::kActPosition, TextId::kTracks};
  static const int ys[] = {-860, -570, -280, 0};
  for (int k = 0; k < 4; ++k) {
    const char* text = loadText(ids[k], 1);
    TextOut(hdc, kLabelX, ys[k], text, static_cast<int>(std::strlen(text)));
  }
}

// The disc of radius r as an elliptic region in device coordinates.
HRGN discRegion(HDC hdc, int r) {
  POINT corner = {-r, r};
  LPtoDP(hdc, &corner, 1);
  return CreateEllipticRgn(corner.x, corner.x, corner.y, corner.y);
}

// One run of a track from program position s to e, as a pie sector clipped to its ring, or
// as a radial tick when its ends lie within 2 pixels of each other. A run that covers more
// than half the circle with ends that close is the whole ring.
void DrawRun(HDC hdc, int s, int e) {
  const unsigned zp = deviceImage.zeroPoint;
  unsigned a, b;
  if (deviceImage.riseDirection == '1') {
    a = 4095 - ((s - zp) & 0x0FFF);
    b = 4095 - ((e - zp) & 0x0FFF);
  } else {
    a = (zp + e) & 0x0FFF;
    b = (zp + s) & 0x0FFF;
  }
  POINT pa = monitorPoint(a, kDiscRadius);
  POINT pb = monitorPoint(b, kDiscRadius);
  POINT da = pa;
  POINT db = pb;
  LPtoDP(hdc, &da, 1);
  LPtoDP(hdc, &db, 1);
  const bool close = a == b || (std::abs(da.x - db.x) <= 2 && std::abs(da.y - db.y) <= 2);
  if (!close) {
    Pie(hdc, -kDiscRadius, -kDiscRadius, kDiscRadius, kDiscRadius, pa.x, pa.y, pb.x, pb.y);
  } else if (((a - b) & 0x0FFF) >= 2048) {
    Ellipse(hdc, -kDiscRadius, -kDiscRadius, kDiscRadius, kDiscRadius);
  } else {
    MoveTo(hdc, 0, 0);
    LineTo(hdc, pa.x, pa.y);
  }
}

void DrawTrackRuns(HDC hdc, int track) {
  const int positions = monitorPositions();
  const TrackWord bit = static_cast<TrackWord>(1u << track);
  int s = 0;
  while (s < positions) {
    const bool on = (deviceImage.words[s] & bit) != 0;
    int e = s;
    while (e + 1 < positions && ((deviceImage.words[e + 1] & bit) != 0) == on) ++e;
    if (on) DrawRun(hdc, s, e);
    s = e + 1;
  }
}

void DrawRings(HWND hwnd, HDC hdc) {
  bool warned = false;
  const int tracks = monitorTracks();
  for (int i = 0; i < tracks; ++i) {
    HRGN outer = discRegion(hdc, kDiscRadius - kRingWidth * i);
    HRGN inner = discRegion(hdc, kDiscRadius - kRingWidth - kRingWidth * i);
    HRGN ring = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(ring, outer, inner, RGN_DIFF);
    if (SelectClipRgn(hdc, ring) == ERROR && !warned) {
      warned = true;
      MessageBeep(0xFFFF);
      showMessage(hwnd, TextId::kWindowTooLarge, TextId::kError, MB_ICONSTOP | MB_OK);
    }
    DrawTrackRuns(hdc, i);
    SelectClipRgn(hdc, 0);
    DeleteObject(outer);
    DeleteObject(inner);
    DeleteObject(ring);
  }
}

void DrawRingBorders(HDC hdc) {
  const int tracks = monitorTracks();
  for (int i = 0; i <= tracks; ++i) {
    const int r = kDiscRadius - kRingWidth * i;
    Arc(hdc, -r, -r, r, r, -kDiscRadius, 0, -kDiscRadius, 0);
  }
}

void DrawDisc(HWND hwnd, HDC hdc) {
  HGDIOBJ oldBrush = SelectObject(hdc, monitorGreyBrush);
  Ellipse(hdc, -kDiscRadius, -kDiscRadius, kDiscRadius, kDiscRadius);
  SelectObject(hdc, monitorRedBrush);
  DrawRings(hwnd, hdc);
  DrawRingBorders(hdc);
  if (deviceImage.zeroPoint <= 4096) {
    POINT p = monitorPoint(deviceImage.zeroPoint, kZeroLineRadius);
    MoveTo(hdc, 0, 0);
    LineTo(hdc, p.x, p.y);
  }
  SelectObject(hdc, oldBrush);
}

void DrawRedText(HDC hdc, const char* text, RECT rect) {
  if (rect.right <= rect.left) return;
  COLORREF oldColour = SetTextColor(hdc, RGB(255, 0, 0));
  DrawText(hdc, text, -1, &rect, DT_SINGLELINE);
  SetTextColor(hdc, oldColour);
}

// The poll of the full paint: none while a transfer runs or while the device is silent and
// the next poll is not due yet. 1 = actualPosition is the one to show.
int pollForPaint() {
  if (deviceLink.busy) return 1;
  if (monitorOffline && GetTickCount() - monitorOfflineTick < kMonitorRetryMs) return 0;
  WORD raw = 0;
  if (!pollMonitorPosition(&raw)) return 0;
  monitorOffline = 0;
  takePositionReading(raw, &actualPosition);
  return 1;
}

}  // namespace

int monitorExtent(int clientWidth, int clientHeight) {
  if (clientHeight <= 0 || clientWidth <= 0) return 0;
  return static_cast<int>(static_cast<double>(clientWidth) / clientHeight * 2000.0);
}

int setupMonitorDc(HWND hwnd, HDC hdc) {
  RECT client{};
  GetClientRect(hwnd, &client);
  const int extent = monitorExtent(client.right, client.bottom);
  if (extent <= 0) return 0;
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowExt(hdc, extent, 2000);
  SetWindowOrg(hdc, -1000, -1000);
  SetViewportExt(hdc, client.right, client.bottom);
  SetBkMode(hdc, TRANSPARENT);
  return extent;
}

POINT monitorPoint(unsigned a, int r) {
  const double theta = a * 6.283185306 * (1.0 / 4096) - 1.570796326;
  return POINT{static_cast<int>(std::cos(theta) * r), static_cast<int>(std::sin(theta) * r)};
}

// The device repeats a program of fewer than 4096 positions over the whole revolution (as
// the transfer frame lays it out), so the program position under a device position is the
// frame's: the remainder of (a - zeroPoint) modulo positions, counted in the rise direction.
unsigned monitorProgramPosition(unsigned a) {
  const int positions = deviceImage.positions;
  if (positions < 1 || positions > kMaxPositions) {
    const unsigned d = (a - deviceImage.zeroPoint) & 0x0FFF;
    return deviceImage.riseDirection == '1' ? 4095 - d : d;
  }
  const int rise = deviceImage.riseDirection == '1' ? '1' : '2';
  return static_cast<unsigned>(frameProgramPosition(static_cast<int>(a & 0x0FFF), positions, deviceImage.zeroPoint, rise));
}

int monitorBoxWidth(int extent) { return static_cast<int>((extent - 2000) * (1.0 / 177)); }

RECT monitorBoxRect(int i, int w) {
  return RECT{(11 * i + 1) * w + 1070, 350, 11 * (i + 1) * w + 1000, 900};
}

RECT monitorTextRect(HDC hdc, int extent, int row) {
  static const int tops[] = {-280, -570, -860};
  const int left = kLabelX + LOWORD(GetTextExtent(hdc, "XXXXXXXXXXXXXXXXXXXX", 20));
  return RECT{left, tops[row], extent - 1000, tops[row] + 230};
}

void DrawMonitorBox(HDC hdc, int w, int i, unsigned q) {
  const bool on = (deviceImage.words[q & 0x0FFF] >> i) & 1;
  HGDIOBJ oldBrush = SelectObject(hdc, on ? monitorRedBrush : monitorGreyBrush);
  RECT box = monitorBoxRect(i, w);
  Rectangle(hdc, box.left, box.top, box.right, box.bottom);
  char number[12];
  std::snprintf(number, sizeof number, "%d", i + 1);
  DrawText(hdc, number, -1, &box, DT_CENTER);
  SelectObject(hdc, oldBrush);
}

void monitorPositionText(unsigned a, char* text, size_t size) {
  const unsigned q = monitorProgramPosition(a);
  const int positions = deviceImage.positions;
  if (positions >= 1 && positions <= kMaxPositions)
    std::snprintf(text, size, "%u    -    %.2f\xB0", q + 1, (q + 1) / static_cast<double>(positions) * 360.0);
  else
    std::snprintf(text, size, "%u", q + 1);
}

void DrawMonitorPosition(HDC hdc, int extent, unsigned a, BOOL clear) {
  char text[64];
  monitorPositionText(a, text, sizeof text);
  RECT rect = monitorTextRect(hdc, extent, 0);
  if (clear && rect.right > rect.left) FillRect(hdc, &rect, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  DrawRedText(hdc, text, rect);
}

void DrawMonitorOffline(HDC hdc, int extent) {
  RECT rect = monitorTextRect(hdc, extent, 0);
  if (rect.right > rect.left) FillRect(hdc, &rect, static_cast<HBRUSH>(GetStockObject(LTGRAY_BRUSH)));
  DrawRedText(hdc, loadText(TextId::kNoConnection, 1), rect);
}

void DrawMonitorSettings(HDC hdc, int extent) {
  DrawRedText(hdc, loadText(deviceImage.riseDirection == '1' ? TextId::kLeftCcw : TextId::kRightCw, 1), monitorTextRect(hdc, extent, 1));
  char text[16];
  std::snprintf(text, sizeof text, "%u", deviceImage.zeroPoint + 1u);
  DrawRedText(hdc, text, monitorTextRect(hdc, extent, 2));
}

// The pointer is an XOR of every pixel it crosses with light grey: like an inversion it
// is its own inverse, so the update removes it by drawing it again, but it stays visible on
// the disc, whose grey 0x7F7F7F an inversion only turns into 0x808080. On the disc it shows
// light grey, on the ring borders light grey, on the cams cyan.
void DrawMonitorPointer(HDC hdc, unsigned a) {
  if (a > 4096) return;
  HPEN pen = CreatePen(PS_SOLID, 0, kPointerXor);
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  int oldMode = SetROP2(hdc, R2_XORPEN);
  POINT p = monitorPoint(a, kDiscRadius);
  MoveTo(hdc, 0, 0);
  LineTo(hdc, p.x, p.y);
  SetROP2(hdc, oldMode == 0 ? R2_COPYPEN : oldMode);
  SelectObject(hdc, oldPen);
  DeleteObject(pen);
}

void PaintMonitor(HWND hwnd) {
  HCURSOR oldCursor = showHourglass();
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  const int extent = hdc ? setupMonitorDc(hwnd, hdc) : 0;
  if (extent == 0) {
    // Nothing fits into a client area without height; nothing is on the screen either.
    drawnPosition = kNoPointer;
    if (hdc) EndPaint(hwnd, &ps);
    SetCursor(oldCursor);
    return;
  }
  const int w = monitorBoxWidth(extent);
  DrawPanels(hdc, extent, w);
  DrawLabels(hdc);
  DrawDisc(hwnd, hdc);
  if (!pollForPaint()) {
    // No pointer is drawn, so the next update must not erase one.
    drawnPosition = kNoPointer;
    DrawMonitorOffline(hdc, extent);
    EndPaint(hwnd, &ps);
    SetCursor(oldCursor);
    return;
  }
  DrawMonitorPointer(hdc, actualPosition);
  const unsigned q = monitorProgramPosition(actualPosition);
  if (w >= 1)
    for (int i = 0; i < 16; ++i) DrawMonitorBox(hdc, w, i, q);
  DrawMonitorPosition(hdc, extent, actualPosition, FALSE);
  DrawMonitorSettings(hdc, extent);
  drawnPosition = actualPosition;
  EndPaint(hwnd, &ps);
  SetCursor(oldCursor);
}
