// The widgets behind our own windows: QtClientWidget shows the backing image and forwards
// input, QtBorderWidget draws the black 1-pixel border of WS_BORDER children, QtTopWidget is
// the frame of a top-level window whose close box asks the window (WM_SYSCOMMAND SC_CLOSE)
// instead of closing it, unless the window is disabled.
#include "platform/qt/qt_widgets.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "platform/qt/qt_gdi.h"
#include "platform/qt/qt_state.h"

QtClientWidget::QtClientWidget(HWND hwnd, QWidget* parent) : QWidget(parent), hwnd_(hwnd) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
}

void QtClientWidget::paintEvent(QPaintEvent* event) {
  QtWindow* w = qtWindow(hwnd_);
  if (!w || w->image.isNull()) return;
  qtFlushFills();
  QPainter p(this);
  for (const QRect& r : event->region()) p.drawImage(r.topLeft(), w->image, r);
}

void QtClientWidget::mousePressEvent(QMouseEvent* event) { qtMouseInput(hwnd_, event); }
void QtClientWidget::mouseReleaseEvent(QMouseEvent* event) { qtMouseInput(hwnd_, event); }
void QtClientWidget::mouseDoubleClickEvent(QMouseEvent* event) { qtMouseInput(hwnd_, event); }
void QtClientWidget::mouseMoveEvent(QMouseEvent* event) { qtMouseInput(hwnd_, event); }
void QtClientWidget::keyPressEvent(QKeyEvent* event) { qtKeyInput(hwnd_, event, true); }
void QtClientWidget::keyReleaseEvent(QKeyEvent* event) { qtKeyInput(hwnd_, event, false); }
// Tab is an ordinary key for our windows: it goes to the window procedure as WM_KEYDOWN.
bool QtClientWidget::focusNextPrevChild(bool) { return false; }

QtBorderWidget::QtBorderWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
}

void QtBorderWidget::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setPen(QPen(Qt::black, 1));
  p.setBrush(Qt::NoBrush);
  if (width() > 0 && height() > 0) p.drawRect(0, 0, width() - 1, height() - 1);
}

QtTopWidget::QtTopWidget(HWND hwnd) : QWidget(nullptr), hwnd_(hwnd) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::NoFocus);
}

void QtTopWidget::closeEvent(QCloseEvent* event) {
  event->ignore();
  // The close box of a disabled window (the owner of a running dialog) does nothing.
  QtWindow* w = qtWindow(hwnd_);
  if (w && w->enabled) PostMessage(hwnd_, WM_SYSCOMMAND, SC_CLOSE, 0);
}

void QtTopWidget::resizeEvent(QResizeEvent*) { qtTopLevelResized(hwnd_); }
void QtTopWidget::moveEvent(QMoveEvent*) { qtTopLevelMoved(hwnd_); }
void QtTopWidget::keyPressEvent(QKeyEvent* event) { qtKeyInput(hwnd_, event, true); }
void QtTopWidget::keyReleaseEvent(QKeyEvent* event) { qtKeyInput(hwnd_, event, false); }
bool QtTopWidget::focusNextPrevChild(bool) { return false; }
