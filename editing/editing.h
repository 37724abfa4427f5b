// Editing dialogs and the operations behind them: active areas, track operations, code
// calculation, and the view, grid and rise dialogs. The dialog procedures are run with
// runDialog by the main window's commands, the track buttons' among them.
#pragma once

#include "model/model.h"
#include "platform/user.h"

// ---- Active areas (templates "BAHNWAHL_DLG", "DLG_NOCKENEDIT", "DLG_NOCKENEDITALLE") ----
extern TrackWord ScratchWords[kMaxPositions];  // working copy of the editing dialogs
extern BOOL gridInput;                         // every "Input in grid-positions" check box
BOOL CALLBACK BAHNWAHLDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK NOCKENEDITDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK NOCKENEDITALLEDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Track operations --------------------------------------------------------------------
BOOL CALLBACK COPYBAHNENDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK NBVERSCHIEBENDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK SPURINVERTIERENDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK BEREICHWIEDERHOLENDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Code calculation ("DLG_CODEBERECHNEN") ----------------------------------------------
BOOL CALLBACK CODEBERECHNENDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- View, grid and rise dialogs -------------------------------------------------------
BOOL CALLBACK BEREICHDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK CODEANSTIEGDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK RASTERDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
