// The message queue and loop: SendMessage, PostMessage, PostQuitMessage, PeekMessage,
// GetMessage, WaitMessage, TranslateMessage, DispatchMessage, SetTimer/KillTimer, the
// pre-translate hooks and qtRunModalLoop.
// Order of PeekMessage: posted and input messages in the order they came, then WM_QUIT,
// then WM_TIMER of a timer that is due (one per timer at most: a timer is due or not, and
// taking its message starts its next interval), then WM_PAINT for a visible window of our
// own classes whose update region is not empty (parents before children). Qt events are
// processed (without waiting) at every PeekMessage, so input and signals arrive in order.
#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>
#include <algorithm>

#include "platform/qt/qt_queue.h"
#include "platform/qt/qt_state.h"

namespace {

bool qtIsInputMessage(UINT m) {
  return (m >= WM_KEYDOWN && m <= WM_SYSCHAR) || (m >= WM_MOUSEMOVE && m <= WM_RBUTTONDBLCLK);
}

bool qtMatches(const MSG& m, HWND hwnd, UINT first, UINT last) {
  if ((first || last) && (m.message < first || m.message > last)) return false;
  if (hwnd && m.hwnd != hwnd && !IsChild(hwnd, m.hwnd)) return false;
  return true;
}

void qtPumpQt() {
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool qtRunPreTranslateHooks(const MSG& m) {
  auto hooks = qtState().hooks.preTranslate;  // a hook may add or remove hooks
  for (auto it = hooks.rbegin(); it != hooks.rend(); ++it)
    if ((*it)(m)) return true;
  return false;
}

// A window that waits for WM_PAINT, searched parents before children.
HWND qtFindPaint(HWND root, HWND filter) {
  QtWindow* w = qtWindow(root);
  if (!w || !w->visible || w->destroying) return 0;
  if (!w->update.isEmpty() && w->wndClass && !w->wndClass->builtin &&
      (!filter || root == filter || IsChild(filter, root)))
    return root;
  for (HWND c : w->children)
    if (HWND h = qtFindPaint(c, filter)) return h;
  return 0;
}

HWND qtPaintCandidate(HWND filter) {
  for (auto& entry : qtState().windows)
    if (!entry.second->parent)
      if (HWND h = qtFindPaint(entry.first, filter)) return h;
  return 0;
}

QtTimer* qtDueTimer(HWND filter, DWORD now) {
  QtTimer* best = nullptr;
  for (QtTimer& t : qtState().timers) {
    if ((DWORD)(now - t.due) > 0x7FFFFFFF) continue;  // not due yet
    if (filter && t.hwnd != filter && !IsChild(filter, t.hwnd)) continue;
    if (!best || (int)(t.due - best->due) < 0) best = &t;
  }
  return best;
}

// Takes (or only looks at) the next message without processing Qt events.
bool qtTakeMessage(MSG* msg, HWND hwnd, UINT first, UINT last, bool remove) {
  QtState& s = qtState();
  for (auto it = s.queue.begin(); it != s.queue.end();) {
    if (!qtMatches(*it, hwnd, first, last)) {
      ++it;
      continue;
    }
    MSG m = *it;
    if (!remove) {
      *msg = m;
      return true;
    }
    s.queue.erase(it);
    if (qtIsInputMessage(m.message) && qtRunPreTranslateHooks(m)) {
      it = s.queue.begin();  // the hook may have changed the queue
      continue;
    }
    *msg = m;
    return true;
  }
  if (s.quitPending && (!(first || last) || (WM_QUIT >= first && WM_QUIT <= last))) {
    *msg = MSG{0, WM_QUIT, (WPARAM)s.quitCode, 0, GetTickCount(), s.cursorPos};
    if (remove) s.quitPending = false;
    return true;
  }
  bool timerWanted = !(first || last) || (WM_TIMER >= first && WM_TIMER <= last);
  DWORD now = GetTickCount();
  if (timerWanted)
    if (QtTimer* t = qtDueTimer(hwnd, now)) {
      *msg = MSG{t->hwnd, WM_TIMER, (WPARAM)t->id, (LPARAM)t->proc, now, s.cursorPos};
      if (remove) t->due = now + t->elapseMs;
      return true;
    }
  bool paintWanted = !(first || last) || (WM_PAINT >= first && WM_PAINT <= last);
  if (paintWanted)
    if (HWND h = qtPaintCandidate(hwnd)) {
      *msg = MSG{h, WM_PAINT, 0, 0, now, s.cursorPos};
      return true;
    }
  return false;
}

// Milliseconds until the next timer is due, -1 when there is none.
int qtMsToNextTimer() {
  QtState& s = qtState();
  if (s.timers.empty()) return -1;
  DWORD now = GetTickCount();
  int best = -1;
  for (const QtTimer& t : s.timers) {
    int left = (int)(t.due - now);
    if (left < 0) left = 0;
    if (best < 0 || left < best) best = left;
  }
  return best;
}

}  // namespace

void qtPostInput(const MSG& msg) {
  QtState& s = qtState();
  if (msg.message == WM_MOUSEMOVE && !s.queue.empty() && s.queue.back().message == WM_MOUSEMOVE &&
      s.queue.back().hwnd == msg.hwnd) {
    s.queue.back() = msg;
    return;
  }
  s.queue.push_back(msg);
}

LRESULT SendMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  QtWindow* w = qtWindow(hwnd);
  if (!w) return 0;
  return qtCallProc(*w, msg, wParam, lParam);
}

BOOL PostMessage(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (hwnd && !qtWindow(hwnd)) return FALSE;
  QtState& s = qtState();
  s.queue.push_back(MSG{hwnd, msg, wParam, lParam, GetTickCount(), s.cursorPos});
  return TRUE;
}

void PostQuitMessage(int exitCode) {
  QtState& s = qtState();
  s.quitPending = true;
  s.quitCode = exitCode;
}

BOOL PeekMessage(MSG* msg, HWND hwnd, UINT first, UINT last, UINT removeFlags) {
  if (!msg) return FALSE;
  qtPumpQt();
  return qtTakeMessage(msg, hwnd, first, last, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

BOOL GetMessage(MSG* msg, HWND hwnd, UINT first, UINT last) {
  if (!msg) return FALSE;
  while (!PeekMessage(msg, hwnd, first, last, PM_REMOVE)) WaitMessage();
  return msg->message == WM_QUIT ? FALSE : TRUE;
}

void WaitMessage(void) {
  QtState& s = qtState();
  MSG probe;
  qtPumpQt();
  if (qtTakeMessage(&probe, 0, 0, 0, false)) return;
  int ms = qtMsToNextTimer();
  if (ms >= 0) {
    if (!s.wakeTimer) {
      s.wakeTimer = new QTimer;
      s.wakeTimer->setSingleShot(true);
    }
    s.wakeTimer->start(ms);
  }
  // Sleeps until Qt has an event (input, a signal, the wake timer); no processor time.
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

BOOL TranslateMessage(const MSG* msg) {
  if (!msg || (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)) return FALSE;
  unsigned ch = (unsigned)((DWORD)msg->lParam >> 16) & 0xFF;
  if (!ch) return FALSE;
  // The character comes next, before anything queued after the key.
  UINT charMsg = msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  qtState().queue.push_front(MSG{msg->hwnd, charMsg, (WPARAM)ch, msg->lParam, msg->time, msg->pt});
  return TRUE;
}

LRESULT DispatchMessage(const MSG* msg) {
  if (!msg) return 0;
  if (msg->message == WM_TIMER && msg->lParam) {
    TIMERPROC proc = (TIMERPROC)msg->lParam;
    proc(msg->hwnd, WM_TIMER, (UINT)msg->wParam, GetTickCount());
    return 0;
  }
  QtWindow* w = qtWindow(msg->hwnd);
  if (!w) return 0;
  return qtCallProc(*w, msg->message, msg->wParam, msg->lParam);
}

UINT SetTimer(HWND hwnd, UINT id, UINT elapseMs, TIMERPROC proc) {
  QtState& s = qtState();
  if (hwnd && !qtWindow(hwnd)) return 0;
  if (!hwnd && !proc) return 0;
  if (!hwnd) {
    // A timer without window gets an id of its own.
    id = 1;
    while (std::any_of(s.timers.begin(), s.timers.end(), [&](const QtTimer& t) { return !t.hwnd && t.id == id; }))
      ++id;
  }
  if (elapseMs < 1) elapseMs = 1;
  DWORD due = GetTickCount() + elapseMs;
  for (QtTimer& t : s.timers)
    if (t.hwnd == hwnd && t.id == id) {
      t.elapseMs = elapseMs;
      t.proc = proc;
      t.due = due;
      return id ? id : 1;
    }
  s.timers.push_back(QtTimer{hwnd, id, elapseMs, proc, due});
  return id ? id : 1;
}

BOOL KillTimer(HWND hwnd, UINT id) {
  auto& timers = qtState().timers;
  for (auto it = timers.begin(); it != timers.end(); ++it)
    if (it->hwnd == hwnd && it->id == id) {
      timers.erase(it);
      // A WM_TIMER of it that was looked at but not taken is gone with it.
      return TRUE;
    }
  return FALSE;
}

void qtAddPreTranslateHook(QtPreTranslateHook hook) {
  if (hook) qtState().hooks.preTranslate.push_back(hook);
}

void qtRemovePreTranslateHook(QtPreTranslateHook hook) {
  auto& hooks = qtState().hooks.preTranslate;
  auto it = std::find(hooks.begin(), hooks.end(), hook);
  if (it != hooks.end()) hooks.erase(it);
}

bool qtRunModalLoop(bool& done) {
  bool ended = true;
  MSG msg;
  while (!done) {
    if (PeekMessage(&msg, 0, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) {
        PostQuitMessage((int)msg.wParam);
        ended = false;
        break;
      }
      TranslateMessage(&msg);
      DispatchMessage(&msg);
    } else if (!done) {
      WaitMessage();
    }
  }
  return ended;
}
