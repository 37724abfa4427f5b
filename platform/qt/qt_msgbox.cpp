// MessageBox and MessageBeep. A message box is a QMessageBox owned by the given window and
// modal to the whole application, run by the platform's nested loop so that every window
// keeps its paints and timers. The buttons follow the classic order (Yes, No, Cancel), which
// is what MB_DEFBUTTON1..3 count; Qt may show them in the desktop's own order. Escape gives
// Cancel where there is a Cancel button and OK in a box with OK alone; in other boxes it
// does nothing, and their close box is inert as well. When the box closes, the window that
// was active before it is active again.
#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_state.h"

namespace {

struct QtBoxButton {
  QMessageBox::StandardButton qt;
  int result;
};

// The buttons of a box type in the classic order.
std::vector<QtBoxButton> qtBoxButtons(UINT type) {
  switch (type & 0x0F) {
    case MB_OKCANCEL:
      return {{QMessageBox::Ok, IDOK}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_ABORTRETRYIGNORE:
      return {{QMessageBox::Abort, IDABORT}, {QMessageBox::Retry, IDRETRY}, {QMessageBox::Ignore, IDIGNORE}};
    case MB_YESNOCANCEL:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}, {QMessageBox::Cancel, IDCANCEL}};
    case MB_YESNO:
      return {{QMessageBox::Yes, IDYES}, {QMessageBox::No, IDNO}};
    case MB_RETRYCANCEL:
      return {{QMessageBox::Retry, IDRETRY}, {QMessageBox::Cancel, IDCANCEL}};
    default:
      return {{QMessageBox::Ok, IDOK}};
  }
}

QMessageBox::Icon qtBoxIcon(UINT type) {
  switch (type & 0xF0) {
    case MB_ICONHAND:
      return QMessageBox::Critical;
    case MB_ICONQUESTION:
      return QMessageBox::Question;
    case MB_ICONEXCLAMATION:
      return QMessageBox::Warning;
    case MB_ICONASTERISK:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

// Keeps Escape and the close box away from a box without a way to cancel: Qt would take the
// No button for them, which the program does not expect.
class QtNoEscapeFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      event->ignore();
      return true;
    }
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) return true;
    return false;
  }
};

}  // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
  if (qtHooks().messageBox) return qtHooks().messageBox(owner, text ? text : "", caption ? caption : "", type);
  std::vector<QtBoxButton> buttons = qtBoxButtons(type);
  // Caption NULL means "Error" on the classic platform.
  // Texts may carry file names, which come in the file system's encoding: valid UTF-8 is
  // shown as UTF-8, anything else as Windows ANSI.
  QMessageBox box(qtBoxIcon(type), caption ? qtTitleText(caption) : QString("Error"), qtTitleText(text),
                  QMessageBox::NoButton);
  box.setTextFormat(Qt::PlainText);
  std::vector<QPushButton*> pushButtons;
  for (const QtBoxButton& b : buttons) pushButtons.push_back(box.addButton(b.qt));
  size_t defaultIndex = (type >> 8) & 0x0F;
  if (defaultIndex >= pushButtons.size()) defaultIndex = 0;
  box.setDefaultButton(pushButtons[defaultIndex]);
  int escapeResult = 0;
  for (size_t i = 0; i < buttons.size(); ++i) {
    if (buttons[i].result == IDCANCEL || buttons.size() == 1) {
      box.setEscapeButton(pushButtons[i]);
      escapeResult = buttons[i].result;
    }
  }
  QtNoEscapeFilter filter;
  if (!escapeResult) box.installEventFilter(&filter);

  bool ended = qtRunDialog(box, owner);
  if (!ended) {
    // The program is quitting: the box counts as cancelled where it can be.
    box.removeEventFilter(&filter);
    box.hide();
    return escapeResult ? escapeResult : buttons.back().result;
  }
  QAbstractButton* clicked = box.clickedButton();
  for (size_t i = 0; i < buttons.size(); ++i)
    if (clicked == pushButtons[i]) return buttons[i].result;
  return escapeResult ? escapeResult : buttons.back().result;
}

void MessageBeep(UINT type) {
  if (qtHooks().beep) qtHooks().beep(type);
  QApplication::beep();
}
