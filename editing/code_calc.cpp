// Code calculation on the program record: calculateCode and its checks. The code steps are
// the grid steps of a grid map built for the code resolution; the program's own grid is put
// back when the code is written.
#include "editing/code_calc.h"

#include <cstdint>

#include "editing/area_ops.h"
#include "model/model.h"

int codeStartTrack = 0;
int codeResolution = 0;
int codeWidth = 0;

namespace {

std::uint16_t asWord(int value) { return static_cast<std::uint16_t>(value); }

// Smallest power of two from 2 up to 4096 that is not below the resolution: the length of the
// reflected Gray sequence whose middle part forms a closed code of that many steps.
unsigned graySequenceLength(unsigned resolution) {
  unsigned length = 2;
  while (length < resolution && length < 4096) length *= 2;
  return length;
}

// Step number r (counted from 1) as four packed decimal digits.
unsigned packedDecimal(unsigned r) {
  return (r / 1000 % 10) << 12 | (r / 100 % 10) << 8 | (r / 10 % 10) << 4 | (r % 10);
}

// The code value of step r.
unsigned stepValue(int kind, unsigned resolution, unsigned r) {
  switch (kind) {
    case CodeGray: {
      unsigned length = graySequenceLength(resolution);
      return grayEncode(static_cast<std::uint16_t>((length - resolution) / 2 + r - 1));
    }
    case CodeBinary:
      return r;
    case CodeBcd:
      return packedDecimal(r);
    default:
      return 1;  // strobe: only the start track
  }
}

// ORs the code into the track words, step by step. A step is a run of positions that share
// the start of their grid step.
void writeCode(int kind, int alignment) {
  const int positions = program.positions;
  const unsigned resolution = asWord(codeResolution);
  const int width = asWord(codeWidth);
  const int shift = asWord(codeStartTrack);
  unsigned r = 0;
  int stepFirst = 0;
  TrackWord bits = 0;
  for (int i = 0; i < positions; ++i) {
    if (i == 0 || gridMap.gridStart[i] != gridMap.gridStart[i - 1]) {
      ++r;
      stepFirst = i;
      // Only the program's tracks take code bits; the rest of the code is dropped.
      bits = static_cast<TrackWord>((stepValue(kind, resolution, r) << shift) & programTrackBits());
    }
    if (width == 0) {
      program.words[i] = static_cast<TrackWord>(program.words[i] | bits);
    } else if (i < stepFirst + width) {
      int j = i;
      if (alignment == CodeCentred) {
        // The value covers the width centred on the step's first position; below position 1
        // it continues at the end of the revolution.
        j = i - width / 2;
        if (j < 0) j += positions;
      }
      program.words[j] = static_cast<TrackWord>(program.words[j] | bits);
    }
  }
}

}  // namespace

int codeSettingsAccepted() {
  const unsigned resolution = asWord(codeResolution);
  if (resolution == 0 || resolution > program.positions) return 0;
  if (asWord(codeStartTrack) >= program.trackCount || asWord(codeStartTrack) >= kTrackCount) return 0;
  if (asWord(codeWidth) > program.positions / resolution) return 0;
  return 1;
}

int codeKindFitsResolution(int kind) {
  return kind == CodeGray && asWord(codeResolution) % 2 != 0 ? 0 : 1;
}

int calculateCode(int kind, int alignment) {
  if (!codeSettingsAccepted() || !codeKindFitsResolution(kind)) return 0;
  saveUndo();
  const std::uint16_t programGrid = program.gridPositions;
  const bool switchGrid = programGrid != asWord(codeResolution);
  if (switchGrid) {
    program.gridPositions = asWord(codeResolution);
    buildGridMap();
  }
  writeCode(kind, alignment);
  if (switchGrid) {
    program.gridPositions = programGrid;
    buildGridMap();
  }
  return 1;
}
