// The "LISTBOX" class on QListWidget, single selection: entries stay in the order they are
// added unless LBS_SORT (then sorted without regard to case). With LBS_NOTIFY a selection by
// the user sends LBN_SELCHANGE and a double click LBN_DBLCLK; a selection by the program
// (LB_SETCURSEL) and changes of the contents send nothing.
// LB_GETTEXT copies the whole entry and its zero, as the classic list box does: the caller
// sizes the buffer with LB_GETTEXTLEN.
#include <QListWidget>

#include <cstring>

#include "platform/qt/qt_controls_private.h"
#include "platform/qt/qt_convert.h"

namespace {

QListWidget* qtList(QtControl& c) { return static_cast<QListWidget*>(c.widget); }

// Runs a change by the program without notifications.
template <class F>
LRESULT qtQuietly(QtControl& c, F change) {
  bool before = c.programChange;
  c.programChange = true;
  LRESULT result = change();
  c.programChange = before;
  return result;
}

LRESULT qtListInsert(QtWindow& w, QtControl& c, int index, LPARAM lParam, bool sortable) {
  QListWidget* list = qtList(c);
  QString text = qtFromAnsi((const char*)lParam);
  int count = list->count();
  if (sortable && (w.style & LBS_SORT)) {
    index = 0;
    while (index < count && QString::compare(list->item(index)->text(), text, Qt::CaseInsensitive) <= 0) ++index;
  } else if (index < 0 || index > count) {
    if (index > count) return LB_ERR;
    index = count;
  }
  return qtQuietly(c, [&] {
    list->insertItem(index, text);
    return (LRESULT)index;
  });
}

LRESULT qtListGetText(QtControl& c, int index, LPARAM lParam) {
  QListWidget* list = qtList(c);
  if (index < 0 || index >= list->count() || !lParam) return LB_ERR;
  std::string text = qtToAnsi(list->item(index)->text());
  std::memcpy((char*)lParam, text.c_str(), text.size() + 1);
  return (LRESULT)text.size();
}

LRESULT qtListGetTextLength(QtControl& c, int index) {
  QListWidget* list = qtList(c);
  if (index < 0 || index >= list->count()) return LB_ERR;
  return (LRESULT)qtToAnsi(list->item(index)->text()).size();
}

LRESULT qtListSetCurSel(QtControl& c, int index) {
  QListWidget* list = qtList(c);
  return qtQuietly(c, [&]() -> LRESULT {
    if (index < 0 || index >= list->count()) {
      list->setCurrentRow(-1);
      list->clearSelection();
      return LB_ERR;
    }
    list->setCurrentRow(index);
    list->scrollToItem(list->item(index));
    return (LRESULT)index;
  });
}

LRESULT qtListGetCurSel(QtControl& c) {
  QListWidget* list = qtList(c);
  QList<QListWidgetItem*> selected = list->selectedItems();
  if (selected.isEmpty()) return LB_ERR;
  return (LRESULT)list->row(selected.first());
}

LRESULT qtListDelete(QtControl& c, int index) {
  QListWidget* list = qtList(c);
  if (index < 0 || index >= list->count()) return LB_ERR;
  return qtQuietly(c, [&] {
    delete list->takeItem(index);
    return (LRESULT)list->count();
  });
}

LRESULT qtListReset(QtControl& c) {
  return qtQuietly(c, [&] {
    qtList(c)->clear();
    return (LRESULT)0;
  });
}

}  // namespace

bool qtMakeListBox(QtWindow& w, const CREATESTRUCT&, QWidget* parentClient) {
  QListWidget* list = new QListWidget(parentClient);
  QtControl* c = qtNewControl(w, QtControlKind::listBox, list);
  HWND hwnd = w.hwnd;
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  list->setUniformItemSizes(true);
  list->setVerticalScrollBarPolicy((w.style & WS_VSCROLL) ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  list->setFocusPolicy((w.style & WS_TABSTOP) ? Qt::StrongFocus : Qt::ClickFocus);
  if (w.style & WS_BORDER) {
    list->setFrameShape(QFrame::Box);
    list->setLineWidth(1);
  } else {
    list->setFrameShape(QFrame::NoFrame);
  }
  (void)c;
  // The selection, not the current row: a list that gets the focus makes its first entry
  // current without selecting it, which the classic list box does not report.
  QObject::connect(list, &QListWidget::itemSelectionChanged, [hwnd] {
    QtWindow* window = qtWindow(hwnd);
    QtControl* control = qtControl(hwnd);
    if (!window || !control || control->programChange || !(window->style & LBS_NOTIFY)) return;
    qtNotifyParent(hwnd, LBN_SELCHANGE);
  });
  QObject::connect(list, &QListWidget::itemDoubleClicked, [hwnd](QListWidgetItem*) {
    QtWindow* window = qtWindow(hwnd);
    if (window && (window->style & LBS_NOTIFY)) qtNotifyParent(hwnd, LBN_DBLCLK);
  });
  return true;
}

BOOL qtSelectListItem(HWND hwnd, int index) {
  QtControl* c = qtControl(hwnd);
  if (!c || c->kind != QtControlKind::listBox || !IsWindowEnabled(hwnd)) return FALSE;
  QListWidget* list = qtList(*c);
  if (index < 0 || index >= list->count()) return FALSE;
  SetFocus(hwnd);
  c = qtControl(hwnd);
  if (!c) return FALSE;
  list = qtList(*c);
  if (qtListGetCurSel(*c) == index) {
    // Clicking the selected entry again still tells the parent, as the classic list does.
    QtWindow* w = qtWindow(hwnd);
    if (w && (w->style & LBS_NOTIFY)) qtNotifyParent(hwnd, LBN_SELCHANGE);
    return TRUE;
  }
  list->setCurrentRow(index);
  return TRUE;
}

LRESULT CALLBACK qtListBoxProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  QtWindow* w = qtWindow(hwnd);
  QtControl* c = qtControl(hwnd);
  if (!w || !c) return DefWindowProc(hwnd, msg, wParam, lParam);
  int index = (short)wParam;
  switch (msg) {
    case LB_ADDSTRING:
      return qtListInsert(*w, *c, -1, lParam, true);
    case LB_INSERTSTRING:
      return qtListInsert(*w, *c, index, lParam, false);
    case LB_DELETESTRING:
      return qtListDelete(*c, index);
    case LB_RESETCONTENT:
      return qtListReset(*c);
    case LB_SETCURSEL:
      return qtListSetCurSel(*c, index);
    case LB_GETCURSEL:
      return qtListGetCurSel(*c);
    case LB_GETTEXT:
      return qtListGetText(*c, index, lParam);
    case LB_GETTEXTLEN:
      return qtListGetTextLength(*c, index);
    case LB_GETCOUNT:
      return qtList(*c)->count();
    case WM_DESTROY:
      qtFreeControl(*w);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}
