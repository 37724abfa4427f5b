// The text rules of the settings file: colour values, port names and the monitor flag.
#include <gtest/gtest.h>

#include <string>

#include "shell/settings.h"

namespace {

struct ColourCase {
  const char* text;
  int r, g, b;
};

TEST(SettingsText, ColourValuesUseLowEightBitsAndZeroForMissingNumbers) {
  const ColourCase cases[] = {
      {"0 192 192", 0, 192, 192},
      {"255 255 0", 255, 255, 0},
      {"300 -1 256", 44, 255, 0},      // low 8 bits of each number
      {"  7   8\t9", 7, 8, 9},         // blanks between the numbers are skipped
      {"+5 -0 65536", 5, 0, 0},
      {"10 20", 10, 20, 0},            // fewer than three numbers: the rest is 0
      {"10", 10, 0, 0},
      {"", 0, 0, 0},
      {"red", 0, 0, 0},
      {"1,2,3", 1, 0, 0},              // the scan stops at the first non-number
      {"1 2         3", 1, 2, 0},        // cut at 11 characters: the 3 is lost
      {"99999999999 1 1", 0xFF & (int)(99999999999LL % 65536), 0, 0},
  };
  for (const ColourCase& c : cases) {
    COLORREF colour = parseColourText(c.text);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(GetRValue(colour), c.r);
    EXPECT_EQ(GetGValue(colour), c.g);
    EXPECT_EQ(GetBValue(colour), c.b);
  }
}

TEST(SettingsText, ColourIsWrittenAsThreeDecimalBytes) {
  char text[12];
  formatColourText(RGB(0, 192, 192), text);
  EXPECT_STREQ(text, "0 192 192");
  formatColourText(RGB(255, 255, 255), text);
  EXPECT_STREQ(text, "255 255 255");
  // What is written reads back as the same colour.
  formatColourText(RGB(7, 0, 200), text);
  EXPECT_EQ(parseColourText(text), RGB(7, 0, 200));
}

TEST(SettingsText, PortTextsCompareExactlyOnTheirFirstFourCharacters) {
  const struct {
    const char* text;
    int port;
  } cases[] = {
      {"COM1", 101}, {"COM2", 102}, {"COM3", 105}, {"COM4", 106},
      {"com2", 101},   // case matters
      {"COM30", 105},  // cut to "COM3"
      {"COM5", 101},   {"", 101}, {"COM", 101}, {" COM2", 101},
  };
  for (const auto& c : cases) EXPECT_EQ(portFromText(c.text), c.port) << c.text;
}

TEST(SettingsText, PortKeyTextForEachRadioId) {
  EXPECT_STREQ(portText(101), "COM1");
  EXPECT_STREQ(portText(102), "COM2");
  EXPECT_STREQ(portText(105), "COM3");
  EXPECT_STREQ(portText(106), "COM4");
  EXPECT_STREQ(portText(0), "COM1");
  EXPECT_STREQ(portText(103), "COM1");
}

TEST(SettingsText, OnlyTheFirstCharacterOfTheMonitorValueCounts) {
  EXPECT_EQ(monitorFromText("1"), 1);
  EXPECT_EQ(monitorFromText("1abc"), 1);
  EXPECT_EQ(monitorFromText("0"), 0);
  EXPECT_EQ(monitorFromText(" 1"), 0);
  EXPECT_EQ(monitorFromText(""), 0);
  EXPECT_EQ(monitorFromText("yes"), 0);
}

}  // namespace
