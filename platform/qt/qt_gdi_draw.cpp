// Drawing: Rectangle through the painter (its direct fills are in qt_gdi_fill.cpp), FillRect,
// FrameRect, InvertRect, Ellipse, Pie, Arc, MoveTo/MoveToEx, LineTo, Polyline, Polygon,
// SetPixel, GetPixel.
// Pixel rules: bounding boxes exclude right and bottom in device pixels; a 1-pixel outline
// lies on the outermost pixels of the box; LineTo leaves out its end pixel; Pie and Arc run
// counter-clockwise (as seen on the screen) from the radial through the first point to the
// radial through the second, and equal radials give the whole ellipse.
// Rectangle with a 1-pixel solid pen is made of fills: with R2_COPYPEN the outline colour
// over the whole box and the brush over the inset (a box of 1 or 2 pixels is only outline);
// with other raster operations four edges and the inset, so no pixel is touched twice and
// R2_NOT drawn twice restores the picture exactly.
#include <QPainter>
#include <QPolygon>
#include <cmath>

#include "platform/gdi.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_gdi.h"

namespace {

// The colour a raster operation draws with (R2_BLACK and R2_WHITE fix it).
QColor qtRopColor(int rop2, const QColor& c) {
  if (rop2 == R2_BLACK) return QColor(0, 0, 0);
  if (rop2 == R2_WHITE) return QColor(255, 255, 255);
  return c;
}

bool qtThinSolidPen(const QtGdiObject& pen, const QtDCState& st) {
  if (pen.penStyle != PS_SOLID && pen.penStyle != PS_INSIDEFRAME) return false;
  return pen.penWidth <= 1 || qtScaleWidthToDevice(st, pen.penWidth) <= 1;
}

QPen qtMakePen(const QtGdiObject& pen, const QtDCState& st) {
  if (pen.penStyle == PS_NULL) return QPen(Qt::NoPen);
  int width = pen.penWidth <= 1 ? 1 : qtScaleWidthToDevice(st, pen.penWidth);
  if (width < 1) width = 1;
  Qt::PenStyle style = Qt::SolidLine;
  switch (pen.penStyle) {
    case PS_DASH: style = Qt::DashLine; break;
    case PS_DOT: style = Qt::DotLine; break;
    case PS_DASHDOT: style = Qt::DashDotLine; break;
    case PS_DASHDOTDOT: style = Qt::DashDotDotLine; break;
    default: break;
  }
  return QPen(qtRopColor(st.rop2, pen.color), width, style, Qt::FlatCap, Qt::MiterJoin);
}

QBrush qtMakeBrush(const QtGdiObject& brush, const QtDCState& st) {
  if (brush.nullBrush) return QBrush(Qt::NoBrush);
  return QBrush(qtRopColor(st.rop2, brush.color));
}

// Sets pen, brush and raster operation for a general shape within the device box area
// (the pen may reach past it by its width); nullptr if nothing is drawn.
QPainter* qtShapePainter(QtDC& dc, bool withBrush, const QRect& area) {
  if (dc.st.rop2 == R2_NOP) return nullptr;
  QPainter* p = qtPainter(dc);
  if (!p) return nullptr;
  qtSetRop(dc, p, dc.st.rop2);
  QPen pen = qtMakePen(qtSelectedPen(dc.st), dc.st);
  const int reach = pen.style() == Qt::NoPen ? 1 : pen.width() + 1;
  qtMarkDrawn(dc, area.normalized().adjusted(-reach, -reach, reach + 1, reach + 1));
  p->setPen(pen);
  p->setBrush(withBrush ? qtMakeBrush(qtSelectedBrush(dc.st), dc.st) : QBrush(Qt::NoBrush));
  return p;
}

// Angle in degrees (counter-clockwise on the screen, 0 at 3 o'clock) of a device point
// seen from the centre.
double qtAngle(double cx, double cy, QPoint p) {
  double a = std::atan2(-(p.y() - cy), p.x() - cx) * 180.0 / M_PI;
  return a < 0 ? a + 360.0 : a;
}

// Start angle and span (1/16 degree) from the radials through p1 and p2.
void qtArcAngles(const QRect& box, QPoint p1, QPoint p2, int* start16, int* span16) {
  double cx = box.x() + box.width() / 2.0, cy = box.y() + box.height() / 2.0;
  double a1 = qtAngle(cx, cy, p1), a2 = qtAngle(cx, cy, p2);
  int s = (int)std::lround(a1 * 16.0), e = (int)std::lround(a2 * 16.0);
  int span = e - s;
  while (span <= 0) span += 360 * 16;
  if (span > 360 * 16) span = 360 * 16;
  *start16 = s;
  *span16 = span;
}

// The device box of Ellipse, Pie and Arc, for QPainter's outline convention.
QRect qtShapeBox(const QtDCState& st, int left, int top, int right, int bottom) {
  QRect r = qtMapRect(st, left, top, right, bottom);
  return QRect(r.x(), r.y(), r.width() - 1, r.height() - 1);
}

// Pie (filled with the brush, pie = true) or Arc (outline only) from the radial through
// (x1, y1) counter-clockwise to the radial through (x2, y2).
BOOL qtDrawArcShape(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2,
                    int y2, bool pie) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return FALSE;
  QRect box = qtShapeBox(dc->st, left, top, right, bottom);
  if (box.width() < 0 || box.height() < 0) return TRUE;
  int start = 0, span = 0;
  qtArcAngles(box, qtMapPoint(dc->st, x1, y1), qtMapPoint(dc->st, x2, y2), &start, &span);
  QPainter* p = qtShapePainter(*dc, pie, box);
  if (!p) return TRUE;
  if (span >= 360 * 16)
    p->drawEllipse(box);
  else if (pie)
    p->drawPie(box, start, span);
  else
    p->drawArc(box, start, span);
  return TRUE;
}

// Above this many pixels an outline's box costs more to send than the three rectangles more
// that its edges take (each rectangle sent costs about as much as some 30,000 pixels).
constexpr long kOutlineBoxPixels = 65536;

// Marks an outline as drawn: a large one (a marking frame across much of the window) by its
// four one-pixel edges, so that the box it encloses is not sent to the display again; a
// small one by its box, which is one rectangle to send.
void qtMarkEdges(QtDC& dc, const QRect& r) {
  if (r.width() <= 2 || r.height() <= 2 || static_cast<long>(r.width()) * r.height() <= kOutlineBoxPixels) {
    qtMarkDrawn(dc, r);
    return;
  }
  qtMarkDrawn(dc, QRect(r.x(), r.y(), r.width(), 1));
  qtMarkDrawn(dc, QRect(r.x(), r.bottom(), r.width(), 1));
  qtMarkDrawn(dc, QRect(r.x(), r.y() + 1, 1, r.height() - 2));
  qtMarkDrawn(dc, QRect(r.right(), r.y() + 1, 1, r.height() - 2));
}

void qtFillEdges(QPainter* p, const QRect& r, const QColor& c) {
  int w = r.width(), h = r.height();
  p->fillRect(QRect(r.x(), r.y(), w, 1), c);
  if (h > 1) p->fillRect(QRect(r.x(), r.bottom(), w, 1), c);
  if (h > 2) {
    p->fillRect(QRect(r.x(), r.y() + 1, 1, h - 2), c);
    if (w > 1) p->fillRect(QRect(r.right(), r.y() + 1, 1, h - 2), c);
  }
}

int qtFill(HDC hdc, const RECT* rect, HBRUSH brush, int how) {
  QtDC* dc = qtDC(hdc);
  if (!dc || !rect) return 0;
  QColor color;
  if (how != 2 && !qtBrushColor(brush, &color)) return 0;
  QRect r = qtMapRect(dc->st, rect->left, rect->top, rect->right, rect->bottom);
  if (r.isEmpty()) return 1;
  if (how == 0 && qtFastFill(*dc, r, color)) return 1;
  QPainter* p = qtPainter(*dc);
  if (!p) return 1;
  if (how == 1)
    qtMarkEdges(*dc, r);
  else
    qtMarkDrawn(*dc, r);
  if (how == 2) {
    qtSetRop(*dc, p, R2_NOT);
    p->fillRect(r, Qt::black);
    return 1;
  }
  qtSetRop(*dc, p, R2_COPYPEN);
  if (how == 0)
    p->fillRect(r, color);
  else
    qtFillEdges(p, r, color);
  return 1;
}

}  // namespace

BOOL qtPaintedRectangle(QtDC* dc, int left, int top, int right, int bottom) {
  const QtDCState& st = dc->st;
  if (st.rop2 == R2_NOP) return TRUE;
  QRect r = qtMapRect(st, left, top, right, bottom);
  if (r.width() <= 0 || r.height() <= 0) return TRUE;
  QPainter* p = qtPainter(*dc);
  if (!p) return TRUE;
  const QtGdiObject& pen = qtSelectedPen(st);
  const QtGdiObject& brush = qtSelectedBrush(st);
  bool noPen = pen.penStyle == PS_NULL;
  if (noPen || qtThinSolidPen(pen, st)) {
    qtSetRop(*dc, p, st.rop2);
    QColor penColor = qtRopColor(st.rop2, pen.color);
    QColor fillColor = qtRopColor(st.rop2, brush.color);
    if (noPen) {
      if (!brush.nullBrush) qtMarkDrawn(*dc, r), p->fillRect(r, fillColor);
      return TRUE;
    }
    if (brush.nullBrush)
      qtMarkEdges(*dc, r);
    else
      qtMarkDrawn(*dc, r);
    QRect inset = r.adjusted(1, 1, -1, -1);
    if (st.rop2 == R2_COPYPEN && !brush.nullBrush) {
      bool hasInset = inset.width() > 0 && inset.height() > 0;
      p->fillRect(r, penColor);
      if (hasInset) p->fillRect(inset, fillColor);
      return TRUE;
    }
    qtFillEdges(p, r, penColor);
    if (!brush.nullBrush && inset.width() > 0 && inset.height() > 0) p->fillRect(inset, fillColor);
    return TRUE;
  }
  p = qtShapePainter(*dc, true, r);
  if (p) p->drawRect(QRect(r.x(), r.y(), r.width() - 1, r.height() - 1));
  return TRUE;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH brush) { return qtFill(hdc, rect, brush, 0); }
int FrameRect(HDC hdc, const RECT* rect, HBRUSH brush) { return qtFill(hdc, rect, brush, 1); }
void InvertRect(HDC hdc, const RECT* rect) { qtFill(hdc, rect, 0, 2); }

BOOL Ellipse(HDC hdc, int left, int top, int right, int bottom) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return FALSE;
  QRect box = qtShapeBox(dc->st, left, top, right, bottom);
  if (box.width() < 0 || box.height() < 0) return TRUE;
  if (QPainter* p = qtShapePainter(*dc, true, box)) p->drawEllipse(box);
  return TRUE;
}

BOOL Pie(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  return qtDrawArcShape(hdc, left, top, right, bottom, x1, y1, x2, y2, true);
}

BOOL Arc(HDC hdc, int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) {
  return qtDrawArcShape(hdc, left, top, right, bottom, x1, y1, x2, y2, false);
}

DWORD MoveTo(HDC hdc, int x, int y) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return 0;
  DWORD previous = MAKELONG(dc->st.current.x, dc->st.current.y);
  dc->st.current = POINT{x, y};
  return previous;
}

BOOL MoveToEx(HDC hdc, int x, int y, POINT* previous) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return FALSE;
  if (previous) *previous = dc->st.current;
  dc->st.current = POINT{x, y};
  return TRUE;
}

BOOL LineTo(HDC hdc, int x, int y) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return FALSE;
  QPoint a = qtMapPoint(dc->st, dc->st.current.x, dc->st.current.y);
  QPoint b = qtMapPoint(dc->st, x, y);
  dc->st.current = POINT{x, y};
  if (a == b) return TRUE;
  if ((a.x() == b.x() || a.y() == b.y()) && qtDirectLine(*dc, a, b)) return TRUE;
  if (QPainter* p = qtShapePainter(*dc, false, QRect(a, b))) p->drawLine(a, b);
  return TRUE;
}

BOOL Polyline(HDC hdc, const POINT* points, int count) {
  QtDC* dc = qtDC(hdc);
  if (!dc || !points || count < 2) return FALSE;
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << qtMapPoint(dc->st, points[i].x, points[i].y);
  if (QPainter* p = qtShapePainter(*dc, false, poly.boundingRect())) p->drawPolyline(poly);
  return TRUE;
}

BOOL Polygon(HDC hdc, const POINT* points, int count) {
  QtDC* dc = qtDC(hdc);
  if (!dc || !points || count < 2) return FALSE;
  QPolygon poly;
  for (int i = 0; i < count; ++i) poly << qtMapPoint(dc->st, points[i].x, points[i].y);
  if (QPainter* p = qtShapePainter(*dc, true, poly.boundingRect())) p->drawPolygon(poly, Qt::OddEvenFill);
  return TRUE;
}

void SetPixel(HDC hdc, int x, int y, COLORREF color) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return;
  QPoint d = qtMapPoint(dc->st, x, y);
  if (QPainter* p = qtPainter(*dc)) {
    qtMarkDrawn(*dc, QRect(d.x(), d.y(), 1, 1));
    qtSetRop(*dc, p, R2_COPYPEN);
    p->fillRect(QRect(d.x(), d.y(), 1, 1), qtColor(color));
  }
}

COLORREF GetPixel(HDC hdc, int x, int y) {
  QtDC* dc = qtDC(hdc);
  if (!dc || !dc->target || dc->target->isNull()) return 0xFFFFFFFF;
  qtFlushFills();
  QPoint d = qtMapPoint(dc->st, x, y);
  if (!dc->target->rect().contains(d)) return 0xFFFFFFFF;
  QRgb c = dc->target->pixel(d);
  return RGB(qRed(c), qGreen(c), qBlue(c));
}
