// Window classes and windows on Qt widgets: RegisterClass, UnregisterClass, CreateWindow,
// DestroyWindow, ShowWindow, SetWindowPos, MoveWindow, the rectangle and coordinate calls,
// IsChild/IsWindow/IsWindowVisible/IsWindowEnabled, GetParent, window text, EnableWindow,
// SetFocus/GetFocus, SetActiveWindow/GetActiveWindow; the state record and its handles.
// A disabled top-level window keeps its look and its children's and only refuses input
// (qt_input.cpp); a disabled child window is drawn disabled by Qt.
// Departures from the classic platform: the frame and caption of a top-level window are
// fixed sizes of ours (the desktop draws its own decorations around the client area), and
// a WS_BORDER child of our own classes gets its border from a widget around the client.
#include <QApplication>
#include <QPainter>
#include <QWidget>
#include <cctype>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_gdi.h"
#include "platform/qt/qt_state.h"
#include "platform/qt/qt_widgets.h"

// Sizes of the frame parts of a top-level window, in pixels.
namespace {
// Frame sizes count on every side, and the caption adds only to the top. A captioned window with a
// thick frame thus loses 4 pixels left, right and below, and 4 + 19 = 23 above.
const int qtThickFrame = 4;
const int qtThinBorder = 1;
const int qtCaptionHeight = 19;
const int qtDefaultX = 20, qtDefaultY = 20, qtDefaultWidth = 640, qtDefaultHeight = 480;
}  // namespace

// Asks the menu code whether a handle is taken. While it is null, qtHandleInUse looks only at the
// tables of the state record.
bool (*qtMenuHandleInUse)(HANDLE handle) = nullptr;

QtState& qtState() {
  // Never destroyed: Qt objects it points to go away with QApplication.
  static QtState* state = new QtState;
  return *state;
}

namespace {

// Windows, device contexts, drawing objects, pictures and menus draw their handles from one number
// space, so a new handle must be free in all of them.
bool qtHandleInUse(HANDLE h) {
  QtState& s = qtState();
  return s.windows.count(h) || s.dcs.count(h) || s.gdiObjects.count(h) || s.pictures.count(h) ||
         (qtMenuHandleInUse && qtMenuHandleInUse(h));
}

bool qtSameName(const char* a, const char* b) {
  // The loop stops at the end of the shorter string. The last comparison is then true only if both
  // ended there: "Edit" equals "EDIT", but "Edit" and "EditX" leave 0 against 'X'. The cast is
  // needed because tolower is undefined for negative char values.
  for (; *a && *b; ++a, ++b)
    if (std::tolower((unsigned char)*a) != std::tolower((unsigned char)*b)) return false;
  return *a == *b;
}

// The result stays valid while other classes are added, since the list holds pointers to the
// records. Windows keep it as wndClass until they are removed. A name that is an integer resource
// finds nothing.
QtClass* qtFindClass(LPCSTR name) {
  if (!name || IS_INTRESOURCE(name)) return nullptr;
  for (auto& c : qtState().classes)
    if (qtSameName(c->name.c_str(), name)) return c.get();
  return nullptr;
}

}  // namespace

// Takes the next number of a running counter that is free in every table, and 0 after 65536 failed
// tries. Values below 0x0100 are never given out, which lets qtClassBackground tell a small system
// colour number from a real brush handle.
HANDLE qtNewHandle() {
  QtState& s = qtState();
  for (int tries = 0; tries < 0x10000; ++tries) {
    HANDLE h = s.nextHandle++;
    if (s.nextHandle < 0x0100) s.nextHandle = 0x0100;
    if (h >= 0x0100 && !qtHandleInUse(h)) return h;
  }
  return 0;
}

// Compares resource names that may be integers, strings of the form "#12" or plain text. "#12"
// matches the integer 12, a number never matches plain text, and two texts match without regard to
// case.
bool qtResourceNameMatches(LPCSTR a, LPCSTR b) {
  if (!a || !b) return false;
  auto number = [](LPCSTR n, int* out) {
    if (IS_INTRESOURCE(n)) {
      *out = (int)(std::uintptr_t)n;
      return true;
    }
    if (n[0] != '#' || !n[1]) return false;
    int v = 0;
    for (const char* p = n + 1; *p; ++p) {
      // The size is checked before the multiplication, so v reaches at most 65535 * 10 + 9 and
      // cannot overflow. A string such as "#12a" is not a number and is compared as text.
      if (*p < '0' || *p > '9' || v > 0xFFFF) return false;
      v = v * 10 + (*p - '0');
    }
    *out = v;
    return true;
  };
  int na = 0, nb = 0;
  bool isNumA = number(a, &na), isNumB = number(b, &nb);
  if (isNumA || isNumB) return isNumA && isNumB && na == nb;
  return qtSameName(a, b);
}

// Gives null for 0 and for a window that is already gone. Any message sent to a window may destroy
// it, so callers look the handle up again afterwards instead of keeping the pointer.
QtWindow* qtWindow(HWND hwnd) {
  if (!hwnd) return nullptr;
  auto& windows = qtState().windows;
  auto it = windows.find(hwnd);
  return it == windows.end() ? nullptr : it->second.get();
}

// Climbs from an inner widget to the nearest one marked by qtSetWidgetHandle. The search ends
// there even if that window is being destroyed: the answer is then 0, not the parent window.
HWND qtWindowFromWidget(const QWidget* w) {
  for (; w; w = w->parentWidget()) {
    QVariant v = w->property("zavodoHwnd");
    if (v.isValid()) {
      HWND h = (HWND)v.toUInt();
      QtWindow* win = qtWindow(h);
      return win && !win->destroying ? h : HWND{};
    }
  }
  return 0;
}

bool qtOffscreen() {
  // The platform name is read once and kept, so the first call must come after QApplication has
  // been constructed.
  static const bool offscreen = QGuiApplication::platformName() == "offscreen";
  return offscreen;
}

// Follows parents only, not owners: an owned dialog is its own top level. An unknown handle gives
// 0.
HWND qtTopLevel(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  while (w && w->parent) w = qtWindow(w->parent);
  return w ? w->hwnd : HWND{};
}

void qtCollectSubtree(HWND hwnd, std::vector<HWND>& out) {
  QtWindow* w = qtWindow(hwnd);
  if (!w) return;
  // A window comes before its children. DestroyWindow sends WM_DESTROY in this order and removes
  // the records in the reverse one.
  out.push_back(hwnd);
  for (HWND c : w->children) qtCollectSubtree(c, out);
}

// Calls the window procedure directly, without the queue. The procedure may destroy the window,
// after which w must not be touched.
LRESULT qtCallProc(QtWindow& w, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!w.proc) return DefWindowProc(w.hwnd, msg, wParam, lParam);
  return w.proc(w.hwnd, msg, wParam, lParam);
}

// ---- Classes ------------------------------------------------------------------------------

BOOL RegisterClass(const WNDCLASS* wc) {
  if (!wc || !wc->lpszClassName || IS_INTRESOURCE(wc->lpszClassName) || !wc->lpfnWndProc) return FALSE;
  // Names are unique without regard to case, and the built-in controls sit in the same list, so a
  // program cannot register a class under the name of one of them.
  if (qtFindClass(wc->lpszClassName)) return FALSE;
  auto c = std::make_unique<QtClass>();
  c->name = wc->lpszClassName;
  c->style = wc->style;
  c->proc = wc->lpfnWndProc;
  c->instance = wc->hInstance;
  c->icon = wc->hIcon;
  c->cursor = wc->hCursor;
  c->background = wc->hbrBackground;
  // The menu is kept either as a number or as a copied name. CreateWindow tries the number first
  // and loads the menu only when a window is made.
  if (wc->lpszMenuName) {
    if (IS_INTRESOURCE(wc->lpszMenuName))
      c->menuId = (WORD)(std::uintptr_t)wc->lpszMenuName;
    else
      c->menuName = wc->lpszMenuName;
  }
  qtState().classes.push_back(std::move(c));
  return TRUE;
}

BOOL UnregisterClass(LPCSTR className, HINSTANCE) {
  QtClass* c = qtFindClass(className);
  // Windows hold a plain pointer to their class, so a class with living windows must stay.
  // Built-in classes stay in any case.
  if (!c || c->builtin || c->windowCount > 0) return FALSE;
  auto& classes = qtState().classes;
  for (auto it = classes.begin(); it != classes.end(); ++it)
    if (it->get() == c) {
      classes.erase(it);
      break;
    }
  return TRUE;
}

// A built-in class brings a factory that makes its Qt widget. The builtin flag also means that its
// windows get no backing image and no border widget of ours.
bool qtRegisterBuiltinClass(const char* name, WNDPROC proc, QtControlFactory factory) {
  if (!name || !proc || !factory || qtFindClass(name)) return false;
  auto c = std::make_unique<QtClass>();
  c->name = name;
  c->proc = proc;
  c->builtin = true;
  c->factory = factory;
  qtState().classes.push_back(std::move(c));
  return true;
}

// ---- Geometry -----------------------------------------------------------------------------

namespace {

bool qtIsTopLevel(const QtWindow& w) { return !(w.style & WS_CHILD); }

int qtMenuHeight(const QtWindow& w) {
  // The height is asked from the bar each time, so the client area follows the bar's current size
  // hint. Child windows never have a menu bar.
  return (w.menuBar && qtIsTopLevel(w)) ? w.menuBar->sizeHint().height() : 0;
}

// The parts of the outer rectangle that are not client area: border, frame and caption
// (the menu bar comes on top of that).
RECT qtFrameMargins(const QtWindow& w) {
  RECT m{0, 0, 0, 0};
  int f = 0, caption = 0;
  if (qtIsTopLevel(w)) {
    // WS_CAPTION consists of two bits, WS_BORDER and WS_DLGFRAME, so the whole mask is compared.
    // Testing for any bit would give a merely bordered window a caption.
    if ((w.style & WS_CAPTION) == WS_CAPTION) {
      f = (w.style & WS_THICKFRAME) ? qtThickFrame : qtThinBorder;
      caption = qtCaptionHeight;
    } else if (w.style & WS_THICKFRAME) {
      f = qtThickFrame;
    } else if (w.style & WS_DLGFRAME) {
      f = qtThickFrame;
    } else if (w.style & WS_BORDER) {
      f = qtThinBorder;
    }
  } else if ((w.style & WS_BORDER) && w.wndClass && !w.wndClass->builtin) {
    f = qtThinBorder;
  }
  m.left = m.right = m.bottom = f;
  m.top = f + caption;
  return m;
}

// Derives the client size from the outer rectangle, never below 0. A 640 x 480 window with caption
// and thick frame gets 640 - 4 - 4 = 632 by 480 - 23 - 4 = 453, less the menu bar. It must run
// before qtApplyGeometry, which places the widgets with these sizes.
void qtComputeClientSize(QtWindow& w) {
  RECT m = qtFrameMargins(w);
  int cw = (w.rect.right - w.rect.left) - m.left - m.right;
  int ch = (w.rect.bottom - w.rect.top) - m.top - m.bottom - qtMenuHeight(w);
  w.clientWidth = cw > 0 ? cw : 0;
  w.clientHeight = ch > 0 ? ch : 0;
}

QColor qtClassBackground(const QtWindow& w) {
  HBRUSH b = w.wndClass ? w.wndClass->background : HBRUSH{};
  // A class background may be a system colour number plus 1 instead of a brush handle, hence b -
  // 1. A missing, unknown or null brush ends in white below.
  if (b > 0 && b <= COLOR_BTNTEXT + 1) return qtColor(GetSysColor(b - 1));
  auto it = qtState().gdiObjects.find(b);
  if (b && it != qtState().gdiObjects.end() && it->second->kind == QtGdiKind::brush && !it->second->nullBrush)
    return it->second->color;
  return QColor(Qt::white);
}

// Makes the backing image match the client size, keeping what fits of the old picture and
// filling the rest with the class background; the whole client area is invalidated.
void qtResizeImage(QtWindow& w) {
  if (!w.wndClass || w.wndClass->builtin) return;
  if (w.image.width() == w.clientWidth && w.image.height() == w.clientHeight) return;
  // Called while the old image is still in place, before it is replaced.
  qtImageChanging(&w.image);
  QImage fresh(w.clientWidth, w.clientHeight, QImage::Format_RGB32);
  // With a width or height of 0 the new image is null and cannot be painted on, so filling and
  // copying are skipped. The null image is stored all the same, and paintEvent then draws nothing.
  if (!fresh.isNull()) {
    fresh.fill(qtClassBackground(w));
    if (!w.image.isNull()) {
      QPainter p(&fresh);
      p.drawImage(0, 0, w.image);
    }
  }
  w.image = fresh;
  w.update = QRegion(0, 0, w.clientWidth, w.clientHeight);
  w.eraseNeeded = true;
}

// Places the widgets of a window after its rectangle or menu bar changed.
void qtApplyGeometry(QtWindow& w) {
  if (!w.widget) return;
  RECT m = qtFrameMargins(w);
  int outerW = w.rect.right - w.rect.left, outerH = w.rect.bottom - w.rect.top;
  int menuH = qtMenuHeight(w);
  if (qtIsTopLevel(w)) {
    // The Qt widget of a top-level window covers only menu bar and client area, since the desktop
    // draws the decorations around it. With caption and thick frame, a window at 20, 20 has its
    // widget at 24, 43.
    w.widget->setGeometry(w.rect.left + m.left, w.rect.top + m.top, w.clientWidth, w.clientHeight + menuH);
    if (w.menuBar) w.menuBar->setGeometry(0, 0, w.clientWidth, menuH);
    if (w.client && w.client != w.widget) w.client->setGeometry(0, menuH, w.clientWidth, w.clientHeight);
  } else {
    // The widget of a child covers the whole outer rectangle, and a bordered child has its client
    // set in by the margins. Without a border both are the same widget, which must not be placed
    // twice.
    w.widget->setGeometry(w.rect.left, w.rect.top, outerW > 0 ? outerW : 0, outerH > 0 ? outerH : 0);
    if (w.client && w.client != w.widget) w.client->setGeometry(m.left, m.top, w.clientWidth, w.clientHeight);
  }
}

// Screen position of the client area's top-left corner.
QPoint qtClientOrigin(const QtWindow& w) {
  // Asks Qt where the client really is, so that places chosen by the window manager and all parent
  // offsets are included. The stored rectangle serves only while there is no client widget.
  if (w.client) return w.client->mapToGlobal(QPoint(0, 0));
  return QPoint(w.rect.left, w.rect.top);
}

bool qtSubtreeContains(HWND root, HWND h) { return h && (h == root || IsChild(root, h)); }

QWidget* qtFocusWidgetOf(QtWindow& w) {
  // The outer widget of a built-in control takes the keyboard focus. For our own classes it is the
  // client, because keys arrive there.
  if (w.wndClass && w.wndClass->builtin) return w.widget;
  return w.client ? w.client : w.widget;
}

void qtSetWidgetHandle(QWidget* widget, HWND hwnd) {
  // qtWindowFromWidget reads this property to get from a widget back to its window.
  if (widget) widget->setProperty("zavodoHwnd", (uint)hwnd);
}

}  // namespace

// Sets the menu bar of a top-level window, or takes it away when bar is null. The outer rectangle
// stays as it is, so the client area shrinks or grows by the height of the bar, and the window
// gets WM_SIZE only if that changed its size.
void qtSetMenuBar(HWND top, QWidget* bar) {
  QtWindow* w = qtWindow(top);
  if (!w || !qtIsTopLevel(*w)) return;
  if (w->menuBar == bar) return;
  w->menuBar = bar;
  if (bar) {
    bar->setParent(w->widget);
    // Qt hides a widget when it gets a new parent, so the bar must be shown again.
    bar->show();
  }
  int oldW = w->clientWidth, oldH = w->clientHeight;
  qtComputeClientSize(*w);
  qtApplyGeometry(*w);
  if (oldW != w->clientWidth || oldH != w->clientHeight) {
    qtResizeImage(*w);
    SendMessage(top, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->clientWidth, w->clientHeight));
  }
}

// The opposite way of SetWindowPos: the widget's size is given and the client size and outer
// rectangle are derived from it.
void qtTopLevelResized(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  if (!w || !w->widget || w->destroying) return;
  int menuH = qtMenuHeight(*w);
  int cw = w->widget->width(), ch = w->widget->height() - menuH;
  if (ch < 0) ch = 0;
  // Our own setGeometry calls come back here as resize events. The client size was stored before
  // them, so they end at this line and WM_SIZE is not sent twice.
  if (cw == w->clientWidth && ch == w->clientHeight) return;
  RECT m = qtFrameMargins(*w);
  w->clientWidth = cw;
  w->clientHeight = ch;
  // With caption and thick frame, a widget of 800 x 600 gives an outer size of 808 x 627. The menu
  // bar is part of the 600.
  w->rect.right = w->rect.left + cw + m.left + m.right;
  w->rect.bottom = w->rect.top + ch + menuH + m.top + m.bottom;
  if (w->menuBar) w->menuBar->setGeometry(0, 0, cw, menuH);
  if (w->client && w->client != w->widget) w->client->setGeometry(0, menuH, cw, ch);
  qtResizeImage(*w);
  // Sent after the image has its new size, so a procedure that draws at once draws on the right
  // one.
  SendMessage(hwnd, WM_SIZE, w->widget->isMinimized() ? SIZE_MINIMIZED : SIZE_RESTORED, MAKELPARAM(cw, ch));
}

void qtTopLevelMoved(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  if (!w || !w->widget || w->destroying) return;
  RECT m = qtFrameMargins(*w);
  QRect g = w->widget->geometry();
  // The reverse of qtApplyGeometry: a widget at 24, 43 with caption and thick frame means a window
  // at 20, 20. If that is already the stored place, the move was our own and no message follows.
  int left = g.x() - m.left, top = g.y() - m.top;
  if (left == w->rect.left && top == w->rect.top) return;
  int width = w->rect.right - w->rect.left, height = w->rect.bottom - w->rect.top;
  w->rect = RECT{left, top, left + width, top + height};
  // WM_MOVE carries the corner of the client area, which lies below the menu bar.
  SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(g.x(), g.y() + qtMenuHeight(*w)));
}

// ---- Creation and destruction -------------------------------------------------------------

namespace {

// Makes the widgets of our own classes: frame plus client for a top-level window, border plus
// client for a WS_BORDER child, and one widget in both roles for any other child. Each is a Qt
// child of the one around it and is deleted with it.
bool qtMakeOwnWidgets(QtWindow& w, QWidget* parentClient) {
  if (!(w.style & WS_CHILD)) {
    QtTopWidget* top = new QtTopWidget(w.hwnd);
    w.widget = top;
    w.client = new QtClientWidget(w.hwnd, top);
    top->setWindowTitle(qtTitleText(w.text.c_str()));
    return true;
  }
  RECT m = qtFrameMargins(w);
  if (m.left > 0) {
    w.widget = new QtBorderWidget(parentClient);
    w.client = new QtClientWidget(w.hwnd, w.widget);
  } else {
    w.client = new QtClientWidget(w.hwnd, parentClient);
    w.widget = w.client;
  }
  return true;
}

void qtApplyClassLook(QtWindow& w) {
  if (!w.wndClass || w.wndClass->builtin) return;
  QtState& s = qtState();
  auto cursor = s.pictures.find(w.wndClass->cursor);
  // A system cursor is named by its shape, any other brings its own picture. Handles without an
  // entry in the picture table leave Qt's default in place.
  if (w.client && cursor != s.pictures.end() && cursor->second->isCursor)
    w.client->setCursor(cursor->second->system ? QCursor(cursor->second->shape) : cursor->second->cursor);
  auto icon = s.pictures.find(w.wndClass->icon);
  if (qtIsTopLevel(w) && icon != s.pictures.end() && !icon->second->image.isNull())
    w.widget->setWindowIcon(QIcon(QPixmap::fromImage(icon->second->image)));
}

// Clears everything that still names the window before the record goes: device contexts, timers,
// queued messages, capture, focus and activation. Without this, a later window with the same
// handle could receive what was meant for this one.
void qtRemoveWindowRecord(HWND hwnd) {
  QtState& s = qtState();
  QtWindow* w = qtWindow(hwnd);
  if (!w) return;
  qtImageChanging(&w->image);
  for (auto& dc : s.dcs)
    if (dc.second->hwnd == hwnd) {
      // A device context that outlives the window draws into its own scratch image from now on,
      // not into the image that is about to vanish.
      dc.second->target = &dc.second->scratch;
      dc.second->hwnd = 0;
    }
  for (auto it = s.timers.begin(); it != s.timers.end();)
    it = it->hwnd == hwnd ? s.timers.erase(it) : it + 1;
  for (auto it = s.queue.begin(); it != s.queue.end();)
    it = it->hwnd == hwnd ? s.queue.erase(it) : it + 1;
  if (w->wndClass) w->wndClass->windowCount--;
  if (s.capture == hwnd) s.capture = 0;
  if (s.focus == hwnd) s.focus = 0;
  if (s.active == hwnd) s.active = 0;
  if (s.lastMoveTarget == hwnd) s.lastMoveTarget = 0;
  // The record is freed here, so this must be the last step. w is invalid afterwards.
  s.windows.erase(hwnd);
}

}  // namespace

HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width, int height,
                  HWND parent, HMENU menuOrId, HINSTANCE instance, void* param) {
  QtState& s = qtState();
  QtClass* cls = qtFindClass(className);
  if (!cls) return 0;
  QtWindow* parentWin = qtWindow(parent);
  // A child needs a living parent. A top-level window may have none, but a handle that names no
  // window is refused for it too.
  if ((style & WS_CHILD) && !parentWin) return 0;
  if (parent && !parentWin) return 0;
  HWND hwnd = qtNewHandle();
  if (!hwnd) return 0;

  auto record = std::make_unique<QtWindow>();
  QtWindow& w = *record;
  w.hwnd = hwnd;
  w.wndClass = cls;
  w.proc = cls->proc;
  w.instance = instance;
  w.style = style;
  w.text = windowName ? windowName : "";
  if (style & WS_CHILD) {
    w.parent = parent;
    w.id = (int)menuOrId;
  } else {
    // The owner is always a top-level window: if a control is given as parent, the window around
    // it becomes the owner.
    w.owner = parent ? qtTopLevel(parent) : HWND{};
    // CW_USEDEFAULT in x replaces y as well, and in width also the height, whatever was passed
    // there. It is understood for top-level windows only.
    if (x == CW_USEDEFAULT) x = qtDefaultX, y = qtDefaultY;
    if (width == CW_USEDEFAULT) width = qtDefaultWidth, height = qtDefaultHeight;
  }
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  w.rect = RECT{x, y, x + width, y + height};
  w.visible = false;
  w.enabled = !(style & WS_DISABLED);
  // The record is entered before any widget is made or message sent, so that the handle works in
  // calls made during creation. Only the ownership moves, so the reference w stays valid.
  s.windows[hwnd] = std::move(record);
  cls->windowCount++;
  if (parentWin) parentWin->children.push_back(hwnd);

  // Lives on the stack: the factory and WM_CREATE may read it only while they run.
  CREATESTRUCT cs{param, instance, menuOrId, parent, height, width, y, x, (LONG)style, windowName, className};
  QWidget* parentClient = parentWin && (style & WS_CHILD) ? parentWin->client : nullptr;
  bool made = cls->builtin ? cls->factory(w, cs, parentClient) : qtMakeOwnWidgets(w, parentClient);
  // When no widget came about, the steps so far are undone: the handle leaves the parent's list,
  // and the record and the class's window count are taken back.
  if (!made || !w.widget) {
    if (w.widget) w.widget->deleteLater();
    if (parentWin) std::erase(parentWin->children, hwnd);
    qtRemoveWindowRecord(hwnd);
    return 0;
  }
  // A factory may set only the outer widget, which then serves as the client too.
  if (!w.client) w.client = w.widget;
  qtSetWidgetHandle(w.widget, hwnd);
  qtSetWidgetHandle(w.client, hwnd);
  // Hidden explicitly, because Qt would otherwise show a child widget together with its parent
  // even without WS_VISIBLE.
  w.widget->hide();
  // A disabled child looks disabled; a disabled top-level window only refuses input.
  if (w.parent) w.widget->setEnabled(w.enabled);
  qtComputeClientSize(w);
  qtApplyGeometry(w);
  qtApplyClassLook(w);
  if (!cls->builtin) {
    qtImageChanging(&w.image);
    w.image = QImage();
    // The image exists before WM_CREATE, so the procedure can already draw in it.
    qtResizeImage(w);
  }

  // A top-level window gets the menu named by menuOrId or by its class.
  if (!(style & WS_CHILD)) {
    // For a top-level window menuOrId is a menu handle, and one given there wins over the menu of
    // the class. For a child it was the control id stored above.
    HMENU menu = menuOrId;
    if (!menu && (cls->menuId || !cls->menuName.empty()))
      menu = LoadMenu(instance ? instance : cls->instance,
                      cls->menuId ? MAKEINTRESOURCE(cls->menuId) : cls->menuName.c_str());
    if (menu) SetMenu(hwnd, menu);
  }

  // An answer of -1 to WM_CREATE refuses the creation. The procedure may also have destroyed the
  // window itself, so the handle is looked up again after each step from here on.
  if (qtCallProc(w, WM_CREATE, 0, (LPARAM)&cs) == -1) {
    DestroyWindow(hwnd);
    return 0;
  }
  QtWindow* again = qtWindow(hwnd);
  if (!again) return 0;
  SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(again->clientWidth, again->clientHeight));
  if (!qtWindow(hwnd)) return 0;
  // Shown without being activated. Until now the window counts as hidden, whatever its style says.
  if (style & WS_VISIBLE) ShowWindow(hwnd, SW_SHOWNA);
  return qtWindow(hwnd) ? hwnd : HWND{};
}

BOOL DestroyWindow(HWND hwnd) {
  QtState& s = qtState();
  QtWindow* w = qtWindow(hwnd);
  if (!w) return FALSE;
  // A window procedure that calls DestroyWindow again from WM_DESTROY ends here, so nothing is
  // torn down twice.
  if (w->destroying) return TRUE;

  // Owned top-level windows go first, like the classic platform.
  std::vector<HWND> owned;
  // The handles are gathered first, because each DestroyWindow removes entries from the table
  // being walked.
  for (auto& entry : s.windows)
    if (entry.second->owner == hwnd && !entry.second->destroying) owned.push_back(entry.first);
  for (HWND o : owned) DestroyWindow(o);

  std::vector<HWND> subtree;
  qtCollectSubtree(hwnd, subtree);
  // The whole subtree is marked before the first WM_DESTROY. From then on SetFocus refuses these
  // windows and qtWindowFromWidget no longer finds them.
  for (HWND h : subtree)
    if (QtWindow* sw = qtWindow(h)) sw->destroying = true;
  if (s.capture && std::find(subtree.begin(), subtree.end(), s.capture) != subtree.end()) ReleaseCapture();
  // The focus is dropped without WM_KILLFOCUS.
  if (s.focus && std::find(subtree.begin(), subtree.end(), s.focus) != subtree.end()) s.focus = 0;

  // Kept aside because the record that holds it is gone by the time the widget is deleted.
  QWidget* widget = w->widget;
  if (widget) widget->hide();
  // WM_DESTROY to the window, then to its children.
  for (HWND h : subtree)
    if (QtWindow* sw = qtWindow(h)) qtCallProc(*sw, WM_DESTROY, 0, 0);

  // Looked up again, since the WM_DESTROY handlers have run in between.
  w = qtWindow(hwnd);
  if (w && w->parent)
    if (QtWindow* p = qtWindow(w->parent)) std::erase(p->children, hwnd);
  // From the innermost windows outwards, so a parent's record outlasts those of its children.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) qtRemoveWindowRecord(*it);
  // Deleted later: the widget may be inside one of its own event handlers right now.
  if (widget) widget->deleteLater();
  return TRUE;
}

// ---- Showing, placing, state --------------------------------------------------------------

namespace {

// A hidden active window hands the activation on, as the window system would: to its owner
// when that is shown and enabled, else to the first shown, enabled top-level window. Without
// a window manager nobody else does it, and the keys would go nowhere.
void qtActivateAnotherWindow(HWND hidden) {
  QtState& s = qtState();
  auto usable = [](const QtWindow* w) { return w && w->visible && w->widget && w->widget->isEnabled(); };
  QtWindow* gone = qtWindow(hidden);
  // The owner comes first, which returns the activation from a closed dialog to the window that
  // opened it.
  HWND next = gone && usable(qtWindow(gone->owner)) ? gone->owner : HWND{};
  for (auto it = s.windows.begin(); !next && it != s.windows.end(); ++it)
    if (it->first != hidden && qtIsTopLevel(*it->second) && usable(it->second.get())) next = it->first;
  if (!next) return;
  SetActiveWindow(next);
  // If the focus already lies inside the next window it stays where it is, so a focused control
  // does not lose it to the frame.
  if (!qtSubtreeContains(next, GetFocus())) SetFocus(next);
}

}  // namespace

// Returns whether the window was visible before, not whether the call worked.
BOOL ShowWindow(HWND hwnd, int cmdShow) {
  QtWindow* w = qtWindow(hwnd);
  if (!w || !w->widget) return FALSE;
  BOOL wasVisible = w->visible ? TRUE : FALSE;
  if (cmdShow == SW_HIDE) {
    if (!w->visible) return wasVisible;
    SendMessage(hwnd, WM_SHOWWINDOW, FALSE, 0);
    w = qtWindow(hwnd);
    if (!w) return wasVisible;
    // Only this window's own flag changes. Its children keep theirs and appear again with it,
    // which is why IsWindowVisible checks the parents too.
    w->visible = false;
    w->style &= ~WS_VISIBLE;
    if (qtState().capture && qtSubtreeContains(hwnd, qtState().capture)) ReleaseCapture();
    w->widget->hide();
    // By now the window counts as hidden, so it cannot be chosen as its own successor.
    if (qtState().active == hwnd) qtActivateAnotherWindow(hwnd);
    return wasVisible;
  }
  if (!w->visible) {
    SendMessage(hwnd, WM_SHOWWINDOW, TRUE, 0);
    w = qtWindow(hwnd);
    if (!w) return wasVisible;
    w->visible = true;
    w->style |= WS_VISIBLE;
  }
  bool activate = cmdShow != SW_SHOWNA && cmdShow != SW_SHOWNOACTIVATE && cmdShow != SW_SHOWMINNOACTIVE &&
                  cmdShow != SW_MINIMIZE;
  if (qtIsTopLevel(*w)) {
    // Set before the show calls below, because Qt reads the attribute at the moment the window
    // appears.
    w->widget->setAttribute(Qt::WA_ShowWithoutActivating, !activate);
    if (cmdShow == SW_SHOWMINIMIZED || cmdShow == SW_MINIMIZE || cmdShow == SW_SHOWMINNOACTIVE)
      w->widget->showMinimized();
    else if (cmdShow == SW_SHOWMAXIMIZED)
      w->widget->showMaximized();
    else if (cmdShow == SW_RESTORE || cmdShow == SW_SHOWNORMAL)
      w->widget->showNormal();
    else
      w->widget->show();
    if (activate) SetActiveWindow(hwnd);
  } else {
    w->widget->show();
  }
  return wasVisible;
}

// Moves, resizes and restacks a window, each part unless its flag forbids it, then sends WM_MOVE
// and WM_SIZE for what really changed.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
  QtWindow* w = qtWindow(hwnd);
  if (!w) return FALSE;
  RECT old = w->rect;
  int width = old.right - old.left, height = old.bottom - old.top;
  int left = old.left, top = old.top;
  if (!(flags & SWP_NOMOVE)) left = x, top = y;
  // Negative sizes become 0, so the rectangle never turns inside out.
  if (!(flags & SWP_NOSIZE)) width = cx > 0 ? cx : 0, height = cy > 0 ? cy : 0;
  w->rect = RECT{left, top, left + width, top + height};
  int oldCW = w->clientWidth, oldCH = w->clientHeight;
  // The new client size is stored before the widgets are placed, so that the resize events this
  // causes find nothing changed and send no second WM_SIZE.
  qtComputeClientSize(*w);
  qtApplyGeometry(*w);

  if (!(flags & SWP_NOZORDER) && w->widget) {
    if (insertAfter == HWND_BOTTOM) {
      w->widget->lower();
    } else if (insertAfter == HWND_TOP) {
      w->widget->raise();
    } else if (QtWindow* after = qtWindow(insertAfter)) {
      // Qt can stack a widget only under a sibling, so a window with another parent widget is
      // ignored here.
      if (after->widget && after->widget->parentWidget() == w->widget->parentWidget()) {
        w->widget->raise();
        w->widget->stackUnder(after->widget);
      }
    }
  }
  bool moved = old.left != left || old.top != top;
  // Judged by the client area: a change of the outer size that leaves the client at 0 sends no
  // WM_SIZE.
  bool sized = oldCW != w->clientWidth || oldCH != w->clientHeight;
  // The parent shows its own picture where the child was: it is painted again there.
  if ((moved || sized) && w->parent && !(flags & SWP_NOREDRAW)) {
    // A child's rectangle is in the client coordinates of its parent, so the old one can be
    // invalidated as it is. A 50 x 20 child at 10, 10 uncovers 10, 10 to 60, 30.
    RECT uncovered = old;
    InvalidateRect(w->parent, &uncovered, TRUE);
  }
  if (sized) qtResizeImage(*w);
  if (moved) {
    // A top-level window reports the screen position of its client area, a child its place within
    // the parent.
    QPoint origin = qtIsTopLevel(*w) ? qtClientOrigin(*w) : QPoint(left, top);
    SendMessage(hwnd, WM_MOVE, 0, MAKELPARAM(origin.x(), origin.y()));
  }
  // The WM_MOVE handler may have destroyed the window or sized it again. WM_SIZE then is left out
  // or carries the current size.
  w = qtWindow(hwnd);
  if (sized && w) SendMessage(hwnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(w->clientWidth, w->clientHeight));
  return TRUE;
}

BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
  // Without repaint only the invalidation of the parent is left out. A changed size still
  // invalidates the window itself.
  return SetWindowPos(hwnd, 0, x, y, width, height, SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0 : SWP_NOREDRAW));
}

void GetClientRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  QtWindow* w = qtWindow(hwnd);
  *rect = RECT{0, 0, w ? w->clientWidth : 0, w ? w->clientHeight : 0};
}

void GetWindowRect(HWND hwnd, RECT* rect) {
  if (!rect) return;
  QtWindow* w = qtWindow(hwnd);
  if (!w) {
    *rect = RECT{0, 0, 0, 0};
    return;
  }
  // Screen coordinates, for children too: the place comes from the real client position, the size
  // from the stored rectangle. With caption, thick frame and a 20-pixel menu bar, a client at 24,
  // 63 gives a window at 20, 20.
  RECT m = qtFrameMargins(*w);
  QPoint origin = qtClientOrigin(*w);
  int left = origin.x() - m.left, top = origin.y() - m.top - qtMenuHeight(*w);
  *rect = RECT{left, top, left + (w->rect.right - w->rect.left), top + (w->rect.bottom - w->rect.top)};
}

void ClientToScreen(HWND hwnd, POINT* point) {
  QtWindow* w = qtWindow(hwnd);
  // For an unknown window the point stays unchanged.
  if (!w || !point) return;
  QPoint o = qtClientOrigin(*w);
  point->x += o.x();
  point->y += o.y();
}

void ScreenToClient(HWND hwnd, POINT* point) {
  QtWindow* w = qtWindow(hwnd);
  if (!w || !point) return;
  QPoint o = qtClientOrigin(*w);
  point->x -= o.x();
  point->y -= o.y();
}

BOOL IsChild(HWND parent, HWND child) {
  QtWindow* w = qtWindow(child);
  if (!w || !qtWindow(parent)) return FALSE;
  // Finds descendants at any depth. A window is not its own child, and ownership does not count.
  while (w && w->parent) {
    if (w->parent == parent) return TRUE;
    w = qtWindow(w->parent);
  }
  return FALSE;
}

BOOL IsWindow(HWND hwnd) { return qtWindow(hwnd) ? TRUE : FALSE; }

BOOL IsWindowVisible(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  if (!w) return FALSE;
  // One hidden parent makes the window invisible. The walk follows parents, so a hidden owner does
  // not matter.
  for (; w; w = qtWindow(w->parent))
    if (!w->visible) return FALSE;
  return TRUE;
}

BOOL IsWindowEnabled(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  // Looks at the window's own flag only: a control in a disabled dialog still counts as enabled.
  return w && w->enabled ? TRUE : FALSE;
}

HWND GetParent(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  if (!w) return 0;
  // For a top-level window the owner is returned, so the result need not be a window that contains
  // this one.
  return w->parent ? w->parent : w->owner;
}

void SetWindowText(HWND hwnd, LPCSTR text) {
  // The text goes through the window procedure, which can therefore store or show it in its own
  // way.
  if (qtWindow(hwnd)) SendMessage(hwnd, WM_SETTEXT, 0, (LPARAM)(text ? text : ""));
}

int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount) {
  if (!buffer || maxCount < 1) return 0;
  // The buffer holds an empty string even if the window is unknown or its procedure writes
  // nothing.
  buffer[0] = 0;
  if (!qtWindow(hwnd)) return 0;
  return (int)SendMessage(hwnd, WM_GETTEXT, (WPARAM)(maxCount > 0xFFFF ? 0xFFFF : maxCount), (LPARAM)buffer);
}

int GetWindowTextLength(HWND hwnd) {
  if (!qtWindow(hwnd)) return 0;
  return (int)SendMessage(hwnd, WM_GETTEXTLENGTH, 0, 0);
}

// Returns whether the window was disabled before. If the state does not change, no WM_ENABLE is
// sent.
BOOL EnableWindow(HWND hwnd, BOOL enable) {
  QtWindow* w = qtWindow(hwnd);
  if (!w) return FALSE;
  BOOL wasDisabled = w->enabled ? FALSE : TRUE;
  bool want = enable != FALSE;
  if (w->enabled == want) return wasDisabled;
  w->enabled = want;
  if (want)
    w->style &= ~WS_DISABLED;
  else
    w->style |= WS_DISABLED;
  // A disabled control is drawn greyed. A disabled top-level window (the owner of a modal
  // dialog) keeps its look, children included: the input observer drops its mouse and key
  // events instead (qtInputRefused).
  if (w->widget && w->parent) w->widget->setEnabled(want);
  // A window that no longer takes input must not keep the mouse, nor may any window inside it.
  if (!want && qtState().capture && qtSubtreeContains(hwnd, qtState().capture)) ReleaseCapture();
  SendMessage(hwnd, WM_ENABLE, want ? TRUE : FALSE, 0);
  return wasDisabled;
}

// ---- Focus and activation -----------------------------------------------------------------

HWND SetFocus(HWND hwnd) {
  QtState& s = qtState();
  HWND previous = s.focus;
  QtWindow* w = qtWindow(hwnd);
  // 0 is allowed and takes the focus from everyone. A window being destroyed is refused, so its
  // WM_DESTROY handler cannot bring the focus back to it.
  if (hwnd && (!w || w->destroying)) return 0;
  if (hwnd == previous) {
    // The window has the focus already, but Qt's focus may lie elsewhere. It is set again without
    // any messages.
    if (w && qtFocusWidgetOf(*w)) qtFocusWidgetOf(*w)->setFocus(Qt::OtherFocusReason);
    return previous;
  }
  // Stored before WM_KILLFOCUS, so a handler that calls GetFocus already sees the new window.
  s.focus = hwnd;
  if (QtWindow* old = qtWindow(previous)) qtCallProc(*old, WM_KILLFOCUS, hwnd, 0);
  w = qtWindow(hwnd);
  // The WM_KILLFOCUS handler may have moved the focus on or destroyed the window. In that case
  // that later choice stands and WM_SETFOCUS is not sent.
  if (w && s.focus == hwnd) {
    if (QWidget* fw = qtFocusWidgetOf(*w)) fw->setFocus(Qt::OtherFocusReason);
    qtCallProc(*w, WM_SETFOCUS, qtWindow(previous) ? previous : HWND{}, 0);
  }
  return qtWindow(previous) ? previous : HWND{};
}

void qtSetFocusByKey(HWND hwnd) {
  SetFocus(hwnd);
  QtWindow* w = qtWindow(hwnd);
  // The handlers run by SetFocus may have passed the focus on, and then no mark is wanted here.
  QWidget* widget = w && GetFocus() == hwnd ? qtFocusWidgetOf(*w) : nullptr;
  if (!widget) return;
  // With this attribute Qt styles draw the focus mark as after a Tab key. The update is needed
  // because the widget may have been painted without it.
  widget->window()->setAttribute(Qt::WA_KeyboardFocusChange);
  widget->update();
}

HWND GetFocus(void) {
  QtState& s = qtState();
  return qtWindow(s.focus) ? s.focus : HWND{};
}

HWND SetActiveWindow(HWND hwnd) {
  QtState& s = qtState();
  // Any window may be passed, but the top-level one around it is activated.
  HWND top = qtTopLevel(hwnd);
  HWND previous = qtWindow(s.active) ? s.active : HWND{};
  if (!top) return previous;
  QtWindow* w = qtWindow(top);
  // A window the window system has already activated is not asked again: answering each
  // activation with a new request lets two windows hand the focus to and fro for ever.
  if (w->widget && w->visible && !qtOffscreen() && !w->widget->isActiveWindow()) {
    w->widget->raise();
    w->widget->activateWindow();
  }
  if (top != previous) {
    // Stored before the messages, so a handler that activates the same window again causes no
    // second round. The old window hears first, with 0, then the new one with 1, each with the
    // other's handle.
    s.active = top;
    if (QtWindow* old = qtWindow(previous)) qtCallProc(*old, WM_ACTIVATE, 0, (LPARAM)top);
    if (QtWindow* now = qtWindow(top)) qtCallProc(*now, WM_ACTIVATE, 1, (LPARAM)previous);
  }
  return previous;
}

HWND GetActiveWindow(void) {
  QtState& s = qtState();
  return qtWindow(s.active) ? s.active : HWND{};
}

// ---- Start-up and shutdown ----------------------------------------------------------------

void qtCreateStockObjects();  // qt_gdi_objects.cpp
void qtDeleteGdiObjects();     // qt_gdi_objects.cpp
void qtApplyClassicPalette();  // qt_system.cpp

// Needs a constructed QApplication and comes before the program makes its first window, since the
// control classes are registered here.
void qtStartup() {
  qtApplyClassicPalette();
  qtCreateStockObjects();
  qtRegisterControlClasses();
  qtInstallInputObservers();
  qtInstallAccessibility();
}

void qtShutdown() {
  qtDestroyHelpWindow();
  QtState& s = qtState();
  std::vector<HWND> tops;
  // Gathered first because DestroyWindow changes the table. A window that went away with its owner
  // is still in the list, and for it the call just returns FALSE.
  for (auto& entry : s.windows)
    if (!entry.second->parent) tops.push_back(entry.first);
  for (HWND h : tops) DestroyWindow(h);
  // DestroyWindow only schedules its widgets for deletion, and no event loop is left to carry that
  // out. They are deleted here, before the drawing objects go.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  s.queue.clear();
  s.timers.clear();
  qtDeleteGdiObjects();
}
