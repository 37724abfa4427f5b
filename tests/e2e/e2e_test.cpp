// End-to-end tests: the real zavodo on a private Xvfb display, driven by real X input through
// xdotool as a user would drive it, checked by window titles, the files it writes and the
// colours on the screen. Skipped, saying so, where Xvfb, xdotool or ImageMagick is missing.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>

#include <unistd.h>

#include "sim/ser2net_launcher.h"
#include "sim/sim_launcher.h"
#include "tests/e2e/e2e_desktop.h"
#include "tests/tool_output.h"
#include "tests/test_files.h"

namespace {

constexpr long kTrackOn = 0x00C0C0;   // default "Farbe gesetzt"
constexpr long kTrackOff = 0x0000C0;  // default "Farbe geloescht"

void pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// Whether the file comes to hold text within timeoutMs: the program writes its settings
// after a dialog has gone from the screen, not before.
bool waitForFileText(const std::string& path, const std::string& text, int timeoutMs) {
  for (int waited = 0; fileText(path).find(text) == std::string::npos; waited += 50) {
    if (waited >= timeoutMs) return false;
    pause(50);
  }
  return true;
}

class EndToEnd : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!desktopToolsPresent()) GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is not installed";
    ASSERT_TRUE(startDesktop(desktop)) << "Xvfb did not start";
  }
  // A failed test leaves a picture of the screen behind and says where.
  void TearDown() override {
    if (HasFailure() && !desktop.display.empty()) {
      const std::string shot = std::string(testing::TempDir()) + "zavodo-e2e-" +
                               testing::UnitTest::GetInstance()->current_test_info()->name() + ".png";
      if (saveScreen(desktop, shot)) std::printf("screen at the failure: %s\n", shot.c_str());
    }
    stopSer2net(server);
    stopSimulator(sim);
    stopDesktop(desktop);
  }

  // Chooses a menu item by its keys ("alt+v k"): the menu's Alt key, then the item's key once
  // the menu's popup, one more window, is on the screen; a key pressed before the menu has
  // opened would go to the main window.
  void chooseMenu(const std::string& keys) {
    const size_t space = keys.find(' ');
    const size_t before = shownWindows(desktop, ".*").size();
    xdotool(desktop, "key " + keys.substr(0, space));
    bool opened = false;
    for (int waited = 0; !opened && waited < 5000; waited += 50) {
      opened = shownWindows(desktop, ".*").size() > before;
      if (!opened) pause(50);
    }
    EXPECT_TRUE(opened) << "no menu for " << keys;
    xdotool(desktop, "key " + keys.substr(space + 1));
  }

  // Waits for a window titled title to be shown and to take the focus, then presses keys in
  // it: keys pressed before it has the focus would go to the window that had it. Its id.
  std::string answer(const std::string& title, const std::string& keys, int timeoutMs = 5000) {
    const std::string id = waitForWindow(desktop, title, timeoutMs);
    if (id.empty() || !waitForFocus(desktop, id, 5000)) return "";
    xdotool(desktop, "key " + keys);
    return id;
  }

  // Starts zavodo without a device: the hint and the port dialog come first and are
  // answered with OK and Cancel.
  void startWithoutDevice(const std::vector<std::string>& args = {}) {
    ASSERT_TRUE(startZavodo(desktop, desktop.folder + "/no-such-port", args));
    ASSERT_FALSE(answer("^TIP$", "Return").empty());
    ASSERT_FALSE(answer("^Data transmission$", "Escape").empty());
    ASSERT_TRUE(waitForNoWindow(desktop, "^Data transmission$", 5000));
    mainRect = windowRect(desktop, waitForWindow(desktop, "^ZAVODO", 1000));
    ASSERT_GT(mainRect.width, 400);
  }

  // A point inside the track rows of the diagram, at fraction fx of the window's width.
  int diagramX(double fx) const { return mainRect.x + static_cast<int>(mainRect.width * fx); }
  int diagramY() const { return mainRect.y + mainRect.height / 2; }

  // Whether the colour shows in the diagram column x near the drag's row (the row borders
  // are black, so a few pixels above and below are looked at).
  bool colourAt(int x, long colour) const {
    for (int dy = -4; dy <= 4; dy += 2)
      if (screenPixel(desktop, x, diagramY() + dy) == colour) return true;
    return false;
  }
  // The same, waiting up to two seconds for the colour to come.
  bool colourComes(int x, long colour) const {
    for (int waited = 0; waited < 2000; waited += 100) {
      if (colourAt(x, colour)) return true;
      pause(100);
    }
    return false;
  }

  void drawCam() {
    dragMouse(desktop, 1, diagramX(0.35), diagramX(0.55), diagramY());
    ASSERT_TRUE(colourComes(diagramX(0.45), kTrackOn)) << "the drawn cam does not show";
  }

  // Starts a send by the menu keys and, well inside the 9 s of a paced transfer, takes the
  // device away with lose(); the error must be reported within reportMs, and is confirmed.
  void loseDeviceDuringSend(const std::function<void()>& lose, int reportMs) {
    chooseMenu("alt+k s");
    ASSERT_FALSE(waitForWindow(desktop, "^Transmission of data$", 5000).empty());
    pause(1500);
    lose();
    EXPECT_FALSE(answer("^Error$", "Return", reportMs).empty()) << "the lost device was not reported";
    EXPECT_TRUE(waitForNoWindow(desktop, "^Transmission of data$", 5000));
  }

  // Waits until the window with this id is no longer shown. 1 = gone.
  bool waitForNoWindowId(const std::string& id, int timeoutMs) const {
    for (int waited = 0; waited <= timeoutMs; waited += 50) {
      std::vector<std::string> ids = shownWindows(desktop, ".*");
      if (std::find(ids.begin(), ids.end(), id) == ids.end()) return true;
      pause(50);
    }
    return false;
  }

  // View > KDt-Monitor, and the monitor shown once its reading of the device's program is done.
  void showMonitor() {
    chooseMenu("alt+v k");
    ASSERT_FALSE(waitForWindow(desktop, "^KDT-PC$", 5000).empty());
    ASSERT_TRUE(waitForNoWindow(desktop, "^Transmission of data$", 10000));
  }

  // Opens a file command by its menu keys and answers its file dialog with path.
  void fileDialog(const std::string& keys, const std::string& title, const std::string& path) {
    chooseMenu(keys);
    const std::string dialog = waitForWindow(desktop, "^" + title + "$", 5000);
    ASSERT_FALSE(dialog.empty()) << title;
    // Keys typed before the dialog has the focus would go to the main window.
    ASSERT_TRUE(waitForFocus(desktop, dialog, 5000)) << title << " did not take the focus";
    xdotool(desktop, "type --delay 5 '" + path + "'");
    xdotool(desktop, "key Return");
  }

  Desktop desktop;
  SimInstance sim;
  Ser2netInstance server;
  ScreenRect mainRect;
};

// Without a device the hint comes first, then the port dialog, which stays in front of the
// main window when the user clicks the main window; Cancel writes the failed port.
TEST_F(EndToEnd, MissingDeviceGivesHintAndPortDialogThatStaysInFront) {
  ASSERT_TRUE(startZavodo(desktop, desktop.folder + "/no-such-port"));
  ASSERT_FALSE(answer("^TIP$", "Return").empty());
  std::string dialog = waitForWindow(desktop, "^Data transmission$", 5000);
  ASSERT_FALSE(dialog.empty());
  ScreenRect d = windowRect(desktop, dialog);
  ScreenRect m = windowRect(desktop, waitForWindow(desktop, "^ZAVODO", 1000));
  const int inDialogX = d.x + d.width / 2, inDialogY = d.y + d.height - 6;
  long dialogColour = -1;
  for (int waited = 0; waited < 2000 && (dialogColour < 0 || dialogColour == kTrackOff); waited += 100) {
    pause(100);
    dialogColour = screenPixel(desktop, inDialogX, inDialogY);
  }
  ASSERT_NE(dialogColour, kTrackOff) << "the port dialog does not show";

  // A click on the main window beside the dialog must not raise the main window over it.
  xdotool(desktop, "mousemove " + std::to_string(m.x + m.width - 40) + " " + std::to_string(m.y + m.height - 60) +
                       " click 1");
  pause(500);
  EXPECT_EQ(screenPixel(desktop, inDialogX, inDialogY), dialogColour);
  EXPECT_FALSE(shownWindows(desktop, "^Data transmission$").empty());

  xdotool(desktop, "key Escape");
  ASSERT_TRUE(waitForNoWindow(desktop, "^Data transmission$", 5000));
  EXPECT_TRUE(waitForFileText(desktop.folder + "/config/zavodo/ZAVODO.INI", "Schnittstelle=COM1", 5000));
}

// The hint that a port cannot be opened, shown over the port dialog, gives the keys back to
// the dialog when it closes: Escape then cancels the dialog.
TEST_F(EndToEnd, HintOverPortDialogGivesTheKeysBack) {
  ASSERT_TRUE(startZavodo(desktop, desktop.folder + "/no-such-port"));
  ASSERT_FALSE(answer("^TIP$", "Return").empty());
  ASSERT_FALSE(waitForWindow(desktop, "^Data transmission$", 5000).empty());
  ASSERT_TRUE(waitForNoWindow(desktop, "^TIP$", 5000));
  // OK tries the port again and fails again.
  xdotool(desktop, "key Return");
  ASSERT_FALSE(answer("^TIP$", "Return").empty());
  ASSERT_TRUE(waitForNoWindow(desktop, "^TIP$", 5000));
  xdotool(desktop, "key Escape");
  EXPECT_TRUE(waitForNoWindow(desktop, "^Data transmission$", 3000)) << "the keys did not reach the dialog";
}

// A cancelled file dialog gives the keys back to the main window, also with the pointer
// away from it: Alt+F4 then asks "Are you sure ?".
TEST_F(EndToEnd, CancelledFileDialogGivesTheKeysBack) {
  startWithoutDevice();
  xdotool(desktop, "mousemove 1010 760");
  chooseMenu("alt+f a");
  ASSERT_FALSE(answer("^Save KDt-file$", "Escape").empty());
  ASSERT_TRUE(waitForNoWindow(desktop, "^Save KDt-file$", 5000));
  xdotool(desktop, "key alt+F4");
  EXPECT_FALSE(waitForWindow(desktop, "^Program end$", 3000).empty()) << "the keys did not reach the main window";
}

// A cam drawn with the mouse is saved (the first save asks for a name and adds ".KDT"),
// cleared by New and comes back with Load.
TEST_F(EndToEnd, DrawnCamSurvivesSaveNewAndLoad) {
  startWithoutDevice();
  ASSERT_TRUE(colourAt(diagramX(0.45), kTrackOff));
  drawCam();
  EXPECT_FALSE(colourAt(diagramX(0.8), kTrackOn));

  const std::string path = desktop.folder + "/files/cam";
  fileDialog("alt+f s", "Save KDt-file", path);
  ASSERT_FALSE(waitForWindow(desktop, "^ZAVODO  -  cam\\.KDT$", 5000).empty());
  const std::string saved = fileText(path + ".KDT");
  ASSERT_EQ(saved.size(), 8528u);
  EXPECT_EQ(saved.compare(0, 9, std::string("ORNAKDT1\0", 9)), 0);
  EXPECT_NE(saved.find_first_not_of('\0', 323), std::string::npos) << "no track word set";

  // Saved: New asks nothing and empties the program.
  chooseMenu("alt+f n");
  ASSERT_FALSE(waitForWindow(desktop, "^ZAVODO$", 5000).empty());
  EXPECT_TRUE(shownWindows(desktop, "^Open new file$").empty());
  EXPECT_TRUE(colourComes(diagramX(0.45), kTrackOff));

  fileDialog("alt+f l", "Open KDt-file", path + ".KDT");
  ASSERT_FALSE(waitForWindow(desktop, "^ZAVODO  -  cam\\.KDT$", 5000).empty());
  EXPECT_TRUE(colourComes(diagramX(0.45), kTrackOn));
  EXPECT_EQ(fileText(path + ".KDT"), saved);
}

// File, Export picture... writes the drawn cam into a PNG of the chosen kind by its name;
// File, Print... leads from the sheet dialog to the system's print dialog, and Escape there
// prints nothing.
TEST_F(EndToEnd, ExportedPictureShowsTheDrawnCamAndPrintOpensThePrintDialog) {
  startWithoutDevice();
  drawCam();
  const std::string png = desktop.folder + "/files/cams.png";
  fileDialog("alt+f x", "Export picture", png);
  ASSERT_FALSE(answer("^Export picture \\(PNG\\)$", "Return").empty());
  ASSERT_TRUE(waitForNoWindow(desktop, "^Export picture", 10000));
  for (int waited = 0; waited < 5000 && fileText(png).empty(); waited += 100) pause(100);
  const std::string bytes = fileText(png);
  ASSERT_GT(bytes.size(), 24u) << "no picture written";
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // The picture holds the track-on colour of the drawn cam.
  const std::string colours = toolOutput("convert '" + png + "' -unique-colors txt:-");
  EXPECT_NE(colours.find("#00C0C0"), std::string::npos) << colours;

  chooseMenu("alt+f p");
  ASSERT_FALSE(answer("^Print program$", "Return").empty());
  ASSERT_FALSE(waitForWindow(desktop, "^Print$", 10000).empty()) << "no print dialog";
  xdotool(desktop, "key Escape");
  EXPECT_TRUE(waitForNoWindow(desktop, "^Print$", 5000));
  EXPECT_TRUE(shownWindows(desktop, "^Printing$").empty());
}

// Program end with a changed program asks twice; Cancel keeps ZAVODO running with the
// program, No ends it with exit code 0 and the monitor setting written.
TEST_F(EndToEnd, ProgramEndAsksBeforeDroppingChanges) {
  startWithoutDevice();
  drawCam();

  xdotool(desktop, "key alt+F4");
  std::string sure = answer("^Program end$", "Return");
  ASSERT_FALSE(sure.empty());
  ASSERT_TRUE(waitForNoWindowId(sure, 5000));
  std::string save = answer("^Program end$", "Escape");
  ASSERT_FALSE(save.empty()) << "no second question about saving";
  ASSERT_TRUE(waitForNoWindow(desktop, "^Program end$", 5000));
  int code = -1;
  EXPECT_FALSE(waitForExit(desktop, 800, &code));
  EXPECT_TRUE(colourAt(diagramX(0.45), kTrackOn));

  xdotool(desktop, "key alt+F4");
  sure = answer("^Program end$", "Return");
  ASSERT_FALSE(sure.empty());
  ASSERT_TRUE(waitForNoWindowId(sure, 5000));
  ASSERT_FALSE(answer("^Program end$", "n").empty());
  ASSERT_TRUE(waitForExit(desktop, 5000, &code));
  EXPECT_EQ(code, 0);
  EXPECT_NE(fileText(desktop.folder + "/config/zavodo/ZAVODO.INI").find("Monitor=0"), std::string::npos);
}

// A click on the transfer dialog's Cancel while the device keeps silent ends the transfer at
// once: a receive with the error message, a send without one.
TEST_F(EndToEnd, CancelClickEndsAWaitingTransferAtOnce) {
  ASSERT_TRUE(startSimulator(sim, {"--fault", "silence"}));
  ASSERT_TRUE(startZavodo(desktop, sim.ptyPath));
  for (const char* key : {"r", "s"}) {
    chooseMenu(std::string("alt+k ") + key);
    const std::string dialog = waitForWindow(desktop, "^Transmission of data$", 5000);
    ASSERT_FALSE(dialog.empty()) << key;
    pause(800);
    // The button "Cancel" (102) sits at 65,54 size 40x14 of the 172x74 dialog units.
    const ScreenRect r = windowRect(desktop, dialog);
    xdotool(desktop, "mousemove " + std::to_string(r.x + r.width * 85 / 172) + " " +
                         std::to_string(r.y + r.height * 61 / 74) + " click 1");
    const auto clicked = std::chrono::steady_clock::now();
    if (std::string(key) == "r") {
      const std::string error = waitForWindow(desktop, "^Error$", 2000);
      ASSERT_FALSE(error.empty()) << "no error after the cancelled receive";
      EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::milliseconds(500));
      ASSERT_TRUE(waitForFocus(desktop, error, 5000));
      xdotool(desktop, "key Return");
    }
    EXPECT_TRUE(waitForNoWindow(desktop, "^Transmission of data$", 2000)) << key;
    EXPECT_LT(std::chrono::steady_clock::now() - clicked, std::chrono::milliseconds(1500)) << key;
    EXPECT_TRUE(shownWindows(desktop, "^Error$").empty()) << key;
  }
}

// A monitor whose reading of the device's program fails hides itself again after the error,
// instead of showing a program the device does not hold.
TEST_F(EndToEnd, FailedMonitorReadBackHidesTheMonitor) {
  ASSERT_TRUE(startSimulator(sim, {"--fault", "badcheck block 3"}));
  ASSERT_TRUE(startZavodo(desktop, sim.ptyPath));
  chooseMenu("alt+v k");
  ASSERT_FALSE(answer("^Error$", "Return").empty());
  EXPECT_TRUE(waitForNoWindow(desktop, "^KDT-PC$", 3000)) << "the monitor stayed open";
  // The keys go back to the main window, not to nowhere.
  EXPECT_TRUE(waitForFocus(desktop, waitForWindow(desktop, "^ZAVODO", 1000), 3000)) << "no window has the focus";
  // Shown again once the device answers, it reads the program and stays.
  ASSERT_TRUE(controlSimulator(sim, "fault none"));
  ASSERT_NO_FATAL_FAILURE(showMonitor());
  pause(300);
  EXPECT_FALSE(shownWindows(desktop, "^KDT-PC$").empty());
  EXPECT_TRUE(shownWindows(desktop, "^Error$").empty());
}

// A device that falls silent while the monitor is shown does not freeze the program: a menu
// command chosen right after still opens its dialog at once.
TEST_F(EndToEnd, SilentDeviceLeavesTheMonitoredProgramResponsive) {
  ASSERT_TRUE(startSimulator(sim, {}));
  ASSERT_TRUE(startZavodo(desktop, sim.ptyPath));
  ASSERT_NO_FATAL_FAILURE(showMonitor());
  pause(300);
  // The keys go to the main window, as after a click into it.
  xdotool(desktop, "windowfocus " + waitForWindow(desktop, "^ZAVODO", 1000));
  ASSERT_TRUE(controlSimulator(sim, "fault silence"));
  pause(50);
  const auto asked = std::chrono::steady_clock::now();
  chooseMenu("alt+o d");
  ASSERT_FALSE(waitForWindow(desktop, "^Data transmission$", 5000).empty());
  EXPECT_LT(std::chrono::steady_clock::now() - asked, std::chrono::milliseconds(1000));
  xdotool(desktop, "key Escape");
}

// With no port at all and the monitor to be shown at start, "No connection to KDt !" comes
// at once after the port dialog is cancelled, and the monitor is hidden again.
TEST_F(EndToEnd, MonitorAtStartWithoutAPortSaysSoAtOnce) {
  ASSERT_EQ(std::system(("mkdir -p " + desktop.folder + "/config/zavodo").c_str()), 0);
  std::ofstream(desktop.folder + "/config/zavodo/ZAVODO.INI") << "[ZAVODO]\nMonitor=1\n";
  ASSERT_TRUE(startZavodo(desktop, desktop.folder + "/no-such-port"));
  ASSERT_FALSE(answer("^TIP$", "Return").empty());
  ASSERT_FALSE(answer("^Data transmission$", "Escape").empty());
  const auto cancelled = std::chrono::steady_clock::now();
  const std::string error = waitForWindow(desktop, "^Error$", 5000);
  ASSERT_FALSE(error.empty());
  EXPECT_LT(std::chrono::steady_clock::now() - cancelled, std::chrono::milliseconds(1000));
  EXPECT_TRUE(shownWindows(desktop, "^Data transmission$").empty()) << "the port dialog is still on the screen";
  ASSERT_TRUE(waitForFocus(desktop, error, 5000));
  xdotool(desktop, "key Return");
  EXPECT_TRUE(waitForNoWindow(desktop, "^KDT-PC$", 3000));
}

// Processor seconds (user and system) that process pid has used so far; -1 if unknown.
double cpuSeconds(int pid) {
  std::string stat = fileText("/proc/" + std::to_string(pid) + "/stat");
  size_t close = stat.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(stat.substr(close + 2));
  std::string field;
  unsigned long long utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoull(field);
    if (i == 15) stime = std::stoull(field);
  }
  return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// With the monitor hidden the main loop waits for the next message instead of spinning:
// two idle seconds cost the program next to no processor time.
TEST_F(EndToEnd, IdleLoopWithTheMonitorHiddenDoesNotSpin) {
  ASSERT_TRUE(startSimulator(sim, {"--rpm", "10"}));
  ASSERT_TRUE(startZavodo(desktop, sim.ptyPath));
  pause(1000);
  const double before = cpuSeconds(desktop.appPid);
  ASSERT_GE(before, 0);
  pause(2000);
  EXPECT_LT(cpuSeconds(desktop.appPid) - before, 0.2) << "the idle loop spins";
}

// SIGHUP, SIGINT and SIGTERM end ZAVODO as Program end does, without its questions: the
// settings are written, and the changed program stays as the recovery copy that the next
// start offers to restore (No drops it, Yes brings the cam back).
TEST_F(EndToEnd, SignalsEndWithoutQuestionsAndTheChangedProgramComesBack) {
  const std::string settings = desktop.folder + "/config/zavodo/ZAVODO.INI";
  const std::string copy = desktop.folder + "/state/zavodo/recovery.KDT";
  for (int sig : {SIGHUP, SIGINT, SIGTERM}) {
    SCOPED_TRACE(sig);
    std::remove(settings.c_str());
    startWithoutDevice();
    if (sig != SIGHUP) {
      ASSERT_FALSE(answer("^Recovery copy$", sig == SIGINT ? "n" : "Return").empty()) << "no offer to restore";
      ASSERT_TRUE(waitForNoWindow(desktop, "^Recovery copy$", 5000));
    }
    if (sig == SIGTERM) {
      EXPECT_TRUE(colourComes(diagramX(0.45), kTrackOn)) << "the restored cam does not show";
    } else {
      ASSERT_TRUE(colourAt(diagramX(0.45), kTrackOff));
      drawCam();
    }
    ASSERT_EQ(kill(desktop.appPid, sig), 0);
    int code = -1;
    ASSERT_TRUE(waitForExit(desktop, 5000, &code));
    EXPECT_EQ(code, 0);
    EXPECT_NE(fileText(settings).find("Monitor=0"), std::string::npos) << "the settings were not written";
    const std::string saved = fileText(copy);
    ASSERT_EQ(saved.size(), 8528u);
    EXPECT_NE(saved.find_first_not_of('\0', 323), std::string::npos) << "the copy lacks the cam";
  }
}

// The device going away in the middle of a send is reported, and ZAVODO goes on.
TEST_F(EndToEnd, DeviceLostDuringSendIsReported) {
  ASSERT_TRUE(startSimulator(sim, {"--pace"}));
  ASSERT_TRUE(startZavodo(desktop, sim.ptyPath));
  mainRect = windowRect(desktop, waitForWindow(desktop, "^ZAVODO", 1000));
  drawCam();

  loseDeviceDuringSend([this] { stopSimulator(sim); }, 8000);
  int code = 0;
  EXPECT_FALSE(waitForExit(desktop, 300, &code));
  EXPECT_TRUE(colourAt(diagramX(0.45), kTrackOn));
}

// COM1 leads to ser2net in front of the device (RFC 2217): the server killed in the middle of a
// send gives the error at once and the program goes on; once the server is back, the send goes
// through on the same port.
TEST_F(EndToEnd, SendThroughSer2netSurvivesTheServerGoingAway) {
  if (!ser2netAvailable()) GTEST_SKIP() << "ser2net is not installed";
  ASSERT_TRUE(startSimulator(sim, {"--pace", "--reset-ms", "300"}));
  ASSERT_TRUE(startSer2net(server, sim.ptyPath, true));
  ASSERT_TRUE(startZavodo(desktop, server.address));
  mainRect = windowRect(desktop, waitForWindow(desktop, "^ZAVODO", 5000));
  EXPECT_TRUE(shownWindows(desktop, "^TIP$").empty()) << "the address did not open";
  drawCam();

  loseDeviceDuringSend([this] { killSer2net(server); }, 3000);

  ASSERT_TRUE(restartSer2net(server));
  pause(500);  // the device drops the broken exchange
  chooseMenu("alt+k s");
  ASSERT_FALSE(waitForWindow(desktop, "^Transmission of data$", 5000).empty());
  EXPECT_TRUE(waitForNoWindow(desktop, "^Transmission of data$", 20000));
  EXPECT_TRUE(shownWindows(desktop, "^Error$").empty());
  EXPECT_TRUE(waitForLog(sim, "W ok", 2000)) << "the send after the restart failed";
  EXPECT_TRUE(colourAt(diagramX(0.45), kTrackOn));
  int code = 0;
  EXPECT_FALSE(waitForExit(desktop, 100, &code));
}

// The device going away while the monitor is shown: the monitor says so, and the keyboard
// focus stays where it is instead of passing between the two windows without end.
TEST_F(EndToEnd, DeviceLostWhileMonitorShownLeavesFocusAlone) {
  ASSERT_TRUE(startSimulator(sim, {}));
  ASSERT_TRUE(startZavodo(desktop, sim.ptyPath));
  ASSERT_NO_FATAL_FAILURE(showMonitor());
  pause(500);
  stopSimulator(sim);
  pause(2000);

  std::set<std::string> focused;
  for (int i = 0; i < 20; ++i) {
    focused.insert(xdotool(desktop, "getwindowfocus"));
    pause(50);
  }
  EXPECT_EQ(focused.size(), 1u) << "the focus keeps moving between the windows";
  int code = 0;
  EXPECT_FALSE(waitForExit(desktop, 100, &code));
}

// The monitor's read-back cancelled with Escape in the middle of a block: the monitor shows
// the device's position again once the device has dropped the broken exchange, instead of
// reading the rest of the block as answers to its polls.
TEST_F(EndToEnd, CancelledMonitorReadBackRecovers) {
  ASSERT_TRUE(startSimulator(sim, {"--pace", "--rpm", "10"}));
  ASSERT_TRUE(startZavodo(desktop, sim.ptyPath));
  chooseMenu("alt+v k");
  ASSERT_FALSE(waitForWindow(desktop, "^Transmission of data$", 5000).empty());
  pause(2000);  // a few blocks into the 9 s read-back
  xdotool(desktop, "key Escape");
  ASSERT_TRUE(waitForNoWindow(desktop, "^Transmission of data$", 5000));
  ASSERT_TRUE(waitForLog(sim, "R failed", 5000)) << simulatorLog(sim);
  bool polled = false;
  for (int waited = 0; waited < 10000 && !polled; waited += 100) {
    const std::string log = simulatorLog(sim);
    polled = log.find("P ok", log.find("R failed")) != std::string::npos;
    if (!polled) pause(100);
  }
  EXPECT_TRUE(polled) << "no poll got through after the cancel:\n" << simulatorLog(sim);
}

// A program file named on the command line is loaded at start; the Help button of a dialog
// opens the help window of the program at that dialog's section, which Escape closes while
// the dialog stays.
TEST_F(EndToEnd, CommandLineFileAndHelpWindowAtTheDialogsSection) {
  const std::string file = desktop.folder + "/files/Nocken 1.KDT";
  std::ofstream(file, std::ios::binary) << fileText(std::string(std::getenv("ZAVODO_SOURCE_DIR")) + "/tests/data/sample.KDT");
  startWithoutDevice({file});
  ASSERT_FALSE(waitForWindow(desktop, "^ZAVODO  -  Nocken 1\\.KDT$", 5000).empty()) << "the file was not loaded";

  chooseMenu("alt+e c");
  ASSERT_FALSE(waitForWindow(desktop, "^Code rise direction$", 5000).empty());
  pause(300);  // shown first, then given the focus
  xdotool(desktop, "key --delay 100 shift+Tab space");  // from the first field back to Help
  std::string help = waitForWindow(desktop, "^ZAVODO Help - 5\\.7 Code rise direction$", 5000);
  ASSERT_FALSE(help.empty()) << "no help window at the dialog's section";
  pause(500);  // shown first, then active
  xdotool(desktop, "key Escape");
  EXPECT_TRUE(waitForNoWindowId(help, 5000));
  EXPECT_FALSE(shownWindows(desktop, "^Code rise direction$").empty());
}

// A file that cannot be loaded gives the load's message and ZAVODO starts with an empty
// program; a wrong command line opens no window at all.
TEST_F(EndToEnd, UnloadableCommandLineFileGivesTheLoadsMessage) {
  startWithoutDevice({desktop.folder + "/files/missing.KDT"});
  ASSERT_FALSE(answer("^Open KDt-file$", "Return").empty());
  ASSERT_TRUE(waitForNoWindow(desktop, "^Open KDt-file$", 5000));
  EXPECT_FALSE(waitForWindow(desktop, "^ZAVODO$", 2000).empty());
}

// The keyboard of the main window: Tab reaches the track buttons first and Space presses the
// one that has the focus (track 1's area dialog, narrower than the all-tracks one reached
// three steps back past the scroll bars); Ctrl+O loads, Ctrl+Q ends.
TEST_F(EndToEnd, TabSpaceAndAcceleratorsReachTheCommands) {
  startWithoutDevice();
  xdotool(desktop, "key --delay 150 Tab space");
  std::string track = waitForWindow(desktop, "^Edit tracks$", 5000);
  ASSERT_FALSE(track.empty()) << "Tab and Space did not press a track button";
  const int trackWidth = windowRect(desktop, track).width;
  xdotool(desktop, "key Escape");
  ASSERT_TRUE(waitForNoWindowId(track, 5000));
  pause(300);
  xdotool(desktop, "key --delay 150 shift+Tab shift+Tab shift+Tab space");
  std::string all = waitForWindow(desktop, "^Edit tracks$", 5000);
  ASSERT_FALSE(all.empty()) << "Shift+Tab did not reach the all-tracks button";
  EXPECT_GT(windowRect(desktop, all).width, trackWidth) << "not the all-tracks dialog";
  xdotool(desktop, "key Escape");
  ASSERT_TRUE(waitForNoWindowId(all, 5000));
  pause(300);

  xdotool(desktop, "key ctrl+o");
  ASSERT_FALSE(answer("^Open KDt-file$", "Escape").empty()) << "Ctrl+O";
  ASSERT_TRUE(waitForNoWindow(desktop, "^Open KDt-file$", 5000));
  pause(300);
  xdotool(desktop, "key ctrl+q");
  ASSERT_FALSE(answer("^Program end$", "Return").empty()) << "Ctrl+Q";
  int code = -1;
  EXPECT_TRUE(waitForExit(desktop, 5000, &code));
}

// A double quote in a typed name is part of the name: Save as writes the file of that name
// in the folder typed, the title shows it, and Load finds it again by the same name.
TEST_F(EndToEnd, TypedNameWithADoubleQuoteIsTheNameUsed) {
  startWithoutDevice();
  drawCam();
  const std::string path = desktop.folder + "/files/my\"prog";
  fileDialog("alt+f a", "Save KDt-file", path);
  ASSERT_FALSE(waitForWindow(desktop, "^ZAVODO  -  my\"prog\\.KDT$", 5000).empty());
  EXPECT_EQ(fileText(path + ".KDT").size(), 8528u);

  chooseMenu("alt+f n");
  ASSERT_FALSE(waitForWindow(desktop, "^ZAVODO$", 5000).empty());
  ASSERT_TRUE(colourComes(diagramX(0.45), kTrackOff));
  fileDialog("alt+f l", "Open KDt-file", path + ".KDT");
  ASSERT_FALSE(waitForWindow(desktop, "^ZAVODO  -  my\"prog\\.KDT$", 5000).empty());
  EXPECT_TRUE(colourComes(diagramX(0.45), kTrackOn));
}

// Show grid ticked, a custom grid of 0 refused by OK, then Cancel: nothing has changed, so
// Program end asks only "Are you sure ?" and no question about saving follows.
TEST_F(EndToEnd, GridCancelAfterARefusedOkChangesNothing) {
  startWithoutDevice();
  chooseMenu("alt+e g");
  const std::string dialog = waitForWindow(desktop, "^Grid$", 5000);
  ASSERT_FALSE(dialog.empty());
  const ScreenRect r = windowRect(desktop, dialog);
  // Positions in the 185 x 176 dialog units of the template.
  auto click = [&](int x, int y) {
    xdotool(desktop, "mousemove " + std::to_string(r.x + r.width * x / 185) + " " +
                         std::to_string(r.y + r.height * y / 176) + " click 1");
    pause(200);
  };
  click(22, 158);  // "Show grid"
  click(42, 125);  // the custom grid field
  xdotool(desktop, "type 0");
  xdotool(desktop, "key Return");
  pause(500);
  ASSERT_FALSE(shownWindows(desktop, "^Grid$").empty()) << "a grid of 0 was taken";
  xdotool(desktop, "key Escape");
  ASSERT_TRUE(waitForNoWindow(desktop, "^Grid$", 5000));

  xdotool(desktop, "key alt+F4");
  ASSERT_FALSE(answer("^Program end$", "Return").empty());
  int code = -1;
  EXPECT_TRUE(waitForExit(desktop, 5000, &code)) << "the cancelled grid dialog left the program changed";
  EXPECT_EQ(code, 0);
}

// Named pipes are neither program files nor settings files: a ZAVODO.INI that is a pipe gives
// the defaults (and the one note that the settings cannot be saved) instead of a start that
// never ends, and Load of a pipe called x.KDT says "File could not be loaded" at once and
// ZAVODO goes on.
TEST_F(EndToEnd, NamedPipesAreRefusedAtOnce) {
  const std::string settingsFolder = desktop.folder + "/config/zavodo";
  ASSERT_EQ(system(("mkdir -p '" + settingsFolder + "' '" + desktop.folder + "/files'").c_str()), 0);
  ASSERT_EQ(mkfifo((settingsFolder + "/ZAVODO.INI").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((desktop.folder + "/files/x.KDT").c_str(), 0600), 0);
  ASSERT_TRUE(startZavodo(desktop, desktop.folder + "/no-such-port"));
  for (int waited = 0; waited < 5000 && shownWindows(desktop, "^ZAVODO$").size() < 2; waited += 100) pause(100);
  const std::vector<std::string> zavodo = shownWindows(desktop, "^ZAVODO$");
  ASSERT_EQ(zavodo.size(), 2u) << "no note that the settings cannot be saved";
  // The note is the smaller of the two.
  const std::string note =
      windowRect(desktop, zavodo[0]).width < windowRect(desktop, zavodo[1]).width ? zavodo[0] : zavodo[1];
  ASSERT_TRUE(waitForFocus(desktop, note, 5000)) << "the note did not take the focus";
  xdotool(desktop, "key Return");
  ASSERT_FALSE(answer("^TIP$", "Return").empty());
  ASSERT_FALSE(answer("^Data transmission$", "Escape").empty());
  ASSERT_TRUE(waitForNoWindow(desktop, "^Data transmission$", 5000));

  fileDialog("alt+f l", "Open KDt-file", desktop.folder + "/files/x.KDT");
  pause(1000);
  const std::vector<std::string> message = shownWindows(desktop, "^Open KDt-file$");
  ASSERT_EQ(message.size(), 1u) << "no message about the pipe";
  ASSERT_TRUE(waitForFocus(desktop, message[0], 5000));
  xdotool(desktop, "key Return");
  ASSERT_TRUE(waitForNoWindow(desktop, "^Open KDt-file$", 5000));
  xdotool(desktop, "key alt+F4");
  EXPECT_FALSE(waitForWindow(desktop, "^Program end$", 3000).empty()) << "ZAVODO does not answer";
}

}  // namespace
