// The end of the session from outside the program: SIGTERM (logout, kill, a shutdown),
// SIGHUP (the terminal went away), SIGINT (Ctrl+C) and the desktop's end-of-session request
// (the session manager's commit-data request). Each reaches every top-level window of ours
// as WM_ENDSESSION with wParam TRUE, as the classic platform sends it once the session ends
// for certain: no WM_QUERYENDSESSION is sent first, since nothing may ask questions then.
// A signal arrives through a self-pipe: its handler only writes the signal's number into the
// pipe, whose reading end wakes the event loop, which posts the message into the queue.
// After the first signal the signals get their default action back, so that a second one
// ends a program that cannot end by itself at once.
#include <errno.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>
#include <vector>

#include "platform/qt/qt_state.h"

namespace {

int qtSignalPipe[2] = {-1, -1};
const int qtEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

void qtOnEndSignal(int) {
  int saved = errno;
  unsigned char byte = 1;
  ssize_t ignored = write(qtSignalPipe[1], &byte, 1);
  (void)ignored;
  errno = saved;
}

void qtSetEndSignalAction(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int s : qtEndSignals) sigaction(s, &action, nullptr);
}

std::vector<HWND> qtTopLevelWindows() {
  std::vector<HWND> top;
  for (auto& entry : qtState().windows)
    if (!entry.second->parent && !entry.second->destroying) top.push_back(entry.first);
  return top;
}

}  // namespace

void qtPostEndSession() {
  for (HWND hwnd : qtTopLevelWindows()) PostMessage(hwnd, WM_ENDSESSION, TRUE, 0);
}

void qtInstallEndSession() {
  if (qtSignalPipe[0] >= 0) return;
  if (pipe2(qtSignalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier = new QSocketNotifier(qtSignalPipe[0], QSocketNotifier::Read, qApp);
  QObject::connect(notifier, &QSocketNotifier::activated, [] {
    unsigned char bytes[64];
    while (read(qtSignalPipe[0], bytes, sizeof bytes) > 0) {
    }
    qtSetEndSignalAction(SIG_DFL);
    qtPostEndSession();
  });
  qtSetEndSignalAction(qtOnEndSignal);
  // The desktop's end of the session: the program's state must be safe before this returns,
  // so the windows get the message at once rather than through the queue.
  QObject::connect(qApp, &QGuiApplication::commitDataRequest, [](QSessionManager&) {
    for (HWND hwnd : qtTopLevelWindows()) SendMessage(hwnd, WM_ENDSESSION, TRUE, 0);
  });
}
