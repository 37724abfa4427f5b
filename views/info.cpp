// The info window ("KDFINFO"): one line about what the mouse does in the track diagram:
// the track and its name under the idle pointer, the marked tracks and positions while
// cams are set or deleted, the marked positions while a new view is chosen.
#include <cstdio>

#include "app/windows.h"
#include "app/drawing.h"
#include "app/services.h"
#include "views/views.h"

namespace {

constexpr int kNoTrack = 100;
constexpr RECT kTextRect{25, 20, 500, 480};

// The track last named by the idle text; kNoTrack after any other text.
int lastNamedTrack = kNoTrack;
// The text the line shows now, for screen readers (empty after a paint, which clears it).
char shownText[600];

void setupInfoDc(HWND hwnd, HDC hdc) { setupViewDc(hwnd, hdc, 0, 0, 1000, 500); }

// 1-based number within the revolution of a position of either lap.
int lapNumber(int p) {
  const int positions = program.positions;
  return (p % positions + positions) % positions + 1;
}

// Copies a string-table text into a buffer of its own, so that several can be combined.
void copyText(char* out, int size, TextId id) {
  std::snprintf(out, size, "%s", loadText(id, kViewTextSlot));
}

}  // namespace

int formatInfoText(char* out, int size, DiagramPoint a, DiagramPoint b, int mode) {
  char what[256];
  char position[256];
  if (mode == DragNone) {
    if (b.track == lastNamedTrack) return 0;
    lastNamedTrack = b.track;
    if (b.track < 1 || b.track > kTrackCount) return 0;
    char name[11];
    trackName(program, b.track, name);
    copyText(what, sizeof what, TextId::kTrack);
    std::snprintf(out, size, "%s %i:  %s", what, b.track, name);
    return 1;
  }
  lastNamedTrack = kNoTrack;
  if (mode == DragView) {
    copyText(what, sizeof what, TextId::kChangeViewingArea);
    std::snprintf(out, size, "%s  %i-%i", what, lapNumber(a.position), lapNumber(b.position));
    return 1;
  }
  // Setting or deleting: the tracks and positions in the order of the drag, the positions
  // widened to the grid steps under the anchor and under the pointer.
  copyText(what, sizeof what, mode == DragSet ? TextId::kSetTrack : TextId::kDeleteTrack);
  copyText(position, sizeof position, TextId::kPosition);
  const int first = lapNumber(gridAreaFirst(a.position));
  const int last = lapNumber(gridAreaStop(b.position) - 1);
  if (a.track == b.track)
    std::snprintf(out, size, "%s %i   %s%i-%i", what, b.track, position, first, last);
  else
    std::snprintf(out, size, "%s %i-%i   %s%i-%i", what, a.track, b.track, position, first, last);
  return 1;
}

void ShowInfoText(DiagramPoint a, DiagramPoint b, int mode) {
  char text[600];
  if (!formatInfoText(text, sizeof text, a, b, mode)) return;
  HDC hdc = GetDC(infoWindow);
  if (!hdc) return;
  setupInfoDc(infoWindow, hdc);
  SetBkMode(hdc, TRANSPARENT);
  // The panel clears the old text.
  DrawPanel3D(hdc, 15, 20, 985, 480);
  SetTextColor(hdc, RGB(0, 0, 0));
  HGDIOBJ oldFont = SelectObject(hdc, labelFont);
  RECT r = kTextRect;
  DrawText(hdc, text, -1, &r, DT_SINGLELINE | DT_VCENTER);
  std::snprintf(shownText, sizeof shownText, "%s", text);
  SelectObject(hdc, oldFont);
  ReleaseDC(infoWindow, hdc);
}

void PaintInfo(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  setupInfoDc(hwnd, hdc);
  SetBkMode(hdc, TRANSPARENT);
  // Only the panel: the text comes back with the next mouse move over the diagram.
  DrawPanel3D(hdc, 15, 20, 985, 480);
  shownText[0] = '\0';
  EndPaint(hwnd, &ps);
}

LRESULT CALLBACK INFOWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
    case WM_SIZE:
      return 0;
    case WM_PAINT:
      PaintInfo(hwnd);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_GETACCITEM: {
      if (wParam != ACCITEM_SELF) return 0;
      auto* item = reinterpret_cast<ACCITEM*>(lParam);
      std::snprintf(item->name, sizeof item->name, "Info line");
      std::snprintf(item->value, sizeof item->value, "%.255s", shownText);
      return 1;
    }
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
