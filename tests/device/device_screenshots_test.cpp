// Screenshots of the device dialogs and the monitor for looking at them: run with
// ZAVODO_DEVICE_SCREENSHOTS=<folder>, best on a real X display, for example
//   env -u QT_QPA_PLATFORM ZAVODO_DEVICE_SCREENSHOTS=/tmp/shots xvfb-run -a
//     build/tests/device/device_dialogs_tests --gtest_filter='DeviceScreenshots*'
// (one command).
// It writes transfer.png (the send part-way), monitor.png and zero_point_adjust.png, and is
// skipped without the variable.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "device/device.h"
#include "device/monitor.h"
#include "app/windows.h"
#include "app/services.h"
#include "tests/device/device_programs.h"
#include "tests/device/device_sim_session.h"
#include "tests/device/device_windows.h"

namespace {

class DeviceScreenshots : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* dir = std::getenv("ZAVODO_DEVICE_SCREENSHOTS");
    if (dir == nullptr) GTEST_SKIP() << "set ZAVODO_DEVICE_SCREENSHOTS to a folder to take them";
    folder = dir;
    ASSERT_TRUE(createDeviceWindows());
    resetSeen();
    ASSERT_TRUE(startSession(sim, {"--position", "700"}));
  }
  void TearDown() override {
    TestSetDialogHook(nullptr);
    if (!folder.empty()) stopSession(sim);
  }
  std::string folder;
  SimInstance sim;
};

TEST_F(DeviceScreenshots, TransferMonitorAndAdjustment) {
  makeSampleProgram(4096);
  program.zeroPoint = 300;
  program.riseDirection = '2';
  program.words[2900] |= 0x0004;  // a one-position cam on track 3, clear of the zero line
  // The transfer dialog part-way: the hook runs the dialog's steps and takes the picture at
  // the 130th block.
  TestSetDialogHook([this](HWND dialog) {
    MSG msg;
    bool taken = false;
    while (!transferRun.ended) {
      if (!PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) continue;
      DispatchMessage(&msg);
      if (!taken && transferRun.link.count >= 130 * kFrameBlockSize) {
        taken = true;
        EXPECT_TRUE(TestSaveWindowPng(dialog, (folder + "/transfer.png").c_str()));
      }
    }
  });
  runDeviceDialog("DLG_SEND", SENDTABPROC);
  TestSetDialogHook(nullptr);

  // The monitor with the program the device now holds, read back as it is shown.
  setMonitorClientSize(700, 150);
  monitorShown = 1;
  ShowWindow(monitorWindow, SW_SHOW);
  TestRunUntilIdle(200);
  ASSERT_TRUE(controlSimulator(sim, "position 1500"));
  UpdateMonitor();
  EXPECT_TRUE(TestSaveWindowPng(monitorWindow, (folder + "/monitor.png").c_str()));
  monitorShown = 0;
  ShowWindow(monitorWindow, SW_HIDE);

  // The adjustment dialog showing the live position.
  TestSetDialogHook([this](HWND dialog) {
    TestClick(GetDlgItem(dialog, 2002));
    TestRunUntilIdle(300);
    EXPECT_TRUE(TestSaveWindowPng(dialog, (folder + "/zero_point_adjust.png").c_str()));
    TestKey(dialog, VK_ESCAPE);
  });
  runDeviceDialog("DLG_NULLJUSTAGE", NPJUSTDLGPROC);
}

}  // namespace
