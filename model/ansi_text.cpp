// Windows ANSI (code page 1252) bytes and Unicode: ansiToUnicode, unicodeToAnsi, appendUtf8,
// readUtf8. The code page itself is the platform's (AnsiToUnicode, UnicodeToAnsi), which the
// window side shares.
#include "model/program_text.h"
#include "platform/kernel.h"

// Converts single characters between the ANSI code page, Unicode numbers and UTF-8, leaving the
// code page to the platform and doing the UTF-8 bit work here.
unsigned ansiToUnicode(unsigned char byte) { return AnsiToUnicode(byte); }

int unicodeToAnsi(unsigned codePoint) { return UnicodeToAnsi(codePoint); }

// Writes at most three bytes, so codePoint must be below 0x10000; 0x20AC becomes E2 82 AC.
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

// Returns the sequence length, 2 to 4, or 0 with *codePoint untouched. A byte below 0x80 also
// gives 0, so callers handle ASCII themselves.
int readUtf8(const std::string& text, std::size_t at, unsigned* codePoint) {
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  unsigned char lead = byte(at);
  int length = lead >= 0xF0 && lead < 0xF5 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  // Leads from 0xF5 up got length 3 above, so they need their own test.
  if (lead >= 0xF5 || length == 0 || at + static_cast<std::size_t>(length) > text.size()) return 0;
  unsigned value = lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) return 0;
    value = value << 6 | (byte(at + i) & 0x3F);
  }
  static const unsigned smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  // Refuses overlong forms, such as E0 80 80 giving 0 where three bytes need 0x800, and
  // surrogates.
  if (value < smallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return 0;
  *codePoint = value;
  return length;
}
