// Menus: LoadMenu, GetMenu, SetMenu, GetSubMenu, InsertMenu, DeleteMenu, CheckMenuItem,
// EnableMenuItem, DrawMenuBar.
// A menu resource becomes a tree of menu records; every popup is a QMenu and every item a
// QAction made once at LoadMenu. SetMenu shows the top level as a QMenuBar above the client
// area of the window. A chosen item posts WM_COMMAND(id, 0) to the window. Check marks and
// greying are set only by the program: choosing a checked item does not toggle it.
// Menus live until the end of the run (there is no DestroyMenu).
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <algorithm>
#include <map>
#include <memory>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_state.h"

namespace {

struct QtMenuItem {
  UINT id = 0;
  UINT flags = 0;            // MF_POPUP, MF_SEPARATOR; MF_CHECKED and MF_GRAYED as they are now
  std::string text;
  HMENU popup = 0;           // the submenu of a popup item
  QAction* action = nullptr;
};

struct QtMenu {
  HMENU handle = 0;
  HMENU root = 0;            // the menu bar this popup belongs to (itself for a bar)
  QMenu* popupMenu = nullptr;  // the Qt menu of a popup; nullptr for a menu bar
  std::vector<QtMenuItem> items;
  HWND owner = 0;            // window that shows the bar (roots only)
};

std::map<HMENU, std::unique_ptr<QtMenu>>& qtMenus() {
  static std::map<HMENU, std::unique_ptr<QtMenu>> menus;
  return menus;
}

bool qtMenuHandleTaken(HANDLE handle) {
  return qtMenus().count(handle) != 0 || qtAcceleratorHandleTaken(handle);
}

QtMenu* qtMenu(HMENU menu) {
  auto it = qtMenus().find(menu);
  return it == qtMenus().end() ? nullptr : it->second.get();
}

// Posts the command of an item to the window that shows the item's menu bar. The item is
// found by its action, as items inserted or deleted later move the others.
void qtMenuItemChosen(HMENU menu, QAction* action) {
  QtMenu* m = qtMenu(menu);
  if (!m) return;
  auto it = std::find_if(m->items.begin(), m->items.end(), [action](const QtMenuItem& i) { return i.action == action; });
  if (it == m->items.end()) return;
  QtMenuItem& item = *it;
  // Qt toggles a checkable action when it is chosen; the check mark is the program's.
  if (item.action && item.action->isCheckable()) item.action->setChecked(item.flags & MF_CHECKED);
  QtMenu* root = qtMenu(m->root);
  if (root && root->owner && IsWindow(root->owner)) PostMessage(root->owner, WM_COMMAND, (WPARAM)item.id, 0);
}

// The action of a string item of menu: choosing it posts the item's command.
QAction* qtCommandAction(HMENU menu, const QString& text) {
  auto* action = new QAction(text);
  QObject::connect(action, &QAction::triggered, [menu, action] { qtMenuItemChosen(menu, action); });
  return action;
}

// Sets an item's new action checked and greyed as its flags say.
void qtApplyItemFlags(QAction* action, UINT flags) {
  if (flags & MF_CHECKED) {
    action->setCheckable(true);
    action->setChecked(true);
  }
  if (flags & (MF_GRAYED | MF_DISABLED)) action->setEnabled(false);
}

// The position of the string item with command id among the items of m itself (popups are
// not searched); m.items.size() when there is none.
size_t qtCommandPosition(const QtMenu& m, UINT id) {
  for (size_t i = 0; i < m.items.size(); ++i)
    if (!m.items[i].popup && !(m.items[i].flags & MF_SEPARATOR) && m.items[i].id == id) return i;
  return m.items.size();
}

HMENU qtNewMenu(HMENU root, bool popup, const QString& title) {
  HANDLE handle = qtNewHandle();
  if (!handle) return 0;
  auto m = std::make_unique<QtMenu>();
  m->handle = handle;
  m->root = root ? root : HMENU(handle);
  if (popup) m->popupMenu = new QMenu(title);
  qtMenus()[handle] = std::move(m);
  return handle;
}

// Builds the entries at depth `depth` that start at items[*next], into menu.
void qtBuildMenu(HMENU menu, const MENUITEMRES* items, int count, int* next, int depth) {
  while (*next < count && items[*next].depth >= depth) {
    const MENUITEMRES& res = items[*next];
    ++*next;
    if (res.depth > depth) continue;  // a stray deeper entry without its popup: skipped
    QtMenu* m = qtMenu(menu);
    QtMenuItem item;
    item.id = res.id;
    item.flags = res.flags & (MF_POPUP | MF_SEPARATOR | MF_CHECKED | MF_GRAYED | MF_DISABLED);
    item.text = res.text ? res.text : "";
    QString text = qtFromAnsi(item.text.c_str());
    if (item.flags & MF_SEPARATOR) {
      item.action = new QAction();
      item.action->setSeparator(true);
    } else if (item.flags & MF_POPUP) {
      item.popup = qtNewMenu(m->root, true, text);
      if (!item.popup) return;
      qtBuildMenu(item.popup, items, count, next, depth + 1);
      item.action = qtMenu(item.popup)->popupMenu->menuAction();
    } else {
      item.action = qtCommandAction(menu, text);
    }
    qtApplyItemFlags(item.action, item.flags);
    m = qtMenu(menu);  // the table may have grown while the popup was built
    if (m->popupMenu) m->popupMenu->addAction(item.action);
    m->items.push_back(item);
  }
}

// The item of menu with command id (searched through the popups), or at position.
QtMenuItem* qtFindItem(HMENU menu, UINT idOrPosition, UINT flags) {
  QtMenu* m = qtMenu(menu);
  if (!m) return nullptr;
  if (flags & MF_BYPOSITION) return idOrPosition < m->items.size() ? &m->items[idOrPosition] : nullptr;
  for (QtMenuItem& item : m->items) {
    if (item.popup) {
      if (QtMenuItem* found = qtFindItem(item.popup, idOrPosition, MF_BYCOMMAND)) return found;
    } else if (!(item.flags & MF_SEPARATOR) && item.id == idOrPosition) {
      return &item;
    }
  }
  return nullptr;
}

// Alt+letter: opens the popup of the bar whose title has that mnemonic.
bool qtMenuKey(HWND top, WPARAM key) {
  QtWindow* w = qtWindow(top);
  QtMenu* bar = w ? qtMenu(w->menu) : nullptr;
  if (!bar || !w->menuBar) return false;
  QChar wanted = QChar(key).toLower();
  for (QtMenuItem& item : bar->items) {
    QString text = qtFromAnsi(item.text.c_str());
    int amp = text.indexOf('&');
    while (amp >= 0 && amp + 1 < text.size() && text[amp + 1] == '&') amp = text.indexOf('&', amp + 2);
    if (amp < 0 || amp + 1 >= text.size() || text[amp + 1].toLower() != wanted) continue;
    if (!item.action->isEnabled()) return true;
    QMenuBar* menuBar = static_cast<QMenuBar*>(w->menuBar);
    if (item.popup) {
      menuBar->setActiveAction(item.action);
    } else {
      item.action->trigger();
    }
    return true;
  }
  return false;
}

void qtMenuLinesOf(HMENU menu, int depth, std::vector<std::string>* lines) {
  QtMenu* m = qtMenu(menu);
  if (!m) return;
  std::string indent(2 * depth, ' ');
  for (const QtMenuItem& item : m->items) {
    if (item.flags & MF_SEPARATOR) {
      lines->push_back(indent + "-");
    } else if (item.popup) {
      lines->push_back(indent + item.text);
      qtMenuLinesOf(item.popup, depth + 1, lines);
    } else {
      lines->push_back(indent + item.text + "\t" + std::to_string(item.id));
    }
  }
}

}  // namespace

HMENU LoadMenu(HINSTANCE instance, LPCSTR name) {
  QtState& s = qtState();
  qtMenuHandleInUse = qtMenuHandleTaken;
  s.hooks.menuKey = qtMenuKey;
  if (!name || !s.resources || (instance && s.instance && instance != s.instance)) return 0;
  for (int i = 0; i < s.resources->menuCount; ++i) {
    const MENURES* res = s.resources->menus[i];
    if (!res || !qtResourceNameMatches(res->name, name)) continue;
    HMENU bar = qtNewMenu(0, false, QString());
    if (!bar) return 0;
    int next = 0;
    qtBuildMenu(bar, res->items, res->itemCount, &next, 0);
    return bar;
  }
  return 0;
}

HMENU GetMenu(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  return w ? w->menu : HMENU{};
}

BOOL SetMenu(HWND hwnd, HMENU menu) {
  QtWindow* w = qtWindow(hwnd);
  if (!w || w->parent) return FALSE;
  QtMenu* m = nullptr;
  if (menu) {
    m = qtMenu(menu);
    if (!m || m->root != menu) return FALSE;  // only a menu bar, not one of its popups
  }
  if (QtMenu* old = qtMenu(w->menu)) old->owner = 0;
  if (w->menuBar) {
    QWidget* oldBar = w->menuBar;
    qtSetMenuBar(hwnd, nullptr);
    w->menuBar = nullptr;
    oldBar->hide();
    oldBar->deleteLater();
  }
  w->menu = menu;
  if (!m) return TRUE;
  m->owner = hwnd;
  QMenuBar* bar = new QMenuBar(w->widget);
  bar->setNativeMenuBar(false);
  for (QtMenuItem& item : m->items) bar->addAction(item.action);
  w->menuBar = bar;
  qtSetMenuBar(hwnd, bar);
  return TRUE;
}

HMENU GetSubMenu(HMENU menu, int position) {
  QtMenu* m = qtMenu(menu);
  if (!m || position < 0 || (size_t)position >= m->items.size()) return 0;
  return m->items[(size_t)position].popup;
}

int GetMenuItemCount(HMENU menu) {
  QtMenu* m = qtMenu(menu);
  return m ? (int)m->items.size() : -1;
}

UINT GetMenuItemID(HMENU menu, int position) {
  QtMenu* m = qtMenu(menu);
  if (!m || position < 0 || (size_t)position >= m->items.size()) return 0xFFFFFFFFu;
  const QtMenuItem& item = m->items[(size_t)position];
  if (item.popup) return 0xFFFFFFFFu;
  return (item.flags & MF_SEPARATOR) ? 0 : item.id;
}

BOOL InsertMenu(HMENU menu, UINT position, UINT flags, UINT id, LPCSTR text) {
  QtMenu* m = qtMenu(menu);
  if (!m || !m->popupMenu || (flags & MF_POPUP)) return FALSE;
  size_t index = m->items.size();
  if (flags & MF_BYPOSITION) {
    if (position < index) index = position;
  } else {
    index = qtCommandPosition(*m, position);
    if (index == m->items.size()) return FALSE;
  }
  QtMenuItem item;
  item.id = id;
  item.flags = flags & (MF_SEPARATOR | MF_CHECKED | MF_GRAYED | MF_DISABLED);
  item.text = text ? text : "";
  if (item.flags & MF_SEPARATOR) {
    item.action = new QAction();
    item.action->setSeparator(true);
  } else {
    // File names in items are shown as UTF-8 where they are valid UTF-8, as in titles.
    item.action = qtCommandAction(menu, qtTitleText(item.text.c_str()));
    qtApplyItemFlags(item.action, item.flags);
  }
  QAction* before = index < m->items.size() ? m->items[index].action : nullptr;
  m->popupMenu->insertAction(before, item.action);
  m->items.insert(m->items.begin() + (std::ptrdiff_t)index, item);
  return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
  QtMenu* m = qtMenu(menu);
  if (!m || !m->popupMenu) return FALSE;
  size_t index = (flags & MF_BYPOSITION) ? position : qtCommandPosition(*m, position);
  if (index >= m->items.size() || m->items[index].popup) return FALSE;
  QAction* action = m->items[index].action;
  m->items.erase(m->items.begin() + (std::ptrdiff_t)index);
  m->popupMenu->removeAction(action);
  action->deleteLater();
  return TRUE;
}

int CheckMenuItem(HMENU menu, UINT idOrPosition, UINT flags) {
  QtMenuItem* item = qtFindItem(menu, idOrPosition, flags);
  if (!item) return -1;
  int previous = item->flags & MF_CHECKED;
  if (flags & MF_CHECKED) {
    item->flags |= MF_CHECKED;
  } else {
    item->flags &= ~MF_CHECKED;
  }
  if (item->action && !item->popup) {
    if (flags & MF_CHECKED) item->action->setCheckable(true);
    item->action->setChecked(flags & MF_CHECKED);
  }
  return previous;
}

int EnableMenuItem(HMENU menu, UINT idOrPosition, UINT flags) {
  QtMenuItem* item = qtFindItem(menu, idOrPosition, flags);
  if (!item) return -1;
  int previous = item->flags & (MF_GRAYED | MF_DISABLED);
  item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
  if (item->action) item->action->setEnabled(!(flags & (MF_GRAYED | MF_DISABLED)));
  return previous;
}

void DrawMenuBar(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  if (w && w->menuBar) w->menuBar->update();
}

bool qtMenuItemState(HWND hwnd, UINT id, bool* enabled, bool* checked) {
  QtWindow* w = qtWindow(hwnd);
  QtMenuItem* item = w ? qtFindItem(w->menu, id, MF_BYCOMMAND) : nullptr;
  if (!item) return false;
  if (enabled) *enabled = !(item->flags & (MF_GRAYED | MF_DISABLED));
  if (checked) *checked = item->flags & MF_CHECKED;
  return true;
}

BOOL qtChooseMenuItem(HWND hwnd, UINT id) {
  QtWindow* w = qtWindow(hwnd);
  QtMenuItem* item = w ? qtFindItem(w->menu, id, MF_BYCOMMAND) : nullptr;
  if (!item || !item->action || !item->action->isEnabled()) return FALSE;
  item->action->trigger();
  return TRUE;
}

std::vector<std::string> qtMenuLines(HWND hwnd) {
  std::vector<std::string> lines;
  QtWindow* w = qtWindow(hwnd);
  if (w) qtMenuLinesOf(w->menu, 0, &lines);
  return lines;
}

bool qtShowMenuShortcut(HMENU menu, UINT id, const QKeySequence& keys) {
  QtMenuItem* item = qtFindItem(menu, id, MF_BYCOMMAND);
  if (!item || !item->action) return false;
  // Shown only: limited to the menu widget, Qt never takes the keys itself.
  item->action->setShortcutContext(Qt::WidgetShortcut);
  item->action->setShortcut(keys);
  return true;
}

std::string qtMenuShortcut(HWND hwnd, UINT id) {
  QtMenuItem* item = qtFindItem(GetMenu(hwnd), id, MF_BYCOMMAND);
  if (!item || !item->action) return {};
  return item->action->shortcut().toString(QKeySequence::PortableText).toStdString();
}
