// Interim definitions of the views not built yet: plain windows that draw their class
// background. The real procedure or routine replaces its line here.
#include "views/views.h"

LRESULT CALLBACK EDITWINDPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
LRESULT CALLBACK STATUSWNDPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
LRESULT CALLBACK KREISWNDPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
LRESULT CALLBACK INFOWNDPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
LRESULT CALLBACK BUTTONWINDPROC(HWND h, UINT m, WPARAM w, LPARAM l) { return DefWindowProc(h, m, w, l); }
void DrawPanel3D(HDC, int, int, int, int) {}
void PaintDiagram(HWND) {}
void UpdateStatusView(HWND) {}
void UpdateScrollBars(HWND) {}
void DrawViewCircle(HWND) {}
