// Helpers of the editing tests: a program in its start-up state with a chosen resolution and
// grid, track patterns set and read by 1-based position, and the check that a dialog's
// controls lie inside it.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "model/model.h"
#include "platform/kernel.h"
#include "platform/user.h"

// Resets the model and gives the program positions positions and a grid of gridPositions.
inline void startProgram(int positions, int gridPositions) {
  applyStartupDefaults();
  program.positions = static_cast<std::uint16_t>(positions);
  program.gridPositions = static_cast<std::uint16_t>(gridPositions);
  buildGridMap();
}

// Switches track on over positions first..last (1-based), without an undo copy.
inline void putArea(int track, int first, int last) {
  for (int p = first; p <= last; ++p)
    program.words[p - 1] = static_cast<TrackWord>(program.words[p - 1] | (1u << (track - 1)));
}

// The word at index i, by value: the packed record's words must not be bound to a reference.
inline TrackWord word(int i) { return program.words[i]; }

inline bool isOn(int track, int position) {
  return (program.words[position - 1] >> (track - 1)) & 1u;
}

// The 1-based positions where track is on.
inline std::vector<int> onPositions(int track) {
  std::vector<int> on;
  for (int p = 1; p <= program.positions; ++p)
    if (isOn(track, p)) on.push_back(p);
  return on;
}

inline std::vector<TrackWord> wordsNow() {
  std::vector<TrackWord> words(kMaxPositions);
  for (int i = 0; i < kMaxPositions; ++i) words[i] = program.words[i];
  return words;
}

inline std::vector<TrackWord> undoNow() { return std::vector<TrackWord>(undoBuffer, undoBuffer + kMaxPositions); }

// Every control of template res that has an id lies inside the client area of dialog d.
inline void expectControlsInside(HWND d, const DLGRES* res) {
  RECT client;
  GetClientRect(d, &client);
  POINT origin{0, 0};
  ClientToScreen(d, &origin);
  for (int i = 0; i < res->itemCount; ++i) {
    const DLGITEMRES& item = res->items[i];
    if (item.id <= 0) continue;
    RECT r;
    GetWindowRect(GetDlgItem(d, item.id), &r);
    EXPECT_GE(r.left - origin.x, 0) << item.id;
    EXPECT_GE(r.top - origin.y, 0) << item.id;
    EXPECT_LE(r.right - origin.x, client.right) << item.id;
    EXPECT_LE(r.bottom - origin.y, client.bottom) << item.id;
  }
}
