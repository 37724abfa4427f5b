// main(): starts Qt and hands over to the application's WinMain with the Win16 arguments.
#include <QApplication>

#include "platform/qt/qt_state.h"
#include "platform/user.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  GetTickCount();  // the clock counts from here
  qtStartup();
  char empty[] = "";
  int rc = WinMain(1, 0, empty, SW_SHOWNORMAL);
  qtShutdown();
  return rc;
}
