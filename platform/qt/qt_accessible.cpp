// Accessibility of the windows of the program's own classes: each gets an interface whose
// name and value its procedure gives through WM_GETACCITEM(ACCITEM_SELF), and one static-text
// child per read-out it describes (WM_GETACCITEM 0, 1, ...), after its child windows. Qt's
// AT-SPI bridge shows them to screen readers; controls (buttons, scroll bars) keep Qt's own.
#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>
#include <QWindow>

#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_state.h"
#include "platform/qt/qt_widgets.h"

namespace {

// Qt asks the factory at the end for an interface to a widget; a client widget that belongs to a
// window handle gets an object that answers by sending WM_GETACCITEM to that window at the time of
// the query. Names, values and counts are therefore not stored here. Child indexes cover the child
// windows first and the read-outs after them, and the count, the look-up by index and the reverse
// look-up must agree on that order. Read-out objects hold a handle and an index, and one static
// map gives the same object for the same pair. The limit stops the count when a procedure accepts
// every index.
constexpr int kMaxReadouts = 32;

// The item is zeroed first, so fields the procedure leaves alone read as empty, and both texts are
// terminated afterwards because callers read them as C strings. After false the item must not be
// used.
bool qtAskItem(HWND hwnd, WPARAM index, ACCITEM* item) {
  std::memset(item, 0, sizeof *item);
  if (!IsWindow(hwnd)) return false;
  if (!SendMessage(hwnd, WM_GETACCITEM, index, (LPARAM)item)) return false;
  item->name[sizeof item->name - 1] = '\0';
  item->value[sizeof item->value - 1] = '\0';
  return true;
}

// Counting stops at the first refused index, so a procedure must number its read-outs without
// gaps: if 0, 1 and 3 answer but 2 does not, the count is 2.
int qtReadoutCount(HWND hwnd) {
  ACCITEM item;
  int n = 0;
  while (n < kMaxReadouts && qtAskItem(hwnd, n, &item)) ++n;
  return n;
}

QWidget* qtClientOf(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  return w ? (w->client ? w->client : w->widget) : nullptr;
}

// One read-out of a window: a static text named by its label, its value as description and
// value text.
class QtReadoutAccessible : public QAccessibleInterface {
 public:
  QtReadoutAccessible(HWND hwnd, int index) : hwnd_(hwnd), index_(index) {}
  // A read-out can go while its window stays: when the count drops from 3 to 2, the object with
  // index 2 becomes invalid.
  bool isValid() const override { return IsWindow(hwnd_) && index_ < qtReadoutCount(hwnd_); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override {
    QWidget* c = qtClientOf(hwnd_);
    return c && c->window() ? c->window()->windowHandle() : nullptr;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }
  QAccessibleInterface* parent() const override {
    QWidget* c = qtClientOf(hwnd_);
    return c ? QAccessible::queryAccessibleInterface(c) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QString text(QAccessible::Text t) const override {
    ACCITEM item;
    if (!qtAskItem(hwnd_, index_, &item)) return {};
    if (t == QAccessible::Name) return qtFromAnsi(item.name);
    if (t == QAccessible::Description || t == QAccessible::Value) return qtFromAnsi(item.value);
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    ACCITEM item;
    QWidget* c = qtClientOf(hwnd_);
    if (!c || !qtAskItem(hwnd_, index_, &item)) return {};
    const RECT& r = item.rect;
    // An empty rectangle, such as one the procedure never filled, falls back to the whole client
    // area; otherwise the rectangle is taken as client coordinates.
    if (r.right <= r.left || r.bottom <= r.top) return QRect(c->mapToGlobal(QPoint(0, 0)), c->size());
    return QRect(c->mapToGlobal(QPoint(r.left, r.top)), QSize(r.right - r.left, r.bottom - r.top));
  }
  QAccessible::Role role() const override { return QAccessible::StaticText; }
  QAccessible::State state() const override {
    QAccessible::State s;
    s.readOnly = true;
    if (QWidget* c = qtClientOf(hwnd_)) s.invisible = !c->isVisible();
    return s;
  }

 private:
  HWND hwnd_;
  int index_;
};

// The read-out interfaces, made once each and kept by Qt's registry.
QAccessibleInterface* qtReadout(HWND hwnd, int index) {
  // The map keeps Qt's ids instead of pointers, so an interface Qt has since deleted is found
  // missing by its id and made anew.
  static std::map<std::pair<HWND, int>, QAccessible::Id> made;
  auto key = std::make_pair(hwnd, index);
  auto it = made.find(key);
  if (it != made.end())
    if (QAccessibleInterface* known = QAccessible::accessibleInterface(it->second)) return known;
  auto* readout = new QtReadoutAccessible(hwnd, index);
  made[key] = QAccessible::registerAccessibleInterface(readout);
  return readout;
}

class QtWindowAccessible : public QAccessibleWidget {
 public:
  QtWindowAccessible(QWidget* widget, HWND hwnd) : QAccessibleWidget(widget, QAccessible::Client), hwnd_(hwnd) {}
  QString text(QAccessible::Text t) const override {
    ACCITEM item;
    const bool described = qtAskItem(hwnd_, ACCITEM_SELF, &item);
    if (t == QAccessible::Name) {
      if (described && item.name[0]) return qtFromAnsi(item.name);
      QtWindow* w = qtWindow(hwnd_);
      return w ? qtFromAnsi(w->text.c_str()) : QString();
    }
    if (t == QAccessible::Description || t == QAccessible::Value) return described ? qtFromAnsi(item.value) : QString();
    return QAccessibleWidget::text(t);
  }
  // The child windows in the order of their creation (Qt's order follows the stacking,
  // which the layout turns round), then the read-outs.
  int childCount() const override { return (int)childWindows().size() + qtReadoutCount(hwnd_); }
  QAccessibleInterface* child(int index) const override {
    const std::vector<QWidget*> own = childWindows();
    if (index < 0) return nullptr;
    if (index < (int)own.size()) return QAccessible::queryAccessibleInterface(own[index]);
    // With 2 child windows and 3 read-outs, index 4 is read-out 2 and index 5 gives null.
    if (index - (int)own.size() >= qtReadoutCount(hwnd_)) return nullptr;
    return qtReadout(hwnd_, index - (int)own.size());
  }
  // Child windows are matched by their widget; read-outs have no QObject, so they are matched by
  // pointer, which works because qtReadout returns the registered object again.
  int indexOfChild(const QAccessibleInterface* child) const override {
    const std::vector<QWidget*> own = childWindows();
    for (int i = 0; i < (int)own.size(); ++i)
      if (child && child->object() == own[i]) return i;
    const int readouts = qtReadoutCount(hwnd_);
    for (int i = 0; i < readouts; ++i)
      if (qtReadout(hwnd_, i) == child) return (int)own.size() + i;
    return -1;
  }

 private:
  std::vector<QWidget*> childWindows() const {
    std::vector<QWidget*> out;
    // Children without a widget are left out here, so they take up no index in any of the callers.
    if (QtWindow* w = qtWindow(hwnd_))
      for (HWND child : w->children)
        if (QtWindow* c = qtWindow(child))
          if (c->widget) out.push_back(c->widget);
    return out;
  }

  HWND hwnd_;
};

QAccessibleInterface* qtAccessibleFactory(const QString&, QObject* object) {
  auto* client = dynamic_cast<QtClientWidget*>(object);
  // Null leaves other widgets to Qt's remaining factories.
  if (!client) return nullptr;
  HWND hwnd = qtWindowFromWidget(client);
  return hwnd ? new QtWindowAccessible(client, hwnd) : nullptr;
}

}  // namespace

void qtInstallAccessibility() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  QAccessible::installFactory(qtAccessibleFactory);
}
