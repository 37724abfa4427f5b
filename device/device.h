// Device link: the serial port and its byte primitives, the transfer frame and protocol,
// the zero-point adjustment with the position poll, and the monitor window.
#pragma once

#include "model/model.h"
#include "platform/user.h"

// ---- Serial link ----------------------------------------------------------------------------
extern int commId;            // the open port, negative when none is open
extern BYTE chosenPort;       // radio id of the chosen port: 101 COM1, 102 COM2, 105 COM3, 106 COM4
extern BYTE openedPort;       // the port last opened by the port command, 0 before
extern DWORD readTimeout;     // time-out of one byte read, in link units

// Opens chosenPort with 9600 baud, 8N1 and sets the time-out; 1 = open, 0 = not.
int OpenChosenPort();
BOOL CALLBACK DUEDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Transfer ("DLG_SEND") ---------------------------------------------------------------
BOOL CALLBACK SENDTABPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK RECEIVETABPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK MONITORTABPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Zero point ----------------------------------------------------------------------------
BOOL CALLBACK NPJUSTDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK NPSENDDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Monitor window ("KDTMONITOR") -------------------------------------------------------
LRESULT CALLBACK MESSEDEMOWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The idle-time update of the monitor; called by the main loop while monitorShown is set.
void UpdateMonitor();
