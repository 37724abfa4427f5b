// The "STATIC" class: labels (SS_LEFT, SS_CENTER, SS_RIGHT wrap words; SS_LEFTNOWORDWRAP and
// SS_SIMPLE do not) on QLabel, icons (SS_ICON: the text names the icon resource) on QLabel
// with a pixmap, and frames and filled rectangles (SS_BLACKFRAME, SS_GRAYFRAME,
// SS_WHITEFRAME, SS_BLACKRECT, SS_GRAYRECT, SS_WHITERECT) drawn by a small widget.
// Statics let the mouse through to what lies below and never take the focus; frames and
// rectangles lie below the other controls. A '&' in a label marks the mnemonic of the
// control after it (the dialog code links them), "&&" is a plain '&', unless SS_NOPREFIX.
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPixmap>

#include "platform/qt/qt_controls_private.h"
#include "platform/qt/qt_convert.h"

namespace {

UINT qtStaticType(DWORD style) { return style & 0x1F; }

bool qtIsFrameType(UINT type) {
  return type == SS_BLACKRECT || type == SS_GRAYRECT || type == SS_WHITERECT || type == SS_BLACKFRAME ||
         type == SS_GRAYFRAME || type == SS_WHITEFRAME;
}

// A one-pixel frame or a filled rectangle in black, grey or white.
class QtFrameWidget : public QWidget {
 public:
  QtFrameWidget(UINT type, QWidget* parent) : QWidget(parent), type_(type) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QColor color = Qt::black;
    if (type_ == SS_GRAYRECT || type_ == SS_GRAYFRAME) color = QColor(128, 128, 128);
    if (type_ == SS_WHITERECT || type_ == SS_WHITEFRAME) color = Qt::white;
    QPainter painter(this);
    if (type_ == SS_BLACKRECT || type_ == SS_GRAYRECT || type_ == SS_WHITERECT) {
      painter.fillRect(rect(), color);
      return;
    }
    int w = width(), h = height();
    painter.fillRect(0, 0, w, 1, color);
    painter.fillRect(0, h - 1, w, 1, color);
    painter.fillRect(0, 0, 1, h, color);
    painter.fillRect(w - 1, 0, 1, h, color);
  }

 private:
  UINT type_;
};

// The label text as shown: without SS_NOPREFIX and before a buddy is linked, "&&" -> "&"
// and a single '&' is dropped (the letter after it is the mnemonic).
QString qtLabelText(const QtWindow& w, bool hasBuddy) {
  QString text = qtFromAnsi(w.text.c_str());
  if ((w.style & SS_NOPREFIX) || hasBuddy) return text;
  QString shown;
  for (int i = 0; i < text.size(); ++i) {
    if (text[i] == '&' && i + 1 < text.size()) ++i;
    shown += text[i];
  }
  return shown;
}

void qtStaticSetText(QtWindow& w, QtControl& c) {
  if (c.kind != QtControlKind::label) return;
  QLabel* label = static_cast<QLabel*>(c.widget);
  label->setText(qtLabelText(w, label->buddy() != nullptr));
}

void qtSetIcon(QtWindow& w, QLabel* label) {
  HICON icon = LoadIcon(w.instance, w.text.c_str());
  auto it = qtState().pictures.find(icon);
  if (icon && it != qtState().pictures.end() && !it->second->image.isNull())
    label->setPixmap(QPixmap::fromImage(it->second->image));
}

}  // namespace

bool qtMakeStatic(QtWindow& w, const CREATESTRUCT&, QWidget* parentClient) {
  UINT type = qtStaticType(w.style);
  QtControl* c = nullptr;
  if (qtIsFrameType(type)) {
    c = qtNewControl(w, QtControlKind::frame, new QtFrameWidget(type, parentClient));
    c->widget->lower();
  } else if (type == SS_ICON) {
    QLabel* label = new QLabel(parentClient);
    c = qtNewControl(w, QtControlKind::icon, label);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    qtSetIcon(w, label);
  } else {
    QLabel* label = new QLabel(parentClient);
    c = qtNewControl(w, QtControlKind::label, label);
    label->setTextFormat(Qt::PlainText);
    Qt::Alignment align = Qt::AlignLeft;
    if (type == SS_CENTER) align = Qt::AlignHCenter;
    if (type == SS_RIGHT) align = Qt::AlignRight;
    label->setAlignment(align | Qt::AlignTop);
    // Words wrap only where the label has room for a second line: a one-line label keeps its
    // whole first line rather than pushing its end into a line nobody sees.
    bool roomForTwoLines = (w.rect.bottom - w.rect.top) >= 2 * QFontMetrics(qtDialogFont()).height();
    label->setWordWrap(roomForTwoLines && (type == SS_LEFT || type == SS_CENTER || type == SS_RIGHT));
    qtStaticSetText(w, *c);
  }
  c->widget->setFocusPolicy(Qt::NoFocus);
  c->widget->setAttribute(Qt::WA_TransparentForMouseEvents);
  return true;
}

// Links a label with a mnemonic to the control its letter stands for.
void qtLinkLabelBuddy(HWND label, HWND buddy) {
  QtWindow* w = qtWindow(label);
  QtControl* c = qtControl(label);
  QtControl* b = qtControl(buddy);
  if (!w || !c || !b || c->kind != QtControlKind::label || (w->style & SS_NOPREFIX)) return;
  if (!w->text.empty() && w->text.find('&') != std::string::npos) {
    static_cast<QLabel*>(c->widget)->setBuddy(b->widget);
    qtStaticSetText(*w, *c);
  }
}

LRESULT CALLBACK qtStaticProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  QtWindow* w = qtWindow(hwnd);
  QtControl* c = qtControl(hwnd);
  if (!w || !c) return DefWindowProc(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  switch (msg) {
    case WM_SETTEXT:
      qtControlTextMessage(*w, msg, wParam, lParam, &result);
      qtStaticSetText(*w, *c);
      return result;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      qtControlTextMessage(*w, msg, wParam, lParam, &result);
      return result;
    case WM_DESTROY:
      qtFreeControl(*w);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
