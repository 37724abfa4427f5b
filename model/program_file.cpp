// Program files: the 116-byte header, the view range and the program record, 8528 bytes, byte
// for byte as they lie in memory. Covers saveProgramFile and loadProgramFile.
//
// Saving writes a temporary file beside the target and renames it over the target only when all
// bytes were written and the file was closed, so a failed save (full disk, removed medium) never
// destroys the previous file. An existing target that we may not write is refused as before,
// keeps its permissions across the rename, and a symbolic link is saved through to its file.
//
// Loading reads the whole file into a local buffer, checks it and only then changes the model,
// so on every failure the program, the view and the header (with the modified flag) are exactly
// as before. Older files may be shorter than 8528 bytes: they load as far as they reach, and the
// bytes behind their end keep their previous values. The loader also refuses or repairs what the
// rest of the program cannot work with:
//  - a file shorter than the 116-byte header is refused (807);
//  - positions or grid steps outside 1..4096, or a track count other than 8 or 16, make the file
//    unreadable (807): the grid map holds at most two revolutions of 4096 positions and the views
//    and the device know only these two track counts;
//  - a view start behind the last position becomes 0, and a view width of 0 or beyond the
//    positions becomes the whole revolution;
//  - a rise direction other than '1' or '2' becomes '2' (right, the default).
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "model/model.h"

namespace {

namespace fs = std::filesystem;

constexpr char kOldFileMagic[] = "ZAVODO1";
constexpr std::size_t kHeaderSize = sizeof(ProgramFileHeader);
constexpr std::size_t kViewOffset = kHeaderSize;
constexpr std::size_t kRecordOffset = kHeaderSize + sizeof(ViewRange);

void setMessage(int* messageId, int id) {
  if (messageId != nullptr) *messageId = id;
}

// The file that a save replaces: a symbolic link is followed to the file it names.
fs::path saveTarget(const char* path) {
  fs::path target(path);
  std::error_code error;
  if (fs::is_symlink(fs::symlink_status(target, error))) {
    fs::path resolved = fs::weakly_canonical(target, error);
    if (!error) return resolved;
  }
  return target;
}

// An existing target must be a file that we may write, as it would have to be for overwriting
// it in place; its permissions are handed on to the new file.
int checkExistingTarget(const fs::path& target, fs::perms* perms, int* exists) {
  std::error_code error;
  fs::file_status status = fs::status(target, error);
  *exists = fs::exists(status) ? 1 : 0;
  if (!*exists) return 1;
  if (!fs::is_regular_file(status)) return 0;
  std::FILE* file = std::fopen(target.c_str(), "r+b");
  if (file == nullptr) return 0;
  std::fclose(file);
  *perms = status.permissions();
  return 1;
}

// Creates a new temporary file beside the target; never opens one that exists already.
std::FILE* createTemporary(const fs::path& target, std::string* name) {
  for (int n = 0; n < 100; ++n) {
    *name = target.string() + ".~" + std::to_string(n);
    std::FILE* file = std::fopen(name->c_str(), "wbx");
    if (file != nullptr) return file;
    std::error_code error;
    if (!fs::exists(fs::symlink_status(*name, error))) return nullptr;
  }
  return nullptr;
}

int writeRecords(std::FILE* file) {
  std::memcpy(fileHeader.magicText, kFileMagic, sizeof kFileMagic);
  std::memcpy(fileHeader.versionText, kVersionText, sizeof kVersionText);
  if (std::fwrite(&fileHeader, 1, sizeof fileHeader, file) != sizeof fileHeader) return 0;
  if (std::fwrite(&viewRange, 1, sizeof viewRange, file) != sizeof viewRange) return 0;
  if (std::fwrite(&program, 1, sizeof program, file) != sizeof program) return 0;
  return 1;
}

int writeProgramFile(const char* path) {
  if (path == nullptr || path[0] == '\0') return 0;
  fs::path target = saveTarget(path);
  fs::perms perms = fs::perms::none;
  int exists = 0;
  if (!checkExistingTarget(target, &perms, &exists)) return 0;

  std::string temporary;
  std::FILE* file = createTemporary(target, &temporary);
  if (file == nullptr) return 0;
  int written = writeRecords(file);
  if (std::fflush(file) != 0) written = 0;
  if (std::fclose(file) != 0) written = 0;

  std::error_code error;
  if (written && exists) fs::permissions(temporary, perms, error);
  if (written) {
    fs::rename(temporary, target, error);
    if (error) written = 0;
  }
  if (!written) fs::remove(temporary, error);
  return written;
}

// Reads up to kProgramFileSize bytes from the start of the file; bytes behind are ignored.
int readFileStart(const char* path, unsigned char* bytes, std::size_t* length) {
  if (path == nullptr || path[0] == '\0') return 0;
  std::FILE* file = std::fopen(path, "rb");
  if (file == nullptr) return 0;
  *length = std::fread(bytes, 1, kProgramFileSize, file);
  int failed = std::ferror(file);
  std::fclose(file);
  return failed ? 0 : 1;
}

// The file begins with one of the two magics and its zero byte, compared exactly.
int hasAcceptedMagic(const unsigned char* bytes) {
  return std::memcmp(bytes, kFileMagic, sizeof kFileMagic) == 0 ||
         std::memcmp(bytes, kOldFileMagic, sizeof kOldFileMagic) == 0;
}

}  // namespace

int trackCountUsable(int trackCount) { return trackCount == 8 || trackCount == kTrackCount ? 1 : 0; }

namespace {

int recordInRange(const ProgramRecord& record) {
  if (record.positions < 1 || record.positions > kMaxPositions) return 0;
  if (record.gridPositions < 1 || record.gridPositions > kMaxPositions) return 0;
  return trackCountUsable(record.trackCount);
}

void repairView(int positions, ViewRange* view) {
  if (view->viewStart >= positions) view->viewStart = 0;
  if (view->viewWidth < 1 || view->viewWidth > positions) {
    view->viewWidth = static_cast<std::uint16_t>(positions);
  }
}

// Copies the part of [offset, offset + size) of the file that it holds over target.
void overlay(const unsigned char* bytes, std::size_t length, std::size_t offset, void* target,
             std::size_t size) {
  if (length <= offset) return;
  std::size_t available = length - offset;
  std::memcpy(target, bytes + offset, available < size ? available : size);
}

}  // namespace

int saveProgramFile(const char* path, int* messageId) {
  if (!writeProgramFile(path)) {
    setMessage(messageId, kTextErrorCreatingFile);
    return 0;
  }
  return 1;
}

int loadProgramFile(const char* path, int* messageId) {
  unsigned char bytes[kProgramFileSize];
  std::size_t length = 0;
  if (!readFileStart(path, bytes, &length) || length < kHeaderSize) {
    setMessage(messageId, kTextFileNotLoaded);
    return 0;
  }
  if (!hasAcceptedMagic(bytes)) {
    setMessage(messageId, kTextWrongVersion);
    return 0;
  }

  // The loaded state starts from the current one, so a short file leaves the rest as it was.
  ProgramFileHeader header;
  ViewRange view = viewRange;
  ProgramRecord record;
  std::memcpy(&header, bytes, kHeaderSize);
  std::memcpy(&record, &program, sizeof record);
  overlay(bytes, length, kViewOffset, &view, sizeof view);
  overlay(bytes, length, kRecordOffset, &record, sizeof record);

  if (!recordInRange(record)) {
    setMessage(messageId, kTextFileNotLoaded);
    return 0;
  }
  repairView(record.positions, &view);
  if (record.riseDirection != '1' && record.riseDirection != '2') record.riseDirection = '2';
  // An eight-track program has tracks 9 to 16 off everywhere, whatever the file held there.
  if (record.trackCount == 8) {
    for (int i = 0; i < kMaxPositions; ++i) {
      record.words[i] = static_cast<TrackWord>(record.words[i] & 0x00FF);
    }
  }

  std::memcpy(&fileHeader, &header, sizeof header);
  viewRange = view;
  std::memcpy(&program, &record, sizeof record);
  return 1;
}
