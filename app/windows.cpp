// The record of the application's windows.
#include "app/windows.h"

HINSTANCE appInstance;
HWND MainWindow;
HWND diagramWindow;
HWND statusWindow;
HWND viewStartScrollBar;
HWND viewWidthScrollBar;
HWND buttonBarWindow;
HWND trackButtons[16];
HWND allTracksButton;
HWND infoWindow;
HWND circleWindow;
HWND monitorWindow;
