// The program sheet: a whole program on one page of a printer, a PDF, an SVG or a PNG
// picture. A header names the file, the date, the positions, the zero point, the code rise,
// the grid and the range shown; below it the track names stand beside the track diagram,
// which is drawn by the diagram window's own routines, so the sheet looks like the screen.
#include <cstdio>
#include <cstring>
#include <ctime>

#include "app/drawing.h"
#include "views/views.h"

namespace {

// Height of a header line in device units, from the height of the sheet.
int headerLineHeight(const RECT& area) {
  // Whole division: a sheet 3300 units high gives lines of 73 units, and one lower than 450 units
  // gets the floor of 10.
  int h = (area.bottom - area.top) / 45;
  if (h < 10) h = 10;
  return h;
}

// A ninth of the sheet's width. sheetDiagramArea moves the diagram's left edge by this amount, and
// the track names fill the strip that this leaves free.
int nameColumnWidth(const RECT& area) { return (area.right - area.left) / 9; }

// The negative height asks for the character height instead of the cell height, in logical units
// of the DC the font is selected into. The caller owns the font and must select it out before
// deleting it.
HFONT makeHelv(int height) {
  return CreateFont(-height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                    DEFAULT_QUALITY, VARIABLE_PITCH | FF_SWISS, "Helv");
}

// Gives the area a logical size equal to its device size, so that line heights work directly as
// coordinates. The text takes four lines, while sheetDiagramArea reserves five, which leaves one
// line free above the diagram.
void DrawHeader(HDC hdc, const RECT& area, const SheetContent& content) {
  const int line = headerLineHeight(area);
  setupViewArea(hdc, area, 0, 0, area.right - area.left, area.bottom - area.top);
  const int width = area.right - area.left;
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, RGB(0, 0, 0));

  HFONT titleFont = makeHelv(line * 3 / 2);
  HGDIOBJ oldFont = SelectObject(hdc, titleFont);
  RECT r{0, 0, width, line * 2};
  DrawText(hdc, content.fileName && *content.fileName ? content.fileName : "ZAVODO", -1, &r,
           DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  if (content.date) DrawText(hdc, content.date, -1, &r, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);

  // The title font is still selected here, so the handle this selection returns is not kept.
  // oldFont holds the DC's original font, which has to be back in place before both fonts are
  // deleted.
  HFONT textFont = makeHelv(line);
  SelectObject(hdc, textFont);
  char zero[16], range[32], text[256];
  formatZeroPoint(zero, sizeof zero);
  formatPositionRange(range, sizeof range, content.start, content.width);
  const char* rise = program.riseDirection == '1' ? "left (CCW)" : program.riseDirection == '2' ? "right (CW)" : "";
  std::snprintf(text, sizeof text, "Positions: %d     Zero point: %s     Code rise: %s     Grid: %d%s     Range: %s",
                program.positions, zero, rise, program.gridPositions, program.showGrid ? " (shown)" : "", range);
  r = RECT{0, line * 2, width, line * 4};
  DrawText(hdc, text, -1, &r, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
  if (content.pages > 1) {
    std::snprintf(text, sizeof text, "Page %d of %d", content.page, content.pages);
    DrawText(hdc, text, -1, &r, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(hdc, oldFont);
  DeleteObject(titleFont);
  DeleteObject(textFont);
}

}  // namespace

// Divides the column into trackCount + 1 rows of ten units. Row 0 stays empty beside the ruler
// row, so track t lies at 10 * t, level with its row in the diagram.
void DrawTrackNames(HDC hdc, const RECT& column) {
  const int rows = program.trackCount + 1;
  setupViewArea(hdc, column, 0, 0, 100, rows * 10);
  HFONT font = makeHelv(5);
  HGDIOBJ oldFont = SelectObject(hdc, font);
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, RGB(0, 0, 0));
  for (int t = 1; t <= program.trackCount; ++t) {
    DrawPanel3D(hdc, 0, 10 * t, 100, 10 * t + 10);
    char name[11], text[24];
    trackName(program, t, name);
    std::snprintf(text, sizeof text, "%d  %s", t, name);
    RECT r{4, 10 * t, 96, 10 * t + 10};
    DrawText(hdc, text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  SelectObject(hdc, oldFont);
  DeleteObject(font);
}

// For an area of 900 by 4500 units at the origin, a header line is 100 units, so the diagram
// starts at top 500 and left 100.
RECT sheetDiagramArea(const RECT* area) {
  RECT d = *area;
  d.top += headerLineHeight(*area) * 5;
  d.left += nameColumnWidth(*area);
  return d;
}

// Draws nothing on a null or tiny area or without positions; the last check also keeps the modulo
// in formatPositionRange from dividing by zero.
void DrawProgramSheet(HDC hdc, const RECT* area, const SheetContent& content) {
  if (!area || area->right - area->left < 20 || area->bottom - area->top < 20 || program.positions < 1) return;
  const int saved = SaveDC(hdc);
  setupViewArea(hdc, *area, 0, 0, area->right - area->left, area->bottom - area->top);
  RECT whole{0, 0, area->right - area->left, area->bottom - area->top};
  FillRect(hdc, &whole, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
  DrawHeader(hdc, *area, content);
  RECT diagram = sheetDiagramArea(area);
  DrawTrackNames(hdc, RECT{area->left, diagram.top, diagram.left, diagram.bottom});
  // A last page with fewer positions keeps the scale of the full pages.
  if (content.fullWidth > content.width)
    diagram.right = diagram.left + (int)((long long)(diagram.right - diagram.left) * content.width / content.fullWidth);
  // With 100 positions at a full width of 400, the right edge has been pulled in to a quarter of
  // the diagram's space.
  DrawDiagram(hdc, &diagram, content.start, content.width, content.marks, content.markBrush);
  RestoreDC(hdc, saved);
}

// The buffer starts zeroed, so a failed time conversion yields an empty string.
std::string sheetDateText() {
  char text[32] = {};
  std::time_t now = std::time(nullptr);
  std::tm local{};
  if (localtime_r(&now, &local)) std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return text;
}

// Margins are in hundredths of a millimetre, 2540 to the inch: 1000 at 600 dpi become 236 device
// units. Without margins the whole printable area is returned.
RECT sheetPageArea(HDC hdc, const RECT* margins) {
  RECT r{0, 0, GetDeviceCaps(hdc, HORZRES), GetDeviceCaps(hdc, VERTRES)};
  if (!margins) return r;
  const int dpi = GetDeviceCaps(hdc, LOGPIXELSX);
  auto units = [dpi](int hundredthsMm) { return static_cast<int>(hundredthsMm * (long long)dpi / 2540); };
  r.left += units(margins->left);
  r.top += units(margins->top);
  r.right -= units(margins->right);
  r.bottom -= units(margins->bottom);
  return r;
}

// Rounds up: 1000 positions at 400 per page need 3 pages. A perPage below 1 means that everything
// goes on one page.
int sheetPageCount(int width, int perPage) {
  if (width < 1) return 0;
  if (perPage < 1 || perPage >= width) return 1;
  return (width + perPage - 1) / perPage;
}

// Pages count from 1 and must not exceed sheetPageCount. For width 1000 and 400 per page, page 3
// starts at offset 800 and holds the remaining 200.
void sheetPageRange(int start, int width, int perPage, int page, int* pageStart, int* pageWidth) {
  const int pages = sheetPageCount(width, perPage);
  if (pages <= 1) {
    *pageStart = start;
    *pageWidth = width;
    return;
  }
  const int offset = (page - 1) * perPage;
  *pageStart = start + offset;
  *pageWidth = width - offset < perPage ? width - offset : perPage;
}
