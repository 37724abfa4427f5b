// The monitor window against the simulated device: showing it reads the device's program,
// the boxes and the pointer follow the shaft, the idle update draws only what changed, and
// a silent device, a running transfer or an odd window size never break it.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "device/device.h"
#include "device/monitor.h"
#include "tests/device/device_programs.h"
#include "tests/device/device_sim_session.h"
#include "tests/device/device_windows.h"

namespace {

constexpr unsigned kRed = 0xFF0000;
constexpr unsigned kGrey = 0x7F7F7F;

// Device pixel of a logical point of the monitor.
POINT monitorPixel(int x, int y) {
  POINT p = {x, y};
  HDC hdc = GetDC(monitorWindow);
  setupMonitorDc(monitorWindow, hdc);
  LPtoDP(hdc, &p, 1);
  ReleaseDC(monitorWindow, hdc);
  return p;
}

// The position field in device pixels. Its last column is the panel's edge, which the
// update's clearing covers and the full paint leaves: it is left out unless whole is set.
RECT positionField(bool whole = false) {
  HDC hdc = GetDC(monitorWindow);
  const int extent = setupMonitorDc(monitorWindow, hdc);
  RECT r = monitorTextRect(hdc, extent, 0);
  POINT corners[2] = {{r.left, r.top}, {r.right, r.bottom}};
  LPtoDP(hdc, corners, 2);
  ReleaseDC(monitorWindow, hdc);
  return RECT{corners[0].x, corners[0].y, corners[1].x - (whole ? 0 : 2), corners[1].y};
}

bool inside(const RECT& r, int x, int y) { return x >= r.left && x < r.right && y >= r.top && y < r.bottom; }

// Whether two images are equal outside (or, with within, inside) a rectangle; a mismatch
// names its first pixel.
::testing::AssertionResult sameImages(const TestImage& a, const TestImage& b, const RECT& r, bool within) {
  if (a.width != b.width || a.height != b.height)
    return ::testing::AssertionFailure() << "sizes " << a.width << "x" << a.height << " and " << b.width << "x" << b.height;
  for (int y = 0; y < a.height; ++y)
    for (int x = 0; x < a.width; ++x)
      if (inside(r, x, y) == within && a.at(x, y) != b.at(x, y))
        return ::testing::AssertionFailure() << "pixel " << x << "," << y << ": " << std::hex << a.at(x, y) << " and " << b.at(x, y);
  return ::testing::AssertionSuccess();
}

unsigned boxColour(const TestImage& image, int i) {
  const int w = monitorBoxWidth(monitorExtent(image.width, image.height));
  RECT box = monitorBoxRect(i, w);
  POINT p = monitorPixel((box.left + box.right) / 2, 800);
  return image.at(p.x, p.y);
}

class Monitor : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(createDeviceWindows());
    resetSeen();
    ASSERT_TRUE(startSession(sim, {"--position", "100"}));
    setMonitorClientSize(700, 150);
    // Shown as command 109 shows it: the connection test and the read-back run.
    monitorShown = 1;
    ShowWindow(monitorWindow, SW_SHOW);
    TestRunUntilIdle();
    ASSERT_EQ(int(monitorReady), 1);
    // A size given while the window was hidden does not survive its showing: again.
    setMonitorClientSize(700, 150);
    makeSampleProgram(4096);
    resetSeen();
    monitorOffline = 0;
    drawnPosition = kNoPointer;
  }
  void TearDown() override {
    monitorShown = 0;
    ShowWindow(monitorWindow, SW_HIDE);
    monitorReady = 0;
    stopSession(sim);
    SetReadTimeout(200);
  }
  SimInstance sim;
};

TEST(MonitorGeometry, PositionsOnTheDiscAndUnderThePointer) {
  EXPECT_EQ(monitorPoint(0, 900).x, 0);
  EXPECT_EQ(monitorPoint(0, 900).y, -900);
  EXPECT_EQ(monitorPoint(1024, 900).x, 900);  // right
  EXPECT_EQ(monitorPoint(1024, 900).y, 0);
  EXPECT_EQ(monitorPoint(2048, 900).x, 0);    // straight down
  EXPECT_EQ(monitorPoint(2048, 900).y, 900);
  applyStartupDefaults();
  deviceImage.riseDirection = '1';
  EXPECT_EQ(monitorProgramPosition(0), 4095u);
  EXPECT_EQ(monitorProgramPosition(4095), 0u);
  deviceImage.riseDirection = '2';
  deviceImage.zeroPoint = 10;
  EXPECT_EQ(monitorProgramPosition(5), 4091u);
  EXPECT_EQ(monitorProgramPosition(10), 0u);
  EXPECT_EQ(monitorExtent(700, 0), 0);
  EXPECT_EQ(monitorExtent(700, 175), 8000);
}

TEST_F(Monitor, BoxesWithRiseLeftAndZeroPointZeroAtPositionZeroShowTheLastWord) {
  ASSERT_TRUE(controlSimulator(sim, "position 0"));
  deviceImage.riseDirection = '1';
  deviceImage.zeroPoint = 0;
  deviceImage.words[4095] = 0x0005;
  deviceImage.words[0] = 0x0002;
  TestImage image = repaintMonitor();
  EXPECT_EQ(boxColour(image, 0), kRed);
  EXPECT_EQ(boxColour(image, 1), kGrey);
  EXPECT_EQ(boxColour(image, 2), kRed);
  EXPECT_EQ(boxColour(image, 15), kGrey);
  EXPECT_EQ(int(drawnPosition), 0);
}

// Whether a pixel within one pixel of p has the colour.
bool colourNear(const TestImage& image, POINT p, unsigned colour) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx)
      if (image.at(p.x + dx, p.y + dy) == colour) return true;
  return false;
}

// The sample program (rise left, zero point 123): track 16 is on at every position, track 2
// at position 100 only, which device position 22 shows; track 1 is off at most positions.
TEST_F(Monitor, TrackOnEverywhereIsAWholeRingAndAOnePositionCamATick) {
  TestImage image = repaintMonitor();
  for (unsigned a : {0u, 1024u, 2048u, 3072u}) {
    const POINT inRing16 = monitorPoint(a, 125);
    EXPECT_EQ(image.at(monitorPixel(inRing16.x, inRing16.y).x, monitorPixel(inRing16.x, inRing16.y).y), kRed) << a;
  }
  const POINT tick = monitorPoint(22, 825);
  const POINT beside = monitorPoint(22 + 300, 825);
  EXPECT_TRUE(colourNear(image, monitorPixel(tick.x, tick.y), 0x000000u));
  EXPECT_EQ(image.at(monitorPixel(beside.x, beside.y).x, monitorPixel(beside.x, beside.y).y), kGrey);
}

// The pointer stands out on the grey disc, and drawing it once more removes it.
TEST_F(Monitor, PointerShowsOnTheGreyDiscAndASecondDrawingRemovesIt) {
  ASSERT_TRUE(controlSimulator(sim, "position 1024"));  // straight to the right
  TestImage image = repaintMonitor();
  const POINT onPointer = monitorPixel(875, 0);
  EXPECT_EQ(image.at(onPointer.x, onPointer.y), 0xC0C0C0u);
  HDC hdc = GetDC(monitorWindow);
  setupMonitorDc(monitorWindow, hdc);
  DrawMonitorPointer(hdc, 1024);
  ReleaseDC(monitorWindow, hdc);
  EXPECT_EQ(TestWindowImage(monitorWindow).at(onPointer.x, onPointer.y), kGrey);
}

TEST_F(Monitor, UnchangedPositionCostsOnePollAndNoDrawing) {
  repaintMonitor();
  const int polls = logCount(sim, "P ok");
  // Marks where an update would draw: the position field and the pointer.
  RECT field = positionField();
  POINT onPointer = monitorPixel(monitorPoint(100, 450).x, monitorPoint(100, 450).y);
  HDC hdc = GetDC(monitorWindow);
  SetPixel(hdc, field.left + 1, field.top + 1, RGB(1, 2, 3));
  SetPixel(hdc, onPointer.x, onPointer.y, RGB(1, 2, 3));
  ReleaseDC(monitorWindow, hdc);
  UpdateMonitor();
  TestImage image = TestWindowImage(monitorWindow);
  EXPECT_EQ(logCount(sim, "P ok"), polls + 1);
  EXPECT_EQ(image.at(field.left + 1, field.top + 1), 0x010203u);
  EXPECT_EQ(image.at(onPointer.x, onPointer.y), 0x010203u);
}

TEST_F(Monitor, UpdateForAChangedPositionDrawsWhatAFullPaintDraws) {
  repaintMonitor();
  for (const char* move : {"position 2000", "position 17", "position 4095"}) {
    ASSERT_TRUE(controlSimulator(sim, move));
    UpdateMonitor();
    TestImage updated = TestWindowImage(monitorWindow);
    TestImage painted = repaintMonitor();
    EXPECT_TRUE(sameImages(updated, painted, positionField(true), false)) << move;
    EXPECT_TRUE(sameImages(updated, painted, positionField(), true)) << move;
  }
}

TEST_F(Monitor, PaintDuringATransferDoesNotPollAndShowsTheLastPosition) {
  repaintMonitor();
  const int polls = logCount(sim, "P ok");
  ASSERT_TRUE(controlSimulator(sim, "position 3000"));
  deviceLink.busy = 1;
  TestImage busy = repaintMonitor();
  deviceLink.busy = 0;
  EXPECT_EQ(logCount(sim, "P ok"), polls);
  EXPECT_EQ(int(drawnPosition), 100);
  ASSERT_TRUE(controlSimulator(sim, "position 100"));
  TestImage idle = repaintMonitor();
  EXPECT_TRUE(sameImages(busy, idle, RECT{0, 0, 0, 0}, false));
}

TEST_F(Monitor, PaintWhosePollFailedLeavesNoStalePointerBehind) {
  repaintMonitor();
  SetReadTimeout(20);
  ASSERT_TRUE(controlSimulator(sim, "fault silence"));
  repaintMonitor();
  EXPECT_EQ(int(drawnPosition), int(kNoPointer));
  // The main loop waits for messages meanwhile: the monitor's timer wakes it after the second.
  EXPECT_EQ(monitorPollDue(), 0);
  bool woken = false;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  MSG msg;
  while (!woken && std::chrono::steady_clock::now() < deadline)
    if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      woken = msg.message == WM_TIMER && msg.hwnd == monitorWindow;
      DispatchMessage(&msg);
    }
  EXPECT_TRUE(woken);
  EXPECT_EQ(monitorPollDue(), 1);
  ASSERT_TRUE(controlSimulator(sim, "fault none"));
  ASSERT_TRUE(controlSimulator(sim, "position 300"));
  UpdateMonitor();
  TestImage updated = TestWindowImage(monitorWindow);
  TestImage painted = repaintMonitor();
  EXPECT_TRUE(sameImages(updated, painted, positionField(true), false));
}

TEST_F(Monitor, SilentDeviceShowsNoConnectionAndIsPolledAgainOnlyAfterASecond) {
  TestImage before = repaintMonitor();
  SetReadTimeout(20);
  ASSERT_TRUE(controlSimulator(sim, "fault silence"));
  const std::string attempt = "ignored 1 byte(s) outside an exchange: 02";
  UpdateMonitor();
  ASSERT_TRUE(waitForLog(sim, attempt, 2000));
  EXPECT_EQ(int(monitorOffline), 1);
  TestImage offline = TestWindowImage(monitorWindow);
  EXPECT_FALSE(sameImages(before, offline, positionField(), true));
  EXPECT_TRUE(sameImages(before, offline, positionField(true), false));
  // Within the second the update returns at once and leaves the line alone.
  UpdateMonitor();
  UpdateMonitor();
  EXPECT_EQ(logCount(sim, attempt), 1);
  monitorOfflineTick -= kMonitorRetryMs;
  UpdateMonitor();
  EXPECT_TRUE(waitForLog(sim, attempt + "\n", 2000));
  EXPECT_EQ(logCount(sim, attempt), 2);
  // The device answers again: the position field shows the position once more.
  ASSERT_TRUE(controlSimulator(sim, "fault none"));
  monitorOfflineTick -= kMonitorRetryMs;
  UpdateMonitor();
  EXPECT_EQ(int(monitorOffline), 0);
  EXPECT_TRUE(sameImages(before, TestWindowImage(monitorWindow), positionField(), true));
}

// While the device is silent the main loop has nothing to do for a second (it waits for a
// message, and the monitor's timer ends the wait), and the polls that try again give up
// after a fraction of the time-out, so that menus and dialogs stay usable.
TEST_F(Monitor, SilentDeviceLeavesTheLoopWaitingAndRetriesBriefly) {
  repaintMonitor();
  EXPECT_EQ(monitorPollDue(), 1);
  SetReadTimeout(20);
  ASSERT_TRUE(controlSimulator(sim, "fault silence"));
  UpdateMonitor();
  ASSERT_EQ(int(monitorOffline), 1);
  EXPECT_EQ(monitorPollDue(), 0);
  SetReadTimeout(200);
  monitorOfflineTick -= kMonitorRetryMs;
  EXPECT_EQ(monitorPollDue(), 1);
  auto t0 = std::chrono::steady_clock::now();
  UpdateMonitor();
  auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0).count();
  EXPECT_EQ(int(monitorOffline), 1);
  EXPECT_LT(ms, 1000);
  EXPECT_EQ(int(deviceLink.readTimeout), 200);  // the time-out of every other exchange stays
}

// No poll of the monitor holds the program for more than about 0.3 s, the first one after
// the device fell silent included, with the time-out of the other exchanges unchanged; the
// connection test when the monitor is shown neither.
TEST_F(Monitor, NoPollHoldsTheProgramLongerThanAboutAThirdOfASecond) {
  repaintMonitor();
  ASSERT_TRUE(controlSimulator(sim, "fault silence"));
  auto t0 = std::chrono::steady_clock::now();
  UpdateMonitor();
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(400));
  EXPECT_EQ(int(monitorOffline), 1);
  EXPECT_EQ(int(deviceLink.readTimeout), 200);

  ShowWindow(monitorWindow, SW_HIDE);
  resetSeen();
  monitorShown = 1;
  t0 = std::chrono::steady_clock::now();
  ShowWindow(monitorWindow, SW_SHOW);
  EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(400));
  TestRunUntilIdle(100);
  ASSERT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(seen.boxes[0].text, "No connection to KDt !");
}

TEST_F(Monitor, OddWindowSizesAndAnEmptyImageDrawWhatFits) {
  struct Case {
    int width, height, positions;
  };
  const Case cases[] = {{700, 0, 4096}, {120, 300, 4096}, {2100, 60, 4096}, {700, 150, 0}, {1, 400, 360}};
  int position = 200;
  for (const Case& c : cases) {
    setMonitorClientSize(c.width, c.height);
    deviceImage.positions = static_cast<std::uint16_t>(c.positions);
    repaintMonitor();
    ASSERT_TRUE(controlSimulator(sim, "position " + std::to_string(position += 100)));
    UpdateMonitor();
    TestImage image = TestWindowImage(monitorWindow);
    RECT client{};
    GetClientRect(monitorWindow, &client);
    if (c.height == 0 || client.bottom == 0) {
      // Nothing can be drawn: no pointer counts as drawn, so no later update erases one.
      EXPECT_EQ(int(drawnPosition), int(kNoPointer)) << c.width << "x" << c.height;
      continue;
    }
    EXPECT_EQ(int(drawnPosition), position) << c.width << "x" << c.height;
    // The centre of the disc is grey wherever it is visible; without positions there are
    // no cams on it.
    POINT centre = monitorPixel(0, 0);
    if (centre.x < image.width && centre.y < image.height) {
      EXPECT_NE(image.at(centre.x, centre.y), kRed) << c.width << "x" << c.height;
    }
  }
  // Without positions the position field shows no angle (it would divide by zero).
  char text[64];
  deviceImage.positions = 0;
  deviceImage.zeroPoint = 0;
  deviceImage.riseDirection = '2';
  monitorPositionText(300, text, sizeof text);
  EXPECT_STREQ(text, "301");
  deviceImage.positions = 360;
  monitorPositionText(1074, text, sizeof text);
  EXPECT_STREQ(text, "355    -    355.00\xB0");
}

// Past the first lap of a program with fewer than 4096 positions the boxes show what the
// device switches there: 360 positions, zero point 100, the shaft at 1074 is program
// position (1074 - 100) mod 360 = 254, counted backwards (105) for rise left.
TEST_F(Monitor, BoxesPastTheFirstLapShowTheProgramPositionTheDeviceSwitches) {
  for (BYTE rise : {BYTE('2'), BYTE('1')}) {
    applyStartupDefaults();
    program.positions = 360;
    program.zeroPoint = 100;
    program.riseDirection = rise;
    program.words[rise == '2' ? 254 : 105] = 0x0004;  // track 3
    runDeviceDialog("DLG_SEND", SENDTABPROC);
    ASSERT_TRUE(seen.boxes.empty());
    ASSERT_TRUE(controlSimulator(sim, "position 1074"));
    EXPECT_EQ(monitorProgramPosition(1074), rise == '2' ? 254u : 105u);
    TestImage image = repaintMonitor();
    EXPECT_EQ(boxColour(image, 2), kRed) << rise;
    EXPECT_EQ(boxColour(image, 0), kGrey) << rise;
    // The idle update follows the shaft to the next position and back.
    ASSERT_TRUE(controlSimulator(sim, "position 1075"));
    UpdateMonitor();
    EXPECT_EQ(boxColour(TestWindowImage(monitorWindow), 2), kGrey) << rise;
    ASSERT_TRUE(controlSimulator(sim, "position 1074"));
    UpdateMonitor();
    EXPECT_EQ(boxColour(TestWindowImage(monitorWindow), 2), kRed) << rise;
  }
}

// A read-back that fails when the monitor is shown leaves it nothing true to show: after the
// error the monitor hides itself again through command 109, as without a connection.
TEST_F(Monitor, FailedReadBackHidesTheMonitorAgain) {
  SetReadTimeout(20);
  for (const char* fault : {"badcheck block 3", "silence block 10"}) {
    ShowWindow(monitorWindow, SW_HIDE);
    resetSeen();
    ASSERT_TRUE(controlSimulator(sim, std::string("fault ") + fault));
    monitorShown = 1;
    ShowWindow(monitorWindow, SW_SHOW);
    TestRunUntilIdle(100);
    EXPECT_TRUE(sawOneLinkError()) << fault;
    EXPECT_EQ(seen.commands, std::vector<int>{109}) << fault;
    EXPECT_EQ(int(monitorReady), 0) << fault;
    ASSERT_TRUE(controlSimulator(sim, "fault none"));
    ASSERT_TRUE(controlSimulator(sim, "reset"));
  }
}

TEST_F(Monitor, ShowingReadsTheDeviceProgramOrSaysThereIsNoConnection) {
  // The device holds the sample program; the device image is empty before.
  ProgramRecord sample;
  std::memcpy(&sample, &program, sizeof program);
  ASSERT_TRUE(controlSimulator(sim, "position 10"));
  runDeviceDialog("DLG_SEND", SENDTABPROC);
  std::memset(&deviceImage, 0, sizeof deviceImage);
  ShowWindow(monitorWindow, SW_HIDE);
  monitorShown = 1;
  ShowWindow(monitorWindow, SW_SHOW);
  TestRunUntilIdle(200);
  EXPECT_TRUE(seen.boxes.empty());
  EXPECT_TRUE(sameFrameFields(deviceImage, sample));
  EXPECT_EQ(int(monitorReady), 1);
  EXPECT_EQ(int(deviceLink.busy), 0);
  EXPECT_EQ(int(drawnPosition), 10);

  ShowWindow(monitorWindow, SW_HIDE);
  EXPECT_EQ(int(monitorReady), 0);
  SetReadTimeout(20);
  ASSERT_TRUE(controlSimulator(sim, "fault silence"));
  ShowWindow(monitorWindow, SW_SHOW);
  TestRunUntilIdle(100);
  ASSERT_EQ(seen.boxes.size(), 1u);
  EXPECT_EQ(seen.boxes[0].text, "No connection to KDt !");
  EXPECT_EQ(seen.boxes[0].caption, "Error");
  EXPECT_EQ(seen.commands, std::vector<int>{109});
  EXPECT_EQ(int(monitorReady), 0);
}

}  // namespace
