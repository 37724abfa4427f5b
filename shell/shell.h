// The application shell: start-up, message loop and shutdown, the settings file, and the
// main window with its commands and layout.
#pragma once

#include "platform/commdlg.h"
#include "platform/user.h"
#include "resources/string_ids.h"

LRESULT CALLBACK MAINWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK ABOUTDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Places the child windows of the main window.
void layoutMainWindow();

// ---- Start-up, loop and shutdown (WinMain runs them in this order) ----------------------
// Registers the classes, creates the windows and drawing objects, reads the settings, opens
// the port and builds the grid map. 1 = the main window exists, 0 = it could not be created.
int startApplication(HINSTANCE instance, HINSTANCE prevInstance, int cmdShow);
// Takes and dispatches messages until WM_QUIT; polls the monitor while it is shown and
// waits for the next message otherwise. Returns the WM_QUIT exit code.
int runMessageLoop();
// Deletes the drawing objects, destroys the windows, unregisters the classes and writes the
// monitor setting.
void shutDownApplication();

// ---- Recovery copy and the end of the session ----------------------------------------------
// Timer of the main window that keeps the recovery copy.
constexpr UINT kRecoveryTimerId = 15;
// Starts the timer (once a second).
void startRecoveryTimer();
// The timer's work: while the program is changed, writes the copy once the program has been
// still for a tick (or every few ticks while it keeps changing); removes it once the program
// is no longer changed.
void onRecoveryTimer();
// Writes the copy now if the program is changed. 1 = written.
int writeRecoveryCopy();
// Removes the copy (Save, a normal end, a declined restore).
void removeRecoveryCopy();
// At start-up: a copy left by a run that did not end normally is offered for restoring
// ("A changed program of <time> was not saved. Restore it?"). 1 = restored.
int offerRecovery();
// WM_ENDSESSION (a signal or the desktop's end of the session): writes the copy of a changed
// program and ends the program as "Program end" does, without its questions.
void endSession();

// ---- Main window services -----------------------------------------------------------------
// Takes the working folder as the folder ZAVODO was started from (at start-up), where the
// file dialogs start while the program has no file.
void noteStartFolder();
// Fills the file dialog record for loading or saving, titled with string titleId; it starts
// in the current file's folder, else the folder ZAVODO was started from, else home.
OPENFILENAME* prepareFileDialog(TextId titleId);
// Runs the colour chooser; 1 and *colour when a colour was chosen, 0 when cancelled.
int chooseColour(COLORREF* colour);
// Window title: the application title, "  -  " and filePart.
void setMainTitle(const char* filePart);

// ---- Commands of the main window -----------------------------------------------------------
// Runs a menu command; 1 and *result when id is one of the menu's, 0 for any other id.
int runMenuCommand(HWND hwnd, int id, LRESULT* result);
// The save-changes prompt of New and Load, also asked before a receive replaces the
// program: 1 = go on, 0 = the command stops.
int confirmReplaceProgram();
// Copies a path into currentPath, cut to fit and always zero-terminated.
void setCurrentPath(const char* path);
// Redraws after the program was replaced: button bar, diagram and status, layout.
void redrawNewProgram();
int commandNew();
int commandLoad();
// Load without prompt and dialog: loads the program file, or shows the load's message and
// changes nothing. 1 = loaded.
int openProgramFile(const char* path);
// Opens the program file given on the command line (cmdLine of WinMain) once the main
// window is up; nothing for an empty command line.
void openCommandLineFile(const char* cmdLine);
int commandSave();
int commandSaveAs();
int commandEnd();
// File > Print... and File > Export picture...: the program sheet on paper or as a picture.
void commandPrint();
void commandExportPicture();
// The document driver a picture's file name asks for by its extension (any case): "PDF",
// "SVG" or "PNG"; nullptr when none fits.
const char* pictureDriver(const char* path);
// The number of positions from first to last (1-based) on a sheet; a last before first runs
// on past the last position into the second lap.
int sheetRangeWidth(int first, int last, int positions);
// KDt > Compare with device: the device's program read back and its differences shown.
void commandCompare();
