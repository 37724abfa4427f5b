// Device contexts: GetDC, ReleaseDC, SaveDC, RestoreDC, the mapping calls (SetMapMode,
// SetWindowOrg/Ext, SetViewportOrg/Ext, LPtoDP, DPtoLP) and the attribute calls
// (SetTextColor, SetBkColor, SetBkMode, SetROP2, GetROP2); the painter of a DC.
// Mapping: device = viewport origin + (logical - window origin) * viewport extent / window
// extent, rounded half away from zero; both corners of a rectangle are mapped the same way,
// so rectangles that share an edge in logical units share it in pixels too (no gap, no
// overlap). Only MM_TEXT and MM_ANISOTROPIC are supported; extents of 0 are refused.
#include <QCoreApplication>
#include <QEvent>
#include <QPainter>
#include <QWidget>

#include "platform/gdi.h"
#include "platform/qt/qt_gdi.h"

namespace {

// Keeps the record of each device context, owned by qtState().dcs and looked up through qtDCIndex,
// from qtCreateDC to qtFreeDC. Drawing code asks qtPainter for a painter; s.painting names the one
// DC whose image painter is open, so another DC's request ends it first. The set calls change only
// dc->st and flags: stateDirty makes qtApplyClip set the painter's clip again, clipDirty makes
// qtUpdateClip work out the clip for direct fills. Drawn areas gather through qtMarkDrawn and are
// sent to the widget when the DC is freed.
bool qtAnisotropic(const QtDCState& st) { return st.mapMode == MM_ANISOTROPIC; }

}  // namespace

// Inverse of the mapping, with the two extents swapped. With window origin 100, window extent 200,
// viewport origin 10 and viewport extent 100, device 60 gives 100 + 50 * 200 / 100 = 200. Rounding
// makes it inexact: logical 199 also maps to 60 and comes back as 200.
int qtUnmapX(const QtDCState& st, int x) {
  if (!qtAnisotropic(st)) return x - st.viewportOrg.x + st.windowOrg.x;
  return st.windowOrg.x + qtScale(x - st.viewportOrg.x, st.windowExt.cx, st.viewportExt.cx);
}

int qtUnmapY(const QtDCState& st, int y) {
  if (!qtAnisotropic(st)) return y - st.viewportOrg.y + st.windowOrg.y;
  return st.windowOrg.y + qtScale(y - st.viewportOrg.y, st.windowExt.cy, st.viewportExt.cy);
}

// Scales a length, so the origins play no part, and the sign is dropped because extents may be
// negative. A width of 3 with extents -100 over 200 gives -1.5, rounded to -2, returned as 2. A
// small width can come out as 0, which qtMakePen raises to 1.
int qtScaleWidthToDevice(const QtDCState& st, int cx) {
  return qtAnisotropic(st) ? std::abs(qtScale(cx, st.viewportExt.cx, st.windowExt.cx)) : std::abs(cx);
}
int qtScaleHeightToDevice(const QtDCState& st, int cy) {
  return qtAnisotropic(st) ? std::abs(qtScale(cy, st.viewportExt.cy, st.windowExt.cy)) : std::abs(cy);
}
int qtScaleWidthToLogical(const QtDCState& st, int cx) {
  return qtAnisotropic(st) ? std::abs(qtScale(cx, st.windowExt.cx, st.viewportExt.cx)) : std::abs(cx);
}
int qtScaleHeightToLogical(const QtDCState& st, int cy) {
  return qtAnisotropic(st) ? std::abs(qtScale(cy, st.windowExt.cy, st.viewportExt.cy)) : std::abs(cy);
}

// ---- DC records ---------------------------------------------------------------------------

QtDC* qtDCIndex[0x10000] = {};

HDC qtCreateDC(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  // A null hwnd is accepted and gets the scratch image, as document DCs do; a handle that names no
  // window is refused.
  if (hwnd && !w) return 0;
  HDC hdc = qtNewHandle();
  if (!hdc) return 0;
  auto dc = std::make_unique<QtDC>();
  dc->hdc = hdc;
  dc->hwnd = hwnd;
  if (w && !w->image.isNull() && w->wndClass && !w->wndClass->builtin) {
    dc->target = &w->image;
  } else {
    // One pixel is enough to give the drawing calls a valid target when there is no window image
    // to draw into.
    dc->scratch = QImage(1, 1, QImage::Format_RGB32);
    dc->target = &dc->scratch;
  }
  dc->directPixels = dc->target->format() == QImage::Format_RGB32;
  // The index holds a plain pointer beside the owning map, so it must be filled before dc is moved
  // from, and both entries must go together in qtFreeDC.
  qtDCIndex[hdc] = dc.get();
  qtState().dcs[hdc] = std::move(dc);
  return hdc;
}

void qtMarkDrawn(QtDC& dc, const QRect& r) {
  if (r.isEmpty()) return;
  // The bounds grow on every call, even after the list is given up, because qtPresentDrawn falls
  // back on them.
  dc.drawnBounds = dc.drawnBounds.isEmpty() ? r : dc.drawnBounds.united(r);
  if (dc.drawnMerged) return;
  std::vector<QRect>& rects = dc.drawnRects;
  // The rectangle that matched last is tried before the whole list is searched; the size check
  // covers an empty list.
  if (dc.drawnLastHit < rects.size() && rects[dc.drawnLastHit].contains(r)) return;
  for (size_t i = 0; i < rects.size(); ++i)
    if (rects[i].contains(r)) {
      dc.drawnLastHit = i;
      return;
    }
  // A full list is dropped for good and the bounds stand in for it. The rectangle that did not fit
  // is not lost, since it was united into drawnBounds above.
  if (rects.size() == QtDrawnRects) {
    dc.drawnMerged = true;
    rects.clear();
    return;
  }
  rects.push_back(r);
}

namespace {

// Shows again what the DC drew into its window's image: only those pixels are repainted
// and sent to the display.
void qtPresentDrawn(QtDC& dc) {
  QtWindow* w = qtWindow(dc.hwnd);
  if (!w || !w->client || dc.target != &w->image || dc.drawnBounds.isEmpty()) return;
  QRegion region;
  if (dc.drawnMerged)
    region = dc.drawnBounds;
  else
    for (const QRect& r : dc.drawnRects) region += r;
  // Marks may reach past the image, as qtShapePainter widens them by the pen's reach, so they are
  // cut to it here.
  region &= QRect(0, 0, w->image.width(), w->image.height());
  if (dc.hasPaintClip) region &= dc.paintClip;
  if (!region.isEmpty()) w->client->update(region);
}

}  // namespace

void qtFreeDC(HDC hdc) {
  QtState& s = qtState();
  QtDC* dc = qtDC(hdc);
  if (!dc) return;
  qtFlushFills();
  // The painter must end before the record is erased, since its target may be the scratch image
  // inside that record. Presenting also comes before the erase, because it reads the drawn
  // rectangles.
  if (dc->painter) {
    if (dc->painter->isActive()) dc->painter->end();
    delete dc->painter;
  }
  // Otherwise qtPainter would later follow a pointer to a freed DC.
  if (s.painting == dc) s.painting = nullptr;
  qtPresentDrawn(*dc);
  qtDCIndex[hdc] = nullptr;
  s.dcs.erase(hdc);
}

void qtImageChanging(QImage* image) {
  QtState& s = qtState();
  qtFlushFills();
  // Only the DC in s.painting can have an open painter on an image, so no other needs ending. Its
  // next qtPainter call begins afresh.
  if (s.painting && s.painting->target == image) {
    QPainter* p = s.painting->painter;
    if (p && p->isActive()) p->end();
    s.painting->stateDirty = true;
    s.painting = nullptr;
  }
  // The clip rectangle depends on the image's size, so every DC drawing into it must work it out
  // again.
  for (auto& entry : s.dcs)
    if (entry.second->target == image) entry.second->clipDirty = true;
}

QPainter* qtPainter(QtDC& dc) {
  QtState& s = qtState();
  qtFlushFills();
  // A page of a printer, PDF or SVG keeps its own painter from StartPage to EndPage: ending
  // it would end the document.
  if (dc.pagePainter) return qtApplyClip(dc, dc.pagePainter, QRect(QPoint(0, 0), dc.deviceSize));
  // A PNG document's DC has no target outside a page, so drawing there yields no painter.
  if (!dc.target || dc.target->isNull()) return nullptr;
  if (s.painting != &dc) {
    if (s.painting && s.painting->painter && s.painting->painter->isActive()) {
      s.painting->painter->end();
      s.painting->stateDirty = true;
    }
    // Cleared before begin, so that a failed begin leaves no DC recorded as painting.
    s.painting = nullptr;
    if (!dc.painter) dc.painter = new QPainter;
    if (!dc.painter->begin(dc.target)) return nullptr;
    dc.painter->setRenderHint(QPainter::Antialiasing, false);
    dc.painter->setRenderHint(QPainter::TextAntialiasing, false);
    dc.painter->setRenderHint(QPainter::SmoothPixmapTransform, false);
    // begin resets the painter's clip and composition mode, so both must be set again; -1 matches
    // no raster operation and forces qtSetRop to act.
    dc.stateDirty = true;
    dc.painterRop = -1;
    s.painting = &dc;
  }
  return qtApplyClip(dc, dc.painter, QRect(0, 0, dc.target->width(), dc.target->height()));
}

namespace {

// The DC's clip within whole (the update region and the clip region, in device units), which
// the painter and the direct fills share: works out clipIsRect and clipRect and returns the
// region, whole itself when nothing clips.
QRegion qtWorkOutClip(QtDC& dc, const QRect& whole) {
  QRegion region(whole);
  const bool clipped = dc.hasPaintClip || dc.st.hasClip;
  if (dc.hasPaintClip) region &= dc.paintClip;
  if (dc.st.hasClip) region &= dc.st.clip;
  // An empty region has no rectangles and counts as a rectangle with empty bounds, so nothing is
  // drawn. For an L-shaped clip clipIsRect is false and clipRect is only its bounding box.
  dc.clipIsRect = !clipped || region.rectCount() <= 1;
  dc.clipRect = clipped ? region.boundingRect() : whole;
  dc.clipDirty = false;
  return region;
}

}  // namespace

QPainter* qtApplyClip(QtDC& dc, QPainter* painter, const QRect& whole) {
  // Working out the clip here clears clipDirty too, whereas qtUpdateClip leaves stateDirty set, so
  // the painter still receives its clip later.
  if (dc.stateDirty) {
    const QRegion region = qtWorkOutClip(dc, whole);
    if (region != QRegion(whole))
      painter->setClipRegion(region);
    else
      painter->setClipping(false);
    dc.stateDirty = false;
  }
  return painter;
}

void qtUpdateClip(QtDC& dc) {
  if (!dc.clipDirty) return;
  // Without a target the whole area is empty, and so is the clip rectangle.
  qtWorkOutClip(dc, dc.target ? QRect(0, 0, dc.target->width(), dc.target->height()) : QRect());
}

// Returns false when qtDirectBox did not take the box; qtFill then draws it with the painter. The
// top byte is set to 0xFF as Format_RGB32 expects, so pure red becomes 0xFFFF0000.
bool qtFastFill(QtDC& dc, const QRect& r, const QColor& color) {
  const QRgb value = 0xFF000000u | (color.rgb() & 0xFFFFFFu);
  return qtDirectBox(dc, r, value, value);
}

void qtSetRop(QtDC& dc, QPainter* p, int rop2) {
  if (dc.painterRop == rop2) return;
  // R2_NOP would fall to this default and draw a copy, so callers must return before asking for
  // it, as qtShapePainter and qtPaintedRectangle do.
  QPainter::CompositionMode mode = QPainter::CompositionMode_SourceOver;
  switch (rop2) {
    case R2_NOT: mode = QPainter::RasterOp_NotDestination; break;
    case R2_XORPEN: mode = QPainter::RasterOp_SourceXorDestination; break;
    case R2_NOTXORPEN: mode = QPainter::RasterOp_NotSourceXorDestination; break;
    case R2_NOTCOPYPEN: mode = QPainter::RasterOp_NotSource; break;
    case R2_MASKPEN: mode = QPainter::RasterOp_SourceAndDestination; break;
    case R2_MERGEPEN: mode = QPainter::RasterOp_SourceOrDestination; break;
    case R2_NOTMASKPEN: mode = QPainter::RasterOp_NotSourceOrNotDestination; break;
    case R2_NOTMERGEPEN: mode = QPainter::RasterOp_NotSourceAndNotDestination; break;
    case R2_MASKNOTPEN: mode = QPainter::RasterOp_NotSourceAndDestination; break;
    case R2_MASKPENNOT: mode = QPainter::RasterOp_SourceAndNotDestination; break;
    case R2_MERGENOTPEN: mode = QPainter::RasterOp_NotSourceOrDestination; break;
    case R2_MERGEPENNOT: mode = QPainter::RasterOp_SourceOrNotDestination; break;
    default: break;  // R2_COPYPEN, and R2_BLACK/R2_WHITE drawn as copies of their colour
  }
  p->setCompositionMode(mode);
  dc.painterRop = rop2;
}

// ---- Calls --------------------------------------------------------------------------------

HDC GetDC(HWND hwnd) { return qtCreateDC(hwnd); }

int ReleaseDC(HWND, HDC hdc) {
  QtDC* dc = qtDC(hdc);
  // A DC from BeginPaint is refused and stays alive.
  if (!dc || dc->fromBeginPaint) return 0;
  qtFreeDC(hdc);
  return 1;
}

BOOL GdiFlush() {
  qtFlushFills();
  // ReleaseDC and EndPaint asked for repaints of what they drew; they are done now.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
  return TRUE;
}

int SaveDC(HDC hdc) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return 0;
  dc->saved.push_back(dc->st);
  return (int)dc->saved.size();
}

BOOL RestoreDC(HDC hdc, int savedLevel) {
  QtDC* dc = qtDC(hdc);
  if (!dc || dc->saved.empty()) return FALSE;
  int count = (int)dc->saved.size();
  // Negative levels count back from the newest: with 3 saved, -1 gives 3, -3 gives 1, and -4 gives
  // 0, which is refused.
  int level = savedLevel < 0 ? count + 1 + savedLevel : savedLevel;
  if (level < 1 || level > count) return FALSE;
  dc->st = dc->saved[(size_t)level - 1];
  // The restored level goes as well as those above it: restoring 2 of 3 leaves one saved state.
  dc->saved.resize((size_t)level - 1);
  // The restored state may carry another clip and mapping, so both clip flags are raised and the
  // mapping is forgotten.
  dc->stateDirty = true;
  dc->clipDirty = true;
  qtForgetMapping(*dc);
  return TRUE;
}

int SetMapMode(HDC hdc, int mode) {
  QtDC* dc = qtDC(hdc);
  if (!dc || (mode != MM_TEXT && mode != MM_ANISOTROPIC)) return 0;
  qtForgetMapping(*dc);
  int previous = dc->st.mapMode;
  // The extents are kept through a change to MM_TEXT and apply again when MM_ANISOTROPIC returns.
  dc->st.mapMode = mode;
  return previous;
}

int GetMapMode(HDC hdc) {
  QtDC* dc = qtDC(hdc);
  return dc ? dc->st.mapMode : 0;
}

DWORD SetWindowOrg(HDC hdc, int x, int y) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return 0;
  qtForgetMapping(*dc);
  // Packs the low 16 bits of each coordinate, x in the low word. An old origin of (0, 0) returns
  // 0, the same as an unknown DC.
  DWORD previous = MAKELONG(dc->st.windowOrg.x, dc->st.windowOrg.y);
  dc->st.windowOrg = POINT{x, y};
  return previous;
}

DWORD SetWindowExt(HDC hdc, int x, int y) {
  QtDC* dc = qtDC(hdc);
  // The window extent divides in the mapping and the viewport extent in its inverse, so neither
  // may be 0.
  if (!dc || x == 0 || y == 0) return 0;
  qtForgetMapping(*dc);
  DWORD previous = MAKELONG(dc->st.windowExt.cx, dc->st.windowExt.cy);
  // In MM_TEXT the call returns the old extent but stores nothing, so the mode must be set first.
  if (dc->st.mapMode == MM_ANISOTROPIC) dc->st.windowExt = SIZE{x, y};
  return previous;
}

DWORD SetViewportOrg(HDC hdc, int x, int y) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return 0;
  qtForgetMapping(*dc);
  DWORD previous = MAKELONG(dc->st.viewportOrg.x, dc->st.viewportOrg.y);
  dc->st.viewportOrg = POINT{x, y};
  return previous;
}

DWORD SetViewportExt(HDC hdc, int x, int y) {
  QtDC* dc = qtDC(hdc);
  if (!dc || x == 0 || y == 0) return 0;
  qtForgetMapping(*dc);
  DWORD previous = MAKELONG(dc->st.viewportExt.cx, dc->st.viewportExt.cy);
  if (dc->st.mapMode == MM_ANISOTROPIC) dc->st.viewportExt = SIZE{x, y};
  return previous;
}

BOOL LPtoDP(HDC hdc, POINT* points, int count) {
  QtDC* dc = qtDC(hdc);
  if (!dc || !points || count < 0) return FALSE;
  // Points are converted in place; a count of 0 succeeds and changes nothing.
  for (int i = 0; i < count; ++i) {
    int x = points[i].x, y = points[i].y;
    points[i].x = qtMapX(dc->st, x);
    points[i].y = qtMapY(dc->st, y);
  }
  return TRUE;
}

BOOL DPtoLP(HDC hdc, POINT* points, int count) {
  QtDC* dc = qtDC(hdc);
  if (!dc || !points || count < 0) return FALSE;
  for (int i = 0; i < count; ++i) {
    int x = points[i].x, y = points[i].y;
    points[i].x = qtUnmapX(dc->st, x);
    points[i].y = qtUnmapY(dc->st, y);
  }
  return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF color) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return 0;
  COLORREF previous = dc->st.textColor;
  // Keeps the three colour bytes and drops the top one: 0x02FF8000 is stored as 0xFF8000.
  dc->st.textColor = color & 0xFFFFFF;
  return previous;
}

COLORREF SetBkColor(HDC hdc, COLORREF color) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return 0;
  COLORREF previous = dc->st.bkColor;
  dc->st.bkColor = color & 0xFFFFFF;
  return previous;
}

int SetBkMode(HDC hdc, int mode) {
  QtDC* dc = qtDC(hdc);
  if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
  int previous = dc->st.bkMode;
  dc->st.bkMode = mode;
  return previous;
}

int SetROP2(HDC hdc, int mode) {
  QtDC* dc = qtDC(hdc);
  if (!dc || mode < R2_BLACK || mode > R2_WHITE) return 0;
  int previous = dc->st.rop2;
  // No painter is touched here; qtSetRop compares the mode with painterRop at the next drawing
  // call.
  dc->st.rop2 = mode;
  return previous;
}

int GetROP2(HDC hdc) {
  QtDC* dc = qtDC(hdc);
  return dc ? dc->st.rop2 : 0;
}
