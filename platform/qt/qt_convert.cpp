// Conversions between the Win16 terms and Qt: ANSI text as Windows-1252 (window titles, which may
// carry a UTF-8 file name, as UTF-8 where they are valid UTF-8), virtual keys, mouse key
// state. Rectangles and colours are inline in qt_convert.h.
#include "platform/qt/qt_convert.h"

#include <QStringDecoder>
#include <Qt>
#include <cstring>

#include "platform/kernel.h"
#include "platform/user.h"

namespace {

// The byte of a character in Windows-1252, -1 when it has none. The five bytes the code page
// leaves unassigned stand for the control characters of the same number, so that every byte
// read comes back as it was.
int qtAnsiByte(char16_t c) {
  int b = UnicodeToAnsi(c);
  if (b < 0 && c >= 0x80 && c < 0xA0 && AnsiToUnicode((BYTE)c) == 0) return c;
  return b;
}

}  // namespace

QString qtFromAnsi(const char* text, int count) {
  if (!text) return QString();
  if (count < 0) count = (int)std::strlen(text);
  QString out;
  out.reserve(count);
  for (int i = 0; i < count; ++i) {
    unsigned char b = (unsigned char)text[i];
    unsigned c = AnsiToUnicode(b);
    out.append(QChar((char16_t)(c != 0 || b == 0 ? c : b)));
  }
  return out;
}

bool qtAnsiHolds(const QString& text) {
  for (QChar c : text)
    if (qtAnsiByte(c.unicode()) < 0) return false;
  return true;
}

QString qtTitleText(const char* text) {
  if (!text) return QString();
  QStringDecoder utf8(QStringDecoder::Utf8);
  QString decoded = utf8(QByteArrayView(text));
  return utf8.hasError() ? qtFromAnsi(text) : decoded;
}

std::string qtToAnsi(const QString& text) {
  std::string out;
  out.reserve((size_t)text.size());
  for (QChar c : text) {
    int b = qtAnsiByte(c.unicode());
    out.push_back(b >= 0 ? (char)b : '?');
  }
  return out;
}

int qtCopyText(const std::string& text, char* buffer, int maxCount) {
  if (!buffer || maxCount < 1) return 0;
  int n = (int)text.size();
  if (n > maxCount - 1) n = maxCount - 1;
  std::memcpy(buffer, text.data(), (size_t)n);
  buffer[n] = 0;
  return n;
}

namespace {

struct QtKeyPair {
  int qt;
  UINT vk;
};

const QtKeyPair qtKeyTable[] = {
    {Qt::Key_Backspace, VK_BACK}, {Qt::Key_Tab, VK_TAB},       {Qt::Key_Backtab, VK_TAB},
    {Qt::Key_Return, VK_RETURN},  {Qt::Key_Enter, VK_RETURN},  {Qt::Key_Shift, VK_SHIFT},
    {Qt::Key_Control, VK_CONTROL}, {Qt::Key_Alt, VK_MENU},     {Qt::Key_Escape, VK_ESCAPE},
    {Qt::Key_Space, VK_SPACE},    {Qt::Key_PageUp, VK_PRIOR},  {Qt::Key_PageDown, VK_NEXT},
    {Qt::Key_End, VK_END},        {Qt::Key_Home, VK_HOME},     {Qt::Key_Left, VK_LEFT},
    {Qt::Key_Up, VK_UP},          {Qt::Key_Right, VK_RIGHT},   {Qt::Key_Down, VK_DOWN},
    {Qt::Key_Insert, VK_INSERT},  {Qt::Key_Delete, VK_DELETE},
};

}  // namespace

UINT qtVirtualKey(int qtKey) {
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return VK_F1 + (UINT)(qtKey - Qt::Key_F1);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (UINT)(qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (UINT)(qtKey - Qt::Key_A);
  for (const QtKeyPair& k : qtKeyTable)
    if (k.qt == qtKey) return k.vk;
  return 0;
}

int qtQtKey(UINT vk) {
  if (vk >= VK_F1 && vk <= VK_F12) return Qt::Key_F1 + (int)(vk - VK_F1);
  if (vk >= '0' && vk <= '9') return Qt::Key_0 + (int)(vk - '0');
  if (vk >= 'A' && vk <= 'Z') return Qt::Key_A + (int)(vk - 'A');
  for (const QtKeyPair& k : qtKeyTable)
    if (k.vk == vk) return k.qt;
  return 0;
}

WPARAM qtMouseKeys(int buttons, int modifiers) {
  WPARAM keys = 0;
  if (buttons & Qt::LeftButton) keys |= MK_LBUTTON;
  if (buttons & Qt::RightButton) keys |= MK_RBUTTON;
  if (modifiers & Qt::ShiftModifier) keys |= MK_SHIFT;
  if (modifiers & Qt::ControlModifier) keys |= MK_CONTROL;
  return keys;
}
