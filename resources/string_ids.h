// The ids of the string table, named after the text they stand for (resources/strings.cpp
// holds the texts). Every load names its text by one of these.
#pragma once

enum class TextId : unsigned {
  // File commands and program end.
  kSaveActualFile = 800,         // "Save actual file ?" (New, Load)
  kOpenNewFile = 801,            // "Open new file"
  kOpenKdtFile = 802,            // "Open KDt-file"
  kSaveKdtFile = 803,            // "Save KDt-file"
  kSaveActualFileAtEnd = 804,    // "Save actual file ?" (Program end)
  kProgramEnd = 805,             // "Program end"
  kErrorCreatingFile = 806,      // "Error creating file"
  kFileCouldNotBeLoaded = 807,   // "File could not be loaded"

  // Program transfer and zero point.
  kStart = 816,                  // "Start"
  kCancel = 817,                 // "Cancel"
  kTakeOver = 818,               // "Take over"
  kTransmissionError = 819,      // "Error while transmissionof data"
  kError = 820,                  // "Error"
  kTransmissionFinished = 821,   // "Data transmission finished!"
  kTransmissionRunning = 822,    // "Data transmission is running... "
  kOk = 831,                     // "OK"
  kWorkingOnData = 834,          // "Working on data..."

  // Labels of the status window.
  kAbsolutePos = 848,            // "Absolute pos."
  kGridPos = 849,                // "Grid pos."
  kZeroPoint = 850,              // "Zero point"
  kCodeRise = 851,               // "Code rise"
  kWidth = 852,                  // "Width"
  kRange = 853,                  // "Range"
  kTrackDigits = 854,            // "1234 5678 90AB CDEF"
  kRightCw = 855,                // "right (CW)"
  kLeftCcw = 856,                // "left (CCW)"

  // Window title after New.
  kAppTitle = 864,               // "ZAVODO"

  // Monitor window labels and warning.
  kTracks = 872,                 // "Tracks"
  kActPosition = 873,            // "Act. position:"
  kZeroPointColon = 874,         // "Zero point:"
  kCodeRiseColon = 875,          // "Code rise:"
  kWindowTooLarge = 876,         // "Window too large for complete representation"

  // Info window.
  kSetTrack = 877,               // "Set track"
  kDeleteTrack = 878,            // "Delete track"
  kPosition = 879,               // "Position"
  kTrack = 880,                  // "Track"
  kChangeViewingArea = 881,      // "Change viewing area"

  // Prompts, hints and errors.
  kAreYouSure = 882,             // "Are you sure ?"
  kOnlyEvenNumbers = 883,        // "Only even numbers for symetric gray-code allowed !"
  kTip = 884,                    // "TIP"
  kCouldNotOpenPort = 885,       // "Could not open serial interface. Please choose another one."
  kWrongVersionOfFile = 886,     // "Wrong version of file !"
  kNoConnection = 887,           // "No connection to KDt !"

  // Help file name.
  kHelpFileName = 888,           // "kdt_eng.hlp"
};
