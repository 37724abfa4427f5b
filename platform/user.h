// Win16-style USER operations: window classes and windows, messages and the queue, painting,
// timers, capture and cursors, menus, dialogs and controls, message boxes, beeps and help.
// Implemented on Qt 6 Widgets in platform/qt/. Every call runs on the one application thread.
#pragma once

#include "platform/types.h"

typedef LRESULT(CALLBACK* WNDPROC)(HWND, UINT, WPARAM, LPARAM);
typedef BOOL(CALLBACK* DLGPROC)(HWND, UINT, WPARAM, LPARAM);
typedef void(CALLBACK* TIMERPROC)(HWND, UINT, UINT, DWORD);

// ---- Messages -----------------------------------------------------------------------------
#define WM_NULL 0x0000
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
#define WM_QUIT 0x0012
#define WM_ERASEBKGND 0x0014
#define WM_ENDSESSION 0x0016  // wParam TRUE: the session ends (a signal or the desktop's request)
#define WM_SHOWWINDOW 0x0018
#define WM_SETCURSOR 0x0020
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_INITDIALOG 0x0110
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_GETACCITEM 0x003E
#define WM_USER 0x0400

// Mouse key state in wParam of mouse messages.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008

// WM_SIZE wParam.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2

// System commands (wParam of WM_SYSCOMMAND).
#define SC_SIZE 0xF000
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_CLOSE 0xF060
#define SC_RESTORE 0xF120

// Virtual keys.
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_RETURN 0x0D
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_ESCAPE 0x1B
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B

// ---- Classes and windows ----------------------------------------------------------------
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008

#define WS_OVERLAPPED 0x00000000L
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_OVERLAPPEDWINDOW \
  (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)

#define CW_USEDEFAULT ((int)0x8000)

#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9

#define SWP_NOSIZE 0x0001
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
#define HWND_TOP ((HWND)0)
#define HWND_BOTTOM ((HWND)1)

struct WNDCLASS {
  UINT style;
  WNDPROC lpfnWndProc;
  int cbClsExtra;
  int cbWndExtra;
  HINSTANCE hInstance;
  HICON hIcon;
  HCURSOR hCursor;
  HBRUSH hbrBackground;  // a brush, or a system colour index + 1
  LPCSTR lpszMenuName;
  LPCSTR lpszClassName;
};

struct CREATESTRUCT {
  void* lpCreateParams;
  HINSTANCE hInstance;
  HMENU hMenu;
  HWND hwndParent;
  int cy;
  int cx;
  int y;
  int x;
  LONG style;
  LPCSTR lpszName;
  LPCSTR lpszClass;
};

// Registers a window class (names compared without regard to case); 0 if it exists already.
BOOL RegisterClass(const WNDCLASS* wc);
// Removes a class; FALSE when it is unknown or windows of it still exist.
BOOL UnregisterClass(LPCSTR className, HINSTANCE instance);
// Creates a window of a registered or built-in class ("BUTTON", "EDIT", "LISTBOX",
// "SCROLLBAR", "STATIC"); for a child, menuOrId is its control id. Returns 0 on failure.
HWND CreateWindow(LPCSTR className, LPCSTR windowName, DWORD style, int x, int y, int width,
                  int height, HWND parent, HMENU menuOrId, HINSTANCE instance, void* param);
// Destroys a window and its children (WM_DESTROY to each); FALSE if hwnd is not a window.
BOOL DestroyWindow(HWND hwnd);
// Shows or hides a window (WM_SHOWWINDOW first); returns whether it was visible before.
BOOL ShowWindow(HWND hwnd, int cmdShow);
// Moves, sizes and orders a window; sends WM_SIZE when the size changes. FALSE on failure.
BOOL SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags);
BOOL MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint);
// Client area in client coordinates (left and top 0).
void GetClientRect(HWND hwnd, RECT* rect);
// Window rectangle including its border and frame, in screen coordinates.
void GetWindowRect(HWND hwnd, RECT* rect);
void ClientToScreen(HWND hwnd, POINT* point);
void ScreenToClient(HWND hwnd, POINT* point);
// Whether child is a descendant of parent.
BOOL IsChild(HWND parent, HWND child);
BOOL IsWindow(HWND hwnd);
BOOL IsWindowVisible(HWND hwnd);
BOOL IsWindowEnabled(HWND hwnd);
HWND GetParent(HWND hwnd);
void SetWindowText(HWND hwnd, LPCSTR text);
// Copies at most maxCount - 1 characters and a zero; returns the number copied.
int GetWindowText(HWND hwnd, LPSTR buffer, int maxCount);
int GetWindowTextLength(HWND hwnd);
// Enables or disables input; returns whether it was disabled before.
BOOL EnableWindow(HWND hwnd, BOOL enable);
// Default handling: erase with the class background, show/hide, SC_CLOSE -> WM_CLOSE ->
// DestroyWindow, text messages, Alt+key to the menu bar of the top-level window.
LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
HWND SetFocus(HWND hwnd);
HWND GetFocus(void);
HWND SetActiveWindow(HWND hwnd);
HWND GetActiveWindow(void);

// ---- Message queue and loop ---------------------------------------------------------------
struct MSG {
  HWND hwnd;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  DWORD time;
  POINT pt;
};

#define PM_NOREMOVE 0x0000
#define PM_REMOVE 0x0001

// Calls the window procedure at once and returns its result (0 if hwnd is not a window).
LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Appends a message to the queue; FALSE if hwnd is neither 0 nor a window.
BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// Posts WM_QUIT with the exit code.
void PostQuitMessage(int exitCode);
// Takes the next message for hwnd (0 = any) in [first, last] (0, 0 = all) without waiting:
// posted and input messages first, then WM_TIMER, then WM_PAINT. TRUE if one was found.
BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT removeFlags);
// Waits for the next message; FALSE when it is WM_QUIT.
BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last);
// Waits (without using the processor) until a message is available.
void WaitMessage(void);
// Adds WM_CHAR for a WM_KEYDOWN of a character key; TRUE if it did.
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessage(const MSG* msg);
// Milliseconds since the program started.
DWORD GetTickCount(void);
// State of a virtual key now: high bit set when down.
int GetKeyState(int virtKey);

// ---- Painting -----------------------------------------------------------------------------
struct PAINTSTRUCT {
  HDC hdc;
  BOOL fErase;
  RECT rcPaint;
  BOOL fRestore;
  BOOL fIncUpdate;
  BYTE rgbReserved[16];
};

// Adds rect (NULL = the whole client area) to the update region; erase asks for
// WM_ERASEBKGND at the next BeginPaint.
void InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase);
void ValidateRect(HWND hwnd, const RECT* rect);
// Sends WM_PAINT at once when the update region is not empty.
void UpdateWindow(HWND hwnd);
// Starts painting: a DC clipped to the update region, erased first if asked for.
HDC BeginPaint(HWND hwnd, PAINTSTRUCT* ps);
void EndPaint(HWND hwnd, const PAINTSTRUCT* ps);

// ---- Timers -------------------------------------------------------------------------------
// Starts a timer; WM_TIMER is posted at most once until it is taken. Returns 0 on failure.
UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc);
BOOL KillTimer(HWND hwnd, UINT id);

// ---- Capture and cursors ------------------------------------------------------------------
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_UPARROW MAKEINTRESOURCE(32516)
#define IDI_APPLICATION MAKEINTRESOURCE(32512)
#define IDI_HAND MAKEINTRESOURCE(32513)
#define IDI_QUESTION MAKEINTRESOURCE(32514)
#define IDI_EXCLAMATION MAKEINTRESOURCE(32515)
#define IDI_ASTERISK MAKEINTRESOURCE(32516)

// Sends all mouse input to hwnd, also outside it; returns the previous capture window.
HWND SetCapture(HWND hwnd);
void ReleaseCapture(void);
HWND GetCapture(void);
// Pointer position in screen coordinates.
void GetCursorPos(POINT* point);
void SetCursorPos(int x, int y);
// Shows a cursor (0 = none); returns the previous one.
HCURSOR SetCursor(HCURSOR cursor);
// A system cursor (instance 0, IDC_*) or a cursor resource of the program; 0 if not found.
HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name);
BOOL DestroyCursor(HCURSOR cursor);
// A system icon (instance 0, IDI_*) or an icon resource of the program; 0 if not found.
HICON LoadIcon(HINSTANCE instance, LPCSTR name);

// ---- System colours and metrics -----------------------------------------------------------
#define COLOR_SCROLLBAR 0
#define COLOR_BACKGROUND 1
#define COLOR_ACTIVECAPTION 2
#define COLOR_INACTIVECAPTION 3
#define COLOR_MENU 4
#define COLOR_WINDOW 5
#define COLOR_WINDOWFRAME 6
#define COLOR_MENUTEXT 7
#define COLOR_WINDOWTEXT 8
#define COLOR_CAPTIONTEXT 9
#define COLOR_ACTIVEBORDER 10
#define COLOR_INACTIVEBORDER 11
#define COLOR_APPWORKSPACE 12
#define COLOR_HIGHLIGHT 13
#define COLOR_HIGHLIGHTTEXT 14
#define COLOR_BTNFACE 15
#define COLOR_BTNSHADOW 16
#define COLOR_GRAYTEXT 17
#define COLOR_BTNTEXT 18

COLORREF GetSysColor(int index);

#define SM_CXSCREEN 0
#define SM_CYSCREEN 1
int GetSystemMetrics(int index);

// ---- Menus --------------------------------------------------------------------------------
#define MF_BYCOMMAND 0x0000
#define MF_BYPOSITION 0x0400
#define MF_STRING 0x0000
#define MF_ENABLED 0x0000
#define MF_GRAYED 0x0001
#define MF_DISABLED 0x0002
#define MF_UNCHECKED 0x0000
#define MF_CHECKED 0x0008
#define MF_POPUP 0x0010
#define MF_END 0x0080
#define MF_SEPARATOR 0x0800

// A menu resource of the program; 0 if not found.
HMENU LoadMenu(HINSTANCE instance, LPCSTR name);

// ---- Accessibility -----------------------------------------------------------------------
// Screen readers learn what a window of the program's own classes shows by asking its
// procedure WM_GETACCITEM(index, ACCITEM*): index ACCITEM_SELF asks for the window's own
// name and value, 0, 1, ... for the read-outs it draws, in their order. The procedure fills
// the record and returns 1, or returns 0 (DefWindowProc does) when there is no such
// read-out; a window that describes nothing is named by its window text. Texts are Windows
// ANSI; rect is in client coordinates (all zero: the whole window).
#define ACCITEM_SELF 0xFFFF
struct ACCITEM {
  char name[64];
  char value[256];
  RECT rect;
};

// ---- Accelerators -------------------------------------------------------------------------
#define FVIRTKEY 0x01
#define FSHIFT 0x04
#define FCONTROL 0x08
#define FALT 0x10
// The accelerator table resource of that name, 0 if there is none.
HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name);
// A key press (WM_KEYDOWN, WM_SYSKEYDOWN) that matches an entry of the table, with exactly
// the entry's modifiers held, sends WM_COMMAND(command, MAKELPARAM(0, 1)) to hwnd and
// returns TRUE: the message is then neither translated nor dispatched. Nothing happens while
// hwnd is disabled. The first call for a window shows each entry's key beside the item of
// the window's menu that has the entry's command (the item's text stays as it is).
int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg);
// Keyboard moves in a window that is not a dialog: Tab and Shift+Tab pressed in window or
// in one of its descendants move the focus to the next or previous enabled, shown control
// with WS_TABSTOP among its descendants (depth first, in creation order, round the end;
// from a window that is no tab stop, to the first tab stop after it). TRUE when the message
// was such a move and is done with; FALSE for every other message and for dialogs, whose
// keys their dialog manager handles.
BOOL IsDialogMessage(HWND window, MSG* msg);
HMENU GetMenu(HWND hwnd);
BOOL SetMenu(HWND hwnd, HMENU menu);
// The popup at position of a menu, 0 when that item is no popup.
HMENU GetSubMenu(HMENU menu, int position);
// The number of items of a menu, -1 when there is no such menu.
int GetMenuItemCount(HMENU menu);
// The command of the item at position: 0 for a separator, 0xFFFFFFFF for a popup or when
// there is no such item.
UINT GetMenuItemID(HMENU menu, int position);
// Inserts a string item (MF_STRING) or a separator (MF_SEPARATOR) into a popup, before the
// item at position (MF_BYPOSITION; past the end appends) or before the item with that
// command in this popup (MF_BYCOMMAND). FALSE when there is no such popup or item.
BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text);
// Removes the item at position (MF_BYPOSITION) or with that command (MF_BYCOMMAND) from a
// popup; popups are not removed. FALSE when there is no such item.
BOOL DeleteMenu(HMENU menu, UINT position, UINT flags);
// Sets or clears the check mark of an item; returns the previous state, -1 if not found.
int CheckMenuItem(HMENU menu, UINT idOrPosition, UINT flags);
// Greys or enables an item; returns the previous state, -1 if not found.
int EnableMenuItem(HMENU menu, UINT idOrPosition, UINT flags);
void DrawMenuBar(HWND hwnd);

// ---- Dialogs ------------------------------------------------------------------------------
#define IDOK 1
#define IDCANCEL 2
#define IDABORT 3
#define IDRETRY 4
#define IDIGNORE 5
#define IDYES 6
#define IDNO 7

#define DS_ABSALIGN 0x01L
#define DS_SYSMODAL 0x02L
#define DS_LOCALEDIT 0x20L
#define DS_SETFONT 0x40L
#define DS_MODALFRAME 0x80L
#define DS_NOIDLEMSG 0x100L

// Plain pass-throughs kept for the Win16 shape of the calling code.
DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE instance);
void FreeProcInstance(DLGPROC proc);
// Builds the dialog from its template, sends WM_INITDIALOG (focus to the first tab stop
// unless the procedure returns FALSE), and runs a modal loop that keeps dispatching
// messages to every window until EndDialog. Returns the EndDialog result, -1 on failure.
int DialogBox(HINSTANCE instance, LPCSTR templateName, HWND owner, DLGPROC proc);
// Ends the dialog's modal loop with the result; the dialog is destroyed when it returns.
void EndDialog(HWND dialog, int result);
HWND GetDlgItem(HWND dialog, int id);
int GetDlgCtrlID(HWND hwnd);
void SetDlgItemText(HWND dialog, int id, LPCSTR text);
// Copies at most maxCount - 1 characters and a zero; returns the number copied.
int GetDlgItemText(HWND dialog, int id, LPSTR buffer, int maxCount);
void SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned);
// Reads leading blanks, an optional '-' when signed, then digits up to the first other
// character; *translated = FALSE and result 0 when there is no digit or the value does not
// fit 16 bits (0..65535, or -32768..32767 when signed).
UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned);
void CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId);
void CheckDlgButton(HWND dialog, int id, UINT check);
UINT IsDlgButtonChecked(HWND dialog, int id);
LRESULT SendDlgItemMessage(HWND dialog, int id, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Controls -----------------------------------------------------------------------------
// Button styles.
#define BS_PUSHBUTTON 0x00L
#define BS_DEFPUSHBUTTON 0x01L
#define BS_CHECKBOX 0x02L
#define BS_AUTOCHECKBOX 0x03L
#define BS_RADIOBUTTON 0x04L
#define BS_3STATE 0x05L
#define BS_AUTO3STATE 0x06L
#define BS_GROUPBOX 0x07L
#define BS_AUTORADIOBUTTON 0x09L
#define BS_LEFTTEXT 0x20L
// Edit styles.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_READONLY 0x0800L
// Static styles.
#define SS_LEFT 0x00L
#define SS_CENTER 0x01L
#define SS_RIGHT 0x02L
#define SS_ICON 0x03L
#define SS_BLACKRECT 0x04L
#define SS_GRAYRECT 0x05L
#define SS_WHITERECT 0x06L
#define SS_BLACKFRAME 0x07L
#define SS_GRAYFRAME 0x08L
#define SS_WHITEFRAME 0x09L
#define SS_SIMPLE 0x0BL
#define SS_LEFTNOWORDWRAP 0x0CL
#define SS_NOPREFIX 0x80L
// List box styles.
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)
// Scroll bar styles.
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
#define SBS_TOPALIGN 0x0002L
#define SBS_LEFTALIGN 0x0002L
#define SBS_BOTTOMALIGN 0x0004L
#define SBS_RIGHTALIGN 0x0004L

// Notification codes (HIWORD of lParam of WM_COMMAND; the control in LOWORD).
#define BN_CLICKED 0
#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2

// Button messages.
#define BM_GETCHECK (WM_USER + 0)
#define BM_SETCHECK (WM_USER + 1)
#define BM_GETSTATE (WM_USER + 2)
#define BM_SETSTATE (WM_USER + 3)
#define BM_SETSTYLE (WM_USER + 4)
#define BST_UNCHECKED 0
#define BST_CHECKED 1
// Edit messages.
#define EM_GETSEL (WM_USER + 0)
#define EM_SETSEL (WM_USER + 1)
#define EM_LIMITTEXT (WM_USER + 21)
// List box messages.
#define LB_ADDSTRING (WM_USER + 1)
#define LB_INSERTSTRING (WM_USER + 2)
#define LB_DELETESTRING (WM_USER + 3)
#define LB_RESETCONTENT (WM_USER + 5)
#define LB_SETCURSEL (WM_USER + 7)
#define LB_GETCURSEL (WM_USER + 9)
#define LB_GETTEXT (WM_USER + 10)
#define LB_GETTEXTLEN (WM_USER + 11)
#define LB_GETCOUNT (WM_USER + 12)
#define LB_ERR (-1)

// Scroll codes (LOWORD of wParam of WM_HSCROLL/WM_VSCROLL; thumb position in LOWORD of
// lParam, the scroll bar control in HIWORD).
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8
#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2

// Scroll bar control (bar SB_CTL): range and thumb position.
void SetScrollRange(HWND hwnd, int bar, int minPos, int maxPos, BOOL redraw);
int SetScrollPos(HWND hwnd, int bar, int pos, BOOL redraw);
int GetScrollPos(HWND hwnd, int bar);
void GetScrollRange(HWND hwnd, int bar, int* minPos, int* maxPos);

// ---- Message boxes and beeps --------------------------------------------------------------
#define MB_OK 0x0000
#define MB_OKCANCEL 0x0001
#define MB_ABORTRETRYIGNORE 0x0002
#define MB_YESNOCANCEL 0x0003
#define MB_YESNO 0x0004
#define MB_RETRYCANCEL 0x0005
#define MB_ICONHAND 0x0010
#define MB_ICONSTOP 0x0010
#define MB_ICONQUESTION 0x0020
#define MB_ICONEXCLAMATION 0x0030
#define MB_ICONASTERISK 0x0040
#define MB_ICONINFORMATION 0x0040
#define MB_DEFBUTTON1 0x0000
#define MB_DEFBUTTON2 0x0100
#define MB_DEFBUTTON3 0x0200
#define MB_APPLMODAL 0x0000
#define MB_SYSTEMMODAL 0x1000
#define MB_TASKMODAL 0x2000

// Shows a modal message box owned by owner, run by the nested loop; returns IDOK, IDCANCEL,
// IDYES or IDNO (0 when it cannot be shown).
int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
// Sounds a beep: 0 and 0xFFFF the default sound, MB_ICON* the matching system sound.
void MessageBeep(UINT type);

// ---- Help ---------------------------------------------------------------------------------
#define HELP_CONTEXT 0x0001
#define HELP_QUIT 0x0002
#define HELP_INDEX 0x0003
#define HELP_CONTENTS 0x0003
#define HELP_HELPONHELP 0x0004
#define HELP_SETINDEX 0x0005
#define HELP_KEY 0x0101
#define HELP_PARTIALKEY 0x0105

// Opens the manual in the help window: for help file "name.hlp" the page help/name.html,
// at anchor "topic-N" for HELP_CONTEXT N and "contents" for HELP_INDEX; HELP_PARTIALKEY
// opens the index help/search.html; HELP_QUIT closes the help window. A missing manual is
// reported once (a message box naming where it was looked for), FALSE then.
BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data);
// Where the manual of help file "name.hlp" is: TRUE and its path in buffer when it exists,
// FALSE and the places it was looked for (one a line) when not. Works before WinMain.
BOOL FindHelpFile(LPCSTR helpFile, LPSTR buffer, int size);

// ---- Text helpers -------------------------------------------------------------------------
// Converts text from the OEM to the ANSI character set (the same bytes for ASCII).
void OemToAnsi(LPCSTR oemText, LPSTR ansiText);

// ---- Entry point --------------------------------------------------------------------------
// The application's entry point, called by the platform's main() after Qt has started;
// cmdLine is what WinCommandLine left (a program file to open, or empty).
int PASCAL WinMain(HINSTANCE instance, HINSTANCE prevInstance, LPSTR cmdLine, int cmdShow);
// Called by the platform's main() before the window system starts, with the program's
// arguments after its name. Returns the exit code to end with at once (after printing the
// help or a usage message), or -1 to go on to WinMain with *cmdLine (one of the arguments,
// or empty).
int PASCAL WinCommandLine(int argc, char** argv, LPCSTR* cmdLine);
