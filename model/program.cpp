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
char currentPath[256];

namespace {

void setGridDefaults() {
  program.showGrid = 0;
  program.gridPositions = 4096;
  program.gridChoice = 1014;
}

}  // namespace

void applyStartupDefaults() {
  std::memset(&program, 0, sizeof program);
  std::memset(&deviceImage, 0, sizeof deviceImage);
  std::memset(&fileHeader, 0, sizeof fileHeader);
  std::memset(&viewRange, 0, sizeof viewRange);
  std::memset(currentPath, 0, sizeof currentPath);

  std::memcpy(fileHeader.versionText, kVersionText, sizeof kVersionText);
  program.positions = 4096;
  program.trackCount = 16;
  std::memcpy(program.infoText, "******", 7);
  std::memcpy(program.idText, "00000000", 9);
  program.zeroPoint = 0;
  program.reserved195 = 150;
  program.zeroPointSent[0] = 0;
  program.zeroPointSent[1] = 0;
  program.reserved200[0] = 0;
  setGridDefaults();
  clearUndo();
  ModifiedFlag = 0;
  std::memcpy(fileHeader.magicText, kFileMagic, sizeof kFileMagic);
  viewRange.viewWidth = 100;
  viewRange.viewStart = 0;
  applyProgramDefaults();
  std::memcpy(&deviceImage, &program, sizeof program);
}

void applyProgramDefaults() {
  program.riseDirection = '2';
  for (int t = 1; t <= kTrackCount; ++t) {
    char name[10] = {};
    std::snprintf(name, sizeof name, "B%d", t);
    std::memcpy(program.trackNames[t - 1], name, sizeof name);
  }
  program.zeroPoint = 0;
  program.zeroPointSent[0] = 0;
  std::memset(trackWordBytes(program), 0, sizeof(TrackWord) * kMaxPositions);
  setGridDefaults();
}

void newProgramModel() {
  clearUndo();
  program.riseDirection = '2';
  // The zero point, the zero point as sent and the first reserved byte behind them.
  std::memset(reinterpret_cast<unsigned char*>(&program) + offsetof(ProgramRecord, zeroPoint), 0, 5);
  setGridDefaults();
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
