// layoutMainWindow: the status window and the circle view form an 80-pixel band at the top,
// the info window a 20-pixel band at the bottom; the track button bar and the track
// diagram share the height between them, one button row per track plus the all-tracks row.
#include "shell/layout.h"

#include <algorithm>

#include "app/windows.h"
#include "shell/shell.h"

namespace {

ChildPlace place(int x, int y, int cx, int cy) {
  return ChildPlace{x, y, std::max(cx, 0), std::max(cy, 0)};
}

void moveChild(HWND hwnd, const ChildPlace& p) {
  SetWindowPos(hwnd, HWND_BOTTOM, p.x, p.y, p.cx, p.cy, SWP_NOACTIVATE);
}

}  // namespace

void computeMainLayout(int width, int height, int trackCount, MainLayout* layout) {
  const int u = width / 50;
  const int b = 4 * u;
  const int h = std::max(height - 100, 0);
  // A program file may carry any track count; the bar has buttons for 16 tracks at most.
  const int tracks = std::clamp(trackCount, 0, kTrackCount);
  const int rowHeight = h / (tracks + 1);

  layout->status = place(0, 0, width - 80, 80);
  layout->buttonBar = place(0, 80, b, h);
  for (int j = 1; j <= kTrackCount; ++j) {
    layout->trackButtons[j - 1] =
        j <= tracks ? place(0, (j * h) / (tracks + 1), b, rowHeight) : place(0, 0, 0, 0);
  }
  layout->allTracks = place(0, 0, b, rowHeight);
  layout->diagram = place(b, 80, width - b, h);
  layout->info = place(0, height - 20, width, 20);
  layout->circle = place(width - 80, 0, 80, 80);
}

void layoutMainWindow() {
  RECT client{};
  GetClientRect(MainWindow, &client);
  MainLayout layout;
  computeMainLayout(client.right - client.left, client.bottom - client.top, program.trackCount,
                    &layout);
  moveChild(statusWindow, layout.status);
  moveChild(buttonBarWindow, layout.buttonBar);
  for (int t = 0; t < kTrackCount; ++t) moveChild(trackButtons[t], layout.trackButtons[t]);
  moveChild(allTracksButton, layout.allTracks);
  moveChild(diagramWindow, layout.diagram);
  moveChild(infoWindow, layout.info);
  moveChild(circleWindow, layout.circle);
}
