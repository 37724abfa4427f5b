// DialogBox, EndDialog, MakeProcInstance, FreeProcInstance and the dialog window class.
// A dialog is a window of our own dialog class (with a backing image, so a dialog procedure
// can draw on its client area with GetDC or in WM_PAINT) whose controls are built from the
// template in dialog units of the dialog font; the template's size is the client area and
// its position is relative to the owner's client area. DialogBox disables the owner, sends
// WM_INITDIALOG (the focus goes to the first tab stop unless the procedure returns FALSE),
// shows the dialog and runs the nested message loop until EndDialog. The dialog procedure
// sees every message of the dialog window; when it returns FALSE the default handling runs:
// the close box (WM_CLOSE) posts IDCANCEL, everything else goes to DefWindowProc.
// Departure: a template naming an unknown control class fails the whole dialog (-1).
#include <QDialog>
#include <QRect>
#include <QWidget>
#include <QWindow>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_state.h"

const char* const qtDialogClassName = "#32770";

namespace {

// The record of the dialog being made: CreateWindow runs before DialogBox can attach it.
QtDialog* qtDialogBeingMade = nullptr;

LRESULT qtDialogDefault(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CLOSE:
      PostMessage(hwnd, WM_COMMAND, IDCANCEL, MAKELPARAM(GetDlgItem(hwnd, IDCANCEL), BN_CLICKED));
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

LRESULT CALLBACK qtDialogWndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  QtDialog* d = qtDialogRecord(hwnd);
  // A dialog destroyed without EndDialog (by its procedure or with its owner) ends its
  // modal loop as cancelled instead of leaving it waiting for a window that is gone.
  if (d && msg == WM_DESTROY && !d->ended) {
    d->ended = true;
    d->result = IDCANCEL;
  }
  if (!d || !d->proc) return qtDialogDefault(hwnd, msg, wParam, lParam);
  BOOL handled = d->proc(hwnd, msg, wParam, lParam);
  if (handled) return handled;
  if (!qtWindow(hwnd)) return 0;
  return qtDialogDefault(hwnd, msg, wParam, lParam);
}

// The template's client rectangle in pixels, placed in screen coordinates. Its size does
// not depend on where it is.
QRect qtDialogPlacement(const DLGRES& t, HWND owner) {
  QRect origin = qtDialogRectToPixels(qtDialogFont(), t.x, t.y, 0, 0);
  QRect size = qtDialogRectToPixels(qtDialogFont(), 0, 0, t.cx, t.cy);
  QRect r(origin.topLeft(), size.size());
  if (owner && !(t.style & DS_ABSALIGN)) {
    POINT origin{r.x(), r.y()};
    ClientToScreen(owner, &origin);
    r.moveTo(origin.x, origin.y);
  }
  return r;
}

// Makes the controls of the template; FALSE when one cannot be made.
BOOL qtMakeDialogItems(HWND dialog, const DLGRES& t, HINSTANCE instance) {
  std::vector<HWND> made;
  for (int i = 0; i < t.itemCount; ++i) {
    const DLGITEMRES& item = t.items[i];
    QRect r = qtDialogRectToPixels(qtDialogFont(), item.x, item.y, item.cx, item.cy);
    DWORD style = (item.style | WS_CHILD) & ~WS_POPUP;
    HWND control = CreateWindow(item.className, item.text ? item.text : "", style, r.x(), r.y(), r.width(),
                                r.height(), dialog, (HMENU)(WORD)item.id, instance, nullptr);
    if (!control) return FALSE;
    made.push_back(control);
  }
  // A label's mnemonic stands for the next control that can take the focus.
  for (size_t i = 0; i < made.size(); ++i) {
    QtControl* c = qtControl(made[i]);
    if (!c || c->kind != QtControlKind::label) continue;
    for (size_t j = i + 1; j < made.size(); ++j) {
      QtControl* next = qtControl(made[j]);
      if (next && next->kind != QtControlKind::label && next->kind != QtControlKind::groupBox &&
          next->kind != QtControlKind::frame && next->kind != QtControlKind::icon) {
        qtLinkLabelBuddy(made[i], made[j]);
        break;
      }
    }
  }
  return TRUE;
}

// Makes the dialog window with its client area at r, hidden.
HWND qtMakeDialogWindow(const DLGRES& t, HINSTANCE instance, HWND owner, const QRect& r) {
  DWORD style = (t.style & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP;
  HWND dialog = CreateWindow(qtDialogClassName, t.caption ? t.caption : "", style, r.x(), r.y(), r.width(),
                             r.height(), owner, 0, instance, nullptr);
  QtWindow* w = qtWindow(dialog);
  if (!w) return 0;
  // CreateWindow takes the outer size: grow it by the frame so the client gets the template's.
  int frameW = (w->rect.right - w->rect.left) - w->clientWidth;
  int frameH = (w->rect.bottom - w->rect.top) - w->clientHeight;
  SetWindowPos(dialog, 0, r.x() - frameW / 2, r.y() - (frameH - frameW / 2), r.width() + frameW,
               r.height() + frameH, SWP_NOZORDER | SWP_NOACTIVATE);
  w = qtWindow(dialog);
  if (!w) return 0;
  if (w->widget) {
    w->widget->setFont(qtDialogFont());
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (t.style & WS_SYSMENU) flags |= Qt::WindowCloseButtonHint;
    w->widget->setWindowFlags(flags);
    qtPlaceOverOwner(w->widget, owner, false);
  }
  return dialog;
}

}  // namespace

void qtRegisterDialogClass() {
  static bool registered = false;
  if (registered) return;
  WNDCLASS wc{};
  wc.lpfnWndProc = qtDialogWndProc;
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = qtDialogClassName;
  registered = RegisterClass(&wc) != 0;
}

QtDialog* qtDialogRecord(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  if (!w || !w->wndClass || w->wndClass->proc != qtDialogWndProc) return nullptr;
  if (!w->dialog && qtDialogBeingMade) w->dialog = qtDialogBeingMade;
  return static_cast<QtDialog*>(w->dialog);
}

HWND qtDialogOf(HWND hwnd) {
  for (QtWindow* w = qtWindow(hwnd); w; w = qtWindow(w->parent))
    if (qtDialogRecord(w->hwnd)) return w->hwnd;
  return 0;
}

DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE) { return proc; }
void FreeProcInstance(DLGPROC) {}

int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc) {
  const DLGRES* t = FindDialogResource(instance, templateName);
  if (!t) return -1;
  qtRegisterDialogClass();
  qtInstallDialogManager();
  if (owner && !IsWindow(owner)) owner = 0;
  if (owner) owner = qtTopLevel(owner);

  // The keyboard focus goes back where it was once the dialog has ended (a track button
  // of the main window stays the place Tab goes on from).
  const HWND focusBefore = GetFocus();
  QtDialog* d = new QtDialog;
  d->owner = owner;
  qtDialogBeingMade = d;
  HWND dialog = qtMakeDialogWindow(*t, instance, owner, qtDialogPlacement(*t, owner));
  qtDialogBeingMade = nullptr;
  QtWindow* w = qtWindow(dialog);
  if (!w) {
    delete d;
    return -1;
  }
  w->dialog = d;
  if (!qtMakeDialogItems(dialog, *t, instance)) {
    w->dialog = nullptr;
    DestroyWindow(dialog);
    delete d;
    return -1;
  }
  // Every message from here on reaches the dialog procedure.
  d->proc = proc;

  BOOL ownerWasDisabled = owner ? EnableWindow(owner, FALSE) : TRUE;
  HWND first = qtNextTabStop(dialog, 0, true);
  LRESULT setFocus = SendMessage(dialog, WM_INITDIALOG, first, 0);
  if (IsWindow(dialog) && !d->ended) {
    if (setFocus && first) qtFocusControl(first, false);
    ShowWindow(dialog, SW_SHOWNORMAL);
    HWND focus = GetFocus();
    if (focus && qtDialogOf(focus) == dialog) SetFocus(focus);  // Qt moves the focus on activation
  }
  if (IsWindow(dialog) && !d->ended && qtHooks().dialog) qtHooks().dialog(dialog);
  bool finished = true;
  if (IsWindow(dialog) && !d->ended) finished = qtRunModalLoop(d->ended);
  int result = finished && d->ended ? d->result : IDCANCEL;

  if (owner && !ownerWasDisabled) EnableWindow(owner, TRUE);
  if (QtWindow* still = qtWindow(dialog)) {
    if (still->widget) still->widget->hide();
    DestroyWindow(dialog);  // the procedure still sees WM_DESTROY
  }
  if (owner && IsWindow(owner)) SetActiveWindow(owner);
  qtRestoreFocus(focusBefore, owner);
  delete d;
  return result;
}

void EndDialog(HWND dialog, int result) {
  QtDialog* d = qtDialogRecord(dialog);
  if (!d || d->ended) return;
  d->result = result;
  d->ended = true;
}

void qtPlaceOverOwner(QWidget* widget, HWND owner, bool centre) {
  QtWindow* o = qtWindow(owner);
  if (!widget || !o || !o->widget) return;
  widget->winId();
  o->widget->winId();
  if (widget->windowHandle() && o->widget->windowHandle())
    widget->windowHandle()->setTransientParent(o->widget->windowHandle());
  if (centre) {
    widget->adjustSize();
    QRect frame = o->widget->geometry();
    widget->move(frame.center() - QPoint(widget->width() / 2, widget->height() / 2));
  }
}

void qtRestoreFocus(HWND focus, HWND top) {
  if (focus && top && IsWindow(focus) && qtTopLevel(focus) == qtTopLevel(top) && IsWindowVisible(focus) &&
      IsWindowEnabled(focus))
    SetFocus(focus);
}

bool qtRunOwnedModal(QWidget* widget, bool& done) {
  const HWND activeBefore = GetActiveWindow();
  const HWND focusBefore = GetFocus();
  widget->show();
  widget->activateWindow();
  bool ended = qtRunModalLoop(done);
  if (ended && activeBefore && IsWindow(activeBefore) && IsWindowVisible(activeBefore)) {
    widget->hide();
    SetActiveWindow(activeBefore);
    qtRestoreFocus(focusBefore, activeBefore);
  }
  return ended;
}

bool qtRunDialog(QDialog& dialog, HWND owner) {
  bool done = false;
  dialog.setWindowModality(Qt::ApplicationModal);
  const QMetaObject::Connection finished = QObject::connect(&dialog, &QDialog::finished, [&done] { done = true; });
  qtPlaceOverOwner(&dialog, owner, true);
  const bool ended = qtRunOwnedModal(&dialog, done);
  // done ends here; the dialog may live on in the caller.
  QObject::disconnect(finished);
  return ended;
}

QtDialogHooks& qtHooks() {
  static QtDialogHooks hooks;
  return hooks;
}
