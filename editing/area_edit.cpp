// NOCKENEDITDLGPROC, the single-track area dialog "DLG_NOCKENEDIT": lists the active areas
// of the current track, sets (New) and clears (Delete) areas typed by their Start and End,
// in positions or grid steps, and renames the track. New and Delete change the words at
// once; Cancel puts back the words kept at opening, OK keeps the changes and makes the words
// at opening the undo copy, so that Undo returns to them. The list follows the check box
// "Input in grid-positions" as soon as it is toggled.
#include "editing/area_dialog.h"
#include "editing/area_ops.h"
#include "editing/editing.h"

namespace {

constexpr int kName = 2501;
constexpr int kTrackNumber = 102;

// The areas behind the list entries, in the same order.
AreaList areas;

void fillAreaList(HWND dialog) {
  SendDlgItemMessage(dialog, kAreaList, LB_RESETCONTENT, 0, 0);
  listTrackAreas(program.currentTrack, &areas);
  BOOL inGrid = gridBoxChecked(dialog);
  char text[64];
  for (int i = 0; i < areas.count; ++i) {
    formatAreaEntry(areas.runs[i], inGrid, text, sizeof text);
    SendDlgItemMessage(dialog, kAreaList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
}

void showTrack(HWND dialog) {
  int track = clampCurrentTrack();
  SetDlgItemInt(dialog, kTrackNumber, static_cast<UINT>(track), FALSE);
  char name[11];
  trackName(program, track, name);
  SetDlgItemText(dialog, kName, name);
}

void changeArea(HWND /*dialog*/, int first, int last, int on) {
  setTrackArea(program.currentTrack, first, last, on);
}

void keepName(HWND dialog) {
  char name[8] = {};
  GetDlgItemText(dialog, kName, name, sizeof name);
  storeTrackName(program.currentTrack, name);
}

// Typing a name makes OK the default button.
BOOL onNameCommand(HWND dialog, int id) {
  if (id != kName) return FALSE;
  setDefaultButton(dialog, kAreaOkButton);
  return TRUE;
}

constexpr AreaDialog kArea{.firstDefault = kAreaOkButton,
                           .listInGrid = TRUE,
                           .runs = &areas,
                           .open = showTrack,
                           .fill = fillAreaList,
                           .change = changeArea,
                           .keep = keepName,
                           .command = onNameCommand};

}  // namespace

BOOL CALLBACK NOCKENEDITDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return areaDialogMessage(kArea, dialog, msg, wParam, lParam);
}
