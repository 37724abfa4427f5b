/*
 * Builds one set of real windows for the whole test process and puts it into a known state before
 * each window test. The first ViewWindows::SetUp runs createViewWindows, which sets appInstance
 * and the resources, then registers the classes, then creates the windows that need both; later
 * calls only return the stored result. Windows, fonts and brushes sit in globals shared with the
 * view code and carry over from test to test, so SetUp resets the model and the view before
 * repainting.
 */
#include "views_fixture.h"

#include "model/model.h"
#include "resources/resources.h"

namespace {

// Set before creation is tried, so a failed attempt is not repeated and every later test gets the
// same false.
bool windowsMade = false;
bool windowsOk = false;

HFONT helvFont(int height) {
  return CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                    CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FF_SWISS | DEFAULT_PITCH, "Helv");
}

void registerViewClass(LPCSTR name, WNDPROC proc, int background, LPCSTR cursor) {
  WNDCLASS wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW;
  wc.lpfnWndProc = proc;
  wc.hInstance = appInstance;
  wc.hCursor = LoadCursor(0, cursor);
  // A class background may be a system colour index plus one, which is why callers pass COLOR_x +
  // 1.
  wc.hbrBackground = static_cast<HBRUSH>(background);
  wc.lpszClassName = name;
  RegisterClass(&wc);
}

LRESULT CALLBACK frameProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

HWND child(LPCSTR className, DWORD style, int x, int y, int w, int h, HWND parent, int id) {
  return CreateWindow(className, "", style, x, y, w, h, parent, static_cast<HMENU>(id),
                      appInstance, nullptr);
}

// Grows a window so that its client area has the given size, whatever its border.
void setClientSize(HWND hwnd, int x, int y, int width, int height) {
  RECT client{}, window{};
  GetClientRect(hwnd, &client);
  GetWindowRect(hwnd, &window);
  // A client rectangle starts at 0, so right is its width. With a one-pixel border an 802 pixel
  // window has 800 inside, giving 2 to add.
  const int extraX = (window.right - window.left) - client.right;
  const int extraY = (window.bottom - window.top) - client.bottom;
  SetWindowPos(hwnd, HWND_BOTTOM, x, y, width + extraX, height + extraY, SWP_NOACTIVATE);
}

}  // namespace

void prepareViewResources() {
  static bool done = false;
  if (done) return;
  done = true;
  appInstance = 1;
  registerResources(appInstance);
}

bool createViewWindows() {
  if (windowsMade) return windowsOk;
  windowsMade = true;
  prepareViewResources();
  registerViewClass("KDFVIEWTEST", frameProc, COLOR_APPWORKSPACE + 1, IDC_ARROW);
  registerViewClass("KDFWIN", EDITWINDPROC, COLOR_APPWORKSPACE + 1, IDC_CROSS);
  registerViewClass("KDFSTATUS", STATUSWNDPROC, COLOR_BTNFACE + 1, IDC_ARROW);
  registerViewClass("KDFBUTTON", BUTTONWINDPROC, COLOR_BTNTEXT + 1, IDC_ARROW);
  registerViewClass("KDFINFO", INFOWNDPROC, COLOR_BTNFACE + 1, IDC_ARROW);
  registerViewClass("KDFKREIS", KREISWNDPROC, COLOR_BTNFACE + 1, IDC_ARROW);

  labelFont = helvFont(5);
  diagramFont = helvFont(1);
  rulerBrush = CreateSolidBrush(GetSysColor(COLOR_SCROLLBAR));
  trackOnBrush = CreateSolidBrush(kOnColour);
  trackOffBrush = CreateSolidBrush(kOffColour);

  MainWindow = CreateWindow("KDFVIEWTEST", "views", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                            1000, 600, 0, 0, appInstance, nullptr);
  if (!MainWindow) return false;
  const DWORD framed = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER;
  const DWORD bar = WS_CHILD | WS_VISIBLE | SBS_HORZ | SBS_BOTTOMALIGN;
  diagramWindow = child("KDFWIN", framed, 64, 80, kDiagramWidth, kDiagramHeight, MainWindow, 0);
  // Window class names ignore case, so this finds the class registered as KDFSTATUS.
  statusWindow = child("KDFStatus", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, 720, 80,
                       MainWindow, 0);
  viewStartScrollBar = child("SCROLLBAR", bar, 0, 0, 0, 0, statusWindow, kScrollBarViewStart);
  viewWidthScrollBar = child("SCROLLBAR", bar, 0, 0, 0, 0, statusWindow, kScrollBarViewWidth);
  buttonBarWindow = child("KDFBUTTON", framed, 0, 80, 64, 340, MainWindow, 0);
  for (int t = 1; t <= 16; ++t)
    trackButtons[t - 1] = child("BUTTON", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 20 * t, 64, 20,
                                buttonBarWindow, kTrackButtonBase + t);
  allTracksButton = child("BUTTON", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 0, 0, 64, 20,
                          buttonBarWindow, kAllTracksButton);
  infoWindow = child("KDFInfo", framed, 0, 440, 800, 20, MainWindow, 0);
  circleWindow = child("KDFKreis", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, 720, 0, 80, 80,
                       MainWindow, 0);
  setClientSize(diagramWindow, 64, 80, kDiagramWidth, kDiagramHeight);
  SetWindowPos(statusWindow, HWND_BOTTOM, 0, 0, 720, 80, SWP_NOACTIVATE);
  ShowWindow(MainWindow, SW_SHOW);
  RECT rc{};
  GetClientRect(diagramWindow, &rc);
  // The exact client size matters because trackY and positionX compute from the constants, not
  // from the window.
  windowsOk = diagramWindow && statusWindow && infoWindow && circleWindow &&
              rc.right == kDiagramWidth && rc.bottom == kDiagramHeight;
  return windowsOk;
}

// The new size outlasts the test because the window is shared; set the fixture's size again
// afterwards.
void resizeDiagram(int width, int height) { setClientSize(diagramWindow, 64, 80, width, height); }

TestImage repaintWindow(HWND hwnd) {
  InvalidateRect(hwnd, nullptr, FALSE);
  UpdateWindow(hwnd);
  TestRunUntilIdle();
  return TestWindowImage(hwnd);
}

// The ruler takes row 0, hence trackCount + 1 rows. With 16 tracks, track 3 gives 3 * 340 / 17 +
// 10 = 70, the middle of rows 60 to 79.
int trackY(int t) { return t * kDiagramHeight / (program.trackCount + 1) + kDiagramHeight / 34; }

int positionX(int p) {
  // Doubling keeps the half position in integers: for view {100, 100}, position 103 gives 7 * 800
  // / 200 = 28. The view width must not be zero.
  return (2 * (p - viewRange.viewStart) + 1) * kDiagramWidth / (2 * viewRange.viewWidth);
}

void ViewWindows::SetUp() {
  // A failed assertion here leaves SetUp at once, and the test body is not run.
  ASSERT_TRUE(createViewWindows()) << "the platform cannot create the view windows yet";
  applyStartupDefaults();
  // The grid map is derived from the program's positions and grid settings, so it follows the
  // defaults and precedes any drawing.
  buildGridMap();
  viewRange = {0, 800};
  ModifiedFlag = 0;
  redrawViews();
  repaintWindow(infoWindow);
  repaintWindow(circleWindow);
  TestRunUntilIdle();
}
