// Direct fills: solid rectangles (Rectangle with a thin solid pen or none and a solid
// brush, FillRect) in R2_COPYPEN under a rectangular clip are written straight into the
// lines of an RGB32 image instead of through the painter, and row by row instead of box by
// box.
//
// A box of one fill is its edge colour on the first and last row and column and the fill
// colour inside (a box of 1 or 2 pixels is only edge; a plain fill has both the same). The
// boxes are collected per band of rows: a band keeps its edge line and its inner line, each
// box writes its columns into both, and the band is copied into the image line by line when
// it is flushed. That gives the pixels of drawing the boxes one after the other, since
// within a band later boxes overwrite earlier ones in the two lines and bands never share a
// row. A box that would overlap another band, or leave a gap in its band's columns, flushes
// first. The batch is flushed before anything else draws into an image or reads it, when
// its DC is released, and before an image changes or goes (qtFlushFills, qtImageChanging).
#include <cstring>

#include "platform/qt/qt_gdi.h"

namespace {

struct Band {
  int top = 0, bottom = 0;        // the boxes' rows: edges on top and bottom - 1
  int rowTop = 0, rowBottom = 0;  // the rows written, inside the clip
  int left = 0, right = 0;        // the columns written so far
  std::vector<QRgb> edge, inner;  // one image line each
};

// The one pending batch: its DC, image and bands (bands[0 .. used - 1]; the vectors are
// kept for the next batch).
struct Batch {
  QtDC* dc = nullptr;
  QImage* target = nullptr;
  int width = 0;
  std::vector<Band> bands;
  size_t used = 0;
  size_t last = 0;
};

Batch batch;

// At most this many bands wait at once.
constexpr size_t MaxBands = 64;

void writeBand(const Band& b, uchar* bits, qsizetype stride) {
  const size_t bytes = sizeof(QRgb) * (size_t)(b.right - b.left);
  for (int y = b.rowTop; y < b.rowBottom; ++y) {
    const QRgb* from = (y == b.top || y == b.bottom - 1) ? b.edge.data() : b.inner.data();
    std::memcpy(bits + y * stride + sizeof(QRgb) * (size_t)b.left, from + b.left, bytes);
  }
}

bool rowsOverlap(const Band& b, int rowTop, int rowBottom) { return rowTop < b.rowBottom && b.rowTop < rowBottom; }

// The band for a box's rows and columns other than the last one used, flushing the batch
// first where the box cannot join it.
Band* otherBand(int top, int bottom, int rowTop, int rowBottom, int left, int right) {
  for (size_t i = 0; i < batch.used; ++i) {
    Band& b = batch.bands[i];
    if (b.top == top && b.bottom == bottom && b.rowTop == rowTop && b.rowBottom == rowBottom) {
      if (left > b.right || right < b.left) break;  // a gap in the band's columns
      batch.last = i;
      return &b;
    }
    if (rowsOverlap(b, rowTop, rowBottom)) break;
  }
  const bool joins = [&] {
    if (batch.used == MaxBands) return false;
    for (size_t i = 0; i < batch.used; ++i)
      if (rowsOverlap(batch.bands[i], rowTop, rowBottom)) return false;
    return true;
  }();
  if (!joins) {
    QtDC* dc = batch.dc;
    QImage* target = batch.target;
    qtFlushFills();
    batch.dc = dc;
    batch.target = target;
    batch.width = target->width();
  }
  if (batch.bands.size() <= batch.used) batch.bands.emplace_back();
  Band& b = batch.bands[batch.used];
  b.top = top, b.bottom = bottom, b.rowTop = rowTop, b.rowBottom = rowBottom;
  b.left = left, b.right = left;
  if ((int)b.edge.size() < batch.width) {
    b.edge.resize((size_t)batch.width);
    b.inner.resize((size_t)batch.width);
  }
  batch.last = batch.used++;
  return &b;
}

// The band for a box's rows and columns: mostly the one the last box went to.
[[gnu::always_inline]] inline Band* bandFor(int top, int bottom, int rowTop, int rowBottom, int left, int right) {
  if (batch.used > 0) {
    Band& b = batch.bands[batch.last];
    if (b.top == top && b.bottom == bottom && b.rowTop == rowTop && b.rowBottom == rowBottom && left <= b.right &&
        right >= b.left)
      return &b;
  }
  return otherBand(top, bottom, rowTop, rowBottom, left, right);
}

// Adds the box of rows t .. b - 1 and columns l .. r - 1 to the batch.
[[gnu::always_inline]] inline bool addBox(QtDC& dc, int l, int t, int r, int b, QRgb edge, QRgb fill) {
  if (!dc.target) return false;
  if (dc.clipDirty) qtUpdateClip(dc);
  if (!dc.clipIsRect) return false;
  const QRect& clip = dc.clipRect;
  const int cl = std::max(l, clip.left()), cr = std::min(r, clip.left() + clip.width());
  const int ct = std::max(t, clip.top()), cb = std::min(b, clip.top() + clip.height());
  if (cl >= cr || ct >= cb) return true;
  if (batch.dc != &dc || batch.target != dc.target) {
    qtFlushFills();
    batch.dc = &dc;
    batch.target = dc.target;
    batch.width = dc.target->width();
  }
  Band* band = bandFor(t, b, ct, cb, cl, cr);
  QRgb* e = band->edge.data();
  QRgb* in = band->inner.data();
  if (cr - cl == 1) {
    // The common box of a dense view: one column.
    e[cl] = edge;
    in[cl] = (r - l > 2 && b - t > 2 && cl != l && cl != r - 1) ? fill : edge;
  } else {
    for (int x = cl; x < cr; ++x) e[x] = edge;
    if (r - l > 2 && b - t > 2) {
      for (int x = cl; x < cr; ++x) in[x] = fill;
      if (l >= cl) in[l] = edge;
      if (r - 1 < cr) in[r - 1] = edge;
    } else {
      for (int x = cl; x < cr; ++x) in[x] = edge;
    }
  }
  if (cl < band->left) band->left = cl;
  if (cr > band->right) band->right = cr;
  return true;
}

// Division by a multiplication: with l = ceil(log2 den), shift = 31 + l and magic =
// ceil(2^shift / den), (n * magic) >> shift equals n / den for every n below 2^31 (the
// error of magic * den over 2^shift stays below 2^l), and the product fits 64 bits.
void setUpAxis(QtDC::FastAxis& a, int num, int den) {
  a.num = num;
  a.den = den;
  a.half = den / 2;
  a.exact = num >= 0 && den > 0;
  if (!a.exact) return;
  int l = 0;
  while ((1LL << l) < den) ++l;
  a.shift = 31 + l;
  a.magic = (unsigned long long)((((unsigned __int128)1 << a.shift) + (unsigned)den - 1) / (unsigned)den);
}

// v * num / den rounded as qtScale rounds it.
[[gnu::always_inline]] inline int axisScale(const QtDC::FastAxis& a, int v) {
  int p;
  if (!a.exact || __builtin_mul_overflow(v, a.num, &p) || p < 0 || p >= 0x3FFFFFFF) return qtScale(v, a.num, a.den);
  return (int)(((unsigned long long)(unsigned)(p + a.half) * a.magic) >> a.shift);
}

QtDC::FastMap& fastMapOf(QtDC& dc) {
  QtDC::FastMap& m = dc.fastMap;
  if (!m.ready) {
    const QtDCState& st = dc.st;
    const bool scaled = st.mapMode == MM_ANISOTROPIC;
    setUpAxis(m.x, scaled ? st.viewportExt.cx : 1, scaled ? st.windowExt.cx : 1);
    setUpAxis(m.y, scaled ? st.viewportExt.cy : 1, scaled ? st.windowExt.cy : 1);
    m.ready = true;
  }
  return m;
}

inline int fastX(const QtDCState& st, const QtDC::FastMap& m, int x) {
  return st.viewportOrg.x + axisScale(m.x, x - st.windowOrg.x);
}
inline int fastY(const QtDCState& st, const QtDC::FastMap& m, int y) {
  return st.viewportOrg.y + axisScale(m.y, y - st.windowOrg.y);
}

}  // namespace

void qtForgetMapping(QtDC& dc) { dc.fastMap = QtDC::FastMap{}; }

void qtFlushFills() {
  if (!batch.dc) return;
  if (batch.used > 0) {
    // In place: a painter on the same image draws into the same buffer, and constBits does
    // not detach it.
    uchar* bits = const_cast<uchar*>(batch.target->constBits());
    const qsizetype stride = batch.target->bytesPerLine();
    for (size_t i = 0; i < batch.used; ++i) {
      const Band& b = batch.bands[i];
      if (b.right <= b.left || b.rowBottom <= b.rowTop) continue;
      writeBand(b, bits, stride);
      qtMarkDrawn(*batch.dc, QRect(b.left, b.rowTop, b.right - b.left, b.rowBottom - b.rowTop));
    }
  }
  batch.used = 0;
  batch.dc = nullptr;
  batch.target = nullptr;
}

bool qtDirectBox(QtDC& dc, const QRect& box, QRgb edge, QRgb fill) {
  if (!dc.directPixels) return false;
  return addBox(dc, box.left(), box.top(), box.left() + box.width(), box.top() + box.height(), edge, fill);
}

namespace {

// Rectangle with a thin solid pen (or none) and a solid brush in R2_COPYPEN as a direct box,
// and any Rectangle that maps to no pixel (nothing to draw); false when the call needs the
// painter.
[[gnu::always_inline]] inline bool directRectangle(QtDC& dc, int left, int top, int right, int bottom) {
  const QtDCState& st = dc.st;
  // A box that maps to no pixel draws nothing whatever the objects; in a dense view that is
  // most of them.
  if (st.rop2 == R2_NOP) return true;
  QtDC::FastMap& m = fastMapOf(dc);
  if (!m.rowsKnown || m.top != top || m.bottom != bottom) {
    m.top = top, m.bottom = bottom;
    m.deviceTop = fastY(st, m, top), m.deviceBottom = fastY(st, m, bottom);
    m.rowsKnown = true;
  }
  int l = m.rightKnown && m.right == left ? m.deviceRight : fastX(st, m, left);
  int r = fastX(st, m, right);
  m.right = right, m.deviceRight = r, m.rightKnown = true;
  if (r == l || m.deviceTop == m.deviceBottom) return true;
  if (st.rop2 != R2_COPYPEN || !dc.directPixels) return false;
  const QtGdiObject& brush = qtSelectedBrush(st);
  if (brush.nullBrush) return false;
  const QtGdiObject& pen = qtSelectedPen(st);
  QRgb edge = brush.rgb;
  if (pen.penStyle != PS_NULL) {
    if (pen.penStyle != PS_SOLID && pen.penStyle != PS_INSIDEFRAME) return false;
    if (pen.penWidth > 1 && qtScaleWidthToDevice(st, pen.penWidth) > 1) return false;
    edge = pen.rgb;
  }
  int t = m.deviceTop, b = m.deviceBottom;
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  return addBox(dc, l, t, r, b, edge, brush.rgb);
}

}  // namespace

bool qtDirectLine(QtDC& dc, QPoint a, QPoint b) {
  const QtDCState& st = dc.st;
  if (st.rop2 != R2_COPYPEN || !dc.directPixels) return false;
  const QtGdiObject& pen = qtSelectedPen(st);
  if (pen.penStyle != PS_SOLID && pen.penStyle != PS_INSIDEFRAME) return false;
  if (pen.penWidth > 1 && qtScaleWidthToDevice(st, pen.penWidth) > 1) return false;
  // The pixels the painter draws for such a line: from the smaller coordinate up to the
  // larger one, which is left out, whichever way the line runs.
  const int l = std::min(a.x(), b.x()), t = std::min(a.y(), b.y());
  const int r = a.x() == b.x() ? l + 1 : std::max(a.x(), b.x());
  const int bottom = a.y() == b.y() ? t + 1 : std::max(a.y(), b.y());
  return addBox(dc, l, t, r, bottom, pen.rgb, pen.rgb);
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return FALSE;
  if (directRectangle(*dc, left, top, right, bottom)) return TRUE;
  return qtPaintedRectangle(dc, left, top, right, bottom);
}
