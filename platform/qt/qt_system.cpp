// System colours and metrics, the OEM character set and the 3-D controls kit:
// GetSysColor (a fixed classic palette, so views look the same on every desktop),
// GetSystemMetrics, OemToAnsi (code page 437 to Latin-1), Ctl3dRegister,
// Ctl3dAutoSubclass, Ctl3dUnregister (registration only; the look comes from Qt's style).
#include <QGuiApplication>
#include <QScreen>

#include "platform/ctl3d.h"
#include "platform/qt/qt_state.h"

COLORREF GetSysColor(int index) {
  static const COLORREF palette[] = {
      RGB(192, 192, 192),  // COLOR_SCROLLBAR
      RGB(192, 192, 192),  // COLOR_BACKGROUND
      RGB(0, 0, 128),      // COLOR_ACTIVECAPTION
      RGB(128, 128, 128),  // COLOR_INACTIVECAPTION
      RGB(255, 255, 255),  // COLOR_MENU
      RGB(255, 255, 255),  // COLOR_WINDOW
      RGB(0, 0, 0),        // COLOR_WINDOWFRAME
      RGB(0, 0, 0),        // COLOR_MENUTEXT
      RGB(0, 0, 0),        // COLOR_WINDOWTEXT
      RGB(255, 255, 255),  // COLOR_CAPTIONTEXT
      RGB(192, 192, 192),  // COLOR_ACTIVEBORDER
      RGB(192, 192, 192),  // COLOR_INACTIVEBORDER
      RGB(128, 128, 128),  // COLOR_APPWORKSPACE
      RGB(0, 0, 128),      // COLOR_HIGHLIGHT
      RGB(255, 255, 255),  // COLOR_HIGHLIGHTTEXT
      RGB(192, 192, 192),  // COLOR_BTNFACE
      RGB(128, 128, 128),  // COLOR_BTNSHADOW
      RGB(128, 128, 128),  // COLOR_GRAYTEXT
      RGB(0, 0, 0),        // COLOR_BTNTEXT
  };
  if (index < 0 || index >= (int)(sizeof palette / sizeof palette[0])) return 0;
  return palette[index];
}

int GetSystemMetrics(int index) {
  QScreen* screen = QGuiApplication::primaryScreen();
  QSize size = screen ? screen->size() : QSize(800, 600);
  switch (index) {
    case SM_CXSCREEN: return size.width();
    case SM_CYSCREEN: return size.height();
    default: return 0;
  }
}

void OemToAnsi(LPCSTR oemText, LPSTR ansiText) {
  // Upper half of code page 437 in Latin-1; line and block graphics become + - | and #.
  static const unsigned char upper[128] = {
      0xC7, 0xFC, 0xE9, 0xE2, 0xE4, 0xE0, 0xE5, 0xE7, 0xEA, 0xEB, 0xE8, 0xEF, 0xEE, 0xEC, 0xC4, 0xC5,
      0xC9, 0xE6, 0xC6, 0xF4, 0xF6, 0xF2, 0xFB, 0xF9, 0xFF, 0xD6, 0xDC, 0xA2, 0xA3, 0xA5, 'P',  'f',
      0xE1, 0xED, 0xF3, 0xFA, 0xF1, 0xD1, 0xAA, 0xBA, 0xBF, 0xAC, 0xAC, 0xBD, 0xBC, 0xA1, 0xAB, 0xBB,
      '#',  '#',  '#',  '|',  '+',  '+',  '+',  '+',  '+',  '+',  '|',  '+',  '+',  '+',  '+',  '+',
      '+',  '+',  '+',  '+',  '-',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '-',  '+',  '+',
      '+',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '+',  '#',  '#',  '#',  '#',  '#',
      'a',  0xDF, 'G',  'p',  'S',  's',  0xB5, 't',  'F',  'T',  'O',  'd',  '8',  'f',  'e',  'n',
      '=',  0xB1, '>',  '<',  '|',  '|',  0xF7, '=',  0xB0, 0xB7, 0xB7, 'v',  'n',  0xB2, '#',  0xA0,
  };
  if (!oemText || !ansiText) return;
  for (;; ++oemText, ++ansiText) {
    unsigned char c = (unsigned char)*oemText;
    *ansiText = (char)(c < 0x80 ? c : upper[c - 0x80]);
    if (!c) break;
  }
}

BOOL Ctl3dRegister(HINSTANCE instance) {
  qtState().ctl3d[instance] = false;
  return TRUE;
}

BOOL Ctl3dAutoSubclass(HINSTANCE instance) {
  qtState().ctl3d[instance] = true;
  return TRUE;
}

BOOL Ctl3dUnregister(HINSTANCE instance) {
  qtState().ctl3d.erase(instance);
  return TRUE;
}
