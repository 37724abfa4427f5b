// The program sheet: its diagram is the track diagram window's own drawing, pixel for
// pixel; a PDF and an SVG of it hold the names as text; the split into pages.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "model/model.h"
#include "views_fixture.h"
#include "tests/tool_output.h"

namespace {

namespace fs = std::filesystem;

// A program with cams on a few tracks, two named tracks and the grid shown.
void sampleProgram() {
  // Bit t - 1 of a word switches track t, so these lines give cams to tracks 1, 3, 16 and 2, the
  // last one a single position wide. Names are indexed the same way: trackNames[0] belongs to
  // track 1 and trackNames[2] to track 3.
  for (int p = 100; p < 900; ++p) program.words[p] |= 1;
  for (int p = 2000; p < 2100; ++p) program.words[p] |= 4;
  for (int p = 4000; p < 4096; ++p) program.words[p] |= 0x8000;
  program.words[3000] |= 2;
  std::strcpy(program.trackNames[0], "Hub");
  std::strcpy(program.trackNames[2], "Ventil 2");
  program.gridPositions = 16;
  program.showGrid = 1;
  // The grid map is derived from the grid settings, so it is built after gridPositions has
  // changed.
  buildGridMap();
}

// Opens a file-backed device context with its document and first page already started, ready for
// drawing. The caller finishes the file with EndDoc and then frees the context with DeleteDC. On
// failure it returns 0 and leaves nothing to free.
HDC pictureDc(const char* driver, const std::string& path, int width, int height) {
  DEVMODE mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = width;
  mode.dmPelsHeight = height;
  HDC hdc = CreateDC(driver, nullptr, path.c_str(), &mode);
  DOCINFO info{sizeof(DOCINFO), "sheet", nullptr};
  if (hdc && (StartDoc(hdc, &info) <= 0 || StartPage(hdc) <= 0)) {
    DeleteDC(hdc);
    return 0;
  }
  return hdc;
}

// The members are filled by position, so a change in the member order of SheetContent must be
// repeated here. The file name and the time are fixed because the text test searches the output
// for them.
SheetContent content(int start, int width) {
  return SheetContent{"CAMS.KDT", "2026-12-31 12:00", start, width, 0, 1, 1, nullptr, 0};
}

// The same name gives the same path each time, so the cases of a loop write over one file.
std::string tempFile(const char* name) {
  fs::path dir = fs::path(TestProfileDir()) / "sheets";
  fs::create_directories(dir);
  return (dir / name).string();
}

using ProgramSheet = ViewWindows;

TEST_F(ProgramSheet, ItsDiagramIsThePictureTheWindowDrawsOfTheSameView) {
  sampleProgram();
  struct Case {
    int start, width, pageWidth, pageHeight;
  } cases[] = {
      {0, 4096, 1200, 800},   // the whole revolution, grid lines left out as too dense
      {3990, 200, 1000, 700}, // into the second lap, with the grid and the revolution end
      {50, 100, 900, 600},    // a few positions, wide runs and labelled ticks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("view " + std::to_string(c.start) + " + " + std::to_string(c.width));
    const RECT page{0, 0, c.pageWidth, c.pageHeight};
    const RECT d = sheetDiagramArea(&page);
    // The window gets exactly the size of the sheet's diagram area, since a comparison pixel for
    // pixel allows no scaling.
    resizeDiagram(d.right - d.left, d.bottom - d.top);
    viewRange = {static_cast<std::uint16_t>(c.start), static_cast<std::uint16_t>(c.width)};
    TestImage expected = repaintWindow(diagramWindow);
    ASSERT_EQ(expected.width, d.right - d.left);

    HDC hdc = pictureDc("PNG", tempFile("sheet.png"), c.pageWidth, c.pageHeight);
    ASSERT_NE(hdc, 0);
    DrawProgramSheet(hdc, &page, content(c.start, c.width));
    // GetPixel takes logical coordinates. MM_TEXT makes one unit one pixel, whatever mapping mode
    // the drawing has left behind.
    SetMapMode(hdc, MM_TEXT);
    TestImage actual;
    actual.width = d.right - d.left;
    actual.height = d.bottom - d.top;
    // Read row by row, the order in which TestImage stores its pixels, and before the context is
    // deleted.
    for (int y = d.top; y < d.bottom; ++y)
      for (int x = d.left; x < d.right; ++x) actual.pixels.push_back(TestRgb(GetPixel(hdc, x, y)));
    EXPECT_GT(EndDoc(hdc), 0);
    DeleteDC(hdc);
    std::string why;
    EXPECT_TRUE(TestImagesEqual(actual, expected, "sheet_diagram", &why)) << why;
  }
  // The diagram tests count on kDiagramWidth, so the window goes back to its usual size.
  resizeDiagram(kDiagramWidth, kDiagramHeight);
}

TEST_F(ProgramSheet, PdfAndSvgHoldTheTrackNamesAndTheHeaderAsText) {
  sampleProgram();
  const std::string pdf = tempFile("sheet.pdf");
  DEVMODE mode{};
  mode.dmSize = sizeof mode;
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  HDC hdc = CreateDC("PDF", nullptr, pdf.c_str(), &mode);
  ASSERT_NE(hdc, 0);
  DOCINFO info{sizeof(DOCINFO), "CAMS.KDT", nullptr};
  ASSERT_GT(StartDoc(hdc, &info), 0);
  ASSERT_GT(StartPage(hdc), 0);
  // The page size comes from the device, less a margin of 38 pixels on each side.
  RECT page{38, 38, GetDeviceCaps(hdc, HORZRES) - 38, GetDeviceCaps(hdc, VERTRES) - 38};
  DrawProgramSheet(hdc, &page, content(0, 4096));
  EndPage(hdc);
  ASSERT_GT(EndDoc(hdc), 0);
  DeleteDC(hdc);

  const std::string svg = tempFile("sheet.svg");
  hdc = pictureDc("SVG", svg, 1400, 900);
  ASSERT_NE(hdc, 0);
  RECT picture{0, 0, 1400, 900};
  DrawProgramSheet(hdc, &picture, content(0, 4096));
  ASSERT_GT(EndDoc(hdc), 0);
  DeleteDC(hdc);
  // The file is read only after EndDoc and DeleteDC, when its writing is finished.
  std::ifstream in(svg);
  std::stringstream svgText;
  svgText << in.rdbuf();

  const bool poppler = !toolOutput("command -v pdftotext").empty();
  const std::string pdfText = poppler ? toolOutput("pdftotext -layout '" + pdf + "' -") : "";
  // The printed range counts from 1: a view with start 0 and width 4096 reads "1 - 4096".
  for (const char* text : {"CAMS.KDT", "2026-12-31 12:00", "Hub", "Ventil 2", "B16", "Positions: 4096",
                           "Range: 1 - 4096", "1000"}) {
    if (poppler) {
      EXPECT_NE(pdfText.find(text), std::string::npos) << "PDF lacks " << text << ":\n" << pdfText;
    }
    EXPECT_NE(svgText.str().find(text), std::string::npos) << "SVG lacks " << text;
  }
  // The skip stands last so that the SVG checks run even without pdftotext.
  if (!poppler) GTEST_SKIP() << "pdftotext (poppler-utils) not installed: the PDF text was not checked";
}

// The page count is rounded up: 4096 positions at 1000 a page make 5 pages, and the last begins at
// 4 * 1000 = 4000 with 96 left. An exact division adds no empty page, and 0 per page means that
// everything goes on one.
TEST(SheetPages, ARangeSplitsIntoPagesOfEqualScaleWithAShorterLastOne) {
  struct Case {
    int start, width, perPage, pages, lastStart, lastWidth;
  } cases[] = {
      {0, 4096, 0, 1, 0, 4096},      // fitted to one page
      {0, 4096, 1000, 5, 4000, 96},  // split, the last page short
      {100, 300, 100, 3, 300, 100},  // exact pages
      {0, 360, 500, 1, 0, 360},      // fewer positions than a page holds
  };
  for (const Case& c : cases) {
    EXPECT_EQ(sheetPageCount(c.width, c.perPage), c.pages) << c.width << "/" << c.perPage;
    int start = -1, width = -1;
    // Pages are numbered from 1, so passing the page count asks for the last page. The -1 values
    // make an output that was not set fail the checks.
    sheetPageRange(c.start, c.width, c.perPage, c.pages, &start, &width);
    EXPECT_EQ(start, c.lastStart);
    EXPECT_EQ(width, c.lastWidth);
  }
}

}  // namespace
