// Dialog units: templates give positions and sizes in units of the dialog font, a quarter of
// the average letter width across and an eighth of the line height down. A DejaVu Sans of
// 9 points gives 8 x 14 pixels, so 179 x 105 units are 358 x 184 pixels. The templates ask
// for "System" 8; that font was the desktop's UI font, so the desktop's UI font stands for
// it here (at least 9 points, below which the controls' texts get too small to read), and
// every dialog scales with it.
#include <QApplication>
#include <QFont>
#include <QFontMetrics>
#include <QRect>

#include "platform/qt/qt_dialogs.h"

namespace {

// Rounds du * base / divisor to the nearest pixel, halves away from zero.
int qtScaleUnits(int du, int base, int divisor) {
  long long n = (long long)du * base;
  return (int)(n >= 0 ? (n + divisor / 2) / divisor : -((-n + divisor / 2) / divisor));
}

}  // namespace

const QFont& qtDialogFont() {
  static QFont font;
  static bool made = false;
  if (!made) {
    font = QApplication::font();
    if (font.pointSizeF() > 0 && font.pointSizeF() < 9) font.setPointSizeF(9);
    made = true;
  }
  return font;
}

void qtDialogBaseUnits(const QFont& font, int* baseX, int* baseY) {
  QFontMetrics metrics(font);
  // The average width over the 52 letters, rounded up: today's UI fonts set a text a little
  // wider against their average than the classic dialog font did, and the templates' texts
  // must still fit their controls.
  int width = metrics.horizontalAdvance("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  *baseX = (width + 51) / 52;
  *baseY = metrics.height();
  if (*baseX < 1) *baseX = 1;
  if (*baseY < 1) *baseY = 1;
}

QRect qtDialogRectToPixels(const QFont& font, int x, int y, int cx, int cy) {
  int baseX = 0, baseY = 0;
  qtDialogBaseUnits(font, &baseX, &baseY);
  int left = qtScaleUnits(x, baseX, 4);
  int top = qtScaleUnits(y, baseY, 8);
  int right = qtScaleUnits(x + cx, baseX, 4);
  int bottom = qtScaleUnits(y + cy, baseY, 8);
  return QRect(left, top, right - left, bottom - top);
}
