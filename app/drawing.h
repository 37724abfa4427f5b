// The drawing objects shared by the views and the monitor (created by the shell at start-up,
// deleted at shutdown) and the sunken 3-D panel they draw behind their fields.
#pragma once

#include "platform/gdi.h"

extern HFONT labelFont;             // "Helv" bold, height 5 logical units
extern HFONT diagramFont;           // "Helv" bold, height 1 logical unit
extern HBRUSH rulerBrush;           // COLOR_SCROLLBAR at start-up
extern HBRUSH trackOnBrush;         // "Farbe gesetzt"
extern HBRUSH trackOffBrush;        // "Farbe geloescht"
extern HBRUSH monitorRedBrush;      // RGB 255, 0, 0
extern HBRUSH monitorGreyBrush;     // RGB 127, 127, 127

// Creates labelFont, diagramFont and rulerBrush, what the track diagram and the sheet draw
// their labels and ruler with.
void createDiagramObjects();

// The sunken light-grey panel, in the logical coordinates of hdc.
void DrawPanel3D(HDC hdc, int left, int top, int right, int bottom);
