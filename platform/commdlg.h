// Common dialogs: the file-open dialog (used for loading and saving) and the colour chooser,
// shown with Qt's dialogs inside the platform's nested message loop.
#pragma once

#include "platform/gdi.h"
#include "platform/types.h"

#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000

struct OPENFILENAME {
  DWORD lStructSize;
  HWND hwndOwner;
  HINSTANCE hInstance;
  LPCSTR lpstrFilter;        // pairs of description and pattern, each zero-terminated,
                             // the list ended by a second zero
  LPSTR lpstrCustomFilter;
  DWORD nMaxCustFilter;
  DWORD nFilterIndex;
  LPSTR lpstrFile;           // in: initial name; out: the chosen full path
  DWORD nMaxFile;            // size of lpstrFile in bytes; a path is taken when it has at most
                             // (nMaxFile - 1) / 4 characters, which fit in UTF-8 whatever
                             // they are (FileBufferSize gives the size for a limit)
  LPSTR lpstrFileTitle;      // out: the chosen name without directory
  DWORD nMaxFileTitle;
  LPCSTR lpstrInitialDir;
  LPCSTR lpstrTitle;
  DWORD Flags;
  WORD nFileOffset;
  WORD nFileExtension;
  LPCSTR lpstrDefExt;        // added when the typed name has no extension
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};

// The nMaxFile that takes paths of up to characters characters.
constexpr DWORD FileBufferSize(DWORD characters) { return 4 * characters + 1; }

// Lets the user choose a file name (which need not exist yet); FALSE when cancelled.
// With OFN_OVERWRITEPROMPT an existing file must be confirmed.
BOOL GetOpenFileName(OPENFILENAME* ofn);

#define CC_RGBINIT 0x00000001
#define CC_FULLOPEN 0x00000002

struct CHOOSECOLOR {
  DWORD lStructSize;
  HWND hwndOwner;
  HWND hInstance;
  COLORREF rgbResult;        // in: the initial colour (with CC_RGBINIT); out: the choice
  COLORREF* lpCustColors;    // 16 custom colours, updated by the chooser
  DWORD Flags;
  LPARAM lCustData;
  void* lpfnHook;
  LPCSTR lpTemplateName;
};

// Lets the user choose a colour; FALSE when cancelled.
BOOL ChooseColor(CHOOSECOLOR* cc);

// ---- Printing ----------------------------------------------------------------------------
#define PD_ALLPAGES 0x00000000
#define PD_PAGENUMS 0x00000002
#define PD_RETURNDC 0x00000100

// The print dialog. lpDevMode (may be 0) gives the printer, orientation and paper to start
// with and receives the user's choice; with PD_RETURNDC hDC is a printer DC (the caller
// frees it with DeleteDC). PD_PAGENUMS in Flags on return: only nFromPage..nToPage.
struct PRINTDLG {
  DWORD lStructSize;
  HWND hwndOwner;
  DEVMODE* lpDevMode;
  HDC hDC;
  DWORD Flags;
  WORD nFromPage;
  WORD nToPage;
  WORD nMinPage;
  WORD nMaxPage;
  WORD nCopies;
};

// Lets the user choose a printer and what to print; FALSE when cancelled or when there is
// no printer to choose.
BOOL PrintDlg(PRINTDLG* pd);

// The page set-up: paper, orientation and margins (in hundredths of a millimetre).
struct PAGESETUPDLG {
  DWORD lStructSize;
  HWND hwndOwner;
  DEVMODE* lpDevMode;        // in and out: printer, orientation, paper
  DWORD Flags;
  RECT rtMargin;             // in and out: left, top, right, bottom margins
};

// Lets the user set up the page; FALSE when cancelled.
BOOL PageSetupDlg(PAGESETUPDLG* psd);
