// System colours and metrics, the OEM character set and the 3-D controls kit:
// GetSysColor (a fixed classic palette, so views look the same on every desktop),
// qtApplyClassicPalette (Qt's controls and dialogs drawn in the same colours),
// GetSystemMetrics, OemToAnsi (code page 437 to Latin-1), Ctl3dRegister,
// Ctl3dAutoSubclass, Ctl3dUnregister (registration only; the look comes from Qt's style).
#include <QApplication>
#include <QGuiApplication>
#include <QPalette>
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

void qtApplyClassicPalette() {
  // Our windows and dialogs are painted in the fixed system colours above (a dialog's face is
  // COLOR_BTNFACE grey); Qt's controls on them, the message boxes and the file and colour
  // dialogs take the same colours instead of the desktop's, so that a dark desktop theme
  // cannot put light label texts on the light grey face of a dialog.
  auto c = [](int index) {
    COLORREF rgb = GetSysColor(index);
    return QColor(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb));
  };
  QPalette p;
  p.setColor(QPalette::Window, c(COLOR_BTNFACE));
  p.setColor(QPalette::WindowText, c(COLOR_BTNTEXT));
  p.setColor(QPalette::Base, c(COLOR_WINDOW));
  p.setColor(QPalette::AlternateBase, QColor(232, 232, 232));
  p.setColor(QPalette::Text, c(COLOR_WINDOWTEXT));
  p.setColor(QPalette::Button, c(COLOR_BTNFACE));
  p.setColor(QPalette::ButtonText, c(COLOR_BTNTEXT));
  p.setColor(QPalette::BrightText, QColor(255, 255, 255));
  p.setColor(QPalette::Light, QColor(255, 255, 255));
  p.setColor(QPalette::Midlight, QColor(224, 224, 224));
  p.setColor(QPalette::Mid, QColor(160, 160, 160));
  p.setColor(QPalette::Dark, c(COLOR_BTNSHADOW));
  p.setColor(QPalette::Shadow, QColor(0, 0, 0));
  p.setColor(QPalette::Highlight, c(COLOR_HIGHLIGHT));
  p.setColor(QPalette::HighlightedText, c(COLOR_HIGHLIGHTTEXT));
  p.setColor(QPalette::ToolTipBase, QColor(255, 255, 225));
  p.setColor(QPalette::ToolTipText, QColor(0, 0, 0));
  p.setColor(QPalette::PlaceholderText, c(COLOR_GRAYTEXT));
  p.setColor(QPalette::Link, QColor(0, 0, 255));
  for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
    p.setColor(QPalette::Disabled, role, c(COLOR_GRAYTEXT));
  QApplication::setPalette(p);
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
