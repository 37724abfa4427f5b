// Painting: InvalidateRect, ValidateRect, UpdateWindow, BeginPaint, EndPaint. Each window of
// our own classes keeps an update region; PeekMessage makes WM_PAINT from it when the queue
// is empty. Control windows are painted by Qt: invalidating one repaints its widget.
#include <QWidget>

#include "platform/gdi.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_gdi.h"

namespace {

bool qtOwnClass(const QtWindow& w) { return w.wndClass && !w.wndClass->builtin; }

}  // namespace

void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
  if (!hwnd) {
    for (auto& entry : qtState().windows) InvalidateRect(entry.first, nullptr, erase);
    return;
  }
  QtWindow* w = qtWindow(hwnd);
  if (!w) return;
  QRect client(0, 0, w->clientWidth, w->clientHeight);
  QRect r = rect ? qtRect(*rect).normalized() & client : client;
  if (!qtOwnClass(*w)) {
    if (w->widget) w->widget->update();
    return;
  }
  if (r.isEmpty()) return;
  w->update |= r;
  if (erase) w->eraseNeeded = true;
}

void ValidateRect(HWND hwnd, const RECT* rect) {
  QtWindow* w = qtWindow(hwnd);
  if (!w) return;
  if (!rect) {
    w->update = QRegion();
    w->eraseNeeded = false;
    return;
  }
  w->update -= qtRect(*rect).normalized();
  if (w->update.isEmpty()) w->eraseNeeded = false;
}

void UpdateWindow(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  if (!w || !qtOwnClass(*w) || w->update.isEmpty() || !IsWindowVisible(hwnd)) return;
  SendMessage(hwnd, WM_PAINT, 0, 0);
}

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps) {
  QtWindow* w = qtWindow(hwnd);
  if (!w || !ps) return 0;
  HDC hdc = qtCreateDC(hwnd);
  QtDC* dc = qtDC(hdc);
  if (!dc) return 0;
  dc->fromBeginPaint = true;
  dc->hasPaintClip = true;
  dc->paintClip = w->update;
  dc->clipDirty = true;
  bool erase = w->eraseNeeded;
  QRect bounds = w->update.boundingRect();
  // The window is valid from here on: what is invalidated while painting paints again.
  w->update = QRegion();
  w->eraseNeeded = false;
  *ps = PAINTSTRUCT{};
  ps->hdc = hdc;
  ps->rcPaint = qtWinRect(bounds);
  ps->fErase = FALSE;
  if (erase) ps->fErase = SendMessage(hwnd, WM_ERASEBKGND, (WPARAM)hdc, 0) ? FALSE : TRUE;
  return hdc;
}

void EndPaint(HWND, const PAINTSTRUCT* ps) {
  if (!ps) return;
  QtDC* dc = qtDC(ps->hdc);
  if (dc && dc->fromBeginPaint) qtFreeDC(ps->hdc);
}
