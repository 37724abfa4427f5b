// The "BUTTON" class: push buttons (BS_PUSHBUTTON, BS_DEFPUSHBUTTON) on QPushButton, radio
// buttons (BS_RADIOBUTTON, BS_AUTORADIOBUTTON) on QRadioButton, check boxes (BS_CHECKBOX,
// BS_AUTOCHECKBOX) on QCheckBox and group boxes (BS_GROUPBOX) on QGroupBox.
// A click sends BN_CLICKED to the parent, after an auto button has changed its check (an auto
// radio button unchecks the other radio buttons of its group). Checks set by the program
// (BM_SETCHECK, CheckDlgButton, CheckRadioButton) send nothing. BM_SETSTYLE switches a push
// button between the normal and the default look. A group box lets the mouse through to the
// controls it frames and lies below them.
#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>

#include "platform/qt/qt_controls_private.h"
#include "platform/qt/qt_convert.h"

namespace {

// Mnemonics (Alt+letter) click the button at once through the dialog's own path, instead of
// Qt's delayed animated click.
template <class Base>
class QtButtonWidget : public Base {
 public:
  QtButtonWidget(HWND hwnd, QWidget* parent) : Base(parent), hwnd_(hwnd) {}

 protected:
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Shortcut) {
      qtClickButton(hwnd_);
      return true;
    }
    return Base::event(e);
  }
  // A click changes the check only for auto buttons; an auto radio button stays checked when
  // it is clicked again and takes the check from the others of its group.
  void nextCheckState() override {
    QtControl* c = qtControl(hwnd_);
    if (!c || !c->autoCheck) return;
    if (c->kind == QtControlKind::radioButton) {
      qtCheckInGroup(hwnd_);
    } else {
      Base::nextCheckState();
    }
  }

 private:
  HWND hwnd_;
};

UINT qtButtonType(DWORD style) { return style & 0x0F; }

void qtButtonSetText(QtWindow& w) {
  QtControl* c = static_cast<QtControl*>(w.control);
  QString text = qtFromAnsi(w.text.c_str());
  if (c->kind == QtControlKind::groupBox) {
    static_cast<QGroupBox*>(c->widget)->setTitle(text);
  } else {
    static_cast<QAbstractButton*>(c->widget)->setText(text);
  }
}

LRESULT qtButtonGetCheck(QtControl& c) {
  if (c.kind != QtControlKind::radioButton && c.kind != QtControlKind::checkBox) return 0;
  return static_cast<QAbstractButton*>(c.widget)->isChecked() ? BST_CHECKED : BST_UNCHECKED;
}

void qtButtonSetCheck(QtControl& c, WPARAM check) {
  if (c.kind != QtControlKind::radioButton && c.kind != QtControlKind::checkBox) return;
  static_cast<QAbstractButton*>(c.widget)->setChecked(check != BST_UNCHECKED);
}

LRESULT qtButtonGetState(QtControl& c) {
  LRESULT state = qtButtonGetCheck(c);
  if (c.kind == QtControlKind::groupBox) return state;
  QAbstractButton* b = static_cast<QAbstractButton*>(c.widget);
  if (b->isDown()) state |= 0x0004;
  if (b->hasFocus()) state |= 0x0008;
  return state;
}

// Push button <-> default push button; other button types keep their type.
void qtButtonSetStyle(QtWindow& w, QtControl& c, WPARAM style, BOOL redraw) {
  UINT type = style & 0x0F;
  if (c.kind == QtControlKind::pushButton && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON)) {
    w.style = (w.style & ~0x0FUL) | type;
    c.defaultLook = type == BS_DEFPUSHBUTTON;
    static_cast<QPushButton*>(c.widget)->setDefault(c.defaultLook);
  }
  if (redraw) c.widget->update();
}

}  // namespace

bool qtMakeButton(QtWindow& w, const CREATESTRUCT&, QWidget* parentClient) {
  UINT type = qtButtonType(w.style);
  QtControl* c = nullptr;
  HWND hwnd = w.hwnd;
  switch (type) {
    case BS_GROUPBOX: {
      QGroupBox* box = new QGroupBox(parentClient);
      c = qtNewControl(w, QtControlKind::groupBox, box);
      box->setFocusPolicy(Qt::NoFocus);
      box->setAttribute(Qt::WA_TransparentForMouseEvents);
      box->lower();
      break;
    }
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      auto* radio = new QtButtonWidget<QRadioButton>(hwnd, parentClient);
      radio->setAutoExclusive(false);  // groups follow WS_GROUP, not the Qt parent
      c = qtNewControl(w, QtControlKind::radioButton, radio);
      c->autoCheck = type == BS_AUTORADIOBUTTON;
      break;
    }
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
    case BS_3STATE:
    case BS_AUTO3STATE: {
      auto* check = new QtButtonWidget<QCheckBox>(hwnd, parentClient);
      c = qtNewControl(w, QtControlKind::checkBox, check);
      c->autoCheck = type == BS_AUTOCHECKBOX || type == BS_AUTO3STATE;
      break;
    }
    default: {
      auto* push = new QtButtonWidget<QPushButton>(hwnd, parentClient);
      push->setAutoDefault(false);  // Enter belongs to the dialog manager
      c = qtNewControl(w, QtControlKind::pushButton, push);
      c->defaultLook = type == BS_DEFPUSHBUTTON;
      push->setDefault(c->defaultLook);
      break;
    }
  }
  qtButtonSetText(w);
  if (c->kind != QtControlKind::groupBox) {
    QAbstractButton* button = static_cast<QAbstractButton*>(c->widget);
    button->setFocusPolicy((w.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
    if (c->kind != QtControlKind::pushButton) button->setCheckable(true);
    QObject::connect(button, &QAbstractButton::clicked, [hwnd] { qtNotifyParent(hwnd, BN_CLICKED); });
  }
  return true;
}

BOOL qtClickButton(HWND hwnd) {
  QtControl* c = qtControl(hwnd);
  if (!c || (c->kind != QtControlKind::pushButton && c->kind != QtControlKind::radioButton &&
             c->kind != QtControlKind::checkBox))
    return FALSE;
  if (!IsWindowEnabled(hwnd) || !c->widget->isVisible()) return FALSE;
  // QAbstractButton::click() gives focus only with a mouse; a click takes the focus as the
  // user's click does.
  if (c->widget->focusPolicy() != Qt::NoFocus) SetFocus(hwnd);
  c = qtControl(hwnd);  // the focus change may have run procedures
  if (!c) return FALSE;
  static_cast<QAbstractButton*>(c->widget)->click();
  return TRUE;
}

LRESULT CALLBACK qtButtonProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  QtWindow* w = qtWindow(hwnd);
  QtControl* c = qtControl(hwnd);
  if (!w || !c) return DefWindowProc(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  switch (msg) {
    case BM_GETCHECK:
      return qtButtonGetCheck(*c);
    case BM_SETCHECK:
      qtButtonSetCheck(*c, wParam);
      return 0;
    case BM_GETSTATE:
      return qtButtonGetState(*c);
    case BM_SETSTATE:
      if (c->kind != QtControlKind::groupBox) static_cast<QAbstractButton*>(c->widget)->setDown(wParam != 0);
      return 0;
    case BM_SETSTYLE:
      qtButtonSetStyle(*w, *c, wParam, (BOOL)LOWORD(lParam));
      return 0;
    case WM_SETTEXT:
      qtControlTextMessage(*w, msg, wParam, lParam, &result);
      qtButtonSetText(*w);
      return result;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      qtControlTextMessage(*w, msg, wParam, lParam, &result);
      return result;
    case WM_DESTROY:
      qtFreeControl(*w);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
