// Drawing into a window's backing image: mapping and tiling, rectangle, pie and arc
// conventions, R2_NOT, clip regions, text placement and the smallest "Helv" size, painting
// clipped to the update region. Pixels are compared exactly (nothing is antialiased).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/gdi.h"
#include "platform/testing.h"
#include "platform/user.h"

namespace {

const unsigned White = 0xFFFFFF, Black = 0x000000;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A frameless window of the given client size, white, drawn into through GetDC.
class GdiTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASS wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
    wc.lpszClassName = "TESTGDI";
    RegisterClass(&wc);
  }
  void Open(int width, int height) {
    hwnd = CreateWindow("TESTGDI", "", WS_POPUP, 0, 0, width, height, 0, 0, 1, nullptr);
    ASSERT_NE(hwnd, 0);
    hdc = GetDC(hwnd);
    ASSERT_NE(hdc, 0);
  }
  void TearDown() override {
    if (hdc) ReleaseDC(hwnd, hdc);
    if (hwnd) DestroyWindow(hwnd);
    TestRunUntilIdle();
  }
  TestImage Image() { return TestWindowImage(hwnd); }
  HWND hwnd = 0;
  HDC hdc = 0;
};

// Bounding box of the pixels that are not white.
RECT InkBox(const TestImage& img) {
  RECT r{img.width, img.height, -1, -1};
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x)
      if (img.at(x, y) != White) {
        r.left = std::min(r.left, (int)x);
        r.top = std::min(r.top, (int)y);
        r.right = std::max(r.right, (int)x + 1);
        r.bottom = std::max(r.bottom, (int)y + 1);
      }
  return r;
}

TEST_F(GdiTest, AnisotropicMappingAndAdjacentRectanglesTileWithoutGapOrOverlap) {
  Open(333, 97);
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowOrg(hdc, 100, 0);
  SetWindowExt(hdc, 1000, 170);
  SetViewportOrg(hdc, 0, 0);
  SetViewportExt(hdc, 333, 97);
  POINT p[2] = {{100, 0}, {600, 85}};
  ASSERT_TRUE(LPtoDP(hdc, p, 2));
  EXPECT_EQ(p[0].x, 0);
  EXPECT_EQ(p[1].x, 167);  // 500 * 333 / 1000 = 166.5, rounded
  EXPECT_EQ(p[1].y, 49);   // 85 * 97 / 170 = 48.5, rounded
  ASSERT_TRUE(DPtoLP(hdc, p, 1));
  EXPECT_EQ(p[0].x, 100);

  // Runs of 1 to 7 positions over rows of 10: every pixel inverted exactly once.
  RECT blackRect{100, 0, 1100, 170};
  FillRect(hdc, &blackRect, (HBRUSH)GetStockObject(BLACK_BRUSH));
  SelectObject(hdc, GetStockObject(NULL_PEN));
  SelectObject(hdc, GetStockObject(WHITE_BRUSH));
  SetROP2(hdc, R2_XORPEN);
  for (int row = 0; row < 17; ++row)
    for (int x = 100, w = 1 + row % 7; x < 1100; x += w, w = 1 + (w * 3 + row) % 7)
      Rectangle(hdc, x, row * 10, std::min(x + w, 1100), row * 10 + 10);
  TestImage img = Image();
  for (int y = 0; y < img.height; ++y)
    for (int x = 0; x < img.width; ++x) ASSERT_EQ(img.at(x, y), White) << "pixel " << x << "," << y;
}

// The same calls into two windows: one with a rectangular clip, where solid rectangles and
// fills are written into the image directly, and one whose clip region leaves out a corner
// pixel, where everything goes through the painter. Overlapping boxes in and across rows,
// two DCs on one window, lines between the boxes, flipped and odd mappings: the pictures
// are the same but for that pixel, and a pixel read sees what was just drawn.
struct DirectFillCall {
  int left, top, right, bottom;
  int brush, pen, kind;  // kind: 0 Rectangle, 1 FillRect, 2 LineTo, 3 Rectangle in the second DC
};

std::vector<DirectFillCall> DirectFillCalls() {
  std::vector<DirectFillCall> calls;
  unsigned seed = 12345;
  auto next = [&seed](int n) {
    seed = seed * 1103515245u + 12345u;
    return (int)((seed >> 8) % (unsigned)n);
  };
  for (int i = 0; i < 3000; ++i) {
    DirectFillCall c{};
    c.left = next(1100) - 50;
    c.top = 10 * next(19) - 5;  // rows that repeat, so boxes share bands
    c.right = c.left + (next(4) == 0 ? -next(40) : next(i % 3 == 0 ? 300 : 12));
    c.bottom = c.top + (next(5) == 0 ? next(60) : 10);
    c.brush = next(5);
    c.pen = next(4);
    c.kind = next(20) == 0 ? 1 : next(30) == 0 ? 2 : next(40) == 0 ? 3 : 0;
    calls.push_back(c);
  }
  // Last a box into a row band, one that overlaps its rows, then the first band again: the
  // last box must stay on top of the second.
  calls.push_back({0, 100, 200, 110, 0, 0, 0});
  calls.push_back({0, 105, 200, 115, 1, 0, 0});
  calls.push_back({100, 100, 300, 110, 2, 2, 0});
  return calls;
}

void DrawDirectFillCalls(HWND hwnd, HRGN clip) {
  HDC dc = GetDC(hwnd), second = GetDC(hwnd);
  HBRUSH brushes[5] = {CreateSolidBrush(RGB(200, 30, 40)), CreateSolidBrush(RGB(10, 220, 90)),
                       CreateSolidBrush(RGB(250, 250, 0)), (HBRUSH)GetStockObject(NULL_BRUSH),
                       (HBRUSH)GetStockObject(BLACK_BRUSH)};
  HPEN pens[4] = {(HPEN)GetStockObject(BLACK_PEN), (HPEN)GetStockObject(NULL_PEN),
                  CreatePen(PS_SOLID, 1, RGB(0, 0, 255)), CreatePen(PS_SOLID, 40, RGB(0, 128, 128))};
  for (HDC d : {dc, second}) {
    if (clip) SelectClipRgn(d, clip);
    SetMapMode(d, MM_ANISOTROPIC);
    SetWindowOrg(d, -37, 11);
    SetWindowExt(d, 997, 190);
    SetViewportExt(d, 301, 187);
  }
  const std::vector<DirectFillCall> calls = DirectFillCalls();
  for (size_t i = 0; i < calls.size(); ++i) {
    const DirectFillCall& c = calls[i];
    if (i == calls.size() / 2)
      for (HDC d : {dc, second}) {
        SetWindowOrg(d, 1000, 200);
        SetWindowExt(d, -1013, -190);  // both axes flipped
      }
    HDC d = c.kind == 3 ? second : dc;
    SelectObject(d, brushes[c.brush]);
    SelectObject(d, pens[c.pen]);
    RECT r{c.left, c.top, c.right, c.bottom};
    if (c.kind == 1)
      FillRect(d, &r, c.brush == 3 ? (HBRUSH)(COLOR_WINDOW + 1) : brushes[c.brush]);
    else if (c.kind == 2 && c.pen % 2)
      MoveTo(d, c.left, c.top), LineTo(d, c.right, c.bottom);
    else if (c.kind == 2)  // upright and level lines, both ways
      MoveTo(d, c.left, c.top), LineTo(d, c.brush < 2 ? c.left : c.right, c.brush < 2 ? c.bottom : c.top);
    else
      Rectangle(d, c.left, c.top, c.right, c.bottom);
  }
  for (HDC d : {dc, second}) {
    SelectObject(d, GetStockObject(WHITE_BRUSH));
    SelectObject(d, GetStockObject(BLACK_PEN));
  }
  ReleaseDC(hwnd, second);
  ReleaseDC(hwnd, dc);
  for (int i = 0; i < 3; ++i) DeleteObject(brushes[i]);
  DeleteObject(pens[2]);
  DeleteObject(pens[3]);
}

TEST_F(GdiTest, DirectFillsDrawWhatThePainterDraws) {
  const int W = 301, H = 187;
  Open(W, H);
  HWND painted = CreateWindow("TESTGDI", "", WS_POPUP, 0, 0, W, H, 0, 0, 1, nullptr);
  HRGN all = CreateRectRgn(0, 0, W, H), corner = CreateRectRgn(W - 1, H - 1, W, H);
  CombineRgn(all, all, corner, RGN_DIFF);
  DrawDirectFillCalls(hwnd, 0);
  DrawDirectFillCalls(painted, all);
  TestImage direct = Image(), expected = TestWindowImage(painted);
  direct.pixels[(size_t)(H - 1) * W + (W - 1)] = expected.at(W - 1, H - 1);
  std::string why;
  EXPECT_TRUE(TestImagesEqual(direct, expected, "direct-fills", &why)) << why;
  DeleteObject(all);
  DeleteObject(corner);
  DestroyWindow(painted);

  // A pixel read in the middle of drawing sees the box drawn just before it.
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(hdc, red);
  Rectangle(hdc, 10, 10, 20, 20);
  EXPECT_EQ(GetPixel(hdc, 15, 15), RGB(255, 0, 0));
  EXPECT_EQ(GetPixel(hdc, 10, 15), RGB(0, 0, 0));
  SelectObject(hdc, old);
  DeleteObject(red);
}

// Rectangles of one logical unit land exactly between the device points LPtoDP gives for
// their corners, for extents small and large, exact multiples included.
TEST_F(GdiTest, RectangleEdgesLandWhereLPtoDPMapsThem) {
  struct Case {
    int windowOrg, windowExt, viewportExt;
  } cases[] = {{0, 4096, 200}, {0, 3, 200}, {-50, 7, 199}, {0, 200, 200}, {100000, 30001, 199}, {0, 1000003, 200}};
  Open(200, 4);
  SelectObject(hdc, GetStockObject(NULL_PEN));
  SelectObject(hdc, GetStockObject(BLACK_BRUSH));
  for (const Case& c : cases) {
    SetMapMode(hdc, MM_ANISOTROPIC);
    SetWindowOrg(hdc, c.windowOrg, 0);
    SetWindowExt(hdc, c.windowExt, 4);
    SetViewportExt(hdc, c.viewportExt, 4);
    // Every logical x whose right edge is a device pixel, up to the client width.
    for (int step = 0; step < 600; ++step) {
      const int x = c.windowOrg + (int)((long long)c.windowExt * step / 600);
      POINT p[2] = {{x, 0}, {x + 1, 1}};
      LPtoDP(hdc, p, 2);
      if (p[1].x <= p[0].x || p[1].x > 200) continue;
      RECT white{c.windowOrg - c.windowExt, 0, c.windowOrg + 2 * c.windowExt, 4};
      FillRect(hdc, &white, (HBRUSH)GetStockObject(WHITE_BRUSH));
      Rectangle(hdc, x, 0, x + 1, 4);
      const TestImage img = Image();
      for (int px = std::max(0, (int)p[0].x - 1); px <= std::min(199, (int)p[1].x); ++px)
        ASSERT_EQ(img.at(px, 1), px >= p[0].x && px < p[1].x ? Black : White)
            << "extent " << c.windowExt << " x " << x << " pixel " << px;
    }
  }
}

TEST_F(GdiTest, RectangleOutlineOnOuterPixelsAndNarrowOnesAreOutlineOnly) {
  Open(12, 8);
  HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
  HGDIOBJ old = SelectObject(hdc, red);
  Rectangle(hdc, 1, 1, 6, 5);  // 5 x 4 pixels: outline around a 3 x 2 fill
  Rectangle(hdc, 7, 1, 8, 5);  // 1 pixel wide
  Rectangle(hdc, 9, 1, 11, 5); // 2 pixels wide
  Rectangle(hdc, 3, 6, 3, 8);  // empty: nothing
  SelectObject(hdc, old);
  DeleteObject(red);
  const char* rows[] = {
      "............",
      ".#####.#.##.",
      ".#RRR#.#.##.",
      ".#RRR#.#.##.",
      ".#####.#.##.",
      "............",
      "............",
      "............",
  };
  TestImage expected;
  expected.width = 12;
  expected.height = 8;
  for (const char* r : rows)
    for (int x = 0; x < 12; ++x) expected.pixels.push_back(r[x] == '#' ? Black : r[x] == 'R' ? 0xFF0000 : White);
  std::string why;
  EXPECT_TRUE(TestImagesEqual(Image(), expected, "rectangle", &why)) << why;
}

TEST_F(GdiTest, PieFromThreeToTwelveOClockFillsUpperRightQuarter) {
  Open(41, 41);
  SelectObject(hdc, GetStockObject(NULL_PEN));
  SelectObject(hdc, GetStockObject(BLACK_BRUSH));
  Pie(hdc, 0, 0, 41, 41, 40, 20, 20, 0);
  TestImage img = Image();
  EXPECT_EQ(img.at(30, 10), Black);   // upper right
  EXPECT_EQ(img.at(10, 10), White);   // upper left
  EXPECT_EQ(img.at(10, 30), White);   // lower left
  EXPECT_EQ(img.at(30, 30), White);   // lower right
  RECT ink = InkBox(img);
  EXPECT_GE(ink.left, 19);
  EXPECT_LE(ink.bottom, 22);
  // Equal radials: the whole disc.
  Pie(hdc, 0, 0, 41, 41, 40, 20, 40, 20);
  img = Image();
  EXPECT_EQ(img.at(10, 30), Black);
  EXPECT_EQ(img.at(30, 30), Black);
}

TEST_F(GdiTest, ArcWithEqualStartAndEndIsFullCircle) {
  Open(41, 41);
  Arc(hdc, 0, 0, 41, 41, 0, 20, 0, 20);
  TestImage img = Image();
  EXPECT_EQ(img.at(20, 0), Black);
  EXPECT_EQ(img.at(20, 40), Black);
  EXPECT_EQ(img.at(0, 20), Black);
  EXPECT_EQ(img.at(40, 20), Black);
  EXPECT_EQ(img.at(20, 20), White);  // an arc does not fill
  // A quarter arc counter-clockwise from 3 to 12 o'clock leaves the lower half empty.
  RECT clearRect{0, 0, 41, 41};
  FillRect(hdc, &clearRect, (HBRUSH)GetStockObject(WHITE_BRUSH));
  Arc(hdc, 0, 0, 41, 41, 40, 20, 20, 0);
  img = Image();
  EXPECT_EQ(img.at(20, 40), White);
  EXPECT_EQ(img.at(20, 0), Black);
}

TEST_F(GdiTest, NotDrawnTwiceRestoresEveryPixel) {
  Open(60, 40);
  HBRUSH blue = CreateSolidBrush(RGB(10, 20, 200));
  SelectObject(hdc, blue);
  Ellipse(hdc, 5, 5, 50, 35);
  TextOut(hdc, 2, 2, "Ab\xB0", 3);
  SelectObject(hdc, GetStockObject(WHITE_BRUSH));
  DeleteObject(blue);
  TestImage before = Image();
  SetROP2(hdc, R2_NOT);
  SelectObject(hdc, GetStockObject(NULL_BRUSH));
  for (int pass = 0; pass < 2; ++pass) {
    Rectangle(hdc, 3, 4, 41, 30);
    MoveTo(hdc, 0, 0);
    LineTo(hdc, 59, 39);
    if (pass == 0) {
      TestImage once = Image();
      EXPECT_NE(once.pixels, before.pixels);
      EXPECT_EQ(once.at(3, 4), 0xFFFFFF ^ before.at(3, 4));    // frame corner inverted once
      EXPECT_EQ(once.at(40, 29), 0xFFFFFF ^ before.at(40, 29));
      EXPECT_EQ(once.at(10, 15), before.at(10, 15) ^ 0);        // inside untouched by the frame
    }
  }
  std::string why;
  EXPECT_TRUE(TestImagesEqual(Image(), before, "not_twice", &why)) << why;
}

TEST_F(GdiTest, RingRegionClipsFillToRing) {
  Open(101, 101);
  HRGN outer = CreateEllipticRgn(0, 0, 101, 101);
  HRGN inner = CreateEllipticRgn(25, 25, 76, 76);
  HRGN ring = CreateRectRgn(0, 0, 0, 0);
  EXPECT_EQ(CombineRgn(ring, outer, inner, RGN_DIFF), COMPLEXREGION);
  EXPECT_TRUE(PtInRegion(ring, 50, 10));
  EXPECT_FALSE(PtInRegion(ring, 50, 50));
  EXPECT_EQ(SelectClipRgn(hdc, ring), COMPLEXREGION);
  RECT all{0, 0, 101, 101};
  FillRect(hdc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
  TestImage img = Image();
  EXPECT_EQ(img.at(50, 10), Black);  // in the ring
  EXPECT_EQ(img.at(50, 50), White);  // the hole
  EXPECT_EQ(img.at(2, 2), White);    // outside the disc
  EXPECT_EQ(SelectClipRgn(hdc, 0), SIMPLEREGION);
  FillRect(hdc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
  EXPECT_EQ(Image().at(50, 50), Black);
  EXPECT_EQ(SelectClipRgn(hdc, 0x7777), ERROR);
  DeleteObject(outer);
  DeleteObject(inner);
  DeleteObject(ring);
}

TEST_F(GdiTest, DrawTextPlacesTextAsAsked) {
  struct Case {
    UINT format;
    int where;  // 0 left/top, 1 centre, 2 right/bottom
  } cases[] = {
      {DT_LEFT | DT_TOP | DT_SINGLELINE, 0},
      {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 1},
      {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 2},
  };
  Open(200, 60);
  SetBkMode(hdc, TRANSPARENT);
  RECT box{20, 10, 180, 50};
  for (const Case& c : cases) {
    RECT clear{0, 0, 200, 60};
    FillRect(hdc, &clear, (HBRUSH)GetStockObject(WHITE_BRUSH));
    RECT r = box;
    EXPECT_GT(DrawText(hdc, "HH", -1, &r, c.format), 0);
    RECT ink = InkBox(Image());
    ASSERT_LT(ink.left, ink.right) << c.format;
    int cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
    switch (c.where) {
      case 0:
        EXPECT_NEAR(ink.left, box.left, 3) << c.format;
        EXPECT_NEAR(ink.top, box.top, 6) << c.format;
        break;
      case 1:
        EXPECT_NEAR(cx, 100, 2) << c.format;
        EXPECT_NEAR(cy, 30, 3) << c.format;
        break;
      case 2:
        EXPECT_NEAR(ink.right, box.right, 3) << c.format;
        EXPECT_NEAR(ink.bottom, box.bottom, 6) << c.format;
        break;
    }
  }
  // Without DT_NOCLIP text stays in its rectangle; with it the text may leave it.
  RECT clear{0, 0, 200, 60};
  FillRect(hdc, &clear, (HBRUSH)GetStockObject(WHITE_BRUSH));
  RECT tiny{100, 20, 101, 40};
  DrawText(hdc, "888", -1, &tiny, DT_RIGHT | DT_SINGLELINE);
  EXPECT_LE(InkBox(Image()).right - InkBox(Image()).left, 1);
  DrawText(hdc, "888", -1, &tiny, DT_RIGHT | DT_NOCLIP);
  RECT ink = InkBox(Image());
  EXPECT_NEAR(ink.right, 101, 2);  // the glyph's own margin
  EXPECT_LT(ink.left, 95);
}

TEST_F(GdiTest, TinyHelvFontIsStillLegible) {
  Open(400, 100);
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowExt(hdc, 1000, 500);
  SetViewportExt(hdc, 400, 100);
  for (int height : {1, 5}) {
    HFONT font = CreateFont(height, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS,
                            DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, "Helv");
    ASSERT_NE(font, 0);
    HGDIOBJ old = SelectObject(hdc, font);
    SIZE size;
    ASSERT_TRUE(GetTextExtentPoint(hdc, "1000", 4, &size));
    POINT extent[2] = {{0, 0}, {size.cx, size.cy}};
    LPtoDP(hdc, extent, 2);
    EXPECT_GE(extent[1].y, 8) << height;
    EXPECT_LE(extent[1].y, 14) << height;
    RECT clear{0, 0, 1000, 500};
    FillRect(hdc, &clear, (HBRUSH)GetStockObject(WHITE_BRUSH));
    TextOut(hdc, 10, 10, "1000", 4);
    RECT ink = InkBox(Image());
    EXPECT_GE(ink.bottom - ink.top, 6) << height;
    EXPECT_GE(ink.right - ink.left, 14) << height;
    SelectObject(hdc, old);
    DeleteObject(font);
  }
}

// Painting: the class background erases, and drawing is clipped to the update region.
int paintCount = 0;
LRESULT CALLBACK FillOnPaintProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
  ++paintCount;
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  RECT all{0, 0, 1000, 1000};
  FillRect(dc, &all, (HBRUSH)GetStockObject(BLACK_BRUSH));
  EndPaint(hwnd, &ps);
  return 0;
}

TEST(PaintTest, BackgroundErasesAndPaintIsClippedToUpdateRegion) {
  WNDCLASS wc{};
  wc.lpfnWndProc = FillOnPaintProc;
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = "TESTPAINT";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND hwnd = CreateWindow("TESTPAINT", "", WS_POPUP, 0, 0, 30, 20, 0, 0, 1, nullptr);
  EXPECT_EQ(TestWindowImage(hwnd).at(5, 5), 0xC0C0C0u);  // shown in the background before any paint
  ShowWindow(hwnd, SW_SHOWNA);
  TestRunUntilIdle();
  EXPECT_EQ(paintCount, 1);
  HDC dc = GetDC(hwnd);
  RECT all{0, 0, 30, 20};
  FillRect(dc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
  ReleaseDC(hwnd, dc);
  RECT part{10, 5, 20, 10};
  InvalidateRect(hwnd, &part, FALSE);
  UpdateWindow(hwnd);
  EXPECT_EQ(paintCount, 2);
  TestImage img = TestWindowImage(hwnd);
  EXPECT_EQ(img.at(10, 5), Black);
  EXPECT_EQ(img.at(19, 9), Black);
  EXPECT_EQ(img.at(20, 9), White);
  EXPECT_EQ(img.at(9, 5), White);
  EXPECT_EQ(img.at(15, 10), White);
  DestroyWindow(hwnd);
  TestRunUntilIdle();
  EXPECT_TRUE(UnregisterClass("TESTPAINT", 1));
}

}  // namespace

namespace {

// A small scene with every kind of shape, saved as a PNG for looking at.
TEST(GdiDemo, SceneIsSavedAsPng) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hbrBackground = (HBRUSH)(COLOR_APPWORKSPACE + 1);
  wc.lpszClassName = "TESTDEMO";
  ASSERT_TRUE(RegisterClass(&wc));
  HWND top = CreateWindow("TESTDEMO", "Demo", WS_OVERLAPPEDWINDOW, 0, 0, 330, 240, 0, 0, 1, nullptr);
  HWND view = CreateWindow("TESTDEMO", "", WS_CHILD | WS_VISIBLE | WS_BORDER, 10, 10, 302, 182, top, 0, 1, nullptr);
  ShowWindow(top, SW_SHOWNA);
  TestRunUntilIdle();
  HDC dc = GetDC(view);
  SetMapMode(dc, MM_ANISOTROPIC);
  SetWindowExt(dc, 1000, 600);
  SetViewportExt(dc, 300, 180);
  HBRUSH on = CreateSolidBrush(RGB(0, 192, 192)), off = CreateSolidBrush(RGB(0, 0, 192));
  HGDIOBJ oldBrush = SelectObject(dc, off);
  Rectangle(dc, 0, 0, 1000, 100);
  for (int x = 0; x < 1000; x += 50) {
    SelectObject(dc, (x / 50) % 2 ? on : off);
    Rectangle(dc, x, 100, x + 50, 200);
  }
  SelectObject(dc, on);
  Ellipse(dc, 50, 250, 350, 550);
  SelectObject(dc, GetStockObject(LTGRAY_BRUSH));
  Pie(dc, 400, 250, 700, 550, 700, 400, 550, 250);
  Arc(dc, 750, 250, 950, 450, 750, 350, 750, 350);
  HFONT font = CreateFont(5, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, FF_SWISS, "Helv");
  HGDIOBJ oldFont = SelectObject(dc, font);
  SetTextColor(dc, RGB(255, 255, 255));
  SetBkMode(dc, TRANSPARENT);
  RECT label{0, 0, 1000, 100};
  DrawText(dc, "Tracks 1..16  45.00\xB0", -1, &label, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  SetROP2(dc, R2_NOT);
  SelectObject(dc, GetStockObject(NULL_BRUSH));
  Rectangle(dc, 120, 80, 620, 220);
  SelectObject(dc, oldFont);
  SelectObject(dc, oldBrush);
  ReleaseDC(view, dc);
  DeleteObject(font);
  DeleteObject(on);
  DeleteObject(off);
  TestRunUntilIdle();
  EXPECT_TRUE(TestSaveWindowPng(top, "/tmp/zavodo_gdi_demo.png"));
  DestroyWindow(top);
  TestRunUntilIdle();
  EXPECT_TRUE(UnregisterClass("TESTDEMO", 1));
}

}  // namespace
