// The monitor window's state and the drawing shared by its full paint and its idle update:
// the coordinate system, the points of the disc, the program position under a device
// position, the track boxes and the texts. Everything is drawn from the device image.
#pragma once

#include <functional>

#include "model/model.h"
#include "platform/gdi.h"
#include "platform/user.h"

constexpr WORD kNoPointer = 5000;  // drawnPosition when no pointer is on the screen

extern BYTE monitorShown;        // the monitor window is shown; the main loop's idle time polls
extern BYTE monitorAtStart;      // "Monitor" = "1": show the monitor at start
// The dialog "KDTMONITOR_DLG": whether the monitor opens at the next start (monitorAtStart).
BOOL CALLBACK KDTMONITORDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

extern BYTE monitorReady;        // the read-back after the last showing has run
extern WORD actualPosition;      // last polled device position, 0..4095
extern WORD drawnPosition;       // where the pointer is drawn; above 4096 none
extern BYTE monitorOffline;      // the last poll failed: text 887 is shown
extern DWORD monitorOfflineTick; // when it failed; the next poll waits about a second
constexpr DWORD kMonitorRetryMs = 1000;
constexpr UINT kMonitorRetryTimer = 1;    // wakes the main loop when the second has passed
// The time-out of each read of the monitor's polls, about 0.3 s, since the reads dispatch no
// messages: a device answers within milliseconds, and a silent one must not hold the user
// interface for the whole time-out of the transfers. While the device has not answered,
// the polls that try again once a second wait about 0.11 s.
constexpr LONG kMonitorPollLimitMs = 291;
constexpr LONG kMonitorRetryLimitMs = 109;

// One poll of the monitor: pollPosition with the monitor's time-out (examineClosing as
// there). 1 = *raw read.
// reading, if set, gets the reading before the device's answer to ETX is in (pollPosition).
int monitorPoll(int examineClosing, WORD* raw, const std::function<void(WORD raw)>& reading = {});
// Polls the device's position for the idle update and the paint, the closing answer not
// examined. A failed poll marks the monitor offline and starts the timer that ends its
// second of waiting, so that the main loop, which waits for messages meanwhile, wakes up to
// poll again. 1 = *raw read.
int pollMonitorPosition(WORD* raw, const std::function<void(WORD raw)>& reading = {});

// Logical width of the client area for a logical height of 2000, 0 when the client area
// has no height (nothing can be drawn then).
int monitorExtent(int clientWidth, int clientHeight);
// Sets up the monitor's coordinate system on hdc; returns its logical width X, 0 when the
// client area has no height or width (the caller draws nothing then).
int setupMonitorDc(HWND hwnd, HDC hdc);
// The point of device position a (0..4095, or up to 4096) at radius r.
POINT monitorPoint(unsigned a, int r);
// The program position that device position a shows: as the transfer frame maps it (the
// remainder modulo positions from the zero point, in the rise direction).
unsigned monitorProgramPosition(unsigned a);
// Width of a box column for the logical width X; 0 or less when the boxes do not fit.
int monitorBoxWidth(int extent);
// The rectangle of track box i (0..15) for the column width w.
RECT monitorBoxRect(int i, int w);
// The text rectangle of the position (row 0), code rise (1) and zero point (2).
RECT monitorTextRect(HDC hdc, int extent, int row);

// Track box i filled by the bit of words[q], with its number.
void DrawMonitorBox(HDC hdc, int w, int i, unsigned q);
// The text of the position field for device position a: the program position (1-based) and
// its angle; without the angle for a device image whose positions are not 1..4096.
void monitorPositionText(unsigned a, char* text, size_t size);
// The position text for device position a, over a fresh light-grey field when clear is set.
void DrawMonitorPosition(HDC hdc, int extent, unsigned a, BOOL clear);
// Text 887 in the position field: the device does not answer.
void DrawMonitorOffline(HDC hdc, int extent);
// The code rise and zero-point texts.
void DrawMonitorSettings(HDC hdc, int extent);
// The pointer at device position a, XORed with light grey (drawing it twice removes it).
void DrawMonitorPointer(HDC hdc, unsigned a);
// The drawing of the idle update: moves the pointer from drawnPosition to actualPosition
// and redraws the boxes that changed and the position text (all of them after a paint that
// drew no pointer; the position text also when textStale says it shows something else).
void RedrawMonitorPosition(BOOL textStale);
