// Windows ANSI (code page 1252) bytes and Unicode: ansiToUnicode, unicodeToAnsi, appendUtf8,
// readUtf8. The bytes 0x80 to 0x9F hold the code page's own characters (the euro sign, curly
// quotes, ...); five of them are unassigned. 0xA0 to 0xFF are Latin-1.
#include "model/program_text.h"

namespace {

// The characters of 0x80..0x9F; 0 where the code page assigns none.
const unsigned kAnsi80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

unsigned ansiToUnicode(unsigned char byte) {
  if (byte >= 0x80 && byte < 0xA0) return kAnsi80[byte - 0x80];
  return byte;
}

int unicodeToAnsi(unsigned codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
  for (int i = 0; i < 32; ++i) {
    if (kAnsi80[i] != 0 && kAnsi80[i] == codePoint) return 0x80 + i;
  }
  return -1;
}

void appendUtf8(std::string* text, unsigned codePoint) {
  if (codePoint < 0x80) {
    *text += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    *text += static_cast<char>(0xC0 | (codePoint >> 6));
    *text += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    *text += static_cast<char>(0xE0 | (codePoint >> 12));
    *text += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    *text += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

int readUtf8(const std::string& text, std::size_t at, unsigned* codePoint) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  int length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (lead >= 0xF5 || length == 0 || at + static_cast<std::size_t>(length) > text.size()) return 0;
  unsigned value = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = value << 6 | (byte(at + i) & 0x3F);
  }
  static const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *codePoint = value;
  return length;
}
