// Common dialogs: the file-open dialog (used for loading and saving) and the colour chooser,
// shown with Qt's dialogs inside the platform's nested message loop.
#pragma once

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
  DWORD nMaxFile;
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
