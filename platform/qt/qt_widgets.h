// Private widgets of the Qt window code: the client area of our own window classes (shows
// the backing image, turns Qt input into queued messages), the 1-pixel border of WS_BORDER
// children and the frame of top-level windows (menu bar slot, close box, user resizing).
#pragma once

#include <QWidget>

#include "platform/types.h"

class QtClientWidget : public QWidget {
 public:
  QtClientWidget(HWND hwnd, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  HWND hwnd_;
};

class QtBorderWidget : public QWidget {
 public:
  explicit QtBorderWidget(QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

class QtTopWidget : public QWidget {
 public:
  explicit QtTopWidget(HWND hwnd);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool next) override;

 private:
  HWND hwnd_;
};

// Qt input to queued messages (qt_input.cpp).
// Whether input may reach the window: it and all its parents are enabled and not going away.
bool qtAcceptsInput(HWND hwnd);
void qtMouseInput(HWND from, QMouseEvent* event);
void qtKeyInput(HWND from, QKeyEvent* event, bool press);
// The frame widget of a top-level window changed size or place (user or window manager).
void qtTopLevelMoved(HWND hwnd);
void qtTopLevelResized(HWND hwnd);
// Installs the application-wide observers: focus changes, activation, clicks on controls.
void qtInstallInputObservers();
