// Shutdown after the message loop: the drawing objects, the windows and the classes go in
// this order, then the monitor setting is written.
#include <initializer_list>

#include "model/model.h"
#include "platform/ctl3d.h"
#include "platform/gdi.h"
#include "app/windows.h"
#include "app/drawing.h"
#include "shell/settings.h"
#include "shell/shell.h"

namespace {

// Deletes a pen, brush or font and clears its handle.
template <class GdiObject>
void deleteObject(GdiObject* object) {
  if (*object != 0) DeleteObject(*object);
  *object = 0;
}

void destroyWindow(HWND* hwnd) {
  if (*hwnd != 0 && IsWindow(*hwnd)) DestroyWindow(*hwnd);
  *hwnd = 0;
}

}  // namespace

void shutDownApplication() {
  deleteObject(&rulerBrush);
  deleteObject(&trackOffBrush);
  deleteObject(&trackOnBrush);
  deleteObject(&diagramFont);
  deleteObject(&labelFont);

  // Destroying the main window lets its procedure close the serial port.
  destroyWindow(&buttonBarWindow);
  destroyWindow(&allTracksButton);
  for (HWND& button : trackButtons) destroyWindow(&button);
  destroyWindow(&viewWidthScrollBar);
  destroyWindow(&viewStartScrollBar);
  destroyWindow(&circleWindow);
  destroyWindow(&statusWindow);
  destroyWindow(&diagramWindow);
  destroyWindow(&infoWindow);
  destroyWindow(&MainWindow);

  for (LPCSTR name : {"KDFMAIN", "KDFWIN", "KDFSTATUS", "KDFBUTTON", "KDFINFO", "KDFKREIS", "KDFCOMPARE"})
    UnregisterClass(name, appInstance);
  deleteObject(&monitorGreyBrush);
  deleteObject(&monitorRedBrush);
  destroyWindow(&monitorWindow);
  UnregisterClass("KDTMONITOR", appInstance);

  // "Monitor" follows the monitor option, not whether the window was shown at the end.
  writeMonitorSetting();
  Ctl3dUnregister(appInstance);
}
