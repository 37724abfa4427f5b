// Test hooks of the dialog side: clicks on buttons and list boxes, menu items, and the
// handlers that stand in for message boxes, the file dialog, the colour chooser, help and
// beeps (platform/testing.h).
#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <algorithm>

#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_state.h"
#include "platform/qt/qt_widgets.h"
#include "platform/testing.h"

namespace {

void qtSendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
  static quint64 stamp = 0;
  QPointF local(at);
  QPointF global(widget->mapToGlobal(at));
  QMouseEvent event(type, local, global, Qt::LeftButton, buttons, Qt::NoModifier);
  // Each event its own time, as real input has: observers tell events apart by it.
  stamp = std::max<quint64>(stamp + 1, GetTickCount());
  event.setTimestamp(stamp);
  QApplication::sendEvent(widget, &event);
}

}  // namespace

// A press and a release of the left button on the control, through Qt: the button takes the
// focus, the queue sees WM_LBUTTONDOWN and WM_LBUTTONUP, the parent gets BN_CLICKED.
void TestClick(HWND control) {
  QtControl* c = qtControl(control);
  if (!c || !c->widget) return;
  QWidget* widget = c->widget;
  // Radio buttons and check boxes take clicks on their mark and text, at the left.
  QPoint at = c->kind == QtControlKind::pushButton ? widget->rect().center() : QPoint(5, widget->height() / 2);
  // Qt moves the focus on a click only for input from the window system; a click of the
  // user's takes it as well.
  // A control in a disabled window (the owner of a dialog) gets neither.
  if (qtAcceptsInput(control) && (widget->focusPolicy() & Qt::ClickFocus)) SetFocus(control);
  c = qtControl(control);
  if (!c) return;
  qtSendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton);
  if (!qtControl(control)) return;
  qtSendMouse(widget, QEvent::MouseButtonRelease, at, Qt::NoButton);
}

void TestSelectListItem(HWND listBox, int index) { qtSelectListItem(listBox, index); }

BOOL TestChooseMenuItem(HWND hwnd, UINT id) { return qtChooseMenuItem(hwnd, id); }

BOOL TestMenuItemChecked(HWND hwnd, UINT id) {
  bool checked = false;
  return qtMenuItemState(hwnd, id, nullptr, &checked) && checked ? TRUE : FALSE;
}

std::vector<std::string> TestMenuLines(HWND hwnd) { return qtMenuLines(hwnd); }

void TestSetDialogHook(std::function<void(HWND)> hook) { qtHooks().dialog = std::move(hook); }

void TestSetMessageBoxHandler(std::function<int(HWND, const char*, const char*, UINT)> handler) {
  qtHooks().messageBox = std::move(handler);
}

void TestSetFileDialogHandler(std::function<BOOL(OPENFILENAME*)> handler) { qtHooks().fileDialog = std::move(handler); }

void TestSetColorHandler(std::function<BOOL(CHOOSECOLOR*)> handler) { qtHooks().color = std::move(handler); }

void TestSetPrintDialogHandler(std::function<BOOL(PRINTDLG*)> handler) { qtHooks().print = std::move(handler); }

void TestSetPageSetupHandler(std::function<BOOL(PAGESETUPDLG*)> handler) {
  qtHooks().pageSetup = std::move(handler);
}

void TestSetHelpHandler(std::function<void(const char*, UINT, DWORD, const std::string&)> handler) {
  qtHooks().help = std::move(handler);
}

void TestSetBeepHandler(std::function<void(UINT)> handler) { qtHooks().beep = std::move(handler); }

void TestResetHandlers() {
  qtHooks() = QtDialogHooks{};
  qtResetHelpReports();
}
