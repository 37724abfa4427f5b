// Plain operations behind the active-area dialogs: listing the areas of a track and the
// value runs of all tracks, setting and clearing a span typed by number (in positions or
// grid steps), writing a value over a span, the working copy of the words and the number
// readers of the dialog fields. They work on the global program record; no window.
#pragma once

#include <cstddef>

#include "model/model.h"

// One listed area (or value run): its first and last position, 0-based, and the word that
// the run carries (all-tracks list only).
struct AreaRun {
  int first;
  int last;
  TrackWord word;
};

// The areas of one list, in ascending position order. A track of alternating positions has
// at most 2048 areas and a program at most 4096 value runs.
struct AreaList {
  int count;
  AreaRun runs[kMaxPositions];
};

// The number of words that belong to the program: positions, limited to the words array.
int programPositions();

// Reads a decimal number from at most maxChars characters of text the way the dialog fields
// are read: leading blanks, an optional sign, then digits up to the first other character.
// No digit gives 0.
int parseDecimal(const char* text, int maxChars);
// A hexadecimal value of up to four characters: padded with '0' in front to four, each
// character giving c - 55 above '9' and c - 48 otherwise, the sum taken modulo 65536.
// Characters that are no hexadecimal digit are not refused.
TrackWord parseHex4(const char* text);

// The number of tracks of the program (trackCount: 8 or 16); track fields accept 1 to this.
int programTrackCount();
// The bits of the program's tracks: what a track word may hold. Bits of tracks beyond
// trackCount could not be seen and would vanish at the next load.
TrackWord programTrackBits();

// The bit of track (1..trackCount) in a track word; 0 for any other number.
TrackWord trackMask(int track);

// The active areas of track (1..16): maximal runs of positions within one revolution where
// the track is on.
void listTrackAreas(int track, AreaList* list);
// The runs of equal, non-zero words within one revolution.
void listValueRuns(AreaList* list);
// The list entry of an area, "  0001   -   0045"; in grid steps when inGrid is 1.
void formatAreaEntry(const AreaRun& run, int inGrid, char* out, std::size_t size);
// The list entry of a value run, " 0001  -  0100 :    0003".
void formatValueRunEntry(const AreaRun& run, char* out, std::size_t size);

// Turns a typed Start and End into the span of 1-based positions to change. The typed
// numbers must satisfy 1 <= start <= end <= positions (also when they are grid steps);
// else the result is 0 and nothing is to be done. In grid steps Start becomes the first
// position of its step and End the last one (End = gridPositions is the last position);
// a step number that no position carries is taken as an absolute position.
int areaSpan(int start, int end, int inGrid, int* first, int* last);
// Switches track (1..trackCount) on (on = 1) or off over positions first..last (1-based).
void setTrackArea(int track, int first, int last, int on);
// Stores value, without the bits of tracks beyond trackCount, as the whole word of positions
// first..last (1-based).
void writeValueArea(int first, int last, TrackWord value);

// The working copy of the area dialogs: the program's words as they were at opening.
void keepScratchCopy();
// Puts the words of the working copy back (Cancel).
void restoreScratchCopy();
// The undo copy of an area dialog closed with OK: the words as they were when the dialog
// opened, so that Undo returns to them; marks the program modified.
void saveUndoFromScratch();

// Stores the first seven characters of text as the name of track (1..16), the rest of its
// ten bytes zero.
void storeTrackName(int track, const char* text);
// Limits the current track to 1..trackCount (0 becomes 1) and stores the result back.
int clampCurrentTrack();
