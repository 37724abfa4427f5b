// Private helpers of the GDI code of the Qt side: DC records, mapping, the painter, objects.
#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QRect>

#include "platform/qt/qt_state.h"

class QPainter;

// The DC record, nullptr if hdc is not a DC.
QtDC* qtDC(HDC hdc);
// A new DC on the window's backing image (hwnd 0 or a window without image: a scratch
// image, good for text metrics only). 0 on failure.
HDC qtCreateDC(HWND hwnd);
// Ends the DC's painter, shows what was drawn and frees the record.
void qtFreeDC(HDC hdc);

// The DC's painter, begun on its image with the clip applied; nullptr when there is
// nothing to draw into.
QPainter* qtPainter(QtDC& dc);
// Sets the painter's composition mode for a raster operation (R2_*), cached per DC.
void qtSetRop(QtDC& dc, QPainter* p, int rop2);

// Logical to device coordinates of the DC and back; sizes scale without the origins.
int qtMapX(const QtDCState& st, int x);
int qtMapY(const QtDCState& st, int y);
QPoint qtMapPoint(const QtDCState& st, int x, int y);
// A logical rectangle (right and bottom excluded) in device pixels, normalised.
QRect qtMapRect(const QtDCState& st, int left, int top, int right, int bottom);
int qtUnmapX(const QtDCState& st, int x);
int qtUnmapY(const QtDCState& st, int y);
int qtScaleWidthToDevice(const QtDCState& st, int cx);
int qtScaleHeightToDevice(const QtDCState& st, int cy);
int qtScaleWidthToLogical(const QtDCState& st, int cx);
int qtScaleHeightToLogical(const QtDCState& st, int cy);

// The selected objects of a DC, stock defaults when none or deleted.
QtGdiObject* qtObject(HANDLE h, QtGdiKind kind);
QtGdiObject& qtSelectedPen(const QtDCState& st);
QtGdiObject& qtSelectedBrush(const QtDCState& st);
QtGdiObject& qtSelectedFont(const QtDCState& st);
// The Qt font of a font object for this DC's mapping.
QFont qtDeviceFont(QtGdiObject& font, const QtDCState& st);
// A brush handle or a system colour index + 1 as a colour; false for NULL_BRUSH/unknown.
bool qtBrushColor(HBRUSH brush, QColor* color);
