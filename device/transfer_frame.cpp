// The transfer frame: BuildTransferFrame fills it from the program, ParseFrameIntoProgram and
// ParseFrameIntoDeviceImage unpack a received one. The device holds one word per device
// position b (0..4095) in slot grayEncode(b); the program position it shows is counted from
// the zero point in the rise direction and repeats every `positions` device positions.
// Below the zero point the count is the true remainder of (b - zeroPoint) modulo positions,
// in every direction of the transfer, so cams before the zero point stay where they are for
// resolutions that do not divide 65536 (360, 1000, ...).
// A received frame that names 0 or more than 4096 positions, or more than 16 tracks, is
// refused and changes nothing: the words could not be placed and the views draw 16 tracks
// at most.
#include <cstring>

#include "device/device_protocol.h"

TransferFrame transferFrame;

namespace {

int frameField16(int offset) { return transferFrame[offset] * 256 + transferFrame[offset + 1]; }

// The frame names 1..4096 positions, so that its words can be placed.
int framePositionsUsable() {
  const int positions = frameField16(kFramePositions);
  return positions >= 1 && positions <= kMaxPositions;
}

void putField16(int offset, unsigned value) {
  transferFrame[offset] = static_cast<BYTE>((value >> 8) & 0xFF);
  transferFrame[offset + 1] = static_cast<BYTE>(value & 0xFF);
}


// Takes the fields and words of the frame into a record. Bytes 8 and 9 of each track name
// and byte 8 of idText keep their values.
void unpackFrame(ProgramRecord& record) {
  std::memcpy(record.idText, transferFrame + kFrameIdText, 8);
  record.positions = static_cast<std::uint16_t>(frameField16(kFramePositions));
  record.trackCount = transferFrame[kFrameTrackCount];
  // A rise byte other than '1' (left) is taken as '2' (right) before the words are placed,
  // so that the words stay at the device positions where the device has them.
  record.riseDirection = transferFrame[kFrameRise] == '1' ? '1' : '2';
  record.zeroPoint = static_cast<std::uint16_t>(frameField16(kFrameZeroPoint));
  for (int t = 0; t < kTrackCount; ++t)
    std::memcpy(record.trackNames[t], transferFrame + kFrameNames + 8 * t, 8);

  // Slots in order 0..4095; where several slots show one position, the last one wins.
  const int positions = record.positions;
  const int zero = record.zeroPoint;
  const int rise = record.riseDirection;
  for (int g = 0; g < kMaxPositions; ++g) {
    int b = grayDecode(static_cast<std::uint16_t>(g));
    int p = frameProgramPosition(b, positions, zero, rise);
    record.words[p] = static_cast<TrackWord>(transferFrame[kFrameHighBytes + g] * 256 +
                                             transferFrame[kFrameLowBytes + g]);
  }
}

}  // namespace

int frameProgramPosition(int b, int positions, int zeroPoint, int riseDirection) {
  int r = (b - zeroPoint) % positions;
  if (r < 0) r += positions;
  return riseDirection == '2' ? r : positions - 1 - r;
}

int BuildTransferFrame() {
  const int positions = program.positions;
  if (positions < 1 || positions > kMaxPositions) return 0;
  std::memset(transferFrame, 0, sizeof transferFrame);
  transferFrame[kFrameLead + 1] = 0x09;
  std::memcpy(transferFrame + kFrameIdText, program.idText, 8);
  putField16(kFramePositions, program.positions);
  transferFrame[kFrameTrackCount] = static_cast<BYTE>(program.trackCount & 0xFF);
  transferFrame[kFrameRise] = program.riseDirection;
  putField16(kFrameZeroPoint, program.zeroPoint);
  for (int t = 0; t < kTrackCount; ++t)
    std::memcpy(transferFrame + kFrameNames + 8 * t, program.trackNames[t], 8);

  // With fewer than 4096 positions the program repeats over the slots beyond it.
  const int zero = program.zeroPoint;
  const int rise = program.riseDirection;
  for (int b = 0; b < kMaxPositions; ++b) {
    int g = grayEncode(static_cast<std::uint16_t>(b));
    TrackWord word = program.words[frameProgramPosition(b, positions, zero, rise)];
    transferFrame[kFrameLowBytes + g] = static_cast<BYTE>(word & 0xFF);
    transferFrame[kFrameHighBytes + g] = static_cast<BYTE>(word >> 8);
  }
  return 1;
}

int transferFrameAcceptable(int intoProgram) {
  if (!framePositionsUsable()) return 0;
  const int tracks = transferFrame[kFrameTrackCount];
  return (intoProgram ? trackCountUsable(tracks) : tracks <= kTrackCount) ? 1 : 0;
}

int frameRefusedTrackCount() {
  const int tracks = transferFrame[kFrameTrackCount];
  if (!framePositionsUsable() || trackCountUsable(tracks)) return -1;
  return tracks;
}

int frameRefusedPositions() { return framePositionsUsable() ? -1 : frameField16(kFramePositions); }

int ParseFrameIntoProgram() {
  if (!transferFrameAcceptable(1)) return 0;
  applyProgramDefaults();
  unpackFrame(program);
  return 1;
}

int parseFrameInto(ProgramRecord& record) {
  if (!transferFrameAcceptable(0)) return 0;
  unpackFrame(record);
  return 1;
}

int ParseFrameIntoDeviceImage() { return parseFrameInto(deviceImage); }
