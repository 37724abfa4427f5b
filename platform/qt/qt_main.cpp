// main(): starts Qt and hands over to the application's WinMain with the Win16 arguments.
#include <QApplication>

#include "platform/user.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  char empty[] = "";
  return WinMain(1, 0, empty, SW_SHOWNORMAL);
}
