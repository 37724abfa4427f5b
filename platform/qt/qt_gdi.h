// Private helpers of the GDI code of the Qt side: DC records, mapping, the painter, objects.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>
#include <utility>

#include "platform/qt/qt_state.h"

class QPainter;

// The DC record, nullptr if hdc is not a DC. Drawing calls look their DC up once per call,
// so the table is indexed directly by handle.
extern QtDC* qtDCIndex[0x10000];
inline QtDC* qtDC(HDC hdc) { return qtDCIndex[hdc]; }
// A new DC on the window's backing image (hwnd 0 or a window without image: a scratch
// image, good for text metrics only). 0 on failure.
HDC qtCreateDC(HWND hwnd);
// Ends the DC's painter, shows what was drawn and frees the record.
void qtFreeDC(HDC hdc);

// The DC's painter, begun on its image with the clip applied; nullptr when there is
// nothing to draw into. Writes the pending direct fills first.
QPainter* qtPainter(QtDC& dc);
// Applies the DC's clip (update region and clip region within whole, in device units) to
// painter when it changed; returns painter.
QPainter* qtApplyClip(QtDC& dc, QPainter* painter, const QRect& whole);
// Works out the DC's clip rectangle (clipIsRect, clipRect) if it may have changed.
void qtUpdateClip(QtDC& dc);
// Fills a device rectangle with a plain colour by writing the pixels directly, when the DC's
// clip is a rectangle; false when the caller must use the painter.
bool qtFastFill(QtDC& dc, const QRect& r, const QColor& color);
// Records that the device pixels of r may have changed: releasing the DC shows them again.
// Every drawing call records what it touches.
void qtMarkDrawn(QtDC& dc, const QRect& r);
// The image is about to change size or go away: pending direct fills are written, a
// painter on it is ended, and the DCs drawing into it work their clip out again.
void qtImageChanging(QImage* image);

// Direct fills (qt_gdi_fill.cpp). A box in device pixels with edge on its outermost pixels
// and fill inside, written straight into the image's lines; false when the DC cannot (clip
// not a rectangle, no RGB32 image), and the caller uses the painter.
bool qtDirectBox(QtDC& dc, const QRect& box, QRgb edge, QRgb fill);
// A horizontal or vertical line between device points a and b with a thin solid pen in
// R2_COPYPEN as a direct box one pixel wide, with the painter's pixels; false when the
// painter must draw it.
bool qtDirectLine(QtDC& dc, QPoint a, QPoint b);
// Rectangle through the painter (qt_gdi_draw.cpp), for what the direct fills leave: other
// pens and raster operations, clip regions. Rectangle itself is in qt_gdi_fill.cpp.
BOOL qtPaintedRectangle(QtDC* dc, int left, int top, int right, int bottom);
// Writes the pending direct fills into their image. Called before anything draws into an
// image through a painter or reads it.
void qtFlushFills();
// Forgets the mapped coordinates the direct fills remember; called when the mapping changes.
void qtForgetMapping(QtDC& dc);
// Sets the painter's composition mode for a raster operation (R2_*), cached per DC.
void qtSetRop(QtDC& dc, QPainter* p, int rop2);

// v * num / den rounded half away from zero (den != 0), limited to +-2^30. Drawing maps
// every corner through it, so it is inline and takes 32-bit arithmetic where that is exact.
inline int qtScale(int v, int num, int den) {
  if (den == 0) return v;
  int p32;
  if (!__builtin_mul_overflow(v, num, &p32) && den > 0 && p32 > -0x3FFFFFFF && p32 < 0x3FFFFFFF)
    return p32 >= 0 ? (p32 + den / 2) / den : -((-p32 + den / 2) / den);
  long long p = (long long)v * num;
  long long d = den;
  if (d < 0) p = -p, d = -d;
  long long r = p >= 0 ? (p + d / 2) / d : -((-p + d / 2) / d);
  if (r > 0x3FFFFFFF) r = 0x3FFFFFFF;
  if (r < -0x3FFFFFFF) r = -0x3FFFFFFF;
  return (int)r;
}

// Logical to device coordinates of the DC and back; sizes scale without the origins.
inline int qtMapX(const QtDCState& st, int x) {
  if (st.mapMode != MM_ANISOTROPIC) return x - st.windowOrg.x + st.viewportOrg.x;
  return st.viewportOrg.x + qtScale(x - st.windowOrg.x, st.viewportExt.cx, st.windowExt.cx);
}
inline int qtMapY(const QtDCState& st, int y) {
  if (st.mapMode != MM_ANISOTROPIC) return y - st.windowOrg.y + st.viewportOrg.y;
  return st.viewportOrg.y + qtScale(y - st.windowOrg.y, st.viewportExt.cy, st.windowExt.cy);
}
inline QPoint qtMapPoint(const QtDCState& st, int x, int y) { return QPoint(qtMapX(st, x), qtMapY(st, y)); }
// A logical rectangle (right and bottom excluded) in device pixels, normalised.
inline QRect qtMapRect(const QtDCState& st, int left, int top, int right, int bottom) {
  int l = qtMapX(st, left), r = qtMapX(st, right), t = qtMapY(st, top), b = qtMapY(st, bottom);
  if (r < l) std::swap(l, r);
  if (b < t) std::swap(t, b);
  return QRect(l, t, r - l, b - t);
}
int qtUnmapX(const QtDCState& st, int x);
int qtUnmapY(const QtDCState& st, int y);
int qtScaleWidthToDevice(const QtDCState& st, int cx);
int qtScaleHeightToDevice(const QtDCState& st, int cy);
int qtScaleWidthToLogical(const QtDCState& st, int cx);
int qtScaleHeightToLogical(const QtDCState& st, int cy);

// The GDI objects by handle (every Rectangle looks up its pen and brush), and the DC's
// default pen and brush (the stock black pen and white brush).
extern QtGdiObject* qtObjectIndex[0x10000];
extern QtGdiObject* qtDefaultPen;
extern QtGdiObject* qtDefaultBrush;
inline QtGdiObject* qtObject(HANDLE h, QtGdiKind kind) {
  QtGdiObject* o = qtObjectIndex[h];
  return o && o->kind == kind ? o : nullptr;
}
// The selected objects of a DC, stock defaults when none or deleted.
inline QtGdiObject& qtSelectedPen(const QtDCState& st) {
  QtGdiObject* o = qtObject(st.pen, QtGdiKind::pen);
  return o ? *o : *qtDefaultPen;
}
inline QtGdiObject& qtSelectedBrush(const QtDCState& st) {
  QtGdiObject* o = qtObject(st.brush, QtGdiKind::brush);
  return o ? *o : *qtDefaultBrush;
}
QtGdiObject& qtSelectedFont(const QtDCState& st);
// The Qt font of a font object for this DC's mapping.
QFont qtDeviceFont(QtGdiObject& font, const QtDCState& st);
// A brush handle or a system colour index + 1 as a colour; false for NULL_BRUSH/unknown.
bool qtBrushColor(HBRUSH brush, QColor* color);
