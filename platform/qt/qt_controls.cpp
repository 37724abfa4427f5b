// The built-in control classes "BUTTON", "EDIT", "LISTBOX", "SCROLLBAR" and "STATIC": their
// registration and what they share, the notifications to the parent (WM_COMMAND with the
// control id in wParam and MAKELONG(control, code) in lParam) and the radio groups (a group
// runs from a sibling with WS_GROUP to the next one, in creation order). Each class has its
// own file with its factory and window procedure (qt_control_*.cpp).
#include <QWidget>

#include "platform/qt/qt_controls_private.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_state.h"

void qtRegisterControlClasses() {
  static bool registered = false;
  if (registered) return;
  registered = true;
  qtRegisterBuiltinClass("BUTTON", qtButtonProc, qtMakeButton);
  qtRegisterBuiltinClass("EDIT", qtEditProc, qtMakeEdit);
  qtRegisterBuiltinClass("LISTBOX", qtListBoxProc, qtMakeListBox);
  qtRegisterBuiltinClass("SCROLLBAR", qtScrollBarProc, qtMakeScrollBar);
  qtRegisterBuiltinClass("STATIC", qtStaticProc, qtMakeStatic);
  qtRegisterDialogClass();
  qtInstallDialogManager();
}

QtControl* qtControl(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  if (!w || !w->wndClass || !w->wndClass->builtin) return nullptr;
  return static_cast<QtControl*>(w->control);
}

QtControl* qtNewControl(QtWindow& w, QtControlKind kind, QWidget* widget) {
  QtControl* c = new QtControl;
  c->kind = kind;
  c->widget = widget;
  w.widget = widget;
  w.control = c;
  widget->setFont(qtDialogFont());
  return c;
}

void qtFreeControl(QtWindow& w) {
  delete static_cast<QtControl*>(w.control);
  w.control = nullptr;
}

void qtNotifyParent(HWND control, int code) {
  QtWindow* w = qtWindow(control);
  if (!w || !w->parent || w->destroying) return;
  SendMessage(w->parent, WM_COMMAND, (WPARAM)w->id, MAKELPARAM(control, (WORD)code));
}

LRESULT qtControlTextMessage(QtWindow& w, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
  switch (msg) {
    case WM_SETTEXT:
      w.text = lParam ? (const char*)lParam : "";
      *result = TRUE;
      return 1;
    case WM_GETTEXT:
      *result = qtCopyText(w.text, (char*)lParam, wParam);
      return 1;
    case WM_GETTEXTLENGTH:
      *result = (LRESULT)w.text.size();
      return 1;
    default:
      return 0;
  }
}

std::vector<HWND> qtGroupOf(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  QtWindow* parent = w ? qtWindow(w->parent) : nullptr;
  if (!parent) return hwnd && w ? std::vector<HWND>{hwnd} : std::vector<HWND>{};
  const std::vector<HWND>& siblings = parent->children;
  size_t at = 0;
  while (at < siblings.size() && siblings[at] != hwnd) ++at;
  if (at == siblings.size()) return {hwnd};
  size_t first = at;
  while (first > 0) {
    QtWindow* s = qtWindow(siblings[first]);
    if (s && (s->style & WS_GROUP)) break;
    --first;
  }
  std::vector<HWND> group;
  for (size_t i = first; i < siblings.size(); ++i) {
    QtWindow* s = qtWindow(siblings[i]);
    if (!s) continue;
    if (i > first && (s->style & WS_GROUP)) break;
    group.push_back(siblings[i]);
  }
  return group;
}

void qtCheckInGroup(HWND hwnd) {
  for (HWND other : qtGroupOf(hwnd)) {
    QtControl* c = qtControl(other);
    if (!c || c->kind != QtControlKind::radioButton) continue;
    SendMessage(other, BM_SETCHECK, other == hwnd ? BST_CHECKED : BST_UNCHECKED, 0);
  }
}
