// Operations of the active-area dialogs on the program record: area and value-run lists,
// spans typed in positions or grid steps, the dialogs' working copy and their undo copy.
// The working copy (ScratchWords) and the grid-input state are shared by every editing
// dialog and live here.
#include "editing/area_ops.h"

#include <cstdio>
#include <cstring>

#include "editing/editing.h"

TrackWord ScratchWords[kMaxPositions];
BOOL gridInput;

int programPositions() {
  int positions = program.positions;
  return positions > kMaxPositions ? kMaxPositions : positions;
}

int parseDecimal(const char* text, int maxChars) {
  int i = 0;
  while (i < maxChars && text[i] == ' ') ++i;
  int sign = 1;
  if (i < maxChars && (text[i] == '-' || text[i] == '+')) {
    if (text[i] == '-') sign = -1;
    ++i;
  }
  int value = 0;
  while (i < maxChars && text[i] >= '0' && text[i] <= '9') {
    value = value * 10 + (text[i] - '0');
    ++i;
  }
  return sign * value;
}

TrackWord parseHex4(const char* text) {
  // Right-align the text in four characters with '0' in front.
  char digits[4] = {'0', '0', '0', '0'};
  std::size_t length = std::strlen(text);
  if (length > 4) length = 4;
  std::memcpy(digits + (4 - length), text, length);
  unsigned value = 0;
  for (char ch : digits) {
    int c = static_cast<unsigned char>(ch);
    int digit = c > '9' ? c - 55 : c - 48;
    value = value * 16 + static_cast<unsigned>(digit);
  }
  return static_cast<TrackWord>(value);
}

int programTrackCount() {
  int tracks = program.trackCount;
  return tracks < 1 || tracks > kTrackCount ? kTrackCount : tracks;
}

TrackWord programTrackBits() {
  return static_cast<TrackWord>(programTrackCount() >= kTrackCount ? 0xFFFF : (1u << programTrackCount()) - 1);
}

TrackWord trackMask(int track) {
  if (track < 1 || track > programTrackCount()) return 0;
  return static_cast<TrackWord>(1u << (track - 1));
}

namespace {

// Collects the maximal runs of positions whose words give the same key; runs whose key is
// zero are left out.
template <typename Key>
void listRuns(Key key, AreaList* list) {
  list->count = 0;
  int positions = programPositions();
  int p = 0;
  while (p < positions) {
    int start = p;
    TrackWord k = key(program.words[p]);
    while (p + 1 < positions && key(program.words[p + 1]) == k) ++p;
    if (k != 0) list->runs[list->count++] = AreaRun{start, p, program.words[start]};
    ++p;
  }
}

}  // namespace

void listTrackAreas(int track, AreaList* list) {
  TrackWord mask = trackMask(track);
  listRuns([mask](TrackWord w) { return static_cast<TrackWord>(w & mask); }, list);
}

void listValueRuns(AreaList* list) {
  listRuns([](TrackWord w) { return w; }, list);
}

void formatAreaEntry(const AreaRun& run, int inGrid, char* out, std::size_t size) {
  int first = inGrid ? gridMap.gridIndex[run.first] : run.first + 1;
  int last = inGrid ? gridMap.gridIndex[run.last] : run.last + 1;
  std::snprintf(out, size, "  %.4i   -   %.4i", first, last);
}

void formatValueRunEntry(const AreaRun& run, char* out, std::size_t size) {
  std::snprintf(out, size, " %.4i  -  %.4i :    %.4X", run.first + 1, run.last + 1,
                static_cast<unsigned>(run.word));
}

int areaSpan(int start, int end, int inGrid, int* first, int* last) {
  int positions = programPositions();
  if (start < 1 || start > end || end > positions) return 0;
  if (inGrid) {
    start = gridStepFirstPosition(start);
    end = end == program.gridPositions ? positions : gridStepLastPosition(end);
  }
  *first = start;
  *last = end;
  return 1;
}

void setTrackArea(int track, int first, int last, int on) {
  TrackWord mask = trackMask(track);
  int positions = programPositions();
  if (first < 1) first = 1;
  for (int p = first; p <= last && p <= positions; ++p) {
    if (on)
      program.words[p - 1] = static_cast<TrackWord>(program.words[p - 1] | mask);
    else
      program.words[p - 1] = static_cast<TrackWord>(program.words[p - 1] & ~mask);
  }
}

void writeValueArea(int first, int last, TrackWord value) {
  int positions = programPositions();
  if (first < 1) first = 1;
  const TrackWord kept = static_cast<TrackWord>(value & programTrackBits());
  for (int p = first; p <= last && p <= positions; ++p) program.words[p - 1] = kept;
}

void keepScratchCopy() {
  std::memcpy(ScratchWords, trackWordBytes(program), sizeof(TrackWord) * programPositions());
}

void restoreScratchCopy() {
  std::memcpy(trackWordBytes(program), ScratchWords, sizeof(TrackWord) * programPositions());
}

void saveUndoFromScratch() {
  // saveUndo copies all 4096 words and marks the program modified; the words that the
  // dialog may have changed are then replaced by their state at opening.
  saveUndo();
  std::memcpy(undoBuffer, ScratchWords, sizeof(TrackWord) * programPositions());
}

void storeTrackName(int track, const char* text) {
  if (track < 1 || track > kTrackCount) return;
  char name[10] = {};
  std::size_t length = std::strlen(text);
  std::memcpy(name, text, length > 7 ? 7 : length);
  std::memcpy(program.trackNames[track - 1], name, sizeof name);
}

int clampCurrentTrack() {
  int track = program.currentTrack;
  if (track < 1) track = 1;
  if (track > programTrackCount()) track = programTrackCount();
  program.currentTrack = static_cast<std::uint8_t>(track);
  return track;
}
