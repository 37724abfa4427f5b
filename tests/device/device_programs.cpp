// Sample programs and frames for the device dialog tests (see device_programs.h).
#include "tests/device/device_programs.h"

#include <cstring>
#include <fstream>

#include "device/device.h"

// Builds a known program in the global program record, turns it into a frame file, and compares
// two records by what a frame carries. makeSampleProgram starts from the start-up defaults and
// leaves program and deviceImage identical; writeFrameFile then takes whatever program holds at
// that moment.
void makeSampleProgram(int positions) {
  applyStartupDefaults();
  program.positions = static_cast<std::uint16_t>(positions);
  program.zeroPoint = 123;
  program.riseDirection = '1';
  std::memcpy(program.idText, "KDT-TEST", 8);
  // Clearing ten bytes first leaves a terminating zero after the nine characters.
  std::memset(program.trackNames[3], 0, 10);
  std::memcpy(program.trackNames[3], "NINECHARS", 9);
  for (int p = 0; p < kMaxPositions; ++p) program.words[p] = 0;
  for (int p = 0; p < positions; ++p) {
    TrackWord w = 0x8000;                              // track 16 everywhere
    if (p >= 10 && p < 20) w |= 0x0001;                // track 1: 10..19
    if (p == 100) w |= 0x0002;                         // track 2: one position
    if (p < positions / 2) w |= 0x0010;                // track 5: first half
    // With 360 positions this sets 0..4 and 355..359, one cam that wraps round.
    if (p < 5 || p >= positions - 5) w |= 0x0040;      // track 7: over position 0
    if (p % 7 == 0) w |= 0x0100;                       // track 9: every seventh
    program.words[p] = w;
  }
  std::memcpy(&deviceImage, &program, sizeof program);
}

int writeFrameFile(const std::string& path, int framePositions, int frameRise) {
  if (!BuildTransferFrame()) return 0;
  TransferFrame frame;
  // The overrides below go into a copy, so transferFrame keeps the real values.
  std::memcpy(frame, transferFrame, sizeof frame);
  if (framePositions >= 0) {
    // High byte first: 360 is stored as 0x01, 0x68.
    frame[kFramePositions] = static_cast<BYTE>(framePositions >> 8);
    frame[kFramePositions + 1] = static_cast<BYTE>(framePositions & 0xFF);
  }
  if (frameRise != 0) frame[kFrameRise] = static_cast<BYTE>(frameRise);
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(frame), sizeof frame);
  return out ? 1 : 0;
}

bool sameFrameFields(const ProgramRecord& a, const ProgramRecord& b) {
  if (std::memcmp(a.idText, b.idText, 8) != 0) return false;
  if (a.positions != b.positions || a.trackCount != b.trackCount) return false;
  if (a.riseDirection != b.riseDirection || a.zeroPoint != b.zeroPoint) return false;
  // Only eight bytes of each name count, so NINECHARS and NINECHAR compare as equal.
  for (int t = 0; t < 16; ++t)
    if (std::memcmp(a.trackNames[t], b.trackNames[t], 8) != 0) return false;
  // The second bound keeps the loop inside words even when positions is larger than the array.
  for (int p = 0; p < a.positions && p < kMaxPositions; ++p)
    if (a.words[p] != b.words[p]) return false;
  return true;
}
