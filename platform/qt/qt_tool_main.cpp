// main() of a tool without a window: the offscreen display unless QT_QPA_PLATFORM names
// another, Qt and the platform started, then ToolMain with the command line.
#include <QApplication>

#include <cstdio>

#include "platform/kernel.h"
#include "platform/qt/qt_state.h"

namespace {

// A tool says itself what went wrong; Qt's warnings (such as a missing runtime folder) would
// only clutter its output. Critical and fatal messages still go out.
void qtToolMessage(QtMsgType type, const QMessageLogContext&, const QString& text) {
  if (type == QtCriticalMsg || type == QtFatalMsg) fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

}  // namespace

int main(int argc, char** argv) {
  qInstallMessageHandler(qtToolMessage);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  GetTickCount();
  qtStartup();
  int rc = ToolMain(argc, argv);
  qtShutdown();
  return rc;
}
