// Test interface of the platform and the main() of test executables.
// FIXME: the input, image and handler calls are interim no-ops until the layer is built.
#include "platform/testing.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Gives the run a private runtime and config folder, and the offscreen display when none is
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
}

}  // namespace

int main(int argc, char** argv) {
  qtPrepareTestEnvironment();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}

void TestRunUntilIdle(int) {}
void TestMouse(HWND, UINT, int, int, WPARAM) {}
void TestKey(HWND, UINT, UINT) {}
void TestType(HWND, const char*) {}
void TestClick(HWND) {}
void TestSelectListItem(HWND, int) {}
BOOL TestChooseMenuItem(HWND, UINT) { return FALSE; }
BOOL TestMenuItemChecked(HWND, UINT) { return FALSE; }
std::vector<std::string> TestMenuLines(HWND) { return {}; }
void TestSetDialogHook(std::function<void(HWND)>) {}
void TestSetMessageBoxHandler(std::function<int(HWND, const char*, const char*, UINT)>) {}
void TestSetFileDialogHandler(std::function<BOOL(OPENFILENAME*)>) {}
void TestSetColorHandler(std::function<BOOL(CHOOSECOLOR*)>) {}
void TestSetHelpHandler(std::function<void(const char*, UINT, DWORD, const std::string&)>) {}
void TestSetBeepHandler(std::function<void(UINT)>) {}
void TestResetHandlers() {}
TestImage TestWindowImage(HWND) { return {}; }
BOOL TestSaveWindowPng(HWND, const char*) { return FALSE; }
bool TestImagesEqual(const TestImage&, const TestImage&, const char*, std::string* why) {
  if (why) *why = "not implemented";
  return false;
}
std::string TestProfileDir() { return {}; }
void TestClearProfiles() {}
