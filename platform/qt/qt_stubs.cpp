// Interim definitions of the platform calls not built yet: each returns its documented
// failure (0, FALSE or an empty result). An implementation removes its line here.
#include "platform/commdlg.h"
#include "platform/ctl3d.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/qt/qt_state.h"

// The control code registers its classes here once it is built.
void qtRegisterControlClasses() {}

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
BOOL GetOpenFileName(OPENFILENAME* /*ofn*/) { return 0; }
BOOL ChooseColor(CHOOSECOLOR* /*cc*/) { return 0; }
