// Shared between the painting and the mouse editing of the track diagram.
#pragma once

#include "views/views.h"

// Sets up the diagram's coordinate system on hdc: logical x is the position, logical y
// counts rowUnits per row (10 for painting, 1 for the marking frame), the ruler row first.
// Returns the client width in *clientWidth (when not null).
void setupDiagramDc(HWND hwnd, HDC hdc, int rowUnits, int* clientWidth);

// Mouse handlers of the diagram's window procedure.
void onDiagramPress(HWND hwnd, LPARAM lParam, BOOL leftButton);
void onDiagramMove(HWND hwnd, LPARAM lParam);
void onDiagramRelease(HWND hwnd, LPARAM lParam, BOOL leftButton);
// Loads and frees the drag cursors and resets the drag state.
void loadDiagramCursors();
void freeDiagramCursors();
