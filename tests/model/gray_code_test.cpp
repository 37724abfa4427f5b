/*
 * Checks the conversion between binary numbers and 16-bit Gray code, first on known values and
 * then over the whole range.
 */
#include <gtest/gtest.h>

#include "model/model.h"

namespace {

TEST(GrayCodeTest, FirstValues) {
  const std::uint16_t expected[] = {0, 1, 3, 2, 6, 7, 5, 4};
  for (std::uint16_t b = 0; b < 8; ++b) EXPECT_EQ(grayEncode(b), expected[b]) << b;
  EXPECT_EQ(grayDecode(7), 5);
  EXPECT_EQ(grayEncode(0xFFFF), 0x8000);
  EXPECT_EQ(grayDecode(0x8000), 0xFFFF);
}

TEST(GrayCodeTest, DecodeUndoesEncodeAndNeighboursDifferInOneBit) {
  for (unsigned x = 0; x <= 0xFFFF; ++x) {
    std::uint16_t b = static_cast<std::uint16_t>(x);
    ASSERT_EQ(grayDecode(grayEncode(b)), b) << x;
    // After 0xFFFF the cast wraps to 0, so the step from the last code, 0x8000, back to 0 is
    // checked as well.
    std::uint16_t next = static_cast<std::uint16_t>(x + 1);
    ASSERT_EQ(__builtin_popcount(grayEncode(b) ^ grayEncode(next)), 1) << x;
  }
}

}  // namespace
