// GDI objects: CreatePen, CreateSolidBrush, CreateFont, GetStockObject, SelectObject,
// DeleteObject, the regions (CreateRectRgn, CreateEllipticRgn, CombineRgn, SelectClipRgn,
// PtInRegion) and the fonts for a DC's mapping.
// Fonts: "Helv" (and the other Helvetica-like names) is Liberation Sans Bold where
// installed, DejaVu Sans Bold otherwise; heights are logical units of the DC, mapped to
// pixels, and a "Helv" height below its smallest raster size gives that smallest size so
// tiny labels stay legible. "System" and the system font are the desktop's UI font.
// Text is drawn without antialiasing, like the raster fonts it stands for.
#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <cctype>

#include "platform/gdi.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_gdi.h"

// Creates GDI objects, hands out their handles and puts them into use in a DC. An object lives in
// two places: qtState().gdiObjects owns it by handle, and qtObjectIndex holds a bare pointer to
// it, so a lookup by handle is one array access. qtAddObject fills both, and DeleteObject and
// qtDeleteGdiObjects empty both. Selecting a pen, brush or font stores its handle in the DC's
// state, while a region is copied into the DC's clip. qtCreateStockObjects has to run before the
// default pen and brush or the fallback font are used.
QtGdiObject* qtObjectIndex[0x10000] = {};
// Borrowed pointers to the stock black pen and white brush, null until qtCreateStockObjects has
// run and again after qtDeleteGdiObjects.
QtGdiObject* qtDefaultPen = nullptr;
QtGdiObject* qtDefaultBrush = nullptr;

namespace {

// Smallest "Helv" character height in pixels (the 8-point raster face: cell about 10 px).
const int qtHelvMinPixels = 9;
// "Helv" at height 0, and the default height of other faces.
const int qtHelvDefaultPixels = 11;

// Handles by stock number; a number that has no object keeps 0, which GetStockObject passes on.
HGDIOBJ qtStock[SYSTEM_FIXED_FONT + 1] = {};

// Returns 0 when no handle is left, and the object is then destroyed with the parameter. The index
// entry is taken before the move, since the unique_ptr is null afterwards.
HANDLE qtAddObject(std::unique_ptr<QtGdiObject> object) {
  HANDLE h = qtNewHandle();
  if (!h) return 0;
  qtObjectIndex[h] = object.get();
  qtState().gdiObjects[h] = std::move(object);
  return h;
}

std::unique_ptr<QtGdiObject> qtMakeObject(QtGdiKind kind) {
  auto o = std::make_unique<QtGdiObject>();
  o->kind = kind;
  return o;
}

// The stock mark makes DeleteObject refuse the object. nullOne turns a pen into PS_NULL and a
// brush into a null brush, and means nothing for fonts.
HANDLE qtMakeStock(QtGdiKind kind, QColor color, bool nullOne, const char* face = "") {
  auto o = qtMakeObject(kind);
  o->stock = true;
  o->color = color;
  // RGB32 pixels carry 0xFF in the top byte, and direct fills copy this value into image lines as
  // it is.
  o->rgb = 0xFF000000u | color.rgb();
  if (kind == QtGdiKind::pen && nullOne) o->penStyle = PS_NULL;
  if (kind == QtGdiKind::brush) o->nullBrush = nullOne;
  o->faceName = face;
  return qtAddObject(std::move(o));
}

// An empty name counts too, so a font created without a face name gets the "Helv" treatment.
bool qtIsHelv(const std::string& face) {
  std::string f;
  for (char c : face) f.push_back((char)std::tolower((unsigned char)c));
  return f == "helv" || f == "helvetica" || f == "ms sans serif" || f == "arial" || f == "tms rmn" || f.empty();
}

QString qtHelvFamily() {
  static QString family;
  if (family.isEmpty())
    family = QFontDatabase::families().contains("Liberation Sans") ? QString("Liberation Sans") : QString("DejaVu Sans");
  return family;
}

// Goes by the rectangles the region is made of: none, exactly one, or more, as for an L shape.
int qtRegionKind(const QRegion& r) {
  if (r.isEmpty()) return NULLREGION;
  return r.rectCount() == 1 ? SIMPLEREGION : COMPLEXREGION;
}

// Right and bottom are left out: 10, 0, 4, 5 becomes x 4 and width 6, columns 4 to 9.
QRect qtNormalRect(int left, int top, int right, int bottom) {
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  return QRect(left, top, right - left, bottom - top);
}

}  // namespace

void qtCreateStockObjects() {
  // The black pen's slot tells whether the set exists, so a second call does nothing;
  // qtDeleteGdiObjects zeroes it, and a later call builds the set anew.
  if (qtStock[BLACK_PEN]) return;
  qtStock[WHITE_BRUSH] = qtMakeStock(QtGdiKind::brush, QColor(255, 255, 255), false);
  qtStock[LTGRAY_BRUSH] = qtMakeStock(QtGdiKind::brush, QColor(192, 192, 192), false);
  qtStock[GRAY_BRUSH] = qtMakeStock(QtGdiKind::brush, QColor(128, 128, 128), false);
  qtStock[DKGRAY_BRUSH] = qtMakeStock(QtGdiKind::brush, QColor(64, 64, 64), false);
  qtStock[BLACK_BRUSH] = qtMakeStock(QtGdiKind::brush, QColor(0, 0, 0), false);
  qtStock[NULL_BRUSH] = qtMakeStock(QtGdiKind::brush, QColor(0, 0, 0), true);
  qtStock[WHITE_PEN] = qtMakeStock(QtGdiKind::pen, QColor(255, 255, 255), false);
  qtStock[BLACK_PEN] = qtMakeStock(QtGdiKind::pen, QColor(0, 0, 0), false);
  qtStock[NULL_PEN] = qtMakeStock(QtGdiKind::pen, QColor(0, 0, 0), true);
  // Names with '#' are marks that qtDeviceFont compares literally, not families to look up.
  qtStock[OEM_FIXED_FONT] = qtMakeStock(QtGdiKind::font, QColor(), false, "#fixed");
  qtStock[ANSI_FIXED_FONT] = qtMakeStock(QtGdiKind::font, QColor(), false, "#fixed");
  qtStock[ANSI_VAR_FONT] = qtMakeStock(QtGdiKind::font, QColor(), false, "#sans");
  qtStock[SYSTEM_FONT] = qtMakeStock(QtGdiKind::font, QColor(), false, "System");
  qtStock[DEVICE_DEFAULT_FONT] = qtMakeStock(QtGdiKind::font, QColor(), false, "System");
  qtStock[SYSTEM_FIXED_FONT] = qtMakeStock(QtGdiKind::font, QColor(), false, "#fixed");
  qtDefaultPen = qtObjectIndex[qtStock[BLACK_PEN]];
  qtDefaultBrush = qtObjectIndex[qtStock[WHITE_BRUSH]];
}

void qtDeleteGdiObjects() {
  QtState& s = qtState();
  std::vector<HDC> dcs;
  // The handles are copied first so that the loop does not walk the DC map while qtFreeDC works on
  // it.
  for (auto& entry : s.dcs) dcs.push_back(entry.first);
  for (HDC h : dcs) qtFreeDC(h);
  s.gdiObjects.clear();
  // The objects are gone by now, so entries left here would dangle.
  for (QtGdiObject*& o : qtObjectIndex) o = nullptr;
  for (HGDIOBJ& h : qtStock) h = 0;
  qtDefaultPen = qtDefaultBrush = nullptr;
}


// Falls back to the system font when none is selected or the selected one has been deleted.
QtGdiObject& qtSelectedFont(const QtDCState& st) {
  QtGdiObject* o = qtObject(st.font, QtGdiKind::font);
  return o ? *o : *qtObject(qtStock[SYSTEM_FONT], QtGdiKind::font);
}

bool qtBrushColor(HBRUSH brush, QColor* color) {
  // Small values are a system colour number plus one, not handles: 1 asks for GetSysColor(0). They
  // are tested before the object lookup.
  if (brush > 0 && brush <= COLOR_BTNTEXT + 1) {
    *color = qtColor(GetSysColor(brush - 1));
    return true;
  }
  QtGdiObject* o = qtObject(brush, QtGdiKind::brush);
  // On failure the caller's colour is left as it was.
  if (!o || o->nullBrush) return false;
  *color = o->color;
  return true;
}

QFont qtDeviceFont(QtGdiObject& font, const QtDCState& st) {
  int pixels = font.fontHeight ? qtScaleHeightToDevice(st, font.fontHeight) : 0;
  // One font is cached per object, keyed by pixel height alone. That is enough as long as face,
  // weight and style stay as CreateFont set them; a change to them elsewhere must also reset the
  // cache.
  if (font.cachedPixels == pixels) return font.cachedFont;
  QFont f;
  const std::string& face = font.faceName;
  bool helv = false;
  if (face == "System") {
    f = QApplication::font();
  } else if (face == "#fixed") {
    f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
  } else if (face == "#sans" || qtIsHelv(face)) {
    // "#sans" shares the family but gets neither the forced bold nor the smallest size.
    helv = face != "#sans";
    f = QFont(qtHelvFamily());
    if (helv) f.setBold(true);
  } else {
    f = QFont(qtFromAnsi(face.c_str()));
  }
  if (font.fontWeight >= 600) f.setBold(true);
  f.setItalic(font.italic);
  f.setUnderline(font.underline);
  f.setStyleStrategy(QFont::NoAntialias);
  f.setKerning(false);
  // Whole-pixel glyph advances, as a raster font has: unhinted advances put uneven gaps
  // between the letters of small bold labels ("A bsolute pos.").
  f.setHintingPreference(QFont::PreferFullHinting);
  int px = 0;
  if (pixels > 0) {
    if (font.fontHeight < 0) {
      px = pixels;  // character height
    } else {
      // Cell height: the character height is the cell less the leading of the face.
      QFont probe = f;
      probe.setPixelSize(100);
      int cell = QFontMetrics(probe).height();
      // Scales by the cell measured at 100 pixels, rounded to nearest: with a measured cell of
      // 120, a height of 18 gives (1800 + 60) / 120 = 15.
      px = cell > 0 ? (pixels * 100 + cell / 2) / cell : pixels;
    }
  } else if (helv || face == "#sans") {
    px = qtHelvDefaultPixels;
  }
  if (helv && px < qtHelvMinPixels) px = qtHelvMinPixels;
  // With px still 0, as for "System" at height 0, the font keeps its own size.
  if (px > 0) f.setPixelSize(px < 1 ? 1 : px);
  font.cachedPixels = pixels;
  font.cachedFont = f;
  return f;
}

HPEN CreatePen(int style, int width, COLORREF color) {
  if (style < PS_SOLID || style > PS_INSIDEFRAME) return 0;
  auto o = qtMakeObject(QtGdiKind::pen);
  o->penStyle = style;
  // A negative width becomes 0, which direct drawing treats as a thin pen, like 1.
  o->penWidth = width < 0 ? 0 : width;
  o->color = qtColor(color);
  o->rgb = 0xFF000000u | o->color.rgb();
  return qtAddObject(std::move(o));
}

HBRUSH CreateSolidBrush(COLORREF color) {
  auto o = qtMakeObject(QtGdiKind::brush);
  o->color = qtColor(color);
  o->rgb = 0xFF000000u | o->color.rgb();
  return qtAddObject(std::move(o));
}

// The unnamed parameters, among them width, angles and character set, have no effect.
HFONT CreateFont(int height, int, int, int, int weight, BYTE italic, BYTE underline, BYTE, BYTE, BYTE, BYTE, BYTE,
                 BYTE, LPCSTR faceName) {
  auto o = qtMakeObject(QtGdiKind::font);
  o->fontHeight = height;
  o->fontWeight = weight;
  o->italic = italic != 0;
  o->underline = underline != 0;
  // A small integer in place of a pointer must not be read as a string, so it counts as no name.
  o->faceName = faceName && !IS_INTRESOURCE(faceName) ? faceName : "";
  return qtAddObject(std::move(o));
}

HGDIOBJ GetStockObject(int object) {
  if (object < 0 || object > SYSTEM_FIXED_FONT) return 0;
  return qtStock[object];
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
  QtDC* dc = qtDC(hdc);
  if (!dc || !qtObjectIndex[object]) return 0;
  QtGdiObject& o = *qtObjectIndex[object];
  HGDIOBJ previous = 0;
  switch (o.kind) {
    case QtGdiKind::pen:
      // The state holds 0 until a pen is selected; reporting the stock pen gives the caller a
      // handle it can select back later.
      previous = dc->st.pen ? dc->st.pen : qtStock[BLACK_PEN];
      dc->st.pen = HPEN(object);
      break;
    case QtGdiKind::brush:
      previous = dc->st.brush ? dc->st.brush : qtStock[WHITE_BRUSH];
      dc->st.brush = HBRUSH(object);
      break;
    case QtGdiKind::font:
      previous = dc->st.font ? dc->st.font : qtStock[SYSTEM_FONT];
      dc->st.font = HFONT(object);
      break;
    // For a region the result is the kind of region, not a previous handle.
    case QtGdiKind::region: return (HGDIOBJ)SelectClipRgn(hdc, HRGN(object));
  }
  return previous;
}

BOOL DeleteObject(HGDIOBJ object) {
  auto& objects = qtState().gdiObjects;
  auto it = objects.find(object);
  if (!object || it == objects.end() || it->second->stock) return FALSE;
  // A DC may still hold the deleted handle; with this entry cleared, qtSelectedFont finds nothing
  // under it and falls back.
  qtObjectIndex[object] = nullptr;
  objects.erase(it);
  return TRUE;
}

HRGN CreateRectRgn(int left, int top, int right, int bottom) {
  auto o = qtMakeObject(QtGdiKind::region);
  o->region = QRegion(qtNormalRect(left, top, right, bottom));
  return qtAddObject(std::move(o));
}

HRGN CreateEllipticRgn(int left, int top, int right, int bottom) {
  auto o = qtMakeObject(QtGdiKind::region);
  QRect r = qtNormalRect(left, top, right, bottom);
  o->region = r.isEmpty() ? QRegion() : QRegion(r, QRegion::Ellipse);
  return qtAddObject(std::move(o));
}

// The destination must already exist and may also be a source, since the result is computed before
// it is assigned. RGN_COPY ignores src2, and on ERROR the destination is unchanged.
int CombineRgn(HRGN dest, HRGN src1, HRGN src2, int mode) {
  QtGdiObject* d = qtObject(dest, QtGdiKind::region);
  QtGdiObject* a = qtObject(src1, QtGdiKind::region);
  QtGdiObject* b = qtObject(src2, QtGdiKind::region);
  if (!d || !a || (mode != RGN_COPY && !b)) return ERROR;
  switch (mode) {
    case RGN_AND: d->region = a->region & b->region; break;
    case RGN_OR: d->region = a->region | b->region; break;
    case RGN_XOR: d->region = a->region ^ b->region; break;
    case RGN_DIFF: d->region = a->region - b->region; break;
    case RGN_COPY: d->region = a->region; break;
    default: return ERROR;
  }
  return qtRegionKind(d->region);
}

int SelectClipRgn(HDC hdc, HRGN region) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return ERROR;
  // Region 0 removes the clip.
  if (!region) {
    dc->st.hasClip = false;
    dc->st.clip = QRegion();
    dc->stateDirty = true;
    dc->clipDirty = true;
    return SIMPLEREGION;
  }
  QtGdiObject* r = qtObject(region, QtGdiKind::region);
  if (!r) return ERROR;
  dc->st.hasClip = true;
  // The DC keeps its own copy, so the region may be changed or deleted afterwards without touching
  // the clip.
  dc->st.clip = r->region;
  dc->stateDirty = true;
  // Direct fills check this flag and call qtUpdateClip before they rely on the clip rectangle.
  dc->clipDirty = true;
  return qtRegionKind(r->region);
}

// An unknown handle gives FALSE. A region made from 0, 0, 10, 10 contains (9, 9) but not (10, 10).
BOOL PtInRegion(HRGN region, int x, int y) {
  QtGdiObject* r = qtObject(region, QtGdiKind::region);
  return r && r->region.contains(QPoint(x, y)) ? TRUE : FALSE;
}
