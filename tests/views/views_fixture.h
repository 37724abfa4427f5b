// Test windows for the track views: a frame holding the track diagram, the status window
// with its two scroll bars, the circle view, the info window and the track button bar, at
// fixed sizes, with the drawing objects the shell would create.
#pragma once

#include <gtest/gtest.h>

#include "app/drawing.h"
#include "app/services.h"
#include "app/windows.h"
#include "platform/testing.h"
#include "views/views.h"

// Client size of the diagram: with 16 tracks every row is 20 pixels high.
constexpr int kDiagramWidth = 800;
constexpr int kDiagramHeight = 340;
constexpr COLORREF kOnColour = RGB(200, 0, 0);
constexpr COLORREF kOffColour = RGB(0, 160, 0);

// Sets the instance and hands the resource tables to the platform (once).
void prepareViewResources();
// Creates the windows and drawing objects (once); false when the platform cannot.
bool createViewWindows();

// Gives the track diagram a client area of width x height pixels (the fixture's size is
// kDiagramWidth x kDiagramHeight).
void resizeDiagram(int width, int height);

// Repaints a window at once and returns what it shows.
TestImage repaintWindow(HWND hwnd);
// Client y of the middle of track t, and client x of the middle of a position, for the
// diagram with the current view.
int trackY(int t);
int positionX(int p);

// Every test starts with the start-up model, the view 0..799 (one pixel per position) and
// all windows repainted.
class ViewWindows : public ::testing::Test {
 protected:
  void SetUp() override;
};
