// The device commands of the main window against the simulated device: every device dialog
// runs with the link marked busy, the zero-point adjustment leaves the device image what the
// device holds, and a receive over a changed program asks to save it before anything goes
// on the line.
#include <string>
#include <vector>

#include "device/device.h"
#include "resources/command_ids.h"
#include "tests/shell/shell_test_support.h"

namespace {

class DeviceCommands : public ShellTest {
 protected:
  bool withDevice() override { return true; }
  void TearDown() override {
    TestSetDialogHook({});
    ShellTest::TearDown();
  }
};

TEST_F(DeviceCommands, EveryDeviceDialogRunsWithTheLinkBusy) {
  for (int id : {kCmdSend, kCmdReceive, kCmdZeroAdjust, kCmdZeroPoint}) {
    int busyInDialog = -1;
    TestSetDialogHook([&](HWND dialog) {
      busyInDialog = deviceLink.busy;
      EndDialog(dialog, 1);
    });
    command(id);
    EXPECT_EQ(busyInDialog, 1) << id;
    EXPECT_EQ(deviceLink.busy, 0) << id;
  }
  EXPECT_TRUE(boxes.empty());
}

// The device holds the program as it was sent; the editor's program has changed since.
TEST_F(DeviceCommands, ZeroPointAdjustmentGivesTheDeviceImageOnlyTheNewZeroPoint) {
  command(kCmdSend);
  ASSERT_TRUE(waitForLog(sim, "W ok", 2000));
  editProgram();
  ModifiedFlag = 0;
  ASSERT_EQ(int(deviceImage.words[5]), 0);

  TestSetDialogHook([](HWND dialog) { TestKey(dialog, VK_ESCAPE); });
  command(kCmdZeroAdjust);
  EXPECT_EQ(int(deviceImage.words[5]), 0);
  EXPECT_EQ(int(deviceImage.zeroPoint), 0);
  EXPECT_EQ(ModifiedFlag, 0);

  ASSERT_TRUE(controlSimulator(sim, "position 1000"));
  TestSetDialogHook([](HWND dialog) {
    TestClick(GetDlgItem(dialog, 2002));  // "Start"
    TestRunUntilIdle(350);
    TestClick(GetDlgItem(dialog, 2002));  // "Take over"
  });
  command(kCmdZeroAdjust);
  EXPECT_TRUE(boxes.empty());
  EXPECT_TRUE(waitForLog(sim, "N ok zero=1000", 2000));
  EXPECT_EQ(int(program.zeroPoint), 1000);
  EXPECT_EQ(int(deviceImage.zeroPoint), 1000);
  EXPECT_EQ(int(deviceImage.words[5]), 0);
  EXPECT_EQ(word(5), 1);
  EXPECT_EQ(ModifiedFlag, 1);
}

TEST_F(DeviceCommands, ReceiveOverAChangedProgramAsksToSaveFirst) {
  editProgram();
  const std::string logBefore = simulatorLog(sim);
  answers = {IDCANCEL};
  command(kCmdReceive);
  TestRunUntilIdle(100);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Save actual file ?");
  EXPECT_EQ(simulatorLog(sim), logBefore);  // nothing went on the line
  EXPECT_EQ(word(5), 1);

  // Without saving, the device's program (empty) takes the editor's place.
  boxes.clear();
  answers = {IDNO};
  command(kCmdReceive);
  EXPECT_TRUE(waitForLog(sim, "R ok", 2000));
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(word(5), 0);
}

}  // namespace
