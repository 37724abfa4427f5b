// The "SCROLLBAR" class (SBS_HORZ, SBS_VERT) on QScrollBar, and SetScrollRange,
// SetScrollPos, GetScrollPos, GetScrollRange for it (bar SB_CTL).
// As on the classic platform the control only reports: arrows, the page areas and the thumb
// send WM_HSCROLL or WM_VSCROLL to the parent (SB_LINEUP, SB_LINEDOWN, SB_PAGEUP,
// SB_PAGEDOWN, SB_THUMBTRACK while the thumb is dragged, SB_THUMBPOSITION when it is let go,
// SB_TOP, SB_BOTTOM, and SB_ENDSCROLL when the mouse or key is released), with the thumb
// position in the low word of lParam and the control in the high word. The thumb moves
// when the program calls SetScrollPos; after a drag it goes back to the program's position.
// A control whose range is empty (the default, as in spin controls) still reports its
// arrows.
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/qt/qt_controls_private.h"

namespace {

void qtSendScroll(HWND hwnd, int code, int pos) {
  QtWindow* w = qtWindow(hwnd);
  if (!w || !w->parent || w->destroying) return;
  UINT msg = (w->style & SBS_VERT) ? WM_VSCROLL : WM_HSCROLL;
  SendMessage(w->parent, msg, (WPARAM)code, MAKELPARAM((WORD)pos, hwnd));
}

// Shows the program's range and position; an empty range gets a one-step Qt range with the
// thumb in the middle, so both arrows stay active.
void qtShowScrollState(QtControl& c) {
  QScrollBar* bar = static_cast<QScrollBar*>(c.widget);
  bool before = c.programChange;
  c.programChange = true;
  if (c.scrollMin < c.scrollMax) {
    bar->setRange(c.scrollMin, c.scrollMax);
    bar->setPageStep(std::max(1, (c.scrollMax - c.scrollMin) / 10));
    bar->setValue(c.scrollPos);
  } else {
    bar->setRange(0, 2);
    bar->setPageStep(1);
    bar->setValue(1);
  }
  bar->setSliderPosition(bar->value());
  c.programChange = before;
}

class QtScrollBarWidget : public QScrollBar {
 public:
  QtScrollBarWidget(HWND hwnd, Qt::Orientation orientation, QWidget* parent)
      : QScrollBar(orientation, parent), hwnd_(hwnd) {
    connect(this, &QAbstractSlider::actionTriggered, [this](int action) { acted(action); });
    connect(this, &QAbstractSlider::sliderReleased, [this] { released(); });
  }

 protected:
  void mouseReleaseEvent(QMouseEvent* e) override {
    QScrollBar::mouseReleaseEvent(e);
    endScroll();
  }
  // The keys of a focused scroll bar, as the classic control reads them.
  void keyPressEvent(QKeyEvent* e) override {
    int code = -1;
    switch (e->key()) {
      case Qt::Key_Up: case Qt::Key_Left: code = SB_LINEUP; break;
      case Qt::Key_Down: case Qt::Key_Right: code = SB_LINEDOWN; break;
      case Qt::Key_PageUp: code = SB_PAGEUP; break;
      case Qt::Key_PageDown: code = SB_PAGEDOWN; break;
      case Qt::Key_Home: code = SB_TOP; break;
      case Qt::Key_End: code = SB_BOTTOM; break;
      default: QScrollBar::keyPressEvent(e); return;
    }
    QtControl* c = qtControl(hwnd_);
    if (!c) return;
    c->scrollActed = true;
    qtSendScroll(hwnd_, code, c->scrollPos);
  }
  void keyReleaseEvent(QKeyEvent* e) override {
    QScrollBar::keyReleaseEvent(e);
    if (!e->isAutoRepeat()) endScroll();
  }

 private:
  void acted(int action) {
    QtControl* c = qtControl(hwnd_);
    if (!c || c->programChange) return;
    int code = -1;
    switch (action) {
      case SliderSingleStepSub: code = SB_LINEUP; break;
      case SliderSingleStepAdd: code = SB_LINEDOWN; break;
      case SliderPageStepSub: code = SB_PAGEUP; break;
      case SliderPageStepAdd: code = SB_PAGEDOWN; break;
      case SliderToMinimum: code = SB_TOP; break;
      case SliderToMaximum: code = SB_BOTTOM; break;
      case SliderMove: code = SB_THUMBTRACK; break;
      default: return;
    }
    int pos = c->scrollPos;
    if (code == SB_THUMBTRACK) {
      pos = sliderPosition();  // the thumb follows the mouse while it is dragged
    } else {
      // Only the program moves the thumb: take back what Qt did for this action.
      bool before = c->programChange;
      c->programChange = true;
      setSliderPosition(c->scrollMin < c->scrollMax ? c->scrollPos : 1);
      c->programChange = before;
    }
    c->scrollActed = true;
    qtSendScroll(hwnd_, code, pos);
  }
  void released() {
    QtControl* c = qtControl(hwnd_);
    if (!c || c->programChange) return;
    qtSendScroll(hwnd_, SB_THUMBPOSITION, sliderPosition());
    c = qtControl(hwnd_);
    if (c) qtShowScrollState(*c);
  }
  void endScroll() {
    QtControl* c = qtControl(hwnd_);
    if (!c || !c->scrollActed) return;
    c->scrollActed = false;
    qtSendScroll(hwnd_, SB_ENDSCROLL, c->scrollPos);
  }

  HWND hwnd_;
};

QtControl* qtScrollControl(HWND hwnd, int bar) {
  QtControl* c = qtControl(hwnd);
  if (!c || c->kind != QtControlKind::scrollBar || bar != SB_CTL) return nullptr;
  return c;
}

}  // namespace

bool qtMakeScrollBar(QtWindow& w, const CREATESTRUCT&, QWidget* parentClient) {
  Qt::Orientation orientation = (w.style & SBS_VERT) ? Qt::Vertical : Qt::Horizontal;
  QtScrollBarWidget* bar = new QtScrollBarWidget(w.hwnd, orientation, parentClient);
  QtControl* c = qtNewControl(w, QtControlKind::scrollBar, bar);
  c->scrollMin = 0;
  c->scrollMax = 0;
  c->scrollPos = 0;
  bar->setSingleStep(1);
  bar->setFocusPolicy((w.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::NoFocus);
  qtShowScrollState(*c);
  return true;
}

void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL) {
  QtControl* c = qtScrollControl(hwnd, bar);
  if (!c) return;
  if (maxPos < minPos) std::swap(minPos, maxPos);
  c->scrollMin = minPos;
  c->scrollMax = maxPos;
  c->scrollPos = std::clamp(c->scrollPos, minPos, maxPos);
  qtShowScrollState(*c);
}

int SetScrollPos(HWND hwnd, int bar, int pos, BOOL) {
  QtControl* c = qtScrollControl(hwnd, bar);
  if (!c) return 0;
  int previous = c->scrollPos;
  c->scrollPos = std::clamp(pos, c->scrollMin, c->scrollMax);
  qtShowScrollState(*c);
  return previous;
}

int GetScrollPos(HWND hwnd, int bar) {
  QtControl* c = qtScrollControl(hwnd, bar);
  return c ? c->scrollPos : 0;
}

void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos) {
  QtControl* c = qtScrollControl(hwnd, bar);
  if (minPos) *minPos = c ? c->scrollMin : 0;
  if (maxPos) *maxPos = c ? c->scrollMax : 0;
}

LRESULT CALLBACK qtScrollBarProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  QtWindow* w = qtWindow(hwnd);
  if (w && msg == WM_DESTROY) {
    qtFreeControl(*w);
    return 0;
  }
  return DefWindowProc(hwnd, msg, wParam, lParam);
}
