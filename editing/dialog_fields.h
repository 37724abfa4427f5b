// Small helpers shared by the editing dialogs: reading a number from the first characters of
// a field, the grid range label beside an "Input in grid-positions" check box, the spin step
// of a track field and the Start and End fields of a chosen area.
#pragma once

#include "editing/area_ops.h"
#include "platform/user.h"

// The first chars characters of field id read as a decimal number (0 when there is none).
int readFieldNumber(HWND dialog, int id, int chars);
// Writes "1...N" with the grid steps per revolution into label id.
void showGridRange(HWND dialog, int id);
// A spin step (SB_LINEUP or SB_LINEDOWN; other codes leave the field alone) of the track
// number in field id, read from its first four characters.
void stepTrackField(HWND dialog, int id, int code);
// Writes the first and last position of run into fields startId and endId: grid step numbers
// when inGrid, else the 1-based positions with four digits.
void showAreaFields(HWND dialog, int startId, int endId, const AreaRun& run, BOOL inGrid);
