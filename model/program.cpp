// The program record and its document state: start-up and new-program defaults, the one-level
// undo of the track words, and the helpers for file titles and track names.
// applyStartupDefaults clears the whole model first, so that it gives the same state whenever it
// is called, not only at process start.
#include <cstdio>
#include <cstring>

#include "model/model.h"

ProgramRecord program;
ProgramRecord deviceImage;
ViewRange viewRange;
TrackWord undoBuffer[kMaxPositions];
ProgramFileHeader fileHeader;
char currentPath[4 * kPathMaxChars + 1];

namespace {

void setGridDefaults(ProgramRecord& record) {
  record.showGrid = 0;
  record.gridPositions = 4096;
  record.gridChoice = 1014;
}

void setProgramDefaults(ProgramRecord& record) {
  record.riseDirection = '2';
  for (int t = 1; t <= kTrackCount; ++t) {
    char name[10] = {};
    std::snprintf(name, sizeof name, "B%d", t);
    std::memcpy(record.trackNames[t - 1], name, sizeof name);
  }
  record.zeroPoint = 0;
  record.zeroPointSent[0] = 0;
  std::memset(trackWordBytes(record), 0, sizeof(TrackWord) * kMaxPositions);
  setGridDefaults(record);
}

}  // namespace

void startupProgram(ProgramRecord* record, ViewRange* view) {
  std::memset(record, 0, sizeof *record);
  record->positions = 4096;
  record->trackCount = 16;
  std::memcpy(record->infoText, "******", 7);
  std::memcpy(record->idText, "00000000", 9);
  record->reserved195 = 150;
  setProgramDefaults(*record);
  view->viewWidth = 100;
  view->viewStart = 0;
}

void setZeroPoint(ProgramRecord* record, std::uint16_t zero) {
  record->zeroPoint = zero;
  record->zeroPointSent[0] = static_cast<std::uint8_t>(zero >> 8);
  record->zeroPointSent[1] = static_cast<std::uint8_t>(zero & 0xFF);
}

bool pathFitsCurrentPath(const char* path) {
  if (path == nullptr) return false;
  size_t bytes = 0;
  int characters = 0;
  for (const char* c = path; *c != '\0'; ++c, ++bytes)
    if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) ++characters;
  return characters <= kPathMaxChars && bytes < sizeof currentPath;
}

void applyStartupDefaults() {
  std::memset(&deviceImage, 0, sizeof deviceImage);
  std::memset(&fileHeader, 0, sizeof fileHeader);
  std::memset(currentPath, 0, sizeof currentPath);

  std::memcpy(fileHeader.versionText, kVersionText, sizeof kVersionText);
  startupProgram(&program, &viewRange);
  clearUndo();
  ModifiedFlag = 0;
  std::memcpy(fileHeader.magicText, kFileMagic, sizeof kFileMagic);
  std::memcpy(&deviceImage, &program, sizeof program);
}

void applyProgramDefaults() { setProgramDefaults(program); }

void newProgramModel() {
  clearUndo();
  program.riseDirection = '2';
  // The zero point, the zero point as sent and the first reserved byte behind them.
  std::memset(reinterpret_cast<unsigned char*>(&program) + offsetof(ProgramRecord, zeroPoint), 0, 5);
  setGridDefaults(program);
  buildGridMap();
  applyProgramDefaults();
  if (program.positions < viewRange.viewWidth) viewRange.viewWidth = program.positions;
  viewRange.viewStart = 0;
  std::memset(currentPath, 0, sizeof currentPath);
}

void saveUndo() {
  std::memcpy(undoBuffer, trackWordBytes(program), sizeof undoBuffer);
  ModifiedFlag = 1;
}

void clearUndo() { std::memset(undoBuffer, 0, sizeof undoBuffer); }

void undoSwap() {
  for (int i = 0; i < kMaxPositions; ++i) {
    TrackWord word = program.words[i];
    program.words[i] = undoBuffer[i];
    undoBuffer[i] = word;
  }
  ModifiedFlag = 1;
}

unsigned char* trackWordBytes(ProgramRecord& record) {
  return reinterpret_cast<unsigned char*>(&record) + offsetof(ProgramRecord, words);
}

const char* fileTitle(const char* path) {
  if (path == nullptr) return "";
  const char* title = path;
  for (const char* c = path; *c != '\0'; ++c) {
    if (*c == '\\' || *c == '/' || *c == ':') title = c + 1;
  }
  return title;
}

void trackName(const ProgramRecord& record, int track, char out[11]) {
  out[0] = '\0';
  if (track < 1 || track > kTrackCount) return;
  // A name that fills all 10 bytes has no zero of its own: stop at the end of its field.
  int n = 0;
  while (n < 10 && record.trackNames[track - 1][n] != '\0') {
    out[n] = record.trackNames[track - 1][n];
    ++n;
  }
  out[n] = '\0';
}
