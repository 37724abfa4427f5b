// Titles of top-level windows: a file name in the title comes in the file system's encoding
// (UTF-8) and is shown as such; other text is Windows ANSI.
#include <gtest/gtest.h>

#include <QString>
#include <QWidget>

#include "platform/qt/qt_state.h"
#include "platform/testing.h"
#include "platform/user.h"

namespace {

// Sets a series of titles on one top-level window and reads each back in two ways. The Qt widget
// gives the text as shown, which depends on the encoding recognised in the bytes, while
// GetWindowText must return the very bytes that were set.
LRESULT CALLBACK TitleProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(WindowTitleTest, FileNamesInUtf8AndAnsiTextShowAsWritten) {
  WNDCLASS wc{};
  wc.lpfnWndProc = TitleProc;
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = "TESTTITLE";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND top = CreateWindow("TESTTITLE", "ZAVODO", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, 0, 0, 1, nullptr);
  ASSERT_NE(top, 0);
  QWidget* widget = qtWindow(top)->widget;
  ASSERT_NE(widget, nullptr);
  EXPECT_EQ(widget->windowTitle(), QString("ZAVODO"));

  struct Case {
    const char* bytes;
    QString shown;
  };
  // The byte B0 followed by a space is not valid UTF-8, so that row comes out right only when read
  // as ANSI.
  const Case cases[] = {
      {"ZAVODO  -  Pr\xC3\xBC" "fstand_\xE2\x82\xAC.KDT", QString::fromUtf8("ZAVODO  -  Prüfstand_€.KDT")},
      {"ZAVODO  -  /home/j\xC3\xB6rg/NOCKEN.KDT", QString::fromUtf8("ZAVODO  -  /home/jörg/NOCKEN.KDT")},
      {"360 Pos. (1\xB0 Resolution)", QString::fromUtf8("360 Pos. (1° Resolution)")},
      {"ZAVODO  -  ", QString("ZAVODO  -  ")},
  };
  for (const Case& c : cases) {
    SetWindowText(top, c.bytes);
    EXPECT_EQ(widget->windowTitle(), c.shown) << c.bytes;
    char back[256];
    GetWindowText(top, back, sizeof back);
    EXPECT_STREQ(back, c.bytes) << "the window text keeps its bytes";
  }
  // The window goes first, since a class in use cannot be unregistered.
  DestroyWindow(top);
  UnregisterClass("TESTTITLE", 1);
}

}  // namespace
