// The record of the application's windows: the instance and the handles of the main window,
// its children and the monitor window, with the control ids the shell gives them. The shell
// creates them at start-up and destroys them at shutdown; every other folder reads them.
#pragma once

#include "platform/kernel.h"
#include "platform/user.h"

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
