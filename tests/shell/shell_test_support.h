// Fixture of the shell's window tests: a fresh settings directory with unreachable serial
// ports, the application started as WinMain starts it, every message box recorded and
// answered from a list, and the shutdown at the end.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "model/model.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "app/drawing.h"
#include "app/services.h"
#include "app/windows.h"
#include "shell/shell.h"
#include "sim/sim_launcher.h"

struct RecordedBox {
  std::string text;
  std::string caption;
  UINT type;
};

class ShellTest : public ::testing::Test {
 protected:
  std::vector<RecordedBox> boxes;
  std::deque<int> answers;   // given to the boxes in turn; IDOK once empty
  std::vector<UINT> beeps;
  bool quitPosted = false;
  bool started = false;
  std::filesystem::path tempDir;

  SimInstance sim;

  // Settings written before start-up.
  virtual void prepareSettings() {}
  // With a device, COM1 leads to a simulated KDt-PC; without, no port can be opened and
  // start-up shows its message and the port dialog, which is cancelled.
  virtual bool withDevice() { return false; }

  void SetUp() override {
    TestResetHandlers();
    TestClearProfiles();
    tempDir = std::filesystem::temp_directory_path() /
              ("zavodo-shell-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(tempDir);
    std::filesystem::create_directories(tempDir);
    for (int n = 1; n <= 4; ++n) setPortOverride(n, "/nonexistent/zavodo-tty");
    if (withDevice()) {
      ASSERT_EQ(startSimulator(sim, {}), 1) << simulatorBinary();
      setPortOverride(1, sim.ptyPath);
    }
    prepareSettings();
    TestSetMessageBoxHandler([this](HWND, const char* text, const char* caption, UINT type) {
      boxes.push_back({text ? text : "", caption ? caption : "", type});
      if (answers.empty()) return IDOK;
      int answer = answers.front();
      answers.pop_front();
      return answer;
    });
    TestSetBeepHandler([this](UINT type) { beeps.push_back(type); });
    if (!withDevice()) TestSetDialogHook([](HWND dialog) { EndDialog(dialog, 0); });
    std::memset(currentPath, 0, sizeof currentPath);
    ASSERT_EQ(startApplication(1, 0, SW_SHOWNORMAL), 1);
    started = true;
    pump();
    TestSetDialogHook({});
    boxes.clear();
    beeps.clear();
  }

  void TearDown() override {
    if (started) shutDownApplication();
    pump();
    TestResetHandlers();
    if (withDevice()) stopSimulator(sim);
    for (int n = 1; n <= 4; ++n) setPortOverride(n, "");
    std::filesystem::remove_all(tempDir);
  }

  // Dispatches every waiting message as the main loop would, noting a WM_QUIT.
  void pump() {
    TestRunUntilIdle();
    MSG msg;
    while (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        quitPosted = true;
        continue;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    }
  }

  void command(int id) {
    PostMessage(MainWindow, WM_COMMAND, static_cast<WPARAM>(id), 0);
    pump();
  }

  // Lets the file dialog choose path (or cancel when path is empty); records its title and
  // its flags.
  std::vector<std::string> fileDialogTitles;
  std::vector<DWORD> fileDialogFlags;
  void chooseFile(const std::string& path) {
    TestSetFileDialogHandler([this, path](OPENFILENAME* ofn) -> BOOL {
      fileDialogTitles.push_back(ofn->lpstrTitle ? ofn->lpstrTitle : "");
      fileDialogFlags.push_back(ofn->Flags);
      if (path.empty()) return FALSE;
      std::strncpy(ofn->lpstrFile, path.c_str(), ofn->nMaxFile - 1);
      return TRUE;
    });
  }

  std::string title() {
    char text[300] = {};
    GetWindowText(MainWindow, text, sizeof text);
    return text;
  }

  static std::string settingsPath() { return TestProfileDir() + "/ZAVODO.INI"; }

  // The non-empty lines of the settings file.
  static std::vector<std::string> settingsLines() {
    std::vector<std::string> lines;
    std::ifstream in(settingsPath());
    for (std::string line; std::getline(in, line);) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (!line.empty()) lines.push_back(line);
    }
    return lines;
  }

  static std::string setting(const char* key) {
    char value[64] = {};
    GetPrivateProfileString("ZAVODO", key, "<none>", value, sizeof value, "ZAVODO.INI");
    return value;
  }

  // Marks the program changed as an edit does: undo copy, then track 1 on at position 5.
  static void editProgram() {
    saveUndo();
    program.words[5] = 1;
  }
  static TrackWord word(int p) { return program.words[p]; }
};
