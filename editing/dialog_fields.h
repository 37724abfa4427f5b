// Small helpers shared by the editing dialogs: reading a number from the first characters of
// a field, and the grid range label beside an "Input in grid-positions" check box.
#pragma once

#include "platform/user.h"

// The first chars characters of field id read as a decimal number (0 when there is none).
int readFieldNumber(HWND dialog, int id, int chars);
// Writes "1...N" with the grid steps per revolution into label id.
void showGridRange(HWND dialog, int id);
