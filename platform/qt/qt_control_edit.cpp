// The "EDIT" class, single line, on QLineEdit: ES_LEFT/CENTER/RIGHT, ES_UPPERCASE,
// ES_LOWERCASE, ES_PASSWORD, ES_READONLY, WS_BORDER (a thin frame; none without it).
// Every change of the text, by the user or by the program (WM_SETTEXT, also to the same
// text), sends EN_CHANGE; gaining and losing the focus send EN_SETFOCUS and EN_KILLFOCUS.
// EM_SETSEL takes the classic packed form: start and end in the low and high word of
// lParam, end -1 or beyond the text meaning its end, start -1 no selection.
// Departure: without ES_AUTOHSCROLL the classic edit refuses text wider than the field;
// here the text scrolls, since the frame takes more room than the classic one did.
#include <QLineEdit>
#include <QValidator>

#include "platform/qt/qt_controls_private.h"
#include "platform/qt/qt_convert.h"

namespace {

// Typed text: refused with a beep when it holds a character that the Windows ANSI code page
// lacks (the program keeps its texts in it, and would store "?" instead), then converted to
// upper or lower case for ES_UPPERCASE and ES_LOWERCASE.
class QtEditValidator : public QValidator {
 public:
  QtEditValidator(DWORD style, QObject* parent) : QValidator(parent), style_(style) {}
  State validate(QString& input, int&) const override {
    if (!qtAnsiHolds(input)) {
      MessageBeep(0);
      return Invalid;
    }
    QString cased = input;
    if (style_ & ES_UPPERCASE) cased = cased.toUpper();
    else if (style_ & ES_LOWERCASE) cased = cased.toLower();
    // A letter whose other case the code page lacks (micro sign, dotless i) stays as typed.
    if (qtAnsiHolds(cased)) input = cased;
    return Acceptable;
  }

 private:
  DWORD style_;
};

QString qtEditCase(const QtWindow& w, const QString& text) {
  if (w.style & ES_UPPERCASE) return text.toUpper();
  if (w.style & ES_LOWERCASE) return text.toLower();
  return text;
}

QLineEdit* qtLineEdit(QtControl& c) { return static_cast<QLineEdit*>(c.widget); }

LRESULT qtEditSetText(QtWindow& w, QtControl& c, LPARAM lParam) {
  QString text = qtEditCase(w, qtFromAnsi((const char*)lParam));
  QLineEdit* edit = qtLineEdit(c);
  if (edit->text() == text) {
    // Qt keeps quiet about an unchanged text; the classic edit reports every WM_SETTEXT.
    qtNotifyParent(w.hwnd, EN_CHANGE);
  } else {
    edit->setText(text);  // textChanged updates w.text and sends EN_CHANGE
  }
  return TRUE;
}

LRESULT qtEditSetSel(QtControl& c, LPARAM lParam) {
  QLineEdit* edit = qtLineEdit(c);
  int length = edit->text().size();
  int start = (short)LOWORD(lParam);
  int end = (short)HIWORD(lParam);
  if (start < 0) {
    edit->deselect();
    return TRUE;
  }
  if (end < 0 || end > length) end = length;
  if (start > length) start = length;
  if (end < start) std::swap(start, end);
  edit->setSelection(start, end - start);
  return TRUE;
}

LRESULT qtEditGetSel(QtControl& c) {
  QLineEdit* edit = qtLineEdit(c);
  int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
  int end = edit->hasSelectedText() ? start + (int)edit->selectedText().size() : start;
  return (LRESULT)MAKELONG(start, end);
}

}  // namespace

bool qtMakeEdit(QtWindow& w, const CREATESTRUCT&, QWidget* parentClient) {
  QLineEdit* edit = new QLineEdit(parentClient);
  QtControl* c = qtNewControl(w, QtControlKind::edit, edit);
  HWND hwnd = w.hwnd;
  if (w.style & ES_RIGHT) {
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  } else if (w.style & ES_CENTER) {
    edit->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  }
  edit->setValidator(new QtEditValidator(w.style, edit));
  if (w.style & ES_PASSWORD) edit->setEchoMode(QLineEdit::Password);
  edit->setReadOnly(w.style & ES_READONLY);
  // A small frame and little margin, so that a field sized for two digits shows them.
  if (w.style & WS_BORDER) {
    edit->setStyleSheet("QLineEdit { border: 1px solid palette(dark); padding: 0px 1px; }");
  } else {
    edit->setFrame(false);
  }
  edit->setFocusPolicy((w.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  edit->setText(qtEditCase(w, qtFromAnsi(w.text.c_str())));
  w.text = qtToAnsi(edit->text());
  (void)c;
  QObject::connect(edit, &QLineEdit::textChanged, [hwnd](const QString& text) {
    QtWindow* window = qtWindow(hwnd);
    if (!window) return;
    window->text = qtToAnsi(text);
    qtNotifyParent(hwnd, EN_CHANGE);
  });
  return true;
}

LRESULT CALLBACK qtEditProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  QtWindow* w = qtWindow(hwnd);
  QtControl* c = qtControl(hwnd);
  if (!w || !c) return DefWindowProc(hwnd, msg, wParam, lParam);
  LRESULT result = 0;
  switch (msg) {
    case WM_SETTEXT:
      return qtEditSetText(*w, *c, lParam);
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
      qtControlTextMessage(*w, msg, wParam, lParam, &result);
      return result;
    case EM_SETSEL:
      return qtEditSetSel(*c, lParam);
    case EM_GETSEL:
      return qtEditGetSel(*c);
    case EM_LIMITTEXT:
      // 0 asks for the largest limit.
      qtLineEdit(*c)->setMaxLength(wParam ? (int)wParam : 32767);
      return 0;
    case WM_SETFOCUS:
      qtNotifyParent(hwnd, EN_SETFOCUS);
      return 0;
    case WM_KILLFOCUS:
      qtNotifyParent(hwnd, EN_KILLFOCUS);
      return 0;
    case WM_DESTROY:
      qtFreeControl(*w);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
