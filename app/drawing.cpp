// The shared drawing objects.
#include "app/drawing.h"

#include "platform/user.h"

// Holds the fonts and brushes shared by the drawing code; createDiagramObjects fills the first
// three, and the remaining brushes are assigned elsewhere.
HFONT labelFont;
HFONT diagramFont;
HBRUSH rulerBrush;
HBRUSH trackOnBrush;
HBRUSH trackOffBrush;
HBRUSH monitorRedBrush;
HBRUSH monitorGreyBrush;

void createDiagramObjects() {
  auto helv = [](int height) {
    return CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                      DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, "Helv");
  };
  labelFont = helv(5);
  diagramFont = helv(1);
  // The system colour is read once, so later changes do not reach this brush.
  rulerBrush = CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
}
