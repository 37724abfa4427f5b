// Program files: the 116-byte header, the view range and the program record, 8528 bytes, byte
// for byte as they lie in memory. Covers saveProgramFile and loadProgramFile.
//
// Saving hands the 8528 bytes to the platform's WriteFileContents, which replaces the file so that
// a failed save (full disk, removed medium) never destroys the previous one, keeps the file's
// owner, group, mode and hard links, writes a symbolic link through to its file and refuses an
// existing file that we may not write.
//
// Loading reads the whole file into a local buffer, checks it and only then changes the model,
// so on every failure the program, the view and the header (with the modified flag) are exactly
// as before. Only regular files are opened (a FIFO never blocks the load). Older files may be
// shorter than 8528 bytes: they load as far as they reach, and the fields behind their end take
// the values of a new program at start-up, so nothing of the previous program mixes in. The
// loader also refuses or repairs what the rest of the program cannot work with:
//  - a file shorter than the 116-byte header is refused (807);
//  - positions or grid steps outside 1..4096, or a track count other than 8 or 16, make the file
//    unreadable (807): the grid map holds at most two revolutions of 4096 positions and the views
//    and the device know only these two track counts;
//  - a view start behind the last position becomes 0, and a view width of 0 or beyond the
//    positions becomes the whole revolution;
//  - a rise direction other than '1' or '2' becomes '2' (right, the default).
#include <cstddef>
#include <cstring>

#include "model/model.h"
#include "platform/kernel.h"

namespace {

constexpr char kOldFileMagic[] = "ZAVODO1";
constexpr std::size_t kHeaderSize = sizeof(ProgramFileHeader);
constexpr std::size_t kViewOffset = kHeaderSize;
constexpr std::size_t kRecordOffset = kHeaderSize + sizeof(ViewRange);

void setMessage(int* messageId, int id) {
  if (messageId != nullptr) *messageId = id;
}

// Reads up to kProgramFileSize bytes from the start of a regular file; bytes behind are ignored.
int readFileStart(const char* path, unsigned char* bytes, std::size_t* length) {
  if (path == nullptr || path[0] == '\0') return 0;
  HFILE file = _lopen(path, OF_READ);
  if (file == HFILE_ERROR) return 0;
  UINT read = _lread(file, bytes, kProgramFileSize);
  _lclose(file);
  if (read == (UINT)HFILE_ERROR) return 0;
  *length = read;
  return 1;
}

}  // namespace

int hasProgramFileMagic(const void* bytes, std::size_t size) {
  return (size >= sizeof kFileMagic && std::memcmp(bytes, kFileMagic, sizeof kFileMagic) == 0) ||
         (size >= sizeof kOldFileMagic && std::memcmp(bytes, kOldFileMagic, sizeof kOldFileMagic) == 0);
}

int trackCountUsable(int trackCount) { return trackCount == 8 || trackCount == kTrackCount ? 1 : 0; }

void clearUnusedTracks(ProgramRecord* record) {
  if (record->trackCount != 8) return;
  for (int i = 0; i < kMaxPositions; ++i) record->words[i] = static_cast<TrackWord>(record->words[i] & 0x00FF);
}

namespace {

// Why the last load failed, in words, for the line below the message.
char loadFailureReason[256] = "";

void setLoadFailureReason(const char* reason) {
  std::strncpy(loadFailureReason, reason, sizeof loadFailureReason - 1);
  loadFailureReason[sizeof loadFailureReason - 1] = '\0';
}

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

void programFileImage(unsigned char* bytes) {
  std::memcpy(bytes, &fileHeader, kHeaderSize);
  std::memcpy(bytes + offsetof(ProgramFileHeader, magicText), kFileMagic, sizeof kFileMagic);
  std::memcpy(bytes + offsetof(ProgramFileHeader, versionText), kVersionText, sizeof kVersionText);
  std::memcpy(bytes + kViewOffset, &viewRange, sizeof viewRange);
  std::memcpy(bytes + kRecordOffset, &program, sizeof program);
}

int saveProgramFile(const char* path, int* messageId) {
  std::memcpy(fileHeader.magicText, kFileMagic, sizeof kFileMagic);
  std::memcpy(fileHeader.versionText, kVersionText, sizeof kVersionText);
  unsigned char bytes[kProgramFileSize];
  programFileImage(bytes);
  if (path == nullptr || path[0] == '\0' || !WriteFileContents(path, bytes, sizeof bytes)) {
    setMessage(messageId, kTextErrorCreatingFile);
    return 0;
  }
  return 1;
}

const char* programLoadFailureReason() { return loadFailureReason; }

int loadProgramFile(const char* path, int* messageId) {
  unsigned char bytes[kProgramFileSize];
  std::size_t length = 0;
  setLoadFailureReason("");
  if (!readFileStart(path, bytes, &length)) {
    setLoadFailureReason(path != nullptr && path[0] != '\0' ? GetFileErrorText() : "");
    setMessage(messageId, kTextFileNotLoaded);
    return 0;
  }
  if (length < kHeaderSize) {
    setLoadFailureReason(length == 0 ? "the file is empty" : "the file is shorter than its header");
    setMessage(messageId, kTextFileNotLoaded);
    return 0;
  }
  if (!hasProgramFileMagic(bytes, length)) {
    setMessage(messageId, kTextWrongVersion);
    return 0;
  }

  // What a short file does not reach has the values of a new program, so that the program
  // shown is what the file holds and nothing of the previous program stays behind.
  ProgramFileHeader header;
  ViewRange view{};
  ProgramRecord record;
  std::memcpy(&header, bytes, kHeaderSize);
  startupProgram(&record, &view);
  overlay(bytes, length, kViewOffset, &view, sizeof view);
  overlay(bytes, length, kRecordOffset, &record, sizeof record);

  if (!recordInRange(record)) {
    setLoadFailureReason("positions, grid or track count out of range");
    setMessage(messageId, kTextFileNotLoaded);
    return 0;
  }
  repairView(record.positions, &view);
  if (record.riseDirection != '1' && record.riseDirection != '2') record.riseDirection = '2';
  clearUnusedTracks(&record);

  std::memcpy(&fileHeader, &header, sizeof header);
  viewRange = view;
  std::memcpy(&program, &record, sizeof record);
  return 1;
}
