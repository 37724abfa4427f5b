// Qt input to Win16 messages: mouse events of our client widgets become WM_MOUSEMOVE and
// WM_L/RBUTTONDOWN/UP/DBLCLK with 16-bit packed client coordinates of the window that has
// the capture (or the one under the pointer); keys become WM_KEYDOWN/UP (WM_SYSKEYDOWN/UP
// with Alt or F10) for the window whose widget has the focus; GetKeyState. Also the
// application-wide observers: focus changes, activation of top-level windows, mouse buttons
// on control widgets, which are queued as well (see qt_state.h), and the input of disabled
// top-level windows, which is dropped.
// Departure: the scan-code byte (bits 16 to 23) of a key message holds the Latin-1
// character of the key (0 for none); TranslateMessage turns it into WM_CHAR.
#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_queue.h"
#include "platform/qt/qt_state.h"
#include "platform/qt/qt_widgets.h"

namespace {

UINT qtMouseMessage(QEvent::Type type, Qt::MouseButton button) {
  bool right = button == Qt::RightButton;
  switch (type) {
    case QEvent::MouseButtonPress: return right ? WM_RBUTTONDOWN : WM_LBUTTONDOWN;
    case QEvent::MouseButtonRelease: return right ? WM_RBUTTONUP : WM_LBUTTONUP;
    case QEvent::MouseButtonDblClick: return right ? WM_RBUTTONDBLCLK : WM_LBUTTONDBLCLK;
    case QEvent::MouseMove: return WM_MOUSEMOVE;
    default: return 0;
  }
}

// Puts the class cursor back when the pointer moves over a window without capture, as
// DefWindowProc does on WM_SETCURSOR on the classic platform.
void qtShowClassCursor(QtWindow& w) {
  if (!w.wndClass || w.wndClass->builtin || !w.client) return;
  QtState& s = qtState();
  auto it = s.pictures.find(w.wndClass->cursor);
  if (it == s.pictures.end()) return;
  s.cursor = w.wndClass->cursor;
  QCursor c = it->second->system ? QCursor(it->second->shape) : it->second->cursor;
  if (w.client->cursor().shape() != c.shape() || c.shape() == Qt::BitmapCursor) w.client->setCursor(c);
}

void qtPostMouse(HWND target, UINT msg, QPoint global, WPARAM keys) {
  QtState& s = qtState();
  POINT pt{global.x(), global.y()};
  s.cursorPos = pt;
  if (msg == WM_MOUSEMOVE) {
    if (target == s.lastMoveTarget && pt.x == s.lastMovePos.x && pt.y == s.lastMovePos.y) return;
    s.lastMoveTarget = target;
    s.lastMovePos = pt;
  }
  POINT client = pt;
  ScreenToClient(target, &client);
  MSG m{target, msg, keys, qtPackPoint(client.x, client.y), GetTickCount(), pt};
  qtPostInput(m);
}

}  // namespace

bool qtAcceptsInput(HWND hwnd) {
  for (QtWindow* w = qtWindow(hwnd); w; w = qtWindow(w->parent))
    if (!w->enabled || w->destroying) return false;
  return hwnd != 0;
}

void qtMouseInput(HWND from, QMouseEvent* event) {
  QtState& s = qtState();
  event->accept();
  UINT msg = qtMouseMessage(event->type(), event->button());
  if (!msg) return;
  if (msg != WM_MOUSEMOVE && event->button() != Qt::LeftButton && event->button() != Qt::RightButton) return;
  HWND target = qtWindow(s.capture) ? s.capture : from;
  if (!qtAcceptsInput(target)) return;
  if (msg == WM_MOUSEMOVE && !s.capture)
    if (QtWindow* w = qtWindow(target)) qtShowClassCursor(*w);
  Qt::MouseButtons buttons = event->buttons();
  qtState().keyDown[1] = (buttons & Qt::LeftButton) ? 1 : 0;
  qtState().keyDown[2] = (buttons & Qt::RightButton) ? 1 : 0;
  qtPostMouse(target, msg, event->globalPosition().toPoint(), qtMouseKeys((int)buttons, (int)event->modifiers()));
}

void qtKeyInput(HWND from, QKeyEvent* event, bool press) {
  event->accept();
  HWND target = from;
  if (!qtAcceptsInput(target)) return;
  UINT vk = qtVirtualKey(event->key());
  unsigned ch = 0;
  QString text = event->text();
  if (text.size() == 1 && text[0].unicode() < 256) ch = text[0].unicode();
  if (!vk && !ch) return;
  if (!vk) vk = 0xDF;  // a key without a virtual key of its own; its character follows
  bool alt = (event->modifiers() & Qt::AltModifier) != 0;
  // GetKeyState answers for the time of the key: the modifiers this key came with.
  qtState().keyDown[VK_CONTROL] = (event->modifiers() & Qt::ControlModifier) ? 1 : 0;
  qtState().keyDown[VK_SHIFT] = (event->modifiers() & Qt::ShiftModifier) ? 1 : 0;
  if (vk < 256) qtState().keyDown[vk] = press ? 1 : 0;
  if (vk == VK_MENU) alt = true;
  UINT msg = (alt || vk == VK_F10) ? (press ? WM_SYSKEYDOWN : WM_SYSKEYUP) : (press ? WM_KEYDOWN : WM_KEYUP);
  DWORD lp = 1u | ((DWORD)(ch & 0xFF) << 16);
  if (alt) lp |= 1u << 29;
  if (event->isAutoRepeat()) lp |= 1u << 30;
  if (!press) lp |= 1u << 31;
  POINT pt = qtState().cursorPos;
  MSG m{target, msg, (WPARAM)vk, (LPARAM)lp, GetTickCount(), pt};
  qtPostInput(m);
}

int GetKeyState(int virtKey) {
  QtState& s = qtState();
  bool down = false;
  Qt::KeyboardModifiers mods = QGuiApplication::queryKeyboardModifiers();
  switch (virtKey) {
    case VK_SHIFT: down = (mods & Qt::ShiftModifier) || s.keyDown[VK_SHIFT]; break;
    case VK_CONTROL: down = (mods & Qt::ControlModifier) || s.keyDown[VK_CONTROL]; break;
    case VK_MENU: down = (mods & Qt::AltModifier) || s.keyDown[VK_MENU]; break;
    case 1: down = (QGuiApplication::mouseButtons() & Qt::LeftButton) || s.keyDown[1]; break;
    case 2: down = (QGuiApplication::mouseButtons() & Qt::RightButton) || s.keyDown[2]; break;
    default: down = virtKey >= 0 && virtKey < 256 && s.keyDown[virtKey]; break;
  }
  return down ? (int)(short)0x8000 : 0;
}

namespace {

bool qtIsUserInput(QEvent::Type type) {
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
      return true;
    default:
      return false;
  }
}

// Watches every object's events for what the window code must follow: the activation of
// top-level windows and mouse buttons on the widgets of control windows. It also keeps input
// away from the widgets of a disabled top-level window (the owner of a modal dialog), which
// Qt would otherwise deliver: disabling the Qt widgets would grey the whole window.
class QtInputObserver : public QObject {
 public:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (qtIsUserInput(event->type()) && qtRefused(object, event)) return true;
    switch (event->type()) {
      case QEvent::WindowActivate: qtActivated(object); break;
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
      case QEvent::MouseButtonDblClick: qtControlClick(object, static_cast<QMouseEvent*>(event)); break;
      default: break;
    }
    return false;
  }

 private:
  void qtActivated(QObject* object) {
    if (!object->isWidgetType()) return;
    QWidget* widget = static_cast<QWidget*>(object);
    if (!widget->isWindow()) return;
    HWND hwnd = qtWindowFromWidget(widget);
    QtWindow* w = qtWindow(hwnd);
    if (!w || w->parent) return;
    // A disabled window cannot become active: a click on the owner of a running dialog
    // brings the dialog back to the front with the focus instead of hiding it behind.
    if (!w->enabled) {
      if (HWND popup = qtEnabledPopupOf(hwnd)) SetActiveWindow(popup);
      return;
    }
    if (qtState().active != hwnd) SetActiveWindow(hwnd);
  }

  // The shown, enabled top-level window that hwnd owns, directly or through a disabled one
  // (a dialog over a dialog), 0 if none.
  static HWND qtEnabledPopupOf(HWND hwnd, int depth = 0) {
    if (depth > 16) return 0;
    for (auto& entry : qtState().windows) {
      QtWindow& o = *entry.second;
      if (o.parent || o.owner != hwnd || !o.visible || o.destroying) continue;
      if (o.enabled) return o.hwnd;
      if (HWND deeper = qtEnabledPopupOf(o.hwnd, depth + 1)) return deeper;
    }
    return 0;
  }

  // Whether the event is for a widget of a disabled top-level window and is dropped. The
  // release of a press that got through still gets through, so no button stays pressed.
  bool qtRefused(QObject* object, QEvent* event) {
    if (!object->isWidgetType()) return false;
    QWidget* widget = static_cast<QWidget*>(object);
    HWND top = qtTopLevel(qtWindowFromWidget(widget));
    QtWindow* w = qtWindow(top);
    bool refused = w && !w->enabled;
    if (event->type() == QEvent::MouseButtonPress && !refused) pressed_ = widget;
    if (event->type() == QEvent::MouseButtonRelease) {
      bool ownPress = pressed_ == widget;
      if (static_cast<QMouseEvent*>(event)->buttons() == Qt::NoButton) pressed_ = nullptr;
      if (ownPress) return false;
    }
    // An accepted shortcut override keeps the key from triggering the window's shortcuts.
    if (refused && event->type() == QEvent::ShortcutOverride) event->accept();
    return refused;
  }

  void qtControlClick(QObject* object, QMouseEvent* event) {
    if (!object->isWidgetType()) return;
    // Qt hands an ignored event on to the parent widgets: one message per event.
    if (event == lastEvent_ && event->timestamp() == lastTime_) return;
    HWND hwnd = qtWindowFromWidget(static_cast<QWidget*>(object));
    QtWindow* w = qtWindow(hwnd);
    if (!w || !w->wndClass || !w->wndClass->builtin) return;
    lastEvent_ = event;
    lastTime_ = event->timestamp();
    UINT msg = qtMouseMessage(event->type(), event->button());
    if (!msg || (event->button() != Qt::LeftButton && event->button() != Qt::RightButton)) return;
    qtPostMouse(hwnd, msg, event->globalPosition().toPoint(),
                qtMouseKeys((int)event->buttons(), (int)event->modifiers()));
  }

  const QEvent* lastEvent_ = nullptr;
  quint64 lastTime_ = 0;
  QPointer<QWidget> pressed_;  // the widget of the last press that got through
};

// Follows the Qt focus: the window whose widget holds it is the focus window.
void qtFocusChanged(QWidget*, QWidget* now) {
  if (!now) return;
  QtState& s = qtState();
  HWND hwnd = qtWindowFromWidget(now);
  if (hwnd == s.focus) return;
  HWND previous = qtWindow(s.focus) ? s.focus : HWND{};
  s.focus = hwnd;
  if (QtWindow* old = qtWindow(previous)) qtCallProc(*old, WM_KILLFOCUS, hwnd, 0);
  if (QtWindow* w = qtWindow(hwnd); w && s.focus == hwnd) qtCallProc(*w, WM_SETFOCUS, previous, 0);
}

}  // namespace

void qtInstallInputObservers() {
  static QtInputObserver* observer = nullptr;
  if (observer || !qApp) return;
  observer = new QtInputObserver;
  qApp->installEventFilter(observer);
  QObject::connect(qApp, &QApplication::focusChanged, qApp, &qtFocusChanged);
}
