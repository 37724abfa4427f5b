// The 16-bit Gray code used by the code tracks and by the device's slot order and position
// reading: neighbouring values differ in exactly one bit.
#include "model/model.h"

std::uint16_t grayEncode(std::uint16_t binary) {
  return static_cast<std::uint16_t>(binary ^ (binary >> 1));
}

// Each binary bit is the Gray bit XOR the binary bit above it; folding the shifts by 1, 2, 4
// and 8 XORs all higher Gray bits into every bit at once.
std::uint16_t grayDecode(std::uint16_t gray) {
  unsigned value = gray;
  value ^= value >> 1;
  value ^= value >> 2;
  value ^= value >> 4;
  value ^= value >> 8;
  return static_cast<std::uint16_t>(value);
}
