// Private state of the Qt implementation of the platform layer, shared by its files (windows,
// messages, GDI, dialogs, controls, menus). Never included by the application.
//
// Everything lives in one record, QtState, reached through qtState(). Handles of every kind
// (windows, DCs, GDI objects, cursors, icons, menus) come from one 16-bit counter,
// qtNewHandle(), so a handle of one kind is never mistaken for another.
//
// How the dialogs, controls and menus code plugs in:
//  - Built-in control classes ("BUTTON", "EDIT", ...): qtRegisterBuiltinClass() at start-up
//    (from qtStartup()) with the C++ window procedure and a factory that makes the Qt widget.
//    CreateWindow makes the window record, calls the factory, places and shows the widget,
//    then sends WM_CREATE to the procedure. Built-in windows have no backing image: Qt paints
//    their widgets. The procedure frees what it keeps in QtWindow::control on WM_DESTROY; the
//    widgets are deleted by DestroyWindow (deleteLater, after WM_DESTROY).
//  - Menu bars: CreateWindow of a top-level window whose menuOrId is not 0, or whose class
//    names a menu (LoadMenu of the class's menu name), calls SetMenu(hwnd, menu). SetMenu
//    (menu code) builds the QMenuBar as a child of QtWindow::widget and hands it to
//    qtSetMenuBar(), which places it above the client area and resizes the client (WM_SIZE).
//    qtSetMenuBar(hwnd, nullptr) removes it (the menu code deletes its widget).
//  - Keys for the dialog manager: qtAddPreTranslateHook(). See its comment.
//  - Mouse buttons on control widgets: a press, release or double click on the widget of a
//    built-in window is also posted to the queue as WM_LBUTTONDOWN/UP ... for that window
//    (the Qt widget still handles it itself), so loops that watch the queue, like the
//    abortable read of the transfer dialogs, see the click. DefWindowProc ignores them.
//    Keys to control widgets stay with Qt and are not queued.
//  - Modal loops: qtRunModalLoop(). See its comment.
//  - Focus: QApplication's focus changes are followed here; GetFocus() names the window whose
//    widget (or a widget inside it) has the Qt focus, and the windows concerned get
//    WM_KILLFOCUS (wParam = the new focus) and WM_SETFOCUS (wParam = the old one) by
//    SendMessage, also when a control takes the focus by a click.
#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QImage>
#include <QRegion>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

// Value members above need complete Qt Gui types; widgets and painters stay forward-declared.
class QWidget;
class QPainter;
class QTimer;

struct QtWindow;
struct QtDocument;

// Makes the Qt widget(s) of a built-in control window. Called by CreateWindow after the record
// w is filled (hwnd, class, proc, style, id, parent, text, rect). The factory sets w.widget
// (a child of parentClient, or a top-level widget when parentClient is nullptr), optionally
// w.client (the widget that holds the window's children; defaults to w.widget) and may set
// w.control. CreateWindow then sets the geometry, the enabled state and the visibility.
// Returns false when the widget cannot be made (CreateWindow then fails and returns 0).
typedef bool (*QtControlFactory)(QtWindow& w, const CREATESTRUCT& cs, QWidget* parentClient);

// Sees a keyboard or mouse message before TranslateMessage/DispatchMessage, like
// IsDialogMessage on the classic platform: PeekMessage(PM_REMOVE) and GetMessage pass each
// input message (WM_KEYDOWN ... WM_SYSCHAR, WM_MOUSEMOVE ... WM_RBUTTONDBLCLK) to the hooks,
// newest first; a hook that returns true has handled it and the message is not returned.
typedef bool (*QtPreTranslateHook)(const MSG& msg);

// Handles Alt+key (WM_SYSKEYDOWN/WM_SYSCHAR reaching DefWindowProc) for the menu bar of the
// top-level window top: returns true when a menu took the key. Set by the menu code.
typedef bool (*QtMenuKeyHook)(HWND top, WPARAM key);

struct QtClass {
  std::string name;          // as registered; compared without regard to case
  UINT style = 0;            // CS_*
  WNDPROC proc = nullptr;
  HINSTANCE instance = 0;
  HICON icon = 0;
  HCURSOR cursor = 0;        // shown over windows of the class (0 = arrow)
  HBRUSH background = 0;     // a brush handle, or a system colour index + 1
  std::string menuName;      // menu resource by name, empty if none or by number
  WORD menuId = 0;           // menu resource by number, 0 if none or by name
  bool builtin = false;      // a control class of the platform (factory below)
  QtControlFactory factory = nullptr;
  int windowCount = 0;       // windows of the class that exist
};

struct QtWindow {
  HWND hwnd = 0;
  QtClass* wndClass = nullptr;
  WNDPROC proc = nullptr;
  HINSTANCE instance = 0;
  DWORD style = 0;            // WS_* and the class's own style bits
  int id = 0;                 // control id of a child window
  HWND parent = 0;            // parent of a child (WS_CHILD), 0 for top-level windows
  HWND owner = 0;             // owner of a top-level window (dialogs: their owner)
  std::vector<HWND> children; // in creation order
  std::string text;           // window text, 8-bit ANSI
  // Outer rectangle (with border and frame): for a child in its parent's client coordinates,
  // for a top-level window in screen coordinates.
  RECT rect{};
  int clientWidth = 0;
  int clientHeight = 0;
  QWidget* widget = nullptr;  // outermost widget: the frame of a top-level window
  QWidget* client = nullptr;  // the client area; child windows' widgets are its children
  QWidget* menuBar = nullptr; // menu bar of a top-level window (owned by the menu code)
  HMENU menu = 0;             // menu of a top-level window (set by SetMenu)
  QImage image;               // backing image of the client area (own classes; null otherwise)
  QRegion update;             // update region, client coordinates
  bool eraseNeeded = false;   // WM_ERASEBKGND due at the next BeginPaint
  bool visible = false;       // WS_VISIBLE of this window (not of its parents)
  bool enabled = true;
  bool destroying = false;    // DestroyWindow has begun on it
  void* control = nullptr;    // slot for the control code (built-in classes)
  void* dialog = nullptr;     // slot for the dialog manager (dialog windows)
};

enum class QtGdiKind { pen, brush, font, region };

struct QtGdiObject {
  QtGdiKind kind = QtGdiKind::pen;
  bool stock = false;
  int penStyle = PS_SOLID;    // pen: PS_*
  int penWidth = 0;           // pen: logical width, 0 = one device pixel
  bool nullBrush = false;     // brush: NULL_BRUSH paints nothing
  QColor color;               // pen and brush colour
  QRgb rgb = 0xFF000000;      // the same as an opaque RGB32 pixel, for the direct fills
  // Font: the CreateFont arguments that matter here; the QFont is made per DC mapping.
  int fontHeight = 0;
  int fontWeight = FW_NORMAL;
  bool italic = false;
  bool underline = false;
  std::string faceName;
  QRegion region;             // region, device coordinates
  int cachedPixels = -1;      // font made for this device height last
  QFont cachedFont;
};

// The drawing state of a device context (what SaveDC keeps).
struct QtDCState {
  int mapMode = MM_TEXT;
  POINT windowOrg{0, 0};
  SIZE windowExt{1, 1};
  POINT viewportOrg{0, 0};
  SIZE viewportExt{1, 1};
  POINT current{0, 0};
  HPEN pen = 0;               // 0 or a deleted handle: the default black pen
  HBRUSH brush = 0;           // 0 or a deleted handle: the default white brush
  HFONT font = 0;             // 0 or a deleted handle: the system font
  COLORREF textColor = 0;
  COLORREF bkColor = 0xFFFFFF;
  int bkMode = OPAQUE;
  int rop2 = R2_COPYPEN;
  bool hasClip = false;       // clip region selected by SelectClipRgn
  QRegion clip;               // device coordinates
};

// One device context. Drawing goes into *target through one QPainter per DC; since a paint
// device takes one painter at a time, only one DC has its painter open (QtState::painting)
// and the others' are ended and begun again with their state when they draw next.
struct QtDC {
  HDC hdc = 0;
  HWND hwnd = 0;              // 0 for a DC without window (or whose window is gone)
  bool fromBeginPaint = false;
  QImage* target = nullptr;   // the window's backing image, or scratch below
  QImage scratch;             // for windows without backing image (metrics only)
  QPainter* painter = nullptr;
  QtDCState st;
  bool hasPaintClip = false;  // BeginPaint: drawing is limited to the update region
  QRegion paintClip;
  bool stateDirty = true;     // clip must be applied to the painter again
  int painterRop = -1;        // raster operation last set on the painter
  bool clipDirty = true;      // clipIsRect and clipRect must be worked out again
  bool clipIsRect = true;     // the effective clip is clipRect (fast fills write pixels)
  QRect clipRect;
  bool directPixels = false;  // *target is an RGB32 image that fills may write into directly
  std::vector<QtDCState> saved;  // SaveDC levels
  // Document DCs (printer, PDF, SVG, PNG; qt_gdi_document.cpp): the document, and while a
  // page of a printer, PDF or SVG is open the painter on it, drawing in device units of
  // deviceSize (a PNG draws into target like a window).
  std::shared_ptr<QtDocument> document;
  QPainter* pagePainter = nullptr;
  QSize deviceSize;
  // The mapping as the direct fills use it: each axis's v * num / den with the division
  // done by a multiplication, and the last rectangle's rows and right edge with their
  // device values (a run of rectangles shares rows and edges). Forgotten when the mapping
  // changes.
  struct FastAxis {
    int num = 1, den = 1, half = 0;  // half: den / 2, the rounding
    unsigned long long magic = 0;  // ceil(2^shift / den)
    int shift = 0;
    bool exact = false;            // num >= 0 and den > 0: the multiplication applies
  };
  struct FastMap {
    bool ready = false;            // the axes are set up for the current mapping
    FastAxis x, y;
    bool rowsKnown = false;
    int top = 0, bottom = 0, deviceTop = 0, deviceBottom = 0;
    bool rightKnown = false;
    int right = 0, deviceRight = 0;
  } fastMap;
  // What was drawn, in device pixels: up to QtDrawnRects separate rectangles, then only
  // their bounding box. Releasing the DC shows only that part of the window again.
  QRect drawnBounds;
  std::vector<QRect> drawnRects;
  bool drawnMerged = false;
  size_t drawnLastHit = 0;
};

// How many separate drawn rectangles a DC keeps before it keeps only their bounding box.
constexpr size_t QtDrawnRects = 32;

// Cursors and icons from the system or from IMAGERES tables.
struct QtPicture {
  bool isCursor = true;
  bool system = false;
  Qt::CursorShape shape = Qt::ArrowCursor;
  QCursor cursor;             // resource cursor (bitmap with hot spot)
  QImage image;               // resource icon (ARGB32)
};

struct QtTimer {
  HWND hwnd = 0;
  UINT id = 0;
  UINT elapseMs = 0;
  TIMERPROC proc = nullptr;
  DWORD due = 0;              // GetTickCount() when the next WM_TIMER is due
};

struct QtHooks {
  QtMenuKeyHook menuKey = nullptr;
  std::vector<QtPreTranslateHook> preTranslate;
};

struct QtState {
  std::map<HWND, std::unique_ptr<QtWindow>> windows;
  std::vector<std::unique_ptr<QtClass>> classes;
  std::map<HANDLE, std::unique_ptr<QtGdiObject>> gdiObjects;
  std::map<HDC, std::unique_ptr<QtDC>> dcs;
  std::map<HANDLE, std::unique_ptr<QtPicture>> pictures;
  std::deque<MSG> queue;      // posted and input messages, in order
  std::vector<QtTimer> timers;
  bool quitPending = false;   // WM_QUIT waits (after the queue, like the classic platform)
  int quitCode = 0;
  HWND capture = 0;
  HWND focus = 0;
  HWND active = 0;
  HCURSOR cursor = 0;         // set by SetCursor
  QtHooks hooks;
  HINSTANCE instance = 0;
  const RESOURCEMODULE* resources = nullptr;
  // Handles start above 0xFF: 0 and 1 mean none and HWND_BOTTOM, and small values stand for
  // system colours where a brush is expected (class backgrounds, FillRect).
  HANDLE nextHandle = 0x0100;
  QTimer* wakeTimer = nullptr;  // wakes WaitMessage when the next timer is due
  QtDC* painting = nullptr;   // the one DC whose painter is open (see QtDC::painter)
  POINT cursorPos{0, 0};      // pointer position, screen coordinates
  HWND lastMoveTarget = 0;    // last WM_MOUSEMOVE made from Qt input, to drop repeats
  POINT lastMovePos{-1, -1};
  BYTE keyDown[256] = {};     // virtual keys held down, for GetKeyState
  std::map<HINSTANCE, bool> ctl3d;  // instances registered with the 3-D controls kit
};

// The one state record of the Qt side.
QtState& qtState();

// Starts the layer after QApplication exists (built-in classes, stock objects, focus
// tracking) and stops it again, checking that nothing was left behind. main() calls both.
void qtStartup();
void qtShutdown();
// Turns SIGTERM, SIGHUP, SIGINT and the desktop's end-of-session request into WM_ENDSESSION
// for every top-level window (called by the program's main(), not by the tests').
void qtInstallEndSession();
// Posts WM_ENDSESSION (wParam TRUE) to every top-level window.
void qtPostEndSession();
// Makes the windows of the program's own classes known to accessibility (once).
void qtInstallAccessibility();

// A fresh handle not used by any window, DC, GDI object, picture or menu (menus: the menu
// code keeps its own table but takes its handles here). 0 when all are in use.
HANDLE qtNewHandle();
// Whether a handle is in use by anything of this layer (the menu code reports its own
// through this hook so qtNewHandle skips them).
extern bool (*qtMenuHandleInUse)(HANDLE handle);

// Whether Qt runs without a display (tests): raising, activating and grabbing the pointer
// are left out there, since the offscreen platform cannot do them.
bool qtOffscreen();

// The window record, nullptr if hwnd is not a window.
QtWindow* qtWindow(HWND hwnd);
// The window whose client or outer widget is w or holds w, 0 if none.
HWND qtWindowFromWidget(const QWidget* w);
// The top-level window of hwnd (itself if it is one), 0 if hwnd is not a window.
HWND qtTopLevel(HWND hwnd);
// hwnd and its descendants, depth first in creation order, appended to out.
void qtCollectSubtree(HWND hwnd, std::vector<HWND>& out);
// Gives hwnd the focus for a key (Tab, an arrow, a mnemonic): Qt's styles then draw the focus
// frame, which they leave out for focus set by a click or by the program.
void qtSetFocusByKey(HWND hwnd);

// Registers a built-in control class; returns false if the name is taken.
bool qtRegisterBuiltinClass(const char* name, WNDPROC proc, QtControlFactory factory);
// Registers "BUTTON", "EDIT", "LISTBOX", "SCROLLBAR", "STATIC" (and the dialog class) with
// qtRegisterBuiltinClass; defined by the control code, called by qtStartup().
void qtRegisterControlClasses();

// Whether resource name a (text or MAKEINTRESOURCE number) names b: numbers compare as
// numbers, "#123" equals 123, texts compare without regard to case.
bool qtResourceNameMatches(LPCSTR a, LPCSTR b);
// The resource tables of an instance (any instance when there is one module), or nullptr.
const RESOURCEMODULE* qtResources(HINSTANCE instance);

// Places (bar != nullptr) or removes the menu bar of a top-level window: the bar goes above
// the client area and the client shrinks by its height (WM_SIZE follows). The outer
// rectangle stays as it is, like the classic platform.
void qtSetMenuBar(HWND top, QWidget* bar);

// Adds or removes a hook that sees input messages before they are returned by PeekMessage or
// GetMessage (see QtPreTranslateHook).
void qtAddPreTranslateHook(QtPreTranslateHook hook);
void qtRemovePreTranslateHook(QtPreTranslateHook hook);

// The nested message loop of DialogBox, MessageBox and the common dialogs. Takes messages
// with PeekMessage (any window, PM_REMOVE), translates and dispatches them, and waits with
// WaitMessage when none is there, until done is true (checked after every message and every
// wake-up, so a Qt signal or a window procedure may set it). Every window keeps getting its
// messages, paints and timers while it runs; disabling the owner is the caller's business.
// Returns true when done was set; false when WM_QUIT arrived: it is posted again so that the
// outer loop ends too, and the caller should close its dialog as cancelled.
bool qtRunModalLoop(bool& done);

// Sends the message to the window procedure of hwnd (what SendMessage does), for code that
// already holds the record.
LRESULT qtCallProc(QtWindow& w, UINT msg, WPARAM wParam, LPARAM lParam);
