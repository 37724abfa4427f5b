// Field helpers of the editing dialogs.
#include "editing/dialog_fields.h"

#include <cstdio>

#include "editing/area_ops.h"
#include "editing/track_ops.h"

int readFieldNumber(HWND dialog, int id, int chars) {
  char text[16] = {};
  if (chars > 15) chars = 15;
  GetDlgItemText(dialog, id, text, chars + 1);
  return parseDecimal(text, chars);
}

void showGridRange(HWND dialog, int id) {
  char text[32];
  std::snprintf(text, sizeof text, "1...%d", static_cast<int>(program.gridPositions));
  SetDlgItemText(dialog, id, text);
}

void stepTrackField(HWND dialog, int id, int code) {
  if (code != SB_LINEUP && code != SB_LINEDOWN) return;
  int n = readFieldNumber(dialog, id, 4) & 0xFF;
  SetDlgItemInt(dialog, id, static_cast<UINT>(spinTrackField(n, code)), FALSE);
}

void showAreaFields(HWND dialog, int startId, int endId, const AreaRun& run, BOOL inGrid) {
  if (inGrid) {
    SetDlgItemInt(dialog, startId, gridMap.gridIndex[run.first], TRUE);
    SetDlgItemInt(dialog, endId, gridMap.gridIndex[run.last], TRUE);
    return;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%.4i", run.first + 1);
  SetDlgItemText(dialog, startId, text);
  std::snprintf(text, sizeof text, "%.4i", run.last + 1);
  SetDlgItemText(dialog, endId, text);
}
