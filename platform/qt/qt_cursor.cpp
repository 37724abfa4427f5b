// Capture, pointer and cursors: SetCapture, ReleaseCapture, GetCapture, GetCursorPos,
// SetCursorPos, SetCursor, LoadCursor, DestroyCursor, LoadIcon.
// System cursors are Qt's cursor shapes; program cursors come from IMAGERES tables ('#'
// black, '.' white, ' ' transparent, '~' inverted screen) with their hot spot; icons from
// IMAGERES palettes, system icons from the Qt style.
// Departure: the wait cursor is shown over the whole application (an override cursor) until
// another cursor is set, since a busy program shows it wherever the pointer is; other
// cursors go to the window that has the capture or last had the pointer.
#include <QApplication>
#include <QBitmap>
#include <QCursor>
#include <QGuiApplication>
#include <QIcon>
#include <QStyle>
#include <QWidget>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_state.h"

namespace {

bool qtOverrideShown = false;

const IMAGERES* qtFindImage(HINSTANCE instance, LPCSTR name, bool cursor) {
  const RESOURCEMODULE* module = qtResources(instance);
  if (!module || !module->images) return nullptr;
  for (int i = 0; i < module->imageCount; ++i) {
    const IMAGERES* img = module->images[i];
    if (img && (img->isCursor != FALSE) == cursor && qtResourceNameMatches(img->name, name)) return img;
  }
  return nullptr;
}

HANDLE qtAddPicture(std::unique_ptr<QtPicture> picture) {
  HANDLE h = qtNewHandle();
  if (h) qtState().pictures[h] = std::move(picture);
  return h;
}

// One handle per system cursor or icon, made on first use.
HANDLE qtSystemPicture(int id, bool cursor) {
  static std::map<int, HANDLE> cursors, icons;
  auto& table = cursor ? cursors : icons;
  auto it = table.find(id);
  if (it != table.end() && qtState().pictures.count(it->second)) return it->second;
  auto p = std::make_unique<QtPicture>();
  p->system = true;
  p->isCursor = cursor;
  if (cursor) {
    switch (id) {
      case 32512: p->shape = Qt::ArrowCursor; break;
      case 32513: p->shape = Qt::IBeamCursor; break;
      case 32514: p->shape = Qt::WaitCursor; break;
      case 32515: p->shape = Qt::CrossCursor; break;
      case 32516: p->shape = Qt::UpArrowCursor; break;
      default: return 0;
    }
  } else {
    QStyle::StandardPixmap sp;
    switch (id) {
      case 32512: sp = QStyle::SP_DesktopIcon; break;
      case 32513: sp = QStyle::SP_MessageBoxCritical; break;
      case 32514: sp = QStyle::SP_MessageBoxQuestion; break;
      case 32515: sp = QStyle::SP_MessageBoxWarning; break;
      case 32516: sp = QStyle::SP_MessageBoxInformation; break;
      default: return 0;
    }
    p->image = QApplication::style()->standardIcon(sp).pixmap(32, 32).toImage();
  }
  HANDLE h = qtAddPicture(std::move(p));
  table[id] = h;
  return h;
}

char qtImageChar(const IMAGERES& img, int x, int y) {
  const char* row = img.rows ? img.rows[y] : nullptr;
  if (!row) return ' ';
  for (int i = 0; i < x; ++i)
    if (!row[i]) return ' ';
  return row[x] ? row[x] : ' ';
}

QCursor qtCursorFromImage(const IMAGERES& img) {
  QImage bits(img.width, img.height, QImage::Format_RGB32), mask(img.width, img.height, QImage::Format_RGB32);
  bits.fill(Qt::white);
  mask.fill(Qt::white);
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      char c = qtImageChar(img, x, y);
      // Qt's bitmap cursor: bit and mask set = black; mask only = white; bit only = inverted.
      if (c == '#' || c == '~') bits.setPixel(x, y, qRgb(0, 0, 0));
      if (c == '#' || c == '.') mask.setPixel(x, y, qRgb(0, 0, 0));
    }
  return QCursor(QBitmap::fromImage(bits, Qt::MonoOnly | Qt::ThresholdDither),
                 QBitmap::fromImage(mask, Qt::MonoOnly | Qt::ThresholdDither), img.hotX, img.hotY);
}

QImage qtIconFromImage(const IMAGERES& img) {
  QImage out(img.width, img.height, QImage::Format_ARGB32);
  out.fill(Qt::transparent);
  const char* chars = img.paletteChars ? img.paletteChars : "";
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) {
      char c = qtImageChar(img, x, y);
      if (c == ' ') continue;
      for (int i = 0; chars[i]; ++i)
        if (chars[i] == c && img.paletteColors) {
          COLORREF rgb = img.paletteColors[i];
          out.setPixel(x, y, qRgb(GetRValue(rgb), GetGValue(rgb), GetBValue(rgb)));
          break;
        }
    }
  return out;
}

QWidget* qtCursorTarget() {
  QtState& s = qtState();
  HWND h = qtWindow(s.capture) ? s.capture : s.lastMoveTarget;
  QtWindow* w = qtWindow(h);
  return w ? w->client : nullptr;
}

}  // namespace

HWND SetCapture(HWND hwnd) {
  QtState& s = qtState();
  HWND previous = qtWindow(s.capture) ? s.capture : HWND{};
  QtWindow* w = qtWindow(hwnd);
  if (!w) return previous;
  s.capture = hwnd;
  if (w->client && w->client->isVisible() && !qtOffscreen()) w->client->grabMouse();
  return previous;
}

void ReleaseCapture(void) {
  QtState& s = qtState();
  if (QtWindow* w = qtWindow(s.capture))
    if (w->client && QWidget::mouseGrabber() == w->client) w->client->releaseMouse();
  s.capture = 0;
}

HWND GetCapture(void) {
  QtState& s = qtState();
  return qtWindow(s.capture) ? s.capture : HWND{};
}

void GetCursorPos(POINT* point) {
  if (point) *point = qtState().cursorPos;
}

void SetCursorPos(int x, int y) {
  QtState& s = qtState();
  if (s.cursorPos.x == x && s.cursorPos.y == y) return;
  s.cursorPos = POINT{x, y};
  // The system moves the pointer and sends the move to the window there (or the capture).
  QCursor::setPos(x, y);
}

HCURSOR SetCursor(HCURSOR cursor) {
  QtState& s = qtState();
  HCURSOR previous = s.cursor;
  s.cursor = cursor;
  auto it = s.pictures.find(cursor);
  QtPicture* p = it == s.pictures.end() ? nullptr : it->second.get();
  bool wait = p && p->system && p->shape == Qt::WaitCursor;
  if (wait) {
    if (!qtOverrideShown) QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    qtOverrideShown = true;
    return previous;
  }
  if (qtOverrideShown) {
    QGuiApplication::restoreOverrideCursor();
    qtOverrideShown = false;
  }
  QWidget* target = qtCursorTarget();
  if (!target) return previous;
  if (!cursor)
    target->setCursor(Qt::BlankCursor);
  else if (p && p->isCursor)
    target->setCursor(p->system ? QCursor(p->shape) : p->cursor);
  return previous;
}

HCURSOR LoadCursor(HINSTANCE instance, LPCSTR name) {
  if (!name) return 0;
  if (instance) {
    if (const IMAGERES* img = qtFindImage(instance, name, true)) {
      auto p = std::make_unique<QtPicture>();
      p->isCursor = true;
      p->cursor = qtCursorFromImage(*img);
      return qtAddPicture(std::move(p));
    }
  }
  if (!IS_INTRESOURCE(name)) return 0;
  return qtSystemPicture((int)(std::uintptr_t)name, true);
}

BOOL DestroyCursor(HCURSOR cursor) {
  QtState& s = qtState();
  auto it = s.pictures.find(cursor);
  if (it == s.pictures.end() || !it->second->isCursor) return FALSE;
  if (it->second->system) return TRUE;  // shared by everyone: stays
  if (s.cursor == cursor) s.cursor = 0;
  s.pictures.erase(it);
  return TRUE;
}

HICON LoadIcon(HINSTANCE instance, LPCSTR name) {
  if (!name) return 0;
  if (instance) {
    if (const IMAGERES* img = qtFindImage(instance, name, false)) {
      auto p = std::make_unique<QtPicture>();
      p->isCursor = false;
      p->image = qtIconFromImage(*img);
      return qtAddPicture(std::move(p));
    }
  }
  if (!IS_INTRESOURCE(name)) return 0;
  return qtSystemPicture((int)(std::uintptr_t)name, false);
}
