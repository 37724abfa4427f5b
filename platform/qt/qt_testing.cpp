// Test interface of the platform and the main() of test executables: TestRunUntilIdle,
// TestMouse, TestKey, TestType, TestWindowImage, TestSaveWindowPng, TestImagesEqual,
// TestProfileDir, TestClearProfiles (the dialog, menu and handler calls are in
// qt_testing_dialogs.cpp). Keys go through Qt (QTest) to the widget with the focus, so
// controls and the dialog manager see them as typed; mouse messages go through our queue.
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTest>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <string>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_queue.h"
#include "platform/qt/qt_gdi.h"
#include "platform/qt/qt_state.h"
#include "platform/qt/qt_widgets.h"

namespace {

// Gives the run a private runtime, config and state folder, and the offscreen display when none is
// set, so that tests never touch the user's settings or need a desktop.
void qtPrepareTestEnvironment() {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
  std::string base = "/tmp/zavodo-test-" + std::to_string(getpid());
  mkdir(base.c_str(), 0700);
  std::string runtime = base + "/runtime";
  mkdir(runtime.c_str(), 0700);
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
  std::string config = base + "/config";
  mkdir(config.c_str(), 0700);
  setenv("XDG_CONFIG_HOME", config.c_str(), 1);
  std::string state = base + "/state";
  mkdir(state.c_str(), 0700);
  setenv("XDG_STATE_HOME", state.c_str(), 1);
}

}  // namespace

int main(int argc, char** argv) {
  qtPrepareTestEnvironment();
  QApplication app(argc, argv);
  GetTickCount();
  qtStartup();
  ::testing::InitGoogleTest(&argc, argv);
  int rc = RUN_ALL_TESTS();
  qtShutdown();
  return rc;
}

// ---- Loop and input -------------------------------------------------------------------------

namespace {

// Whether a message other than a timer's waits (a timer that is due counts too).
bool qtTestHaveMessage() {
  MSG probe;
  return PeekMessage(&probe, 0, 0, 0, PM_NOREMOVE) != FALSE;
}

QWidget* qtTestKeyTarget(HWND hwnd) {
  // While a modal Qt window (a message box, a file dialog) is up, the keyboard reaches only
  // it, also in the moment before it has taken the focus.
  if (!hwnd)
    if (QWidget* modal = QApplication::activeModalWidget()) {
      QWidget* f = QApplication::focusWidget();
      if (f && (f == modal || modal->isAncestorOf(f))) return f;
      return modal->focusWidget() ? modal->focusWidget() : modal;
    }
  QtWindow* w = qtWindow(hwnd ? hwnd : GetFocus());
  if (w) {
    QWidget* target = (w->wndClass && w->wndClass->builtin) ? w->widget : w->client;
    if (target && target->focusProxy()) target = target->focusProxy();
    return target;
  }
  if (QWidget* f = QApplication::focusWidget()) return f;
  QtWindow* active = qtWindow(GetActiveWindow());
  return active ? active->widget : nullptr;
}

Qt::KeyboardModifiers qtTestModifiers(UINT modifiers) {
  Qt::KeyboardModifiers m = Qt::NoModifier;
  if (modifiers & MK_SHIFT) m |= Qt::ShiftModifier;
  if (modifiers & MK_CONTROL) m |= Qt::ControlModifier;
  if (modifiers & TEST_ALT) m |= Qt::AltModifier;
  return m;
}

// The text a key types, as the keyboard would give it.
QString qtTestKeyText(UINT vk, Qt::KeyboardModifiers m) {
  if (m & (Qt::ControlModifier | Qt::AltModifier)) return QString();
  if (vk >= 'A' && vk <= 'Z') return QString(QChar((m & Qt::ShiftModifier) ? vk : vk + 32));
  if (vk >= '0' && vk <= '9') return QString(QChar(vk));
  switch (vk) {
    case VK_SPACE: return " ";
    case VK_RETURN: return "\r";
    case VK_TAB: return "\t";
    case VK_BACK: return "\b";
    case VK_ESCAPE: return "\x1b";
    default: return QString();
  }
}

}  // namespace

void TestRunUntilIdle(int maxMs) {
  DWORD deadline = GetTickCount() + (DWORD)(maxMs > 0 ? maxMs : 0);
  MSG msg;
  for (;;) {
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage((int)msg.wParam);  // left for the program's own loop
        return;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
    if (maxMs <= 0 || qtState().timers.empty() || (int)(GetTickCount() - deadline) >= 0) return;
    // Wait for the next timer (or other event), but not past the deadline.
    QTimer stop;
    stop.setSingleShot(true);
    stop.start((int)(deadline - GetTickCount()));
    if (!qtTestHaveMessage()) WaitMessage();
  }
}

void TestMouse(HWND hwnd, UINT msg, int x, int y, WPARAM keys) {
  QtState& s = qtState();
  if (!qtWindow(hwnd)) return;
  POINT pt{x, y};
  ClientToScreen(hwnd, &pt);
  s.cursorPos = pt;
  HWND target = qtWindow(s.capture) ? s.capture : hwnd;
  // A disabled window (or one inside a disabled window) gets no mouse input.
  if (!qtAcceptsInput(target)) return;
  POINT client = pt;
  ScreenToClient(target, &client);
  s.keyDown[1] = (keys & MK_LBUTTON) ? 1 : 0;
  s.keyDown[2] = (keys & MK_RBUTTON) ? 1 : 0;
  if (msg == WM_MOUSEMOVE) {
    s.lastMoveTarget = target;
    s.lastMovePos = pt;
  }
  qtPostInput(MSG{target, msg, keys, qtPackPoint(client.x, client.y), GetTickCount(), pt});
}

void TestKey(HWND hwnd, UINT vk, UINT modifiers) {
  QWidget* target = qtTestKeyTarget(hwnd);
  int key = qtQtKey(vk);
  if (!target || !key) return;
  Qt::KeyboardModifiers m = qtTestModifiers(modifiers);
  QString text = qtTestKeyText(vk, m);
  QTest::sendKeyEvent(QTest::Press, target, (Qt::Key)key, text, m);
  QTest::sendKeyEvent(QTest::Release, target, (Qt::Key)key, text, m);
}

void TestType(HWND hwnd, const char* text) {
  if (!text) return;
  for (const char* p = text; *p; ++p) {
    QWidget* target = qtTestKeyTarget(hwnd);
    if (!target) return;
    unsigned char c = (unsigned char)*p;
    QString t = QString(QChar(c));
    int key = 0;
    if (c >= 'a' && c <= 'z')
      key = Qt::Key_A + (c - 'a');
    else if (c == '\r' || c == '\n')
      key = Qt::Key_Return, t = "\r";
    else if (c == '\t')
      key = Qt::Key_Tab;
    else if (c == '\b')
      key = Qt::Key_Backspace;
    else
      key = QChar(c).toUpper().unicode();  // Qt's key codes of Latin-1 characters are their upper case
    QTest::sendKeyEvent(QTest::Press, target, (Qt::Key)key, t, Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, target, (Qt::Key)key, t, Qt::NoModifier);
  }
}

// ---- Images -------------------------------------------------------------------------------

namespace {

void qtTestDump(const QImage& image, HWND hwnd) {
  const char* dir = std::getenv("ZAVODO_DUMP_PNG");
  if (!dir || !dir[0] || image.isNull()) return;
  static int counter = 0;
  QtWindow* w = qtWindow(hwnd);
  QString cls = w && w->wndClass ? QString::fromStdString(w->wndClass->name) : QString("window");
  QDir().mkpath(dir);
  image.save(QString("%1/%2-%3-%4.png").arg(dir).arg(++counter, 4, 10, QChar('0')).arg(cls).arg(hwnd));
}

QImage qtTestToQImage(const TestImage& t) {
  QImage img(t.width, t.height, QImage::Format_RGB32);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) img.setPixel(x, y, 0xFF000000u | t.at(x, y));
  return img;
}

}  // namespace

TestImage TestWindowImage(HWND hwnd) {
  TestImage out;
  QtWindow* w = qtWindow(hwnd);
  if (!w) return out;
  qtFlushFills();
  QImage img;
  if (!w->image.isNull())
    img = w->image.copy();
  else if (w->client)
    img = w->client->grab().toImage().convertToFormat(QImage::Format_RGB32);
  if (img.isNull()) return out;
  qtTestDump(img, hwnd);
  out.width = img.width();
  out.height = img.height();
  out.pixels.resize((size_t)out.width * (size_t)out.height);
  for (int y = 0; y < out.height; ++y) {
    const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
    for (int x = 0; x < out.width; ++x) out.pixels[(size_t)y * (size_t)out.width + (size_t)x] = line[x] & 0xFFFFFFu;
  }
  return out;
}

BOOL TestSaveWindowPng(HWND hwnd, const char* path) {
  QtWindow* w = qtWindow(hwnd);
  if (!w || !w->widget || !path) return FALSE;
  qtFlushFills();
  QPixmap shot = w->widget->grab();
  return !shot.isNull() && shot.save(QString::fromLocal8Bit(path), "PNG") ? TRUE : FALSE;
}

bool TestImagesEqual(const TestImage& actual, const TestImage& expected, const char* name, std::string* why) {
  std::string reason;
  if (actual.width != expected.width || actual.height != expected.height) {
    reason = "size " + std::to_string(actual.width) + "x" + std::to_string(actual.height) + ", expected " +
             std::to_string(expected.width) + "x" + std::to_string(expected.height);
  } else {
    for (int y = 0; y < actual.height && reason.empty(); ++y)
      for (int x = 0; x < actual.width; ++x)
        if (actual.at(x, y) != expected.at(x, y)) {
          char buf[128];
          std::snprintf(buf, sizeof buf, "first difference at (%d, %d): 0x%06X, expected 0x%06X", x, y, actual.at(x, y),
                        expected.at(x, y));
          reason = buf;
          break;
        }
  }
  if (reason.empty()) return true;
  if (why) *why = reason;
  std::string base = name && name[0] ? name : "image";
  if (actual.width > 0 && actual.height > 0) qtTestToQImage(actual).save(QString::fromStdString(base + ".actual.png"));
  if (expected.width > 0 && expected.height > 0)
    qtTestToQImage(expected).save(QString::fromStdString(base + ".expected.png"));
  return false;
}

// ---- Profiles -----------------------------------------------------------------------------

std::string TestProfileDir() {
  char path[4096];
  if (!GetProfilePath("x", path, sizeof path)) return std::string();
  std::string p = path;
  return p.substr(0, p.size() - 2);
}

void TestClearProfiles() {
  std::string dir = TestProfileDir();
  DIR* d = opendir(dir.c_str());
  if (!d) return;
  while (dirent* e = readdir(d)) {
    std::string n = e->d_name;
    if (n == "." || n == "..") continue;
    unlink((dir + "/" + n).c_str());
  }
  closedir(d);
}
