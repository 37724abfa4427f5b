// Handles of different kinds are different types: a brush where a window is expected does
// not compile, while every handle still travels in a WPARAM and half an LPARAM.
#include <gtest/gtest.h>

#include <type_traits>

#include "platform/gdi.h"
#include "platform/user.h"

// Handles of one kind never convert to another implicitly.
static_assert(!std::is_convertible_v<HBRUSH, HWND>);
static_assert(!std::is_convertible_v<HWND, HBRUSH>);
static_assert(!std::is_convertible_v<HPEN, HBRUSH>);
static_assert(!std::is_convertible_v<HFONT, HDC>);
static_assert(!std::is_convertible_v<HINSTANCE, HWND>);
static_assert(!std::is_convertible_v<HCURSOR, HICON>);
static_assert(!std::is_convertible_v<HMENU, HWND>);
// A pen, brush, font, region or bitmap is a GDI object; back only with a cast.
static_assert(std::is_convertible_v<HPEN, HGDIOBJ> && std::is_convertible_v<HBRUSH, HGDIOBJ> &&
              std::is_convertible_v<HFONT, HGDIOBJ> && std::is_convertible_v<HRGN, HGDIOBJ> &&
              std::is_convertible_v<HBITMAP, HGDIOBJ>);
static_assert(!std::is_convertible_v<HGDIOBJ, HBRUSH> && std::is_constructible_v<HBRUSH, HGDIOBJ>);
static_assert(!std::is_constructible_v<HBRUSH, HWND>);
// Made from and read as the handle number, two bytes, trivial like the number.
static_assert(std::is_convertible_v<int, HWND> && std::is_convertible_v<HWND, WPARAM>);
static_assert(sizeof(HWND) == 2 && std::is_trivial_v<HWND> && std::is_trivial_v<HBRUSH>);

TEST(HandleTypesTest, HandleTravelsInMessageParametersAndComparesWithZero) {
  HWND window = 0x1234;
  EXPECT_TRUE(window != 0);
  WPARAM wParam = window;
  LPARAM lParam = MAKELPARAM(window, BN_CLICKED);
  EXPECT_EQ(HWND(wParam), window);
  EXPECT_EQ((HWND)LOWORD(lParam), window);
  HWND none = 0;
  EXPECT_FALSE(none);
  HGDIOBJ object = HBRUSH(0x42);
  EXPECT_EQ(static_cast<HBRUSH>(object), HBRUSH(0x42));
}
