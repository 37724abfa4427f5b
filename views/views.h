// Track views: the track diagram with its mouse editing, the status window with the
// scroll bars, the circle view, the info window and the track button bar, and the sunken
// 3-D panel drawn by several of them.
#pragma once

#include "model/model.h"
#include "platform/gdi.h"
#include "platform/user.h"

// Sent by the track diagram to the status window: the point under the mouse.
#define WM_DIAGRAMPOS (WM_USER + 100)

LRESULT CALLBACK EDITWINDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK STATUSWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK KREISWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK INFOWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK BUTTONWINDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);

// The sunken light-grey panel, in the logical coordinates of hdc.
void DrawPanel3D(HDC hdc, int left, int top, int right, int bottom);
// Full paint of the track diagram (also used outside WM_PAINT by the edge scrolling).
void PaintDiagram(HWND hwnd);
// Redraws the status window's width and range read-out.
void UpdateStatusView(HWND hwnd);
// Sets both scroll bars of the status window to the view range.
void UpdateScrollBars(HWND hwnd);
// Draws the circle view of the visible sector.
void DrawViewCircle(HWND hwnd);
