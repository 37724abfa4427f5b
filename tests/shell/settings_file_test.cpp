// The settings file read and written through the profile calls: the port key, the monitor
// key and the colour echo with its cut at 11 characters.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "device/device.h"
#include "device/monitor.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "app/drawing.h"
#include "shell/settings.h"

namespace {

std::string readKey(const char* key) {
  char value[64] = {};
  GetPrivateProfileString(kSettingsSection, key, "<none>", value, sizeof value, kSettingsFile);
  return value;
}

class SettingsFile : public ::testing::Test {
 protected:
  void SetUp() override { TestClearProfiles(); }
  void TearDown() override {
    if (trackOnBrush) DeleteObject(trackOnBrush);
    if (trackOffBrush) DeleteObject(trackOffBrush);
    // The brushes are globals that outlive the fixture; zeroing them keeps the next TearDown from
    // deleting the same handles again.
    trackOnBrush = trackOffBrush = 0;
    TestClearProfiles();
  }
};

// Reading colours writes their defaults back, while reading the port and monitor settings adds no
// key. The whole file is compared, so an extra key or another order fails too.
TEST_F(SettingsFile, FirstReadCreatesTheFileWithTheThreeColourKeysOnly) {
  readColourSettings();
  readPortSetting();
  readMonitorSetting();
  std::vector<std::string> lines;
  std::ifstream in(TestProfileDir() + "/ZAVODO.INI");
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  const std::vector<std::string> expected = {"[ZAVODO]", "Farbe gesetzt=0 192 192",
                                             "Farbe geloescht=0 0 192",
                                             "Farbe hervorgehoben=255 255 0"};
  EXPECT_EQ(lines, expected);
  EXPECT_EQ(deviceLink.chosenPort, 101);
  EXPECT_EQ(monitorShown, 0);
}

TEST_F(SettingsFile, PortKeyIsCutToFourCharactersAndComparedExactly) {
  const struct {
    const char* value;
    int port;
  } cases[] = {{"com2", 101}, {"COM30", 105}, {"COM4", 106}, {"LPT1", 101}};
  for (const auto& c : cases) {
    WritePrivateProfileString(kSettingsSection, kKeyPort, c.value, kSettingsFile);
    // 0 is no port id, so the value checked below must come from this read and not from the case
    // before.
    deviceLink.chosenPort = 0;
    readPortSetting();
    EXPECT_EQ(deviceLink.chosenPort, c.port) << c.value;
  }
  // A missing key selects COM1 and is not written back.
  TestClearProfiles();
  readPortSetting();
  EXPECT_EQ(deviceLink.chosenPort, 101);
  EXPECT_EQ(readKey(kKeyPort), "<none>");
  deviceLink.chosenPort = 105;
  ASSERT_EQ(writePortSetting(), 1);
  EXPECT_EQ(readKey(kKeyPort), "COM3");
}

TEST_F(SettingsFile, ColourValuesAreEchoedCutToElevenCharacters) {
  // The first eleven characters are "1 2 " and seven digits, so the echo ends at 3456789 and the
  // rest of the number is lost from the file.
  WritePrivateProfileString(kSettingsSection, kKeyTrackOn, "1 2 3456789012", kSettingsFile);
  readColourSettings();
  EXPECT_EQ(readKey(kKeyTrackOn), "1 2 3456789");
  EXPECT_EQ(readKey(kKeyTrackOff), "0 0 192");
  EXPECT_EQ(readKey(kKeyHighlight), "255 255 0");
  EXPECT_NE(trackOnBrush, 0);
  EXPECT_NE(trackOffBrush, 0);
  ASSERT_EQ(writeColour(kKeyTrackOff, RGB(1, 22, 255)), 1);
  EXPECT_EQ(readKey(kKeyTrackOff), "1 22 255");
}

TEST_F(SettingsFile, MonitorKeyCountsItsFirstCharacterAndIsWrittenFromTheOption) {
  const struct {
    const char* value;
    int shown;
  } cases[] = {{"1", 1}, {"1yes", 1}, {" 1", 0}, {"0", 0}};
  for (const auto& c : cases) {
    WritePrivateProfileString(kSettingsSection, kKeyMonitor, c.value, kSettingsFile);
    readMonitorSetting();
    EXPECT_EQ(monitorShown, c.shown) << c.value;
    EXPECT_EQ(monitorAtStart, c.shown) << c.value;
  }
  // The two flags are set apart on purpose: the key must follow monitorAtStart, giving "0"
  // although the monitor is shown.
  monitorShown = 1;
  monitorAtStart = 0;
  ASSERT_EQ(writeMonitorSetting(), 1);
  EXPECT_EQ(readKey(kKeyMonitor), "0");
}

// Settings that cannot be written (the settings file is a folder) are reported once, with
// the path and the reason, and the defaults are used.
TEST_F(SettingsFile, UnwritableSettingsAreReportedOnceAndDefaultsUsed) {
  char path[1024];
  ASSERT_GT(GetProfilePath(kSettingsFile, path, sizeof path), 0);
  // A folder at the file's own path makes every write fail. create_directories returns true only
  // when it made something, so this also proves that no settings file was there before.
  ASSERT_EQ(std::filesystem::create_directories(path), true);
  std::vector<std::string> texts;
  TestSetMessageBoxHandler([&](HWND, const char* text, const char*, UINT) {
    texts.push_back(text);
    return IDOK;
  });
  // The report is held back once shown, so the state is reset here to let this test see the first
  // one.
  resetSettingsFailureShown();
  readColourSettings();
  readPortSetting();
  monitorAtStart = 1;
  EXPECT_EQ(writeMonitorSetting(), 0);
  // The handler refers to the local texts, so it has to go before the test returns. Handler and
  // folder are both removed ahead of the ASSERT below, which would leave the function early.
  TestResetHandlers();
  std::filesystem::remove(path);
  // The colour defaults and the monitor key both fail to be written, yet one message appears.
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0], std::string(kSettingsNotWrittenText) + "\n" + path + ": Is a directory");
  EXPECT_EQ(deviceLink.chosenPort, 101);
  EXPECT_NE(trackOnBrush, 0);
}

}  // namespace
