// Interim definitions of the platform calls not built yet: each returns its documented
// failure (0, FALSE or an empty result). An implementation removes its line here.
#include "platform/commdlg.h"
#include "platform/ctl3d.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

BOOL RegisterClass(const WNDCLASS* /*wc*/) { return 0; }
BOOL UnregisterClass(LPCSTR /*className*/, HINSTANCE /*instance*/) { return 0; }
HWND CreateWindow(LPCSTR /*className*/, LPCSTR /*windowName*/, DWORD /*style*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/, HWND /*parent*/, HMENU /*menuOrId*/, HINSTANCE /*instance*/, void* /*param*/) { return 0; }
BOOL DestroyWindow(HWND /*hwnd*/) { return 0; }
BOOL ShowWindow(HWND /*hwnd*/, int /*cmdShow*/) { return 0; }
BOOL SetWindowPos(HWND /*hwnd*/, HWND /*insertAfter*/, int /*x*/, int /*y*/, int /*cx*/, int /*cy*/, UINT /*flags*/) { return 0; }
BOOL MoveWindow(HWND /*hwnd*/, int /*x*/, int /*y*/, int /*width*/, int /*height*/, BOOL /*repaint*/) { return 0; }
void GetClientRect(HWND /*hwnd*/, RECT* /*rect*/) {}
void GetWindowRect(HWND /*hwnd*/, RECT* /*rect*/) {}
void ClientToScreen(HWND /*hwnd*/, POINT* /*point*/) {}
void ScreenToClient(HWND /*hwnd*/, POINT* /*point*/) {}
BOOL IsChild(HWND /*parent*/, HWND /*child*/) { return 0; }
BOOL IsWindow(HWND /*hwnd*/) { return 0; }
BOOL IsWindowVisible(HWND /*hwnd*/) { return 0; }
BOOL IsWindowEnabled(HWND /*hwnd*/) { return 0; }
HWND GetParent(HWND /*hwnd*/) { return 0; }
void SetWindowText(HWND /*hwnd*/, LPCSTR /*text*/) {}
int GetWindowText(HWND /*hwnd*/, LPSTR /*buffer*/, int /*maxCount*/) { return 0; }
int GetWindowTextLength(HWND /*hwnd*/) { return 0; }
BOOL EnableWindow(HWND /*hwnd*/, BOOL /*enable*/) { return 0; }
LRESULT DefWindowProc(HWND /*hwnd*/, UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }
HWND SetFocus(HWND /*hwnd*/) { return 0; }
HWND GetFocus() { return 0; }
HWND SetActiveWindow(HWND /*hwnd*/) { return 0; }
HWND GetActiveWindow() { return 0; }
LRESULT SendMessage(HWND /*hwnd*/, UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }
BOOL PostMessage(HWND /*hwnd*/, UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }
void PostQuitMessage(int /*exitCode*/) {}
BOOL PeekMessage(MSG* /*msg*/, HWND /*hwnd*/, UINT /*first*/, UINT /*last*/, UINT /*removeFlags*/) { return 0; }
BOOL GetMessage(MSG* /*msg*/, HWND /*hwnd*/, UINT /*first*/, UINT /*last*/) { return 0; }
void WaitMessage() {}
BOOL TranslateMessage(const MSG* /*msg*/) { return 0; }
LRESULT DispatchMessage(const MSG* /*msg*/) { return 0; }
DWORD GetTickCount() { return 0; }
int GetKeyState(int /*virtKey*/) { return 0; }
void InvalidateRect(HWND /*hwnd*/, const RECT* /*rect*/, BOOL /*erase*/) {}
void ValidateRect(HWND /*hwnd*/, const RECT* /*rect*/) {}
void UpdateWindow(HWND /*hwnd*/) {}
HDC BeginPaint(HWND /*hwnd*/, PAINTSTRUCT* /*ps*/) { return 0; }
void EndPaint(HWND /*hwnd*/, const PAINTSTRUCT* /*ps*/) {}
UINT SetTimer(HWND /*hwnd*/, UINT /*id*/, UINT /*elapseMs*/, TIMERPROC /*proc*/) { return 0; }
BOOL KillTimer(HWND /*hwnd*/, UINT /*id*/) { return 0; }
HWND SetCapture(HWND /*hwnd*/) { return 0; }
void ReleaseCapture() {}
HWND GetCapture() { return 0; }
void GetCursorPos(POINT* /*point*/) {}
void SetCursorPos(int /*x*/, int /*y*/) {}
HCURSOR SetCursor(HCURSOR /*cursor*/) { return 0; }
HCURSOR LoadCursor(HINSTANCE /*instance*/, LPCSTR /*name*/) { return 0; }
BOOL DestroyCursor(HCURSOR /*cursor*/) { return 0; }
HICON LoadIcon(HINSTANCE /*instance*/, LPCSTR /*name*/) { return 0; }
COLORREF GetSysColor(int /*index*/) { return 0; }
int GetSystemMetrics(int /*index*/) { return 0; }
HMENU LoadMenu(HINSTANCE /*instance*/, LPCSTR /*name*/) { return 0; }
HMENU GetMenu(HWND /*hwnd*/) { return 0; }
BOOL SetMenu(HWND /*hwnd*/, HMENU /*menu*/) { return 0; }
int CheckMenuItem(HMENU /*menu*/, UINT /*idOrPosition*/, UINT /*flags*/) { return 0; }
int EnableMenuItem(HMENU /*menu*/, UINT /*idOrPosition*/, UINT /*flags*/) { return 0; }
void DrawMenuBar(HWND /*hwnd*/) {}
DLGPROC MakeProcInstance(DLGPROC proc, HINSTANCE /*instance*/) { return proc; }
void FreeProcInstance(DLGPROC /*proc*/) {}
int DialogBox(HINSTANCE /*instance*/, LPCSTR /*templateName*/, HWND /*owner*/, DLGPROC /*proc*/) { return 0; }
void EndDialog(HWND /*dialog*/, int /*result*/) {}
HWND GetDlgItem(HWND /*dialog*/, int /*id*/) { return 0; }
int GetDlgCtrlID(HWND /*hwnd*/) { return 0; }
void SetDlgItemText(HWND /*dialog*/, int /*id*/, LPCSTR /*text*/) {}
int GetDlgItemText(HWND /*dialog*/, int /*id*/, LPSTR /*buffer*/, int /*maxCount*/) { return 0; }
void SetDlgItemInt(HWND /*dialog*/, int /*id*/, UINT /*value*/, BOOL /*isSigned*/) {}
UINT GetDlgItemInt(HWND /*dialog*/, int /*id*/, BOOL* /*translated*/, BOOL /*isSigned*/) { return 0; }
void CheckRadioButton(HWND /*dialog*/, int /*firstId*/, int /*lastId*/, int /*checkId*/) {}
void CheckDlgButton(HWND /*dialog*/, int /*id*/, UINT /*check*/) {}
UINT IsDlgButtonChecked(HWND /*dialog*/, int /*id*/) { return 0; }
LRESULT SendDlgItemMessage(HWND /*dialog*/, int /*id*/, UINT /*msg*/, WPARAM /*wParam*/, LPARAM /*lParam*/) { return 0; }
void SetScrollRange(HWND /*hwnd*/, int /*bar*/, int /*minPos*/, int /*maxPos*/, BOOL /*redraw*/) {}
int SetScrollPos(HWND /*hwnd*/, int /*bar*/, int /*pos*/, BOOL /*redraw*/) { return 0; }
int GetScrollPos(HWND /*hwnd*/, int /*bar*/) { return 0; }
void GetScrollRange(HWND /*hwnd*/, int /*bar*/, int* /*minPos*/, int* /*maxPos*/) {}
int MessageBox(HWND /*owner*/, LPCSTR /*text*/, LPCSTR /*caption*/, UINT /*type*/) { return 0; }
void MessageBeep(UINT /*type*/) {}
BOOL WinHelp(HWND /*owner*/, LPCSTR /*helpFile*/, UINT /*command*/, DWORD /*data*/) { return 0; }
void OemToAnsi(LPCSTR /*oemText*/, LPSTR /*ansiText*/) {}
HDC GetDC(HWND /*hwnd*/) { return 0; }
int ReleaseDC(HWND /*hwnd*/, HDC /*hdc*/) { return 0; }
int SaveDC(HDC /*hdc*/) { return 0; }
BOOL RestoreDC(HDC /*hdc*/, int /*savedLevel*/) { return 0; }
int SetMapMode(HDC /*hdc*/, int /*mode*/) { return 0; }
int GetMapMode(HDC /*hdc*/) { return 0; }
DWORD SetWindowOrg(HDC /*hdc*/, int /*x*/, int /*y*/) { return 0; }
DWORD SetWindowExt(HDC /*hdc*/, int /*x*/, int /*y*/) { return 0; }
DWORD SetViewportOrg(HDC /*hdc*/, int /*x*/, int /*y*/) { return 0; }
DWORD SetViewportExt(HDC /*hdc*/, int /*x*/, int /*y*/) { return 0; }
BOOL LPtoDP(HDC /*hdc*/, POINT* /*points*/, int /*count*/) { return 0; }
BOOL DPtoLP(HDC /*hdc*/, POINT* /*points*/, int /*count*/) { return 0; }
HPEN CreatePen(int /*style*/, int /*width*/, COLORREF /*color*/) { return 0; }
HBRUSH CreateSolidBrush(COLORREF /*color*/) { return 0; }
HFONT CreateFont(int /*height*/, int /*width*/, int /*escapement*/, int /*orientation*/, int /*weight*/, BYTE /*italic*/, BYTE /*underline*/, BYTE /*strikeOut*/, BYTE /*charSet*/, BYTE /*outPrecision*/, BYTE /*clipPrecision*/, BYTE /*quality*/, BYTE /*pitchAndFamily*/, LPCSTR /*faceName*/) { return 0; }
HGDIOBJ GetStockObject(int /*object*/) { return 0; }
HGDIOBJ SelectObject(HDC /*hdc*/, HGDIOBJ /*object*/) { return 0; }
BOOL DeleteObject(HGDIOBJ /*object*/) { return 0; }
COLORREF SetTextColor(HDC /*hdc*/, COLORREF /*color*/) { return 0; }
COLORREF SetBkColor(HDC /*hdc*/, COLORREF /*color*/) { return 0; }
int SetBkMode(HDC /*hdc*/, int /*mode*/) { return 0; }
int SetROP2(HDC /*hdc*/, int /*mode*/) { return 0; }
int GetROP2(HDC /*hdc*/) { return 0; }
BOOL Rectangle(HDC /*hdc*/, int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) { return 0; }
int FillRect(HDC /*hdc*/, const RECT* /*rect*/, HBRUSH /*brush*/) { return 0; }
int FrameRect(HDC /*hdc*/, const RECT* /*rect*/, HBRUSH /*brush*/) { return 0; }
void InvertRect(HDC /*hdc*/, const RECT* /*rect*/) {}
BOOL Ellipse(HDC /*hdc*/, int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) { return 0; }
BOOL Pie(HDC /*hdc*/, int /*left*/, int /*top*/, int /*right*/, int /*bottom*/, int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) { return 0; }
BOOL Arc(HDC /*hdc*/, int /*left*/, int /*top*/, int /*right*/, int /*bottom*/, int /*x1*/, int /*y1*/, int /*x2*/, int /*y2*/) { return 0; }
DWORD MoveTo(HDC /*hdc*/, int /*x*/, int /*y*/) { return 0; }
BOOL MoveToEx(HDC /*hdc*/, int /*x*/, int /*y*/, POINT* /*previous*/) { return 0; }
BOOL LineTo(HDC /*hdc*/, int /*x*/, int /*y*/) { return 0; }
BOOL Polyline(HDC /*hdc*/, const POINT* /*points*/, int /*count*/) { return 0; }
BOOL Polygon(HDC /*hdc*/, const POINT* /*points*/, int /*count*/) { return 0; }
void SetPixel(HDC /*hdc*/, int /*x*/, int /*y*/, COLORREF /*color*/) {}
COLORREF GetPixel(HDC /*hdc*/, int /*x*/, int /*y*/) { return 0; }
BOOL TextOut(HDC /*hdc*/, int /*x*/, int /*y*/, LPCSTR /*text*/, int /*count*/) { return 0; }
int DrawText(HDC /*hdc*/, LPCSTR /*text*/, int /*count*/, RECT* /*rect*/, UINT /*format*/) { return 0; }
DWORD GetTextExtent(HDC /*hdc*/, LPCSTR /*text*/, int /*count*/) { return 0; }
BOOL GetTextExtentPoint(HDC /*hdc*/, LPCSTR /*text*/, int /*count*/, SIZE* /*size*/) { return 0; }
HRGN CreateRectRgn(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) { return 0; }
HRGN CreateEllipticRgn(int /*left*/, int /*top*/, int /*right*/, int /*bottom*/) { return 0; }
int CombineRgn(HRGN /*dest*/, HRGN /*src1*/, HRGN /*src2*/, int /*mode*/) { return 0; }
int SelectClipRgn(HDC /*hdc*/, HRGN /*region*/) { return 0; }
BOOL PtInRegion(HRGN /*region*/, int /*x*/, int /*y*/) { return 0; }
BOOL SetInstanceResources(HINSTANCE /*instance*/, const RESOURCEMODULE* /*module*/) { return 0; }
const DLGRES* FindDialogResource(HINSTANCE /*instance*/, LPCSTR /*name*/) { return 0; }
int LoadString(HINSTANCE /*instance*/, UINT /*id*/, LPSTR /*buffer*/, int /*maxCount*/) { return 0; }
int GetPrivateProfileString(LPCSTR /*section*/, LPCSTR /*key*/, LPCSTR /*defaultValue*/, LPSTR /*buffer*/, int /*size*/, LPCSTR /*fileName*/) { return 0; }
BOOL WritePrivateProfileString(LPCSTR /*section*/, LPCSTR /*key*/, LPCSTR /*value*/, LPCSTR /*fileName*/) { return 0; }
int GetProfileString(LPCSTR /*section*/, LPCSTR /*key*/, LPCSTR /*defaultValue*/, LPSTR /*buffer*/, int /*size*/) { return 0; }
BOOL WriteProfileString(LPCSTR /*section*/, LPCSTR /*key*/, LPCSTR /*value*/) { return 0; }
int GetProfilePath(LPCSTR /*fileName*/, LPSTR /*buffer*/, int /*size*/) { return 0; }
BOOL Ctl3dRegister(HINSTANCE /*instance*/) { return 0; }
BOOL Ctl3dAutoSubclass(HINSTANCE /*instance*/) { return 0; }
BOOL Ctl3dUnregister(HINSTANCE /*instance*/) { return 0; }
BOOL GetOpenFileName(OPENFILENAME* /*ofn*/) { return 0; }
BOOL ChooseColor(CHOOSECOLOR* /*cc*/) { return 0; }
