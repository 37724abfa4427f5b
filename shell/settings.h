// The settings file "ZAVODO.INI", section "ZAVODO": diagram colours, serial port and whether
// the monitor opens at start. The text rules are pure functions so they can be checked
// without a profile file.
#pragma once

#include "platform/types.h"

constexpr const char* kSettingsFile = "ZAVODO.INI";
constexpr const char* kSettingsSection = "ZAVODO";
constexpr const char* kKeyTrackOn = "Farbe gesetzt";
constexpr const char* kKeyTrackOff = "Farbe geloescht";
constexpr const char* kKeyHighlight = "Farbe hervorgehoben";
constexpr const char* kKeyPort = "Schnittstelle";
constexpr const char* kKeyMonitor = "Monitor";

// Said once per run when the settings file cannot be written, with its path and the
// system's reason on the line below; the program goes on with the values it has.
constexpr const char* kSettingsNotWrittenText = "The settings cannot be saved; ZAVODO goes on with the values it has.";

// Longest value of each key that is read (the rest is cut off).
constexpr int kColourTextMax = 11;
constexpr int kPortTextMax = 4;
constexpr int kMonitorTextMax = 4;

// A colour value "r g b": the low 8 bits of up to three signed decimal numbers, read from
// the first 11 characters; a missing number gives 0.
COLORREF parseColourText(const char* text);
// "r g b" of the colour's bytes, in decimal without leading zeros (out: 12 bytes).
void formatColourText(COLORREF colour, char* out);
// Port radio id of a port text, from its first 4 characters compared exactly: "COM4" 106,
// "COM3" 105, "COM2" 102, anything else 101 (COM1).
BYTE portFromText(const char* text);
// "COM4" for 106, "COM3" for 105, "COM2" for 102, "COM1" for any other value.
const char* portText(BYTE port);
// 1 when the monitor value begins with the digit 1, else 0.
BYTE monitorFromText(const char* text);

// "Farbe hervorgehoben": the colour of the positions where the device's program differs
// from the editor's (KDt > Compare with device).
extern COLORREF highlightColour;

// Reads the three colour keys, writes each back at once (so the file holds all three after
// the first run) and creates trackOnBrush and trackOffBrush.
void readColourSettings();
// Reads one colour key without writing the file (for tools that only look at the settings).
COLORREF peekColourSetting(const char* key, const char* defaultText);
// Reads "Schnittstelle" into chosenPort.
void readPortSetting();
// Reads "Monitor" into monitorShown and monitorAtStart.
void readMonitorSetting();
// Writes one colour key. 1 = written, 0 = the settings file could not be written.
int writeColour(const char* key, COLORREF colour);
// Writes "Schnittstelle" for chosenPort.
int writePortSetting();
// Writes "Monitor" from monitorAtStart (at the end of the run).
int writeMonitorSetting();
// Writes one key of a section of the settings file (a null key removes the section); the
// first write of the run that fails says so, with the file's path and the system's reason,
// and the program goes on with the values it has. 1 = written.
int writeSettingsEntry(const char* section, const char* key, const char* value);
// Lets the next failed write be reported again (for tests).
void resetSettingsFailureShown();
