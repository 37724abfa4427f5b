// What the two area dialogs share ("DLG_NOCKENEDIT" for one track, "DLG_NOCKENEDITALLE" for
// all tracks): a list of runs, Start and End typed in positions or grid steps, New and
// Delete that change the words at once, OK that keeps the changes with the words at opening
// as the undo copy, Cancel that puts those words back, Enter that does what the default
// button does, and Help. Each dialog names what it does differently in an AreaDialog.
#pragma once

#include "editing/area_ops.h"
#include "platform/user.h"

constexpr int kAreaNewButton = 2506;
constexpr int kAreaOkButton = 1020;
constexpr int kAreaList = 1005;

struct AreaDialog {
  int firstDefault;                                // the default button at opening
  BOOL listInGrid;                                 // the list follows the grid check box
  const AreaList* runs;                            // the runs behind the list entries, in order
  void (*open)(HWND dialog) = nullptr;             // its own fields, before the shared ones
  void (*fill)(HWND dialog);                       // fills runs and the list
  void (*change)(HWND dialog, int first, int last, int on);  // New (1) or Delete (0) there
  void (*showRun)(HWND dialog, const AreaRun& run) = nullptr;  // its own fields of a chosen run
  void (*keep)(HWND dialog) = nullptr;             // at OK, before the dialog ends
  BOOL (*command)(HWND dialog, int id) = nullptr;  // its own commands; TRUE = handled
};

// Makes id the push button that Enter activates.
void setDefaultButton(HWND dialog, int id);
// The "Input in grid-positions" check box is checked.
BOOL gridBoxChecked(HWND dialog);
// The procedure of an area dialog; returns what the dialog procedure returns.
BOOL areaDialogMessage(const AreaDialog& area, HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
