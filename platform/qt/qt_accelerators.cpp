// Accelerator tables (LoadAccelerators, TranslateAccelerator) and the Tab moves of windows
// that are not dialogs (IsDialogMessage). An accelerator's key is also shown in the menu:
// the item's QAction gets it as its shortcut, limited to the menu widget itself, so that Qt
// never triggers the command on its own; the keys reach the program only through the queue.
#include <QAction>
#include <QKeySequence>

#include <map>
#include <vector>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_state.h"

namespace {

struct QtAccelTable {
  const ACCELTABLERES* res = nullptr;
  std::vector<HWND> shownFor;  // windows whose menu shows the table's keys
};

std::map<HACCEL, QtAccelTable>& qtAccelTables() {
  static std::map<HACCEL, QtAccelTable> tables;
  return tables;
}

QKeySequence qtAccelKeys(const ACCELRES& entry) {
  int keys = qtQtKey(entry.key);
  if (entry.flags & FCONTROL) keys |= Qt::ControlModifier;
  if (entry.flags & FSHIFT) keys |= Qt::ShiftModifier;
  if (entry.flags & FALT) keys |= Qt::AltModifier;
  return QKeySequence(keys);
}

void qtShowAccelerators(HWND hwnd, QtAccelTable& table) {
  for (HWND shown : table.shownFor)
    if (shown == hwnd) return;
  table.shownFor.push_back(hwnd);
  HMENU menu = GetMenu(hwnd);
  for (int i = 0; i < table.res->entryCount; ++i)
    qtShowMenuShortcut(menu, table.res->entries[i].command, qtAccelKeys(table.res->entries[i]));
}

bool qtHeld(int vk) { return GetKeyState(vk) < 0; }

bool qtIsTabStop(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  return w && (w->style & WS_TABSTOP) && qtControl(hwnd) && IsWindowVisible(hwnd) && IsWindowEnabled(hwnd);
}

bool qtIsWithin(HWND hwnd, HWND window) {
  for (HWND h = hwnd; h; h = GetParent(h))
    if (h == window) return true;
  return false;
}

}  // namespace

bool qtAcceleratorHandleTaken(HANDLE handle) { return qtAccelTables().count(HACCEL(handle)) != 0; }

HACCEL LoadAccelerators(HINSTANCE instance, LPCSTR name) {
  QtState& s = qtState();
  if (!name || !s.resources || (instance && s.instance && instance != s.instance)) return 0;
  for (int i = 0; i < s.resources->acceleratorCount; ++i) {
    const ACCELTABLERES* res = s.resources->accelerators[i];
    if (!res || !qtResourceNameMatches(res->name, name)) continue;
    for (auto& entry : qtAccelTables())
      if (entry.second.res == res) return entry.first;
    HACCEL handle = HACCEL(qtNewHandle());
    if (!handle) return 0;
    qtAccelTables()[handle].res = res;
    return handle;
  }
  return 0;
}

int TranslateAccelerator(HWND hwnd, HACCEL accel, MSG* msg) {
  auto it = qtAccelTables().find(accel);
  if (it == qtAccelTables().end() || !msg || !IsWindow(hwnd)) return 0;
  qtShowAccelerators(hwnd, it->second);
  if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN) return 0;
  const bool alt = (static_cast<DWORD>(msg->lParam) & (1u << 29)) != 0;
  const ACCELTABLERES* res = it->second.res;
  for (int i = 0; i < res->entryCount; ++i) {
    const ACCELRES& entry = res->entries[i];
    if (entry.key != msg->wParam || qtHeld(VK_CONTROL) != ((entry.flags & FCONTROL) != 0) ||
        qtHeld(VK_SHIFT) != ((entry.flags & FSHIFT) != 0) || alt != ((entry.flags & FALT) != 0))
      continue;
    if (!IsWindowEnabled(hwnd)) return 1;  // the key is the table's, but the window takes none now
    SendMessage(hwnd, WM_COMMAND, entry.command, MAKELPARAM(0, 1));
    return 1;
  }
  return 0;
}

BOOL IsDialogMessage(HWND window, MSG* msg) {
  QtWindow* w = qtWindow(window);
  if (!w || w->dialog || !msg || msg->message != WM_KEYDOWN || msg->wParam != VK_TAB) return FALSE;
  if (!qtIsWithin(msg->hwnd, window) || qtHeld(VK_CONTROL) || !IsWindowEnabled(window)) return FALSE;
  const bool back = qtHeld(VK_SHIFT);
  std::vector<HWND> order;
  qtCollectSubtree(window, order);
  HWND focus = GetFocus();
  if (!qtIsWithin(focus, window)) focus = msg->hwnd;
  int at = 0;
  for (int i = 0; i < (int)order.size(); ++i)
    if (order[i] == focus) at = i;
  const int n = (int)order.size();
  for (int step = 1; step <= n; ++step) {
    HWND next = order[((back ? at - step : at + step) % n + n) % n];
    if (!qtIsTabStop(next)) continue;
    qtSetFocusByKey(next);
    return TRUE;
  }
  return TRUE;  // no tab stop: Tab is used up all the same
}
