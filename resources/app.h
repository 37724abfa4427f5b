// Application-wide state and services shared by the views, the editing dialogs, the device
// link and the shell: the instance, the window handles, the drawing objects, the link and
// monitor flags, the text slots and the main window's services. It sits below every other
// application folder, so each of them may use it. Defined in resources/app.cpp; the shell
// creates the windows and objects at start-up.
#pragma once

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"

// ---- Instance and windows (created by the shell at start-up) -----------------------------
extern HINSTANCE appInstance;
extern HWND MainWindow;
extern HWND diagramWindow;          // "KDFWIN", the track diagram
extern HWND statusWindow;           // "KDFSTATUS"
extern HWND viewStartScrollBar;     // id 1235, the position of the view (viewStart)
extern HWND viewWidthScrollBar;     // id 1236, the width of the view (viewWidth)
extern HWND buttonBarWindow;        // "KDFBUTTON"
extern HWND trackButtons[16];       // ids 1237..1252
extern HWND allTracksButton;        // id 1263, "1..16"
extern HWND infoWindow;             // "KDFINFO"
extern HWND circleWindow;           // "KDFKREIS"
extern HWND monitorWindow;          // "KDTMONITOR", top level, hidden at start

constexpr int kScrollBarViewStart = 1235;
constexpr int kScrollBarViewWidth = 1236;
constexpr int kTrackButtonBase = 1236;  // track button t has id 1236 + t
constexpr int kAllTracksButton = 1263;

// ---- Drawing objects (created at start-up, deleted at shutdown) --------------------------
extern HFONT labelFont;             // "Helv" bold, height 5 logical units
extern HFONT diagramFont;           // "Helv" bold, height 1 logical unit
extern HBRUSH rulerBrush;           // COLOR_SCROLLBAR at start-up
extern HBRUSH trackOnBrush;         // "Farbe gesetzt"
extern HBRUSH trackOffBrush;        // "Farbe geloescht"
extern HBRUSH monitorRedBrush;      // RGB 255, 0, 0
extern HBRUSH monitorGreyBrush;     // RGB 127, 127, 127

// ---- Flags ---------------------------------------------------------------------------------
extern BYTE linkBusy;               // a device exchange runs: the monitor poll stays away
extern BYTE monitorShown;           // the monitor window is shown; the idle loop polls
extern BYTE monitorAtStart;         // "Monitor" = "1": show the monitor at start

// ---- Help ----------------------------------------------------------------------------------
extern char helpFileName[256];      // string 888, "kdt_eng.hlp"
constexpr int kHelpButtonId = 1037; // every Help button

// ---- Texts and services of the main window ----------------------------------------------
constexpr int kTextSlotCount = 5;
constexpr int kTextSlotSize = 256;
extern char textSlots[kTextSlotCount + 1][kTextSlotSize];  // slots 1..5

// Loads string id into text slot n (1..5) and returns the slot.
char* loadText(int id, int slot);
// Yes/No/Cancel prompt owned by MainWindow (question icon, Cancel the default); returns
// IDYES, IDNO or IDCANCEL.
int askSave(int textId, int captionId);
// Runs a modal dialog owned by MainWindow; returns the dialog's result.
int runDialog(LPCSTR templateName, DLGPROC proc);
// Invalidates (without erasing) and updates the track diagram, then the status window.
void redrawViews();
// Shows a message box with string-table text and caption (slots 1 and 2), owned by owner.
int showMessage(HWND owner, int textId, int captionId, UINT type);
// Opens the manual at a topic: WinHelp(owner, helpFileName, HELP_CONTEXT, topic).
void showHelpTopic(HWND owner, DWORD topic);
// Shows the hourglass, returning the cursor shown before.
HCURSOR showHourglass();
// Rebuilds the grid map under the hourglass.
void buildGridMapWaiting();

// Hands the resource tables to the platform for appInstance.
void registerResources(HINSTANCE instance);
