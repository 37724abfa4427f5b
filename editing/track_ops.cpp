// Whole-track operations: invert, copy, move (rotate) and repeat, and the spin steps of
// their dialogs. Move and repeat build their result in the working copy, reading the
// unchanged words, and put it in place only after the undo copy.
#include "editing/track_ops.h"

#include "editing/area_ops.h"
#include "editing/editing.h"

namespace {

// Sets the bit of track in the working copy at index to its value in the program at source.
void copyBit(TrackWord bit, int index, int source) {
  TrackWord kept = static_cast<TrackWord>(ScratchWords[index] & ~bit);
  ScratchWords[index] = static_cast<TrackWord>(kept | (program.words[source] & bit));
}

// The undo copy of the unchanged words, then the working copy put in their place.
void commitScratch() {
  saveUndo();
  restoreScratchCopy();
}

// Lays the copies of the area from..to (1-based) one after another from index d on, reading
// the program and writing the working copy. Copying stops for good when the destination
// comes back to the area's first position, so the copies never run onto its start.
void layCopies(TrackWord bit, unsigned from, unsigned to, unsigned d, unsigned repetitions) {
  unsigned positions = static_cast<unsigned>(programPositions());
  for (unsigned copy = 0; copy < repetitions; ++copy) {
    unsigned s = from - 1;
    for (unsigned k = from; k <= to; ++k) {
      if (d == from - 1) return;
      copyBit(bit, static_cast<int>(d), static_cast<int>(s));
      d = (d + 1) % positions;
      s = (s + 1) % positions;
    }
  }
}

}  // namespace

int spinTrackField(int n, int code) {
  if (code != SB_LINEUP && code != SB_LINEDOWN) return n;
  const int tracks = programTrackCount();
  if (n > tracks) return tracks;
  if (code == SB_LINEUP) return n < tracks ? n + 1 : n;
  return n > 1 ? n - 1 : n;
}

int spinMoveTrack(int n, int code) {
  if ((code == SB_LINEUP || code == SB_LINEDOWN) && n < 1) return 1;
  return spinTrackField(n, code);
}

int spinMoveOffset(int n, int code) {
  if (code != SB_LINEUP && code != SB_LINEDOWN) return n;
  int high = program.positions - 1;
  int low = 1 - program.positions;
  if (n > high) return high;
  if (n < low) return low;
  if (code == SB_LINEUP) return n < high ? n + 1 : n;
  return n > low ? n - 1 : n;
}

int invertTrack(int track) {
  if (track < 1 || track > programTrackCount()) return 0;
  program.currentTrack = static_cast<std::uint8_t>(track);
  saveUndo();
  TrackWord bit = trackMask(track);
  int positions = programPositions();
  for (int i = 0; i < positions; ++i) program.words[i] = static_cast<TrackWord>(program.words[i] ^ bit);
  return 1;
}

int copyTrack(int source, int target) {
  const int tracks = programTrackCount();
  if (source < 1 || source > tracks || target < 1 || target > tracks) return 0;
  if (source == target) return 1;
  saveUndo();
  TrackWord from = trackMask(source);
  TrackWord to = trackMask(target);
  int positions = programPositions();
  for (int i = 0; i < positions; ++i) {
    TrackWord w = program.words[i];
    program.words[i] = static_cast<TrackWord>((w & from) ? (w | to) : (w & ~to));
  }
  return 1;
}

int moveTrack(int track, int offset, int inGrid) {
  int positions = programPositions();
  if (track < 1 || track > programTrackCount()) return 0;
  if (offset <= -positions || offset >= positions) return 0;
  keepScratchCopy();
  if (inGrid) offset = gridDistance(offset);
  TrackWord bit = trackMask(track);
  // The remainder is taken into 0..positions-1, so negative and large offsets wrap.
  int shift = ((offset % positions) + positions) % positions;
  for (int i = 0; i < positions; ++i) copyBit(bit, (i + shift) % positions, i);
  commitScratch();
  return 1;
}

int repeatArea(unsigned track, unsigned from, unsigned to, unsigned position,
               unsigned repetitions, int inGrid) {
  unsigned positions = static_cast<unsigned>(programPositions());
  keepScratchCopy();
  if (track < 1 || track > static_cast<unsigned>(programTrackCount())) return 0;
  if (from < 1 || from > positions || to < from || to > positions) return 0;
  if (position < 1 || position > positions || repetitions < 1 || repetitions > positions) return 0;
  if (inGrid) {
    from = static_cast<unsigned>(gridStepFirstPosition(static_cast<int>(from)));
    to = static_cast<unsigned>(gridStepLastPosition(static_cast<int>(to)));
    position = static_cast<unsigned>(gridStepFirstPosition(static_cast<int>(position)));
  }
  // The first position of a grid step may be the first position of the next revolution,
  // which is position 1 again.
  layCopies(trackMask(static_cast<int>(track)), from, to, (position - 1) % positions, repetitions);
  commitScratch();
  return 1;
}
