// DefWindowProc: the default handling of a window's messages. Erasing with the class
// background (a brush, or a system colour index + 1), painting (validates), window text,
// WM_CLOSE -> DestroyWindow, WM_SYSCOMMAND (SC_CLOSE -> WM_CLOSE, minimise, maximise,
// restore), Alt+F4, Alt+key to the menu bar of the top-level window (menu hook), focus on
// activation.
#include <QWidget>

#include "platform/gdi.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_state.h"

namespace {

LRESULT qtEraseBackground(QtWindow& w, HDC hdc) {
  HBRUSH background = w.wndClass ? w.wndClass->background : HBRUSH{};
  // A class without a background brush gives 0, which tells the sender of WM_ERASEBKGND that
  // nothing was erased.
  if (!background) return 0;
  RECT r;
  GetClientRect(w.hwnd, &r);
  return FillRect(hdc, &r, background) ? 1 : 0;
}

LRESULT qtDefaultPaint(HWND hwnd) {
  PAINTSTRUCT ps;
  if (BeginPaint(hwnd, &ps)) EndPaint(hwnd, &ps);
  return 0;
}

LRESULT qtSetText(QtWindow& w, LPARAM lParam) {
  const char* text = (const char*)lParam;
  w.text = text ? text : "";
  // Only a top-level window of a program's own class has a title to update. w.text keeps the raw
  // bytes, so WM_GETTEXT returns them unchanged whichever way the title was decoded.
  if (!w.parent && w.widget && w.wndClass && !w.wndClass->builtin) w.widget->setWindowTitle(qtTitleText(w.text.c_str()));
  return TRUE;
}

LRESULT qtSysCommand(HWND hwnd, WPARAM wParam) {
  // The low four bits don't belong to the command: 0xF063 & 0xFFF0 is 0xF060, SC_CLOSE.
  switch (wParam & 0xFFF0) {
    case SC_CLOSE: SendMessage(hwnd, WM_CLOSE, 0, 0); break;
    case SC_MINIMIZE: ShowWindow(hwnd, SW_MINIMIZE); break;
    case SC_MAXIMIZE: ShowWindow(hwnd, SW_SHOWMAXIMIZED); break;
    case SC_RESTORE: ShowWindow(hwnd, SW_RESTORE); break;
    default: break;
  }
  return 0;
}

LRESULT qtSysKey(HWND hwnd, UINT msg, WPARAM wParam) {
  HWND top = qtTopLevel(hwnd);
  if (msg == WM_SYSKEYDOWN && wParam == VK_F4) {
    // Posted rather than sent, so the window isn't closed while this key message is still being
    // handled.
    PostMessage(top, WM_SYSCOMMAND, SC_CLOSE, 0);
    return 0;
  }
  QtMenuKeyHook hook = qtState().hooks.menuKey;
  // Of the key-down messages only F10 and Alt itself reach the hook; Alt+letter arrives through
  // WM_SYSCHAR, so it isn't reported twice.
  if (hook && (msg == WM_SYSCHAR || (msg == WM_SYSKEYDOWN && (wParam == VK_F10 || wParam == VK_MENU))))
    hook(top, wParam);
  return 0;
}

LRESULT qtActivate(HWND hwnd, WPARAM wParam) {
  if (LOWORD(wParam) == 0) return 0;
  HWND focus = GetFocus();
  // Focus already on the window or a descendant stays there.
  if (!focus || (focus != hwnd && !IsChild(hwnd, focus))) SetFocus(hwnd);
  return 0;
}

}  // namespace

LRESULT DefWindowProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  QtWindow* w = qtWindow(hwnd);
  if (!w) return 0;
  switch (msg) {
    case WM_ERASEBKGND: return qtEraseBackground(*w, (HDC)wParam);
    case WM_PAINT: return qtDefaultPaint(hwnd);
    case WM_SETTEXT: return qtSetText(*w, lParam);
    // wParam counts the terminating zero: "Hello" with wParam 4 copies "Hel" and returns 3.
    case WM_GETTEXT: return qtCopyText(w->text, (char*)lParam, (int)wParam);
    case WM_GETTEXTLENGTH: return (LRESULT)w->text.size();
    case WM_CLOSE: DestroyWindow(hwnd); return 0;
    case WM_SYSCOMMAND: return qtSysCommand(hwnd, wParam);
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR: return qtSysKey(hwnd, msg, wParam);
    case WM_ACTIVATE: return qtActivate(hwnd, wParam);
    default: return 0;
  }
}
