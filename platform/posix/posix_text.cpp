// Windows ANSI (code page 1252) and Unicode: AnsiToUnicode and UnicodeToAnsi, shared by the
// window side's text conversion and the model's program texts. The bytes 0x80 to 0x9F hold
// the code page's own characters (the euro sign, curly quotes, dashes, ...), five of them
// unassigned; 0xA0 to 0xFF are Latin-1.
#include "platform/kernel.h"

namespace {

// The characters of 0x80..0x9F; 0 where the code page assigns none.
const unsigned kAnsi80[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                              0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                              0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                              0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};

}  // namespace

unsigned AnsiToUnicode(BYTE byte) {
  if (byte >= 0x80 && byte < 0xA0) return kAnsi80[byte - 0x80];
  return byte;
}

int UnicodeToAnsi(unsigned codePoint) {
  if (codePoint < 0x80 || (codePoint >= 0xA0 && codePoint <= 0xFF)) return static_cast<int>(codePoint);
  for (int i = 0; i < 32; ++i)
    if (kAnsi80[i] != 0 && kAnsi80[i] == codePoint) return 0x80 + i;
  return -1;
}
