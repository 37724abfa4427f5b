// Track views: the track diagram with its mouse editing, the status window with the
// scroll bars, the circle view, the info window and the track button bar, and the sunken
// 3-D panel drawn by several of them.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/model.h"
#include "model/program_text.h"
#include "platform/gdi.h"
#include "platform/user.h"

// Sent by the track diagram to the status window: the point under the mouse,
// lParam = MAKELONG(position, track).
#define WM_DIAGRAMPOS 2243

LRESULT CALLBACK EDITWINDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK STATUSWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK KREISWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK INFOWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK BUTTONWINDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Track diagram ---------------------------------------------------------------------

// What the mouse is doing in the track diagram.
enum DragModes : std::uint8_t { DragNone = 1, DragSet = 2, DragDelete = 3, DragView = 4 };

// A point of the track diagram: a position (0-based, may lie in the second lap) and a row
// (0 the ruler outside a drag, -1 the ruler during a drag, 1..trackCount the tracks).
struct DiagramPoint {
  WORD position;
  short track;
};
inline DWORD packDiagramPoint(DiagramPoint p) { return MAKELONG(p.position, p.track); }

// Maps client coordinates of the diagram (read as unsigned 16-bit numbers) to a point of
// the view, without clamping.
DiagramPoint mapDiagramPoint(WORD x, WORD y, int clientWidth, int clientHeight);

// The grid map entries of a position, limited to the last entry that the map holds
// (2 * positions - 1), so positions past the second lap never read beyond it.
float gridStartAt(long position);
WORD gridIndexAt(long position);
// First position of the grid step under a, and the position behind the last one of the
// step under b: the area an edit between a and b covers.
int gridAreaFirst(long a);
int gridAreaStop(long b);

// Ruler: the tick interval for a view of width positions drawn clientHeight pixels high,
// the label interval for a view of width positions, and the tick length (in tenths of the
// ruler row) of lap position v.
int rulerTickInterval(int clientHeight, int width);
int rulerLabelInterval(int width);
int rulerTickLength(int v);
// Whether grid lines are drawn for the current view into a diagram clientWidth pixels wide
// (they are left out when denser than two pixels; a grid step below a position counts as one
// position, the diagram then drawing a line at every position).
int gridLinesShown(int clientWidth);
// The same for a view of width positions.
int gridLinesShownFor(int width, int clientWidth);

// Full paint of the track diagram (also used outside WM_PAINT by the edge scrolling).
void PaintDiagram(HWND hwnd);
// The track diagram drawn as the window draws its view, for the positions start .. start +
// width - 1 into the device rectangle area of any DC (a printer page, a picture). marks
// (4096 words, may be null): the track bits that differ at each position, drawn with
// markBrush instead of the track's colour.
void DrawDiagram(HDC hdc, const RECT* area, int start, int width, const TrackWord* marks, HBRUSH markBrush);
// Repaints the tracks firstTrack..lastTrack (-1 = from track 1) over the whole view.
void RedrawDiagramRows(HWND hwnd, int firstTrack, int lastTrack);
// The ruler over positions x0..x1, on a DC set up with the diagram's coordinate system.
void DrawRuler(HDC hdc, int x0, int x1, int top, int height);
// The inverted marking frame between a and b; fresh forgets the frame drawn before instead
// of removing it.
void DrawMarkFrame(HWND hwnd, DiagramPoint a, DiagramPoint b, BOOL fresh);

// ---- Program sheet (printing and pictures) --------------------------------------------------

// What a sheet shows: the positions start .. start + width - 1 of the program (fullWidth:
// the positions a full page holds when the sheet is one of several pages, 0 = width), the
// file name and date of the header, the page number of pages, and the marks of DrawDiagram.
struct SheetContent {
  const char* fileName;
  const char* date;
  int start;
  int width;
  int fullWidth;
  int page;
  int pages;
  const TrackWord* marks;
  HBRUSH markBrush;
};
// The track names beside a diagram: one sunken panel per track row, in the rows of a diagram
// of the same height (the same logical rows, so they line up to the pixel).
void DrawTrackNames(HDC hdc, const RECT& column);
// Draws the program sheet into the device rectangle area of any DC.
void DrawProgramSheet(HDC hdc, const RECT* area, const SheetContent& content);
// The device rectangle the track diagram takes in a sheet drawn into area.
RECT sheetDiagramArea(const RECT* area);
// The date and time a sheet's header shows: now, "2026-12-31 12:00".
std::string sheetDateText();
// The rectangle of a page of hdc a sheet is drawn into: within margins (hundredths of a
// millimetre; null: the whole page or picture).
RECT sheetPageArea(HDC hdc, const RECT* margins);
// Pages for width positions at perPage positions a page (perPage < 1: all on one page).
int sheetPageCount(int width, int perPage);
// The positions of page (1-based) when width positions from start are split perPage a page.
void sheetPageRange(int start, int width, int perPage, int page, int* pageStart, int* pageWidth);

// ---- Compare with the device ------------------------------------------------------------

LRESULT CALLBACK COMPAREWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK COMPAREDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Results of "DLG_COMPARE": what the user chose to do about the differences.
constexpr int kCompareClose = 0;
constexpr int kCompareSend = 1;
constexpr int kCompareReceive = 2;
// One line per difference between the editor's program (A) and the device's (B):
// "zero point differs: 1 / 1001", "Track 3: 12-40 only in the editor".
std::vector<std::string> compareSummary(const ProgramDifferences& differences);
// What "DLG_COMPARE" shows: marks (4096 words, the differing bits of each position, drawn
// with markBrush) and the lines of its list. The caller keeps marks and brush while it runs.
void setCompareView(const TrackWord* marks, HBRUSH markBrush, const std::vector<std::string>& lines);

// ---- Status window -----------------------------------------------------------------------

// Value texts of the status window for position p (0xFFFF = no position yet), each into
// out (size bytes, always zero-terminated).
void formatAbsolutePosition(char* out, int size, WORD p);
void formatGridPosition(char* out, int size, WORD p);
void formatTrackBits(char* out, int size, WORD p);
void formatZeroPoint(char* out, int size);
void formatViewWidth(char* out, int size);
void formatViewRange(char* out, int size);
// "first - last" of the positions start .. start + width - 1, 1-based; a range into the
// second lap ends at its number within that lap.
void formatPositionRange(char* out, int size, int start, int width);

// The point last reported by the track diagram: its track (-1 before the first report) and
// position (0-based, -1 before the first report).
int statusPointTrack();
int statusPointPosition();
// Redraws the three position fields as far as they changed (all of them when forced).
void UpdateStatusPosition(HWND hwnd, BOOL forced);
// Redraws the status window's width and range read-out.
void UpdateStatusView(HWND hwnd);
// Sets both scroll bars of the status window (hwnd) to the view range.
void UpdateScrollBars(HWND hwnd);
// WM_PAINT of the status window.
void PaintStatus(HWND hwnd);
// Places the two scroll bars in the view fields of the status window.
void LayoutStatus(HWND hwnd);

// ---- Circle view, info window ----------------------------------------------------------

// Radial end points of the sector of the view on the disc of radius 50.
void viewCircleRadials(int* x1, int* y1, int* x0, int* y0);
// Draws the circle view of the visible sector.
void DrawViewCircle(HWND hwnd);

// The info line for anchor a, pointer point b and drag mode. Returns 1 with the text in
// out when a text is to be written, 0 when the old one stays. Keeps the track last named.
int formatInfoText(char* out, int size, DiagramPoint a, DiagramPoint b, int mode);
// Writes the info line into the info window.
void ShowInfoText(DiagramPoint a, DiagramPoint b, int mode);
// WM_PAINT of the info window: only the empty panel.
void PaintInfo(HWND hwnd);

// Sets up hdc of view hwnd in MM_ANISOTROPIC: the logical window with origin (orgX, orgY)
// and extent (extX, extY) covers the whole client area. Returns the client rectangle.
RECT setupViewDc(HWND hwnd, HDC hdc, int orgX, int orgY, int extX, int extY);
// The same coordinate system mapped onto the device rectangle area of any DC.
void setupViewArea(HDC hdc, const RECT& area, int orgX, int orgY, int extX, int extY);

// The string-table slot of the views' labels, apart from slots 1 and 2, so that a repaint
// during a dialog never overwrites the message texts and captions loaded there.
constexpr int kViewTextSlot = 3;
