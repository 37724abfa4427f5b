// Field helpers of the editing dialogs.
#include "editing/dialog_fields.h"

#include <cstdio>

#include "editing/area_ops.h"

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
