// Conversions between the Win16 terms and Qt, in one place: text (8-bit Windows ANSI, the
// Windows-1252 code page: 0xB0 is the degree sign, 0x80 the euro sign), rectangles (right and bottom excluded), colours,
// virtual keys and the packed parameters of mouse messages.
#pragma once

#include <QColor>
#include <QRect>
#include <QString>
#include <string>

#include "platform/types.h"

// count < 0: up to the terminating zero. NULL gives an empty string.
QString qtFromAnsi(const char* text, int count = -1);
// The title of a top-level window: it may name a file, and file names come in the file
// system's encoding (UTF-8), so a title that is valid UTF-8 is read as such, any other as ANSI.
QString qtTitleText(const char* text);
// Characters that Windows-1252 lacks become '?' (an edit field refuses them when typed).
std::string qtToAnsi(const QString& text);
// Whether every character of text exists in Windows-1252.
bool qtAnsiHolds(const QString& text);
// Copies text into buffer of maxCount bytes (at most maxCount - 1 characters and a zero);
// returns the number of characters copied, 0 when buffer is NULL or maxCount < 1.
int qtCopyText(const std::string& text, char* buffer, int maxCount);

inline QRect qtRect(const RECT& r) { return QRect(r.left, r.top, r.right - r.left, r.bottom - r.top); }
inline RECT qtWinRect(const QRect& r) { return RECT{r.x(), r.y(), r.x() + r.width(), r.y() + r.height()}; }
inline QColor qtColor(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }
inline COLORREF qtColorRef(const QColor& c) { return RGB(c.red(), c.green(), c.blue()); }

// Qt key code (Qt::Key) to a virtual key, 0 when there is none.
UINT qtVirtualKey(int qtKey);
// Virtual key to a Qt key code, 0 when there is none.
int qtQtKey(UINT vk);
// MK_* state of mouse messages from Qt buttons and modifiers (ints of Qt::MouseButtons and
// Qt::KeyboardModifiers).
WPARAM qtMouseKeys(int buttons, int modifiers);
// Client coordinates packed as the lParam of a mouse message: each a 16-bit word, so a point
// left of or above the window gives a large unsigned value.
inline LPARAM qtPackPoint(int x, int y) { return MAKELPARAM((WORD)x, (WORD)y); }
