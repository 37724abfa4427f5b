// The shared drawing objects.
#include "app/drawing.h"

HFONT labelFont;
HFONT diagramFont;
HBRUSH rulerBrush;
HBRUSH trackOnBrush;
HBRUSH trackOffBrush;
HBRUSH monitorRedBrush;
HBRUSH monitorGreyBrush;
