// A private X display for the end-to-end tests: Xvfb on a display number it picks itself,
// the real zavodo started on it with its own settings folder, and real input through
// xdotool. Windows are found by their titles, colours are read from the screen.
#pragma once

#include <string>
#include <vector>

struct ScreenRect {
  int x = 0, y = 0, width = 0, height = 0;
};

struct Desktop {
  int xvfbPid = -1;
  int appPid = -1;
  std::string display;  // ":N"
  std::string folder;   // private folder: settings, state, runtime folder, files, logs
};

// Whether Xvfb, xdotool and ImageMagick's import are installed.
bool desktopToolsPresent();
// Starts Xvfb in a fresh private folder. 1 = running.
int startDesktop(Desktop& desktop);
// Ends zavodo (if still running) and Xvfb and removes the folder.
void stopDesktop(Desktop& desktop);
// Starts zavodo on the display with COM1 pointed at comPath and the command-line arguments,
// and waits for its main window.
int startZavodo(Desktop& desktop, const std::string& comPath, const std::vector<std::string>& args = {});
// Waits up to timeoutMs for zavodo to end; 1 with its exit code in *code when it did.
int waitForExit(Desktop& desktop, int timeoutMs, int* code);
// Runs xdotool with the arguments on the display and returns what it printed.
std::string xdotool(const Desktop& desktop, const std::string& arguments);
// The ids of the shown windows whose title matches the regular expression.
std::vector<std::string> shownWindows(const Desktop& desktop, const std::string& title);
// Waits up to timeoutMs until a shown window's title matches; its id, or empty.
std::string waitForWindow(const Desktop& desktop, const std::string& title, int timeoutMs);
// Waits up to timeoutMs until the window with that id has the keyboard focus. 1 = it has.
int waitForFocus(const Desktop& desktop, const std::string& id, int timeoutMs);
// Waits up to timeoutMs until no shown window's title matches. 1 = gone.
int waitForNoWindow(const Desktop& desktop, const std::string& title, int timeoutMs);
// Position and size of a window on the screen.
ScreenRect windowRect(const Desktop& desktop, const std::string& id);
// The colour on the screen at x, y as 0xRRGGBB, or -1.
long screenPixel(const Desktop& desktop, int x, int y);
// Drags with the given button from (x0, y) to (x1, y) in small steps.
void dragMouse(const Desktop& desktop, int button, int x0, int x1, int y);
// Writes the whole screen to a PNG file. 1 = written.
int saveScreen(const Desktop& desktop, const std::string& path);
