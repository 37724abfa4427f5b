// The program file as one image (captureProgramImage, restoreProgramImage, newProgramImage),
// the active areas of a track (trackAreas, positionDegrees, areaText) and the differences
// between two programs (compareProgramImages).
#include <cstdio>
#include <cstring>
#include <span>

#include "model/program_text.h"

// The three globals and a caller's ProgramImage are copied into each other whole, and further
// functions work on such images alone. Capture and restore mirror each other, and newProgramImage
// uses both to borrow the global model for a moment and put it back. Comparing programs masks the
// track words of one against the other and lets trackAreas turn what remains into runs. Positions
// are 0-based in here and become 1-based only in areaText. Function-local statics hold the large
// intermediate data, so newProgramImage and compareProgramImages each need to run one call at a
// time.
void captureProgramImage(ProgramImage* image) {
  std::memcpy(&image->header, &fileHeader, sizeof fileHeader);
  std::memcpy(&image->view, &viewRange, sizeof viewRange);
  std::memcpy(&image->record, &program, sizeof program);
}

void restoreProgramImage(const ProgramImage& image) {
  std::memcpy(&fileHeader, &image.header, sizeof fileHeader);
  std::memcpy(&viewRange, &image.view, sizeof viewRange);
  std::memcpy(&program, &image.record, sizeof program);
}

namespace {

// Everything applyStartupDefaults writes, kept so that newProgramImage leaves it alone.
struct ModelState {
  ProgramImage image;
  ProgramRecord device;
  TrackWord undo[kMaxPositions];
  char path[sizeof currentPath];
};

}  // namespace

// The start-up functions work on the global model, so the new program is built there, copied out,
// and the user's state put back. That state has to be saved before applyStartupDefaults runs.
void newProgramImage(ProgramImage* image, int positions) {
  static ModelState kept;  // 33 KB: kept off the stack
  captureProgramImage(&kept.image);
  std::memcpy(&kept.device, &deviceImage, sizeof deviceImage);
  std::memcpy(kept.undo, undoBuffer, sizeof undoBuffer);
  std::memcpy(kept.path, currentPath, sizeof currentPath);

  applyStartupDefaults();
  // Set after the defaults, so that they cannot replace it, and before newProgramModel, which has
  // to find the wanted count.
  program.positions = static_cast<std::uint16_t>(positions);
  newProgramModel();
  ModifiedFlag = 0;
  captureProgramImage(image);

  restoreProgramImage(kept.image);
  std::memcpy(&deviceImage, &kept.device, sizeof deviceImage);
  std::memcpy(undoBuffer, kept.undo, sizeof undoBuffer);
  std::memcpy(currentPath, kept.path, sizeof currentPath);
  // The grid map is not part of the saved state; it is built again so that it fits the restored
  // program and not the new one.
  buildGridMap();
}

namespace {

// Clamps the count to 0..kMaxPositions, so that an unchecked record with 5000 positions is read up
// to 4096 and never behind its words.
int usablePositions(const ProgramRecord& record) {
  int positions = record.positions;
  if (positions < 0) return 0;
  return positions > kMaxPositions ? kMaxPositions : positions;
}

// Track 1 is bit 0: a word of 0x0005 has tracks 1 and 3 on. The callers keep position and track in
// range.
int trackOn(const ProgramRecord& record, int position, int track) {
  return (record.words[position] >> (track - 1)) & 1;
}

}  // namespace

// Areas come out in ascending order with at least one inactive position between them. A run across
// the zero crossing stays split: of 360 positions, 350 to 359 and 0 to 9 active give {0, 9} and
// {350, 359}. A track number out of range gives no areas.
std::vector<TrackArea> trackAreas(const ProgramRecord& record, int track) {
  std::vector<TrackArea> areas;
  if (track < 1 || track > kTrackCount) return areas;
  int positions = usablePositions(record);
  for (int p = 0; p < positions; ++p) {
    if (!trackOn(record, p, track)) continue;
    // The inner loop leaves p on the last active position, so the outer ++p goes on behind the
    // run.
    int first = p;
    while (p + 1 < positions && trackOn(record, p + 1, track)) ++p;
    areas.push_back(TrackArea{first, p});
  }
  return areas;
}

// The factor 360.0 makes the division a floating one: position 1 of 4096 gives about 0.088, not 0.
double positionDegrees(int position, int positions) {
  return positions > 0 ? position * 360.0 / positions : 0.0;
}

// {9, 19} becomes "10-20" and {6, 6} becomes "7", the two forms that readArea takes back.
std::string areaText(const TrackArea& area) {
  char text[32];
  if (area.first == area.last) {
    std::snprintf(text, sizeof text, "%d", area.first + 1);
  } else {
    std::snprintf(text, sizeof text, "%d-%d", area.first + 1, area.last + 1);
  }
  return text;
}

namespace {

// Compares the values as they are shown, so bytes that the shown form leaves out make no
// difference here.
void compareField(const std::string& field, const std::string& a, const std::string& b,
                  ProgramDifferences* differences) {
  if (a != b) differences->fields.push_back(FieldDifference{field, a, b});
}

std::string nameValue(const ProgramRecord& record, int track, int bytes) {
  return quotedText(record.trackNames[track - 1], static_cast<std::size_t>(bytes));
}

// The track words of p in a program, off beyond its positions.
TrackWord wordAt(const ProgramRecord& record, int p) {
  return p < usablePositions(record) ? record.words[p] : 0;
}

}  // namespace

int compareProgramImages(const ProgramImage& a, const ProgramImage& b, int deviceOnly,
                         ProgramDifferences* differences) {
  *differences = ProgramDifferences{};
  // The device keeps the first 8 bytes of the id, as of the track names.
  static const char* const deviceFields[] = {"positions", "tracks", "rise", "zero-point"};
  // Both arms are made spans first, because arrays of different lengths have no common type for
  // the conditional.
  const std::span<const char* const> fields = deviceOnly ? std::span<const char* const>(deviceFields)
                                                         : std::span<const char* const>(kProgramFields);
  for (const char* field : fields) {
    compareField(field, programFieldValue(a, field), programFieldValue(b, field), differences);
  }
  if (deviceOnly)
    compareField("id", quotedText(a.record.idText, 8), quotedText(b.record.idText, 8), differences);
  for (int t = 1; t <= kTrackCount; ++t) {
    int bytes = deviceOnly ? 8 : 10;
    compareField("name of track " + std::to_string(t), nameValue(a.record, t, bytes),
                 nameValue(b.record, t, bytes), differences);
  }

  // Leftovers of an earlier call do no harm: trackAreas reads only positions and the words below
  // it, and both are written anew.
  static ProgramRecord onlyA;
  static ProgramRecord onlyB;
  // The larger count is taken so that areas behind the end of the shorter program are reported
  // too: with 360 against 720 positions, whatever b has on from 361 up counts as only in b.
  int positions = usablePositions(a.record) > usablePositions(b.record) ? usablePositions(a.record)
                                                                          : usablePositions(b.record);
  onlyA.positions = onlyB.positions = static_cast<std::uint16_t>(positions);
  for (int p = 0; p < positions; ++p) {
    TrackWord wordA = wordAt(a.record, p);
    TrackWord wordB = wordAt(b.record, p);
    // Keeps the tracks that are on in one program alone: 0x0007 against 0x0005 leaves 0x0002 for a
    // and 0 for b.
    onlyA.words[p] = static_cast<TrackWord>(wordA & ~wordB);
    onlyB.words[p] = static_cast<TrackWord>(wordB & ~wordA);
  }
  for (int t = 1; t <= kTrackCount; ++t) {
    // Only the parts that differ are listed: 10-20 in a against 15-25 in b gives 10-14 for a and
    // 21-25 for b.
    TrackDifference track{t, trackAreas(onlyA, t), trackAreas(onlyB, t)};
    if (!track.onlyInA.empty() || !track.onlyInB.empty()) differences->tracks.push_back(track);
  }
  return differences->fields.empty() && differences->tracks.empty() ? 0 : 1;
}
