// The windows and dialogs of the device link: the abortable read and the run of a device
// dialog, the port dialog, the transfer dialogs, the zero-point dialogs and the monitor
// window. The exchanges themselves are the device protocol's (device_protocol.h).
#pragma once

#include "device/device_protocol.h"
#include "model/model.h"
#include "platform/user.h"

// ---- Serial link (window side) ----------------------------------------------------------
// The cancel check of a dialog's reads: one message dispatched per pass; a left-button
// release over a child of dialog stops the read (consumed, with a beep).
LinkHooks dialogLinkHooks(HWND dialog);
// Waits for one byte on deviceLink while dispatching the application's messages:
// ReadOk, ReadAborted (the release above) or ReadTimedOut. *byte keeps its value but on ReadOk.
WORD ReadByteWithAbort(HWND dialog, BYTE* byte);
// Runs a device dialog owned by the main window with deviceLink.busy set, so that the
// monitor's polls stay off the line; the only place that sets busy.
int runDeviceDialog(LPCSTR templateName, DLGPROC proc);
// Writes "Schnittstelle" for deviceLink.chosenPort into "ZAVODO.INI"; 1 = written.
int savePortSetting();
BOOL CALLBACK DUEDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Message 885 "Could not open serial interface. ..." (caption 884 "TIP"), owned by the main
// window, with the port's device path or address and the reason of the failed open below it.
void showPortOpenFailure();

// ---- Transfer ("DLG_SEND") ---------------------------------------------------------------
// State of the transfer dialog that runs (only one can, each being modal).
struct TransferRun {
  LinkTransfer link;  // the blocks done so far
  BYTE started;       // START accepted: a second START is a cancel
  BYTE startPosted;   // the first paint has posted START; later paints only redraw the bar
  BYTE ended;         // EndDialog called: steps still running return without acting
  BYTE waiting;       // a step waits for the device: "Cancel" stops that wait
  BYTE cancelled;     // "Cancel" was pressed while a step waited
  BYTE succeeded;     // the whole exchange went through and its frame was taken
  BYTE failed;        // the transfer ended with the error message
  int refusedTracks;  // a receive refused for this track count (8 and 16 can be taken), or -1
};
extern TransferRun transferRun;
BOOL CALLBACK SENDTABPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK RECEIVETABPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK MONITORTABPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Percentage of the running transfer to draw, and the one last drawn (0..100).
extern int transferPercent;
extern int transferPercentShown;
// Draws the progress bar and the percentage of transferPercent through the dialog's own DC.
void PaintTransferProgress(HWND dialog);
// Sets transferPercent and redraws the bar only when the whole-number percentage changed.
void ShowTransferProgress(HWND dialog, int percent);

// ---- Zero point ----------------------------------------------------------------------------
BOOL CALLBACK NPJUSTDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK NPSENDDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// The last position read by the adjustment dialog, binary and 0-based; kept between runs.
extern WORD zeroCandidate;
// The zero point typed into the entry dialog (at most 4 characters): 1 with *zero 0-based
// when it names a position 1..positions, 0 when it does not.
int parseZeroPointEntry(const char* text, int positions, WORD* zero);

// ---- Monitor window ("KDTMONITOR") -------------------------------------------------------
LRESULT CALLBACK MESSEDEMOWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The idle-time update of the monitor; called by the main loop while monitorShown is set.
void UpdateMonitor();
// 1 when UpdateMonitor has work: the monitor is drawn, the link is free and, after a failed
// poll, the second of waiting has passed. Otherwise the main loop waits for the next message
// (a timer of the monitor window ends the second of waiting).
int monitorPollDue();
// The full paint of the monitor window.
void PaintMonitor(HWND hwnd);
