// Base types of the Win16-style platform layer: integers, handles, packed message parameters.
// Handles are 16-bit values (0 = none) so that they fit a WPARAM or half an LPARAM, each kind
// a type of its own.
// LPARAM and LRESULT are pointer-wide so that messages that carry a pointer can do so on a
// 64-bit host; packed values (mouse coordinates, notification codes) use its low 32 bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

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

// The plain handle number.
typedef WORD HANDLE;

// A handle of one kind: the handle number in a type of its own, so that a brush passed
// where a window is expected does not compile. It is made from a number (0 = none) and
// reads as one, so it still travels in a WPARAM or half an LPARAM and compares with 0; a
// handle of another kind only converts with a cast. A GDI object handle (HGDIOBJ) is also
// made from a pen, brush, font, region or bitmap, and casts back to them.
// Like the number it stands for, a handle is trivial: zero in static storage, undefined in
// a local until it is set.
template <class Kind>
struct HandleOf {
  WORD value;
  HandleOf() = default;
  template <class Number>
    requires std::is_integral_v<Number>
  constexpr HandleOf(Number number) : value(static_cast<WORD>(number)) {}
  template <class Other>
    requires std::is_base_of_v<Kind, Other> && (!std::is_same_v<Kind, Other>)
  constexpr HandleOf(HandleOf<Other> other) : value(other.value) {}
  template <class Other>
    requires std::is_base_of_v<Other, Kind> && (!std::is_same_v<Kind, Other>)
  constexpr explicit HandleOf(HandleOf<Other> other) : value(other.value) {}
  constexpr operator WORD() const { return value; }
};

struct WindowKind {};
struct InstanceKind {};
struct MenuKind {};
struct DcKind {};
struct GdiObjectKind {};
struct PenKind : GdiObjectKind {};
struct BrushKind : GdiObjectKind {};
struct FontKind : GdiObjectKind {};
struct RegionKind : GdiObjectKind {};
struct BitmapKind : GdiObjectKind {};
struct CursorKind {};
struct IconKind {};
struct AccelKind {};

typedef HandleOf<WindowKind> HWND;
typedef HandleOf<InstanceKind> HINSTANCE;
typedef HandleOf<MenuKind> HMENU;
typedef HandleOf<DcKind> HDC;
typedef HandleOf<GdiObjectKind> HGDIOBJ;
typedef HandleOf<PenKind> HPEN;
typedef HandleOf<BrushKind> HBRUSH;
typedef HandleOf<FontKind> HFONT;
typedef HandleOf<RegionKind> HRGN;
typedef HandleOf<BitmapKind> HBITMAP;
typedef HandleOf<CursorKind> HCURSOR;
typedef HandleOf<IconKind> HICON;
typedef HandleOf<AccelKind> HACCEL;

template <class Kind>
struct std::hash<HandleOf<Kind>> {
  std::size_t operator()(HandleOf<Kind> h) const noexcept { return h.value; }
};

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
