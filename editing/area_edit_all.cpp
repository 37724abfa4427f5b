// NOCKENEDITALLEDLGPROC, the all-tracks area dialog "DLG_NOCKENEDITALLE": lists the runs of
// positions with the same non-zero word, writes a hexadecimal value over a typed span (New)
// or clears all tracks there (Delete). New and Delete change the words at once; Cancel puts
// back the words kept at opening, OK keeps the changes and makes the words at opening the
// undo copy, so that Undo returns to them.
#include <cstdio>

#include "editing/area_dialog.h"
#include "editing/area_ops.h"
#include "editing/editing.h"

namespace {

constexpr int kValue = 1006;

// The value runs behind the list entries, in the same order.
AreaList runs;

void fillValueRunList(HWND dialog) {
  SendDlgItemMessage(dialog, kAreaList, LB_RESETCONTENT, 0, 0);
  listValueRuns(&runs);
  char text[64];
  for (int i = 0; i < runs.count; ++i) {
    formatValueRunEntry(runs.runs[i], text, sizeof text);
    SendDlgItemMessage(dialog, kAreaList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
  }
}

// New (on = 1: the typed value) or Delete (on = 0: no track on) over first..last; the value
// itself is not checked. The value field is emptied with Start and End.
void changeArea(HWND dialog, int first, int last, int on) {
  TrackWord value = 0;
  if (on) {
    char text[5] = {};
    GetDlgItemText(dialog, kValue, text, sizeof text);
    value = parseHex4(text);
  }
  writeValueArea(first, last, value);
  SetDlgItemText(dialog, kValue, "");
}

// The chosen run's value as four hexadecimal digits.
void showValue(HWND dialog, const AreaRun& run) {
  char text[16];
  std::snprintf(text, sizeof text, "%.4X", static_cast<unsigned>(run.word));
  SetDlgItemText(dialog, kValue, text);
}

constexpr AreaDialog kArea{.firstDefault = kAreaNewButton,
                           .listInGrid = FALSE,
                           .runs = &runs,
                           .fill = fillValueRunList,
                           .change = changeArea,
                           .showRun = showValue};

}  // namespace

BOOL CALLBACK NOCKENEDITALLEDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
  return areaDialogMessage(kArea, dialog, msg, wParam, lParam);
}
