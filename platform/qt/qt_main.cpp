// main(): hands the arguments to the application's WinCommandLine, which may end the run
// before any window exists (--help, --version, a wrong command line); then starts Qt and
// hands over to WinMain with the Win16 arguments.
#include <QApplication>

#include <string>

#include "platform/qt/qt_state.h"
#include "platform/user.h"

// Programs without a command line of their own (the benchmarks) take none.
__attribute__((weak)) int PASCAL WinCommandLine(int, char**, LPCSTR* cmdLine) {
  *cmdLine = "";
  return -1;
}

int main(int argc, char** argv) {
  LPCSTR chosen = "";
  int early = WinCommandLine(argc - 1, argv + 1, &chosen);
  if (early >= 0) return early;
  std::string cmdLine = chosen;  // kept before Qt may take its own arguments out of argv
  int qtArgc = 1;  // the program's arguments are its own, none is given to Qt
  QApplication app(qtArgc, argv);
  GetTickCount();  // the clock counts from here
  qtStartup();
  qtInstallEndSession();
  int rc = WinMain(1, 0, cmdLine.data(), SW_SHOWNORMAL);
  qtShutdown();
  return rc;
}
