// The settings file "ZAVODO.INI": reading at start-up, the colour echo, and the writes of the
// colour, port and monitor keys.
#include "shell/settings.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "device/device.h"
#include "device/monitor.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "app/drawing.h"
#include "app/windows.h"

COLORREF highlightColour = RGB(255, 255, 0);

namespace {

// Whether a failed write of the settings file has been reported in this run.
bool settingsFailureShown = false;

// Says that the settings file could not be written, once per run.
void reportSettingsNotWritten() {
  if (settingsFailureShown) return;
  settingsFailureShown = true;
  char path[1024];
  if (!GetProfilePath(kSettingsFile, path, sizeof path)) std::strcpy(path, kSettingsFile);
  std::string text = std::string(kSettingsNotWrittenText) + "\n" + path + ": " + GetFileErrorText();
  MessageBox(MainWindow, text.c_str(), "ZAVODO", MB_ICONEXCLAMATION | MB_OK);
}

// Reads one signed decimal number as the original 16-bit scan does: blanks skipped, an
// optional sign, then digits. Only the low 16 bits are kept (and of those the caller uses
// the low 8), so long digit strings never overflow. 0 when there is no digit.
int scanNumber(const char*& c, const char* end, unsigned* value) {
  while (c < end && (*c == ' ' || *c == '\t')) ++c;
  bool negative = false;
  if (c < end && (*c == '-' || *c == '+')) {
    negative = *c == '-';
    ++c;
  }
  if (c >= end || *c < '0' || *c > '9') return 0;
  unsigned v = 0;
  while (c < end && *c >= '0' && *c <= '9') {
    v = (v * 10 + static_cast<unsigned>(*c - '0')) & 0xFFFF;
    ++c;
  }
  *value = negative ? (0x10000 - v) & 0xFFFF : v;
  return 1;
}

// Reads a colour key (cut to 11 characters) and writes the text back under the same key at
// once, so that the first run creates the file with all three colours.
COLORREF readColourKey(const char* key, const char* defaultText) {
  char value[kColourTextMax + 1];
  GetPrivateProfileString(kSettingsSection, key, defaultText, value, sizeof value, kSettingsFile);
  writeSettingsEntry(kSettingsSection, key, value);
  return parseColourText(value);
}

}  // namespace

int writeSettingsEntry(const char* section, const char* key, const char* value) {
  if (WritePrivateProfileString(section, key, value, kSettingsFile)) return 1;
  reportSettingsNotWritten();
  return 0;
}

COLORREF peekColourSetting(const char* key, const char* defaultText) {
  char value[kColourTextMax + 1];
  GetPrivateProfileString(kSettingsSection, key, defaultText, value, sizeof value, kSettingsFile);
  return parseColourText(value);
}

COLORREF parseColourText(const char* text) {
  unsigned parts[3] = {0, 0, 0};
  if (text != nullptr) {
    const char* c = text;
    const char* end = text + strnlen(text, kColourTextMax);
    for (unsigned& part : parts)
      if (!scanNumber(c, end, &part)) break;
  }
  return RGB(parts[0] & 0xFF, parts[1] & 0xFF, parts[2] & 0xFF);
}

void formatColourText(COLORREF colour, char* out) {
  std::snprintf(out, kColourTextMax + 1, "%u %u %u", GetRValue(colour), GetGValue(colour),
                GetBValue(colour));
}

BYTE portFromText(const char* text) {
  char cut[kPortTextMax + 1] = {};
  for (int i = 0; text != nullptr && i < kPortTextMax && text[i] != '\0'; ++i) cut[i] = text[i];
  if (std::strcmp(cut, "COM4") == 0) return 106;
  if (std::strcmp(cut, "COM3") == 0) return 105;
  if (std::strcmp(cut, "COM2") == 0) return 102;
  return 101;
}

const char* portText(BYTE port) {
  switch (port) {
    case 106: return "COM4";
    case 105: return "COM3";
    case 102: return "COM2";
    default: return "COM1";
  }
}

BYTE monitorFromText(const char* text) { return text != nullptr && text[0] == '1' ? 1 : 0; }

void readColourSettings() {
  trackOnBrush = CreateSolidBrush(readColourKey(kKeyTrackOn, "0 192 192"));
  trackOffBrush = CreateSolidBrush(readColourKey(kKeyTrackOff, "0 0 192"));
  // The third colour marks the positions where the device's program differs.
  highlightColour = readColourKey(kKeyHighlight, "255 255 0");
}

void readPortSetting() {
  char value[kPortTextMax + 1];
  GetPrivateProfileString(kSettingsSection, kKeyPort, "COM1", value, sizeof value, kSettingsFile);
  deviceLink.chosenPort = portFromText(value);
}

void readMonitorSetting() {
  char value[kMonitorTextMax + 1];
  GetPrivateProfileString(kSettingsSection, kKeyMonitor, "0", value, sizeof value, kSettingsFile);
  monitorShown = monitorFromText(value);
  monitorAtStart = monitorShown;
}

int writeColour(const char* key, COLORREF colour) {
  char value[kColourTextMax + 1];
  formatColourText(colour, value);
  return writeSettingsEntry(kSettingsSection, key, value);
}

int writePortSetting() {
  return writeSettingsEntry(kSettingsSection, kKeyPort, portText(deviceLink.chosenPort));
}

int writeMonitorSetting() {
  return writeSettingsEntry(kSettingsSection, kKeyMonitor, monitorAtStart ? "1" : "0");
}

void resetSettingsFailureShown() { settingsFailureShown = false; }
