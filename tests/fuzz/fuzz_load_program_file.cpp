// Feeds arbitrary bytes to the program file loader. After every input the model must be either
// exactly as before (a refused file) or exactly the file's bytes over a new program, with
// only the documented repairs; anything else aborts. A loaded program is then handed to the
// grid map as the caller does, so values that slip through cannot overrun its tables.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

#include "model/model.h"

namespace {

// One file per process: named at start-up, overwritten for every input and deleted at exit.
std::string inputPath;

// A copy of the global state a load could touch. The undo buffer and the current path are included
// because a load must leave both alone, even when it succeeds.
struct ModelState {
  ProgramFileHeader header;
  ViewRange view;
  ProgramRecord record;
  TrackWord undo[kMaxPositions];
  char path[sizeof currentPath];
};

// Copies raw bytes, so that two states can be compared byte for byte, unusable values included.
ModelState capture() {
  ModelState s;
  std::memcpy(&s.header, &fileHeader, sizeof s.header);
  std::memcpy(&s.view, &viewRange, sizeof s.view);
  std::memcpy(&s.record, &program, sizeof s.record);
  std::memcpy(s.undo, undoBuffer, sizeof s.undo);
  std::memcpy(s.path, currentPath, sizeof s.path);
  return s;
}

// Aborts because the fuzzer reports a crash together with the input that caused it; a returned
// error would go unnoticed.
void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "loader property violated: %s\n", what);
  std::abort();
}

// Compares member by member, since any padding between the members of ModelState is never filled
// and could differ.
void requireSame(const ModelState& a, const ModelState& b, const char* what) {
  require(std::memcmp(&a.header, &b.header, sizeof a.header) == 0, what);
  require(std::memcmp(&a.view, &b.view, sizeof a.view) == 0, what);
  require(std::memcmp(&a.record, &b.record, sizeof a.record) == 0, what);
  require(std::memcmp(a.undo, b.undo, sizeof a.undo) == 0, what);
  require(std::memcmp(a.path, b.path, sizeof a.path) == 0, what);
}

// Copies as much of one block as the input holds and leaves the rest of target as it was. An input
// of 118 bytes gives the view, which starts at 116, only its first two bytes.
void overlay(const std::uint8_t* data, std::size_t size, std::size_t offset, void* target,
             std::size_t length) {
  // Must come before the subtraction, which would wrap to a huge number for a shorter input.
  if (size <= offset) return;
  std::size_t available = size - offset;
  std::memcpy(target, data + offset, available < length ? available : length);
}

// The state a successful load must produce, derived from the previous state and the input.
ModelState expectedAfterLoad(const ModelState& before, const std::uint8_t* data, std::size_t size) {
  ModelState s = before;
  // Reads a whole header, so the caller must first have ruled out shorter inputs.
  std::memcpy(&s.header, data, sizeof s.header);
  startupProgram(&s.record, &s.view);  // what a short file does not reach
  overlay(data, size, 116, &s.view, sizeof s.view);
  overlay(data, size, 120, &s.record, sizeof s.record);
  int positions = s.record.positions;
  // The repairs need the number of positions from the file, so they follow the overlays. With 360
  // positions a start of 400 becomes 0 and a width of 0 or 361 becomes 360.
  if (s.view.viewStart >= positions) s.view.viewStart = 0;
  if (s.view.viewWidth == 0 || s.view.viewWidth > positions) {
    s.view.viewWidth = static_cast<std::uint16_t>(positions);
  }
  if (s.record.riseDirection != '1' && s.record.riseDirection != '2') s.record.riseDirection = '2';
  if (s.record.trackCount == 8) {
    for (int i = 0; i < kMaxPositions; ++i) {
      s.record.words[i] = static_cast<TrackWord>(s.record.words[i] & 0x00FF);
    }
  }
  return s;
}

bool acceptedMagic(const std::uint8_t* data) {
  // The lengths include the terminating zero, so a longer word that merely begins like a magic
  // does not match.
  return std::memcmp(data, "ORNAKDT1", 9) == 0 || std::memcmp(data, "ZAVODO1", 8) == 0;
}

bool usableRecord(const ProgramRecord& r) {
  return r.positions >= 1 && r.positions <= kMaxPositions && r.gridPositions >= 1 &&
         r.gridPositions <= kMaxPositions && (r.trackCount == 8 || r.trackCount == 16);
}

void removeInputFile() {
  // The overload with an error code does not throw, which matters in a handler that runs at exit.
  std::error_code error;
  std::filesystem::remove(inputPath, error);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  applyStartupDefaults();
  buildGridMap();
  // A random name keeps several fuzzing processes on one machine from overwriting each other's
  // input.
  std::random_device random;
  inputPath = (std::filesystem::temp_directory_path() /
               ("zavodo-fuzz-" + std::to_string(random()) + ".KDT")).string();
  std::atexit(removeInputFile);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(inputPath.c_str(), "wb");
  require(file != nullptr, "the input file can be written");
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);

  // Taken anew each time, because the model still holds whatever the previous input loaded.
  const ModelState before = capture();
  int messageId = 0;
  int loaded = loadProgramFile(inputPath.c_str(), &messageId);
  const ModelState after = capture();

  if (size < sizeof(ProgramFileHeader)) {
    require(!loaded && messageId == kTextFileNotLoaded, "a file shorter than the header is refused");
  } else if (!acceptedMagic(data)) {
    require(!loaded && messageId == kTextWrongVersion, "a wrong magic is refused with 886");
  }
  if (!loaded) {
    require(messageId == kTextFileNotLoaded || messageId == kTextWrongVersion, "a known message");
    requireSame(before, after, "a refused file leaves the model as it was");
    return 0;
  }

  ModelState expected = expectedAfterLoad(before, data, size);
  // Checked on the expected state: if the loader accepts a record with, say, 0 positions, this
  // stops the run before the grid map is built from it.
  require(usableRecord(expected.record), "only usable programs load");
  requireSame(expected, after, "a loaded file is its bytes with the documented repairs");
  require(viewRange.viewStart < program.positions, "the view starts inside the revolution");
  require(viewRange.viewWidth >= 1 && viewRange.viewWidth <= program.positions, "the view fits");

  // What the caller does after a load.
  buildGridMap();
  require(gridStepFirstPosition(program.gridPositions) >= 1, "a first position");
  require(gridStepLastPosition(program.gridPositions) >= 1, "a last position");
  // Clears the flag, so that each input starts with an unmodified program.
  ModifiedFlag = 0;
  return 0;
}
