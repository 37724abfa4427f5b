// Base types of the Win16-style platform layer: integers, handles, packed message parameters.
// Handles are plain 16-bit values (0 = none) so that they fit a WPARAM or half an LPARAM.
// LPARAM and LRESULT are pointer-wide so that messages that carry a pointer can do so on a
// 64-bit host; packed values (mouse coordinates, notification codes) use its low 32 bits.
#pragma once

#include <cstdint>

typedef int BOOL;
typedef std::uint8_t BYTE;
typedef std::uint16_t WORD;
typedef std::uint32_t DWORD;
typedef std::int32_t LONG;
typedef unsigned int UINT;
typedef std::uint16_t WPARAM;
typedef std::intptr_t LPARAM;
typedef std::intptr_t LRESULT;
typedef char* LPSTR;
typedef const char* LPCSTR;
typedef DWORD COLORREF;

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif
#define CALLBACK
#define PASCAL
#define FAR
#define NEAR

typedef WORD HANDLE;
typedef HANDLE HWND;
typedef HANDLE HINSTANCE;
typedef HANDLE HMENU;
typedef HANDLE HDC;
typedef HANDLE HGDIOBJ;
typedef HANDLE HPEN;
typedef HANDLE HBRUSH;
typedef HANDLE HFONT;
typedef HANDLE HRGN;
typedef HANDLE HBITMAP;
typedef HANDLE HCURSOR;
typedef HANDLE HICON;

struct POINT {
  int x;
  int y;
};
struct SIZE {
  int cx;
  int cy;
};
struct RECT {
  int left;
  int top;
  int right;
  int bottom;
};
typedef RECT* LPRECT;

#define LOWORD(l) ((WORD)((DWORD)(l) & 0xFFFF))
#define HIWORD(l) ((WORD)(((DWORD)(l) >> 16) & 0xFFFF))
#define LOBYTE(w) ((BYTE)((w) & 0xFF))
#define HIBYTE(w) ((BYTE)(((WORD)(w) >> 8) & 0xFF))
#define MAKELONG(lo, hi) ((DWORD)(((WORD)(lo)) | (((DWORD)(WORD)(hi)) << 16)))
#define MAKELPARAM(lo, hi) ((LPARAM)MAKELONG(lo, hi))
#define MAKEWORD(lo, hi) ((WORD)(((BYTE)(lo)) | (((WORD)(BYTE)(hi)) << 8)))

// A resource named by number: the number travels in the pointer value (below 0x10000).
#define MAKEINTRESOURCE(i) ((LPCSTR)(std::uintptr_t)(WORD)(i))
#define IS_INTRESOURCE(p) (((std::uintptr_t)(p) >> 16) == 0)

#define RGB(r, g, b) ((COLORREF)(((BYTE)(r)) | (((WORD)(BYTE)(g)) << 8) | (((DWORD)(BYTE)(b)) << 16)))
#define GetRValue(c) ((BYTE)((c) & 0xFF))
#define GetGValue(c) ((BYTE)(((c) >> 8) & 0xFF))
#define GetBValue(c) ((BYTE)(((c) >> 16) & 0xFF))
