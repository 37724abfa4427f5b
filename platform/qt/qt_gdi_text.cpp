// Text: TextOut, DrawText, GetTextExtent, GetTextExtentPoint, in the DC's font, text colour
// and background mode. Text is 8-bit ANSI read as Latin-1. Raster operations do not apply
// to text, as on the classic platform.
// DrawText: DT_LEFT/CENTER/RIGHT, DT_TOP/VCENTER/BOTTOM (vertical placement with
// DT_SINGLELINE), DT_WORDBREAK, DT_NOCLIP, DT_CALCRECT, DT_NOPREFIX ('&' underlines the
// next character, "&&" is one '&'); other flags are ignored.
#include <QFontMetrics>
#include <QPainter>
#include <QStringList>

#include "platform/gdi.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_gdi.h"

namespace {

struct QtTextLine {
  QString text;
  int underline = -1;  // index of the mnemonic character, -1 for none
};

QtTextLine qtStripPrefix(const QString& s, bool prefix) {
  QtTextLine line;
  if (!prefix) {
    line.text = s;
    return line;
  }
  for (int i = 0; i < s.size(); ++i) {
    if (s[i] == '&' && i + 1 < s.size()) {
      ++i;
      if (s[i] != '&' && line.underline < 0) line.underline = (int)line.text.size();
    }
    line.text.append(s[i]);
  }
  return line;
}

// Splits the text into lines as DrawText shows them.
std::vector<QtTextLine> qtLayoutLines(const QString& all, UINT format, const QFontMetrics& fm, int width) {
  std::vector<QtTextLine> lines;
  bool prefix = !(format & DT_NOPREFIX);
  if (format & DT_SINGLELINE) {
    QString s = all;
    s.replace('\r', ' ').replace('\n', ' ');
    lines.push_back(qtStripPrefix(s, prefix));
    return lines;
  }
  QString s = all;
  s.remove('\r');
  for (const QString& para : s.split('\n')) {
    QtTextLine whole = qtStripPrefix(para, prefix);
    if (!(format & DT_WORDBREAK) || fm.horizontalAdvance(whole.text) <= width) {
      lines.push_back(whole);
      continue;
    }
    // Word wrap: as many words per line as fit; a word longer than the line stands alone.
    QString current;
    for (const QString& word : whole.text.split(' ')) {
      QString candidate = current.isEmpty() ? word : current + ' ' + word;
      if (!current.isEmpty() && fm.horizontalAdvance(candidate) > width) {
        lines.push_back(QtTextLine{current, -1});
        current = word;
      } else {
        current = candidate;
      }
    }
    lines.push_back(QtTextLine{current, -1});
  }
  return lines;
}

// The pixels a line of text at (x, y) (top left of its cell) may touch: its cell, widened
// on both sides by half a cell height for glyphs whose ink reaches past their advance (a
// bound that needs no second layout of the text).
QRect qtTextArea(const QFontMetrics& fm, int x, int y, int advance) {
  const int h = fm.height();
  return QRect(x, y, advance, h).adjusted(-h / 2 - 2, -2, h / 2 + 2, 2);
}

void qtDrawLine(QPainter* p, const QFontMetrics& fm, int x, int y, const QtTextLine& line) {
  p->drawText(x, y + fm.ascent(), line.text);
  if (line.underline >= 0 && line.underline < line.text.size()) {
    int ux = x + fm.horizontalAdvance(line.text.left(line.underline));
    int uw = fm.horizontalAdvance(line.text.at(line.underline));
    int uy = y + fm.ascent() + fm.underlinePos();
    p->fillRect(QRect(ux, uy, uw, 1), p->pen().color());
  }
}

}  // namespace

BOOL TextOut(HDC hdc, int x, int y, LPCSTR text, int count) {
  QtDC* dc = qtDC(hdc);
  if (!dc || !text) return FALSE;
  QString s = qtFromAnsi(text, count);
  QPainter* p = qtPainter(*dc);
  if (!p) return TRUE;
  QFont font = qtDeviceFont(qtSelectedFont(dc->st), dc->st);
  QFontMetrics fm(font);
  QPoint d = qtMapPoint(dc->st, x, y);
  const int advance = fm.horizontalAdvance(s);
  qtMarkDrawn(*dc, qtTextArea(fm, d.x(), d.y(), advance));
  qtSetRop(*dc, p, R2_COPYPEN);
  if (dc->st.bkMode == OPAQUE) p->fillRect(QRect(d.x(), d.y(), advance, fm.height()), qtColor(dc->st.bkColor));
  p->setFont(font);
  p->setPen(qtColor(dc->st.textColor));
  p->drawText(d.x(), d.y() + fm.ascent(), s);
  return TRUE;
}

int DrawText(HDC hdc, LPCSTR text, int count, RECT* rect, UINT format) {
  QtDC* dc = qtDC(hdc);
  if (!dc || !text || !rect) return 0;
  QFont font = qtDeviceFont(qtSelectedFont(dc->st), dc->st);
  QFontMetrics fm(font);
  QRect box = qtMapRect(dc->st, rect->left, rect->top, rect->right, rect->bottom);
  std::vector<QtTextLine> lines = qtLayoutLines(qtFromAnsi(text, count), format, fm, box.width());
  int lineHeight = fm.height();
  int total = lineHeight * (int)lines.size();
  if (format & DT_CALCRECT) {
    int widest = 0;
    for (const QtTextLine& l : lines) widest = std::max(widest, fm.horizontalAdvance(l.text));
    rect->right = rect->left + qtScaleWidthToLogical(dc->st, widest);
    rect->bottom = rect->top + qtScaleHeightToLogical(dc->st, total);
    return qtScaleHeightToLogical(dc->st, total);
  }
  int y = box.y();
  if (format & DT_SINGLELINE) {
    if (format & DT_VCENTER)
      y = box.y() + (box.height() - lineHeight) / 2;
    else if (format & DT_BOTTOM)
      y = box.y() + box.height() - lineHeight;
  }
  QPainter* p = qtPainter(*dc);
  if (!p) return qtScaleHeightToLogical(dc->st, total);
  qtSetRop(*dc, p, R2_COPYPEN);
  bool clip = !(format & DT_NOCLIP);
  if (clip) {
    p->save();
    p->setClipRect(box, Qt::IntersectClip);
  }
  p->setFont(font);
  p->setPen(qtColor(dc->st.textColor));
  for (const QtTextLine& line : lines) {
    int w = fm.horizontalAdvance(line.text);
    int x = box.x();
    if (format & DT_CENTER)
      x = box.x() + (box.width() - w) / 2;
    else if (format & DT_RIGHT)
      x = box.x() + box.width() - w;
    const QRect area = qtTextArea(fm, x, y, w);
    qtMarkDrawn(*dc, clip ? area & box : area);
    if (dc->st.bkMode == OPAQUE) p->fillRect(QRect(x, y, w, lineHeight), qtColor(dc->st.bkColor));
    qtDrawLine(p, fm, x, y, line);
    y += lineHeight;
  }
  if (clip) {
    p->restore();
    dc->painterRop = -1;
  }
  return qtScaleHeightToLogical(dc->st, total);
}

BOOL GetTextExtentPoint(HDC hdc, LPCSTR text, int count, SIZE* size) {
  QtDC* dc = qtDC(hdc);
  if (!dc || !text || !size) return FALSE;
  QFontMetrics fm(qtDeviceFont(qtSelectedFont(dc->st), dc->st));
  QString s = qtFromAnsi(text, count);
  size->cx = qtScaleWidthToLogical(dc->st, fm.horizontalAdvance(s));
  size->cy = qtScaleHeightToLogical(dc->st, fm.height());
  return TRUE;
}

DWORD GetTextExtent(HDC hdc, LPCSTR text, int count) {
  SIZE size{0, 0};
  if (!GetTextExtentPoint(hdc, text, count, &size)) return 0;
  return MAKELONG(size.cx, size.cy);
}
