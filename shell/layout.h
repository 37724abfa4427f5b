// Placement of the main window's children, computed from the size of its client area.
#pragma once

#include "model/model.h"

struct ChildPlace {
  int x, y, cx, cy;
};

struct MainLayout {
  ChildPlace status;                    // top band, left of the circle view
  ChildPlace circle;                    // top right, 80 x 80
  ChildPlace buttonBar;                 // left of the track diagram
  ChildPlace trackButtons[kTrackCount]; // in the coordinates of the button bar
  ChildPlace allTracks;                 // "1..16", first row of the button bar
  ChildPlace diagram;
  ChildPlace info;                      // bottom band, 20 pixels
};

// Places the children for a client area of width x height pixels and trackCount tracks.
// Sizes never become negative: a client area below 100 pixels high or 80 wide gives 0 there.
void computeMainLayout(int width, int height, int trackCount, MainLayout* layout);
