// The dialog manager: what keys do in a dialog, wherever its focus is.
//  - Tab and Shift+Tab move to the next or previous control with WS_TABSTOP (enabled and
//    shown), in template order, round the end; an edit reached so gets its text selected.
//  - Arrow keys on a button move within its group (WS_GROUP starts one), round its end; a
//    radio button reached so is clicked (an auto radio button takes the check).
//  - Enter sends WM_COMMAND with the id of the push button that has the focus, else of the
//    push button drawn as default, else IDOK (1).
//  - Escape sends WM_COMMAND IDCANCEL (2).
//  - Alt+letter activates the control whose text marks that letter with '&': a button is
//    clicked, a label moves the focus to the control after it.
// Keys reach control widgets through Qt (they are not queued), so the manager watches the
// key presses of every widget of a dialog with an application-wide event filter.
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QWidget>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_state.h"

namespace {

bool qtTakesFocus(HWND hwnd) {
  // The control's own visibility: the dialog is still hidden while WM_INITDIALOG runs.
  QtWindow* w = qtWindow(hwnd);
  QtControl* c = qtControl(hwnd);
  if (!c || !w->visible || !w->enabled) return false;
  return c->kind != QtControlKind::label && c->kind != QtControlKind::icon && c->kind != QtControlKind::frame &&
         c->kind != QtControlKind::groupBox;
}

bool qtIsButtonKind(QtControl* c) {
  return c && (c->kind == QtControlKind::pushButton || c->kind == QtControlKind::radioButton ||
               c->kind == QtControlKind::checkBox);
}

// The direct child of dialog that is hwnd or holds it.
HWND qtDialogChild(HWND dialog, HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  while (w && w->parent && w->parent != dialog) w = qtWindow(w->parent);
  return w && w->parent == dialog ? w->hwnd : HWND{};
}

void qtSendCommand(HWND dialog, int id, HWND control) {
  SendMessage(dialog, WM_COMMAND, (WPARAM)id, MAKELPARAM(control, BN_CLICKED));
}

void qtDialogEnter(HWND dialog, HWND focus) {
  QtControl* c = qtControl(focus);
  if (c && c->kind == QtControlKind::pushButton) {
    qtSendCommand(dialog, GetDlgCtrlID(focus), focus);
    return;
  }
  QtWindow* d = qtWindow(dialog);
  for (HWND child : d->children) {
    QtControl* b = qtControl(child);
    if (b && b->kind == QtControlKind::pushButton && b->defaultLook) {
      if (IsWindowEnabled(child)) qtSendCommand(dialog, GetDlgCtrlID(child), child);
      return;
    }
  }
  qtSendCommand(dialog, IDOK, GetDlgItem(dialog, IDOK));
}

void qtDialogArrow(HWND focus, bool forward) {
  std::vector<HWND> group = qtGroupOf(focus);
  size_t n = group.size();
  size_t at = 0;
  while (at < n && group[at] != focus) ++at;
  if (at == n) return;
  for (size_t step = 1; step < n; ++step) {
    HWND next = group[(at + (forward ? step : n - step)) % n];
    if (!qtTakesFocus(next)) continue;
    QtControl* c = qtControl(next);
    if (c->kind == QtControlKind::radioButton) {
      qtClickButton(next);
    } else {
      qtFocusControl(next);
    }
    return;
  }
}

// The letter a text marks with '&' ("&&" is a plain '&'), 0 if none.
QChar qtMnemonic(const std::string& text) {
  QString t = qtFromAnsi(text.c_str());
  for (int i = 0; i + 1 < t.size(); ++i) {
    if (t[i] != '&') continue;
    if (t[i + 1] == '&') {
      ++i;
      continue;
    }
    return t[i + 1].toLower();
  }
  return QChar();
}

bool qtDialogMnemonic(HWND dialog, QChar letter) {
  QtWindow* d = qtWindow(dialog);
  const std::vector<HWND> children = d->children;
  for (size_t i = 0; i < children.size(); ++i) {
    QtWindow* w = qtWindow(children[i]);
    QtControl* c = qtControl(children[i]);
    if (!w || !c || !w->visible || !w->enabled) continue;
    if (c->kind == QtControlKind::label && (w->style & SS_NOPREFIX)) continue;
    if (qtMnemonic(w->text) != letter) continue;
    if (qtIsButtonKind(c)) {
      qtClickButton(children[i]);
      return true;
    }
    for (size_t j = i + 1; j < children.size(); ++j)
      if (qtTakesFocus(children[j])) {
        qtFocusControl(children[j]);
        return true;
      }
    return true;
  }
  return false;
}

// Handles a key press that reached window `from` of dialog; true when the key was the
// dialog's.
bool qtDialogKey(HWND dialog, HWND from, QKeyEvent* e) {
  Qt::KeyboardModifiers mods = e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
  HWND focus = qtDialogChild(dialog, from);
  QtControl* c = qtControl(focus);
  switch (e->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
      if (mods & (Qt::ControlModifier | Qt::AltModifier)) return false;
      bool forward = e->key() == Qt::Key_Tab && !(mods & Qt::ShiftModifier);
      HWND next = qtNextTabStop(dialog, focus, forward);
      if (next) qtFocusControl(next);
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (mods & Qt::AltModifier) return false;
      qtDialogEnter(dialog, focus);
      return true;
    case Qt::Key_Escape:
      if (mods) return false;
      qtSendCommand(dialog, IDCANCEL, GetDlgItem(dialog, IDCANCEL));
      return true;
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
      // Edits, list boxes and scroll bars use the arrows themselves.
      if (mods || !qtIsButtonKind(c)) return false;
      qtDialogArrow(focus, e->key() == Qt::Key_Down || e->key() == Qt::Key_Right);
      return true;
    default:
      break;
  }
  if (!(mods & Qt::AltModifier) || (mods & Qt::ControlModifier)) return false;
  // The letter from the key: with Alt held the event may carry no text.
  QChar letter;
  if ((e->key() >= Qt::Key_A && e->key() <= Qt::Key_Z) || (e->key() >= Qt::Key_0 && e->key() <= Qt::Key_9))
    letter = QChar(e->key()).toLower();
  else if (!e->text().isEmpty())
    letter = e->text().at(0).toLower();
  return !letter.isNull() && qtDialogMnemonic(dialog, letter);
}

class QtDialogKeyFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::KeyRelease) last_ = nullptr;
    if (event->type() != QEvent::KeyPress || !object->isWidgetType()) return false;
    // Qt hands a key that a widget ignores on to its parents: only its first delivery counts.
    QKeyEvent* key = static_cast<QKeyEvent*>(event);
    QWidget* widget = static_cast<QWidget*>(object);
    bool handedOn = key == last_ && lastReceiver_ && widget->isAncestorOf(lastReceiver_);
    last_ = key;
    lastReceiver_ = widget;
    if (handedOn) return false;
    HWND from = qtWindowFromWidget(widget);
    HWND dialog = qtDialogOf(from);
    QtDialog* d = qtDialogRecord(dialog);
    if (!d || d->ended || !IsWindowEnabled(dialog)) return false;
    return qtDialogKey(dialog, from, key);
  }

 private:
  const QKeyEvent* last_ = nullptr;
  QPointer<QWidget> lastReceiver_;
};

}  // namespace

void qtInstallDialogManager() {
  static QtDialogKeyFilter* filter = nullptr;
  if (filter || !qApp) return;
  filter = new QtDialogKeyFilter(qApp);
  qApp->installEventFilter(filter);
}

HWND qtNextTabStop(HWND dialog, HWND from, bool forward) {
  QtWindow* d = qtWindow(dialog);
  if (!d || d->children.empty()) return 0;
  const std::vector<HWND>& children = d->children;
  size_t n = children.size();
  size_t at = n;  // from the start (forward) or the end (backward) when from is not a child
  for (size_t i = 0; i < n; ++i)
    if (children[i] == from) at = i;
  for (size_t step = 1; step <= n; ++step) {
    size_t i = at == n ? (forward ? step - 1 : n - step) : (forward ? (at + step) % n : (at + n - step) % n);
    QtWindow* w = qtWindow(children[i]);
    if (w && (w->style & WS_TABSTOP) && qtTakesFocus(children[i])) return children[i];
  }
  return 0;
}

void qtFocusControl(HWND control, bool byKey) {
  if (byKey) {
    qtSetFocusByKey(control);
  } else {
    SetFocus(control);
  }
  QtControl* c = qtControl(control);
  if (c && c->kind == QtControlKind::edit) SendMessage(control, EM_SETSEL, 0, MAKELPARAM(0, 0xFFFF));
}
