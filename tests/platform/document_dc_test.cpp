// Document DCs: a PNG draws the same pixels as a window's DC, PDF and SVG files are valid
// and keep their text as text, pages, and the failures (unwritable file, a full disk, a
// second page of a picture, an aborted document).
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <QFile>
#include <QImage>
#include <QXmlStreamReader>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/testing.h"
#include "platform/user.h"
#include "tests/test_files.h"
#include "tests/tool_output.h"

namespace {

namespace fs = std::filesystem;

LRESULT CALLBACK PlainProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  return DefWindowProc(hwnd, msg, wParam, lParam);
}

// A little drawing through the usual calls: a filled rectangle, a line, a pie and text.
void drawSample(HDC hdc, int width, int height) {
  SetMapMode(hdc, MM_ANISOTROPIC);
  SetWindowOrg(hdc, 0, 0);
  SetWindowExt(hdc, 1000, 500);
  SetViewportOrg(hdc, 0, 0);
  SetViewportExt(hdc, width, height);
  HBRUSH brush = CreateSolidBrush(RGB(0, 192, 192));
  HGDIOBJ oldBrush = SelectObject(hdc, brush);
  Rectangle(hdc, 100, 100, 600, 300);
  MoveTo(hdc, 0, 400);
  LineTo(hdc, 1000, 400);
  Pie(hdc, 700, 50, 950, 300, 950, 175, 825, 50);
  HFONT font = CreateFont(-40, 0, 0, 0, FW_BOLD, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "Helv");
  HGDIOBJ oldFont = SelectObject(hdc, font);
  SetBkMode(hdc, TRANSPARENT);
  TextOut(hdc, 120, 320, "Cam track Ventil", -1);
  SelectObject(hdc, oldFont);
  SelectObject(hdc, oldBrush);
  DeleteObject(font);
  DeleteObject(brush);
}

class DocumentDc : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::path(TestProfileDir()) / "documents";
    fs::create_directories(dir);
  }
  std::string file(const char* name) { return (dir / name).string(); }
  fs::path dir;
};

TEST_F(DocumentDc, APngHoldsExactlyThePixelsAWindowShowsForTheSameDrawing) {
  WNDCLASS wc{};
  wc.lpfnWndProc = PlainProc;
  wc.hbrBackground = (HBRUSH)(WHITE_BRUSH + 1);
  wc.lpszClassName = "TESTDOCWIN";
  RegisterClass(&wc);
  HWND hwnd = CreateWindow("TESTDOCWIN", "", WS_POPUP, 0, 0, 400, 200, 0, 0, 1, nullptr);
  ASSERT_NE(hwnd, 0);
  HDC wdc = GetDC(hwnd);
  RECT all{0, 0, 400, 200};
  FillRect(wdc, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
  drawSample(wdc, 400, 200);
  ReleaseDC(hwnd, wdc);
  TestImage expected = TestWindowImage(hwnd);

  DEVMODE mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = 400;
  mode.dmPelsHeight = 200;
  const std::string path = file("sample.png");
  HDC hdc = CreateDC("PNG", nullptr, path.c_str(), &mode);
  ASSERT_NE(hdc, 0);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 400);
  EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 200);
  DOCINFO info{sizeof(DOCINFO), "sample", nullptr};
  ASSERT_GT(StartDoc(hdc, &info), 0);
  ASSERT_GT(StartPage(hdc), 0);
  drawSample(hdc, 400, 200);
  SetMapMode(hdc, MM_TEXT);  // GetPixel takes logical points
  TestImage actual;
  actual.width = 400;
  actual.height = 200;
  for (int y = 0; y < 200; ++y)
    for (int x = 0; x < 400; ++x) actual.pixels.push_back(TestRgb(GetPixel(hdc, x, y)));
  EXPECT_GT(EndPage(hdc), 0);
  EXPECT_LT(StartPage(hdc), 0) << "a picture has one page";
  EXPECT_GT(EndDoc(hdc), 0);
  EXPECT_TRUE(DeleteDC(hdc));
  std::string why;
  EXPECT_TRUE(TestImagesEqual(actual, expected, "document_png", &why)) << why;
  EXPECT_TRUE(fs::file_size(path) > 100);
  DestroyWindow(hwnd);
  TestRunUntilIdle();
}

// Only what is drawn on the page reaches a picture: drawing before the document or the
// page has begun, or after the page has ended, draws nothing.
TEST_F(DocumentDc, APngTakesOnlyWhatIsDrawnOnItsPage) {
  DEVMODE mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = 40;
  mode.dmPelsHeight = 20;
  const std::string path = file("page.png");
  HDC hdc = CreateDC("PNG", nullptr, path.c_str(), &mode);
  ASSERT_NE(hdc, 0);
  const HBRUSH black = (HBRUSH)GetStockObject(BLACK_BRUSH);
  RECT all{0, 0, 40, 20}, left{0, 0, 10, 20}, middle{10, 0, 20, 20}, right{20, 0, 40, 20};
  FillRect(hdc, &all, black);
  DOCINFO info{sizeof(DOCINFO), "page", nullptr};
  ASSERT_GT(StartDoc(hdc, &info), 0);
  FillRect(hdc, &left, black);
  ASSERT_GT(StartPage(hdc), 0);
  FillRect(hdc, &middle, black);
  EXPECT_GT(EndPage(hdc), 0);
  FillRect(hdc, &right, black);
  EXPECT_GT(EndDoc(hdc), 0);
  EXPECT_TRUE(DeleteDC(hdc));
  const QImage picture(QString::fromStdString(path));
  ASSERT_EQ(picture.size(), QSize(40, 20));
  EXPECT_EQ(picture.pixel(5, 10) & 0xFFFFFF, 0xFFFFFFu) << "drawn before the page";
  EXPECT_EQ(picture.pixel(15, 10) & 0xFFFFFF, 0x000000u) << "drawn on the page";
  EXPECT_EQ(picture.pixel(30, 10) & 0xFFFFFF, 0xFFFFFFu) << "drawn after the page";
}

TEST_F(DocumentDc, APdfIsValidHasItsPagesAndKeepsTheTextAsText) {
  if (!havePoppler()) GTEST_SKIP() << "pdfinfo/pdftotext (poppler-utils) not installed";
  DEVMODE mode{};
  mode.dmSize = sizeof mode;
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  mode.dmPaperSize = DMPAPER_A4;
  const std::string path = file("sample.pdf");
  HDC hdc = CreateDC("PDF", nullptr, path.c_str(), &mode);
  ASSERT_NE(hdc, 0);
  // A4 landscape at 96 units per inch.
  EXPECT_NEAR(GetDeviceCaps(hdc, HORZRES), 1123, 1);
  EXPECT_NEAR(GetDeviceCaps(hdc, VERTRES), 794, 1);
  EXPECT_EQ(GetDeviceCaps(hdc, LOGPIXELSX), 96);
  DOCINFO info{sizeof(DOCINFO), "Sample sheet", nullptr};
  ASSERT_GT(StartDoc(hdc, &info), 0);
  for (int page = 0; page < 2; ++page) {
    ASSERT_GT(StartPage(hdc), 0);
    drawSample(hdc, 1123, 794);
    ASSERT_GT(EndPage(hdc), 0);
  }
  ASSERT_GT(EndDoc(hdc), 0);
  DeleteDC(hdc);
  const std::string meta = toolOutput("pdfinfo '" + path + "'");
  EXPECT_NE(meta.find(" 2\nEncrypted"), std::string::npos) << "two pages: " << meta;
  EXPECT_NE(meta.find("Sample sheet"), std::string::npos) << meta;
  EXPECT_NE(meta.find("842 x 595 pts (A4)"), std::string::npos) << "A4 landscape: " << meta;
  const std::string text = toolOutput("pdftotext '" + path + "' -");
  EXPECT_NE(text.find("Cam track Ventil"), std::string::npos) << text;
}

TEST_F(DocumentDc, AnSvgIsWellFormedXmlWithTheTextInATextElement) {
  DEVMODE mode{};
  mode.dmSize = sizeof mode;
  mode.dmPelsWidth = 800;
  mode.dmPelsHeight = 400;
  const std::string path = file("sample.svg");
  HDC hdc = CreateDC("SVG", nullptr, path.c_str(), &mode);
  ASSERT_NE(hdc, 0);
  DOCINFO info{sizeof(DOCINFO), "sample", nullptr};
  ASSERT_GT(StartDoc(hdc, &info), 0);
  ASSERT_GT(StartPage(hdc), 0);
  drawSample(hdc, 800, 400);
  ASSERT_GT(EndPage(hdc), 0);
  ASSERT_GT(EndDoc(hdc), 0);
  DeleteDC(hdc);

  QFile svg(QString::fromStdString(path));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  QXmlStreamReader xml(&svg);
  bool root = false;
  QString texts;
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement() && xml.name() == u"svg") root = true;
    if (xml.isStartElement() && xml.name() == u"text") texts += xml.readElementText(QXmlStreamReader::IncludeChildElements);
  }
  EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
  EXPECT_TRUE(root);
  EXPECT_TRUE(texts.contains("Cam track Ventil")) << texts.toStdString();
}

TEST_F(DocumentDc, FailuresAreReportedAndLeaveNoFileBehind) {
  // No such folder: a PDF or PNG cannot be written at the end.
  HDC pdf = CreateDC("PDF", nullptr, file("missing/folder/a.pdf").c_str(), nullptr);
  ASSERT_NE(pdf, 0);
  ASSERT_GT(StartDoc(pdf, nullptr), 0);
  ASSERT_GT(StartPage(pdf), 0);
  EXPECT_EQ(EndDoc(pdf), SP_ERROR);
  EXPECT_STREQ(GetFileErrorText(), "No such file or directory");
  DeleteDC(pdf);
  HDC png = CreateDC("PNG", nullptr, file("missing/folder/a.png").c_str(), nullptr);
  ASSERT_NE(png, 0);
  ASSERT_GT(StartDoc(png, nullptr), 0);
  ASSERT_GT(StartPage(png), 0);
  EXPECT_EQ(EndDoc(png), SP_ERROR);
  DeleteDC(png);
  // An aborted document removes the file it had begun; so does deleting the DC mid-way.
  const std::string aborted = file("aborted.pdf");
  HDC doc = CreateDC("PDF", nullptr, aborted.c_str(), nullptr);
  ASSERT_GT(StartDoc(doc, nullptr), 0);
  ASSERT_GT(StartPage(doc), 0);
  EXPECT_GT(AbortDoc(doc), 0);
  EXPECT_FALSE(fs::exists(aborted));
  DeleteDC(doc);
  doc = CreateDC("PDF", nullptr, aborted.c_str(), nullptr);
  ASSERT_GT(StartDoc(doc, nullptr), 0);
  DeleteDC(doc);
  EXPECT_FALSE(fs::exists(aborted));
  // Unknown drivers, missing outputs and absurd picture sizes give no DC.
  DEVMODE huge{};
  huge.dmPelsWidth = 100000;
  EXPECT_EQ(CreateDC("XPS", nullptr, "x", nullptr), 0);
  EXPECT_EQ(CreateDC("PDF", nullptr, "", nullptr), 0);
  EXPECT_EQ(CreateDC("PNG", nullptr, file("big.png").c_str(), &huge), 0);
  // A window DC is no document.
  EXPECT_FALSE(DeleteDC(0));
}

// A file that cannot be written whole (here: longer than the process may write, which
// fails the write as a full disk does) fails EndDoc with the reason, and the picture of the
// same name from before is left as it was, with no temporary file beside it.
TEST_F(DocumentDc, AFailedWriteIsReportedAndLeavesTheOldPictureWhole) {
  const std::string old(20000, 'o');
  const fs::path folder = dir / "full";
  for (const char* driver : {"PDF", "SVG", "PNG"}) {
    SCOPED_TRACE(driver);
    fs::remove_all(folder);
    fs::create_directories(folder);
    const std::string path = (folder / "old.picture").string();
    std::ofstream(path, std::ios::binary) << old;
    DEVMODE mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = 800;
    mode.dmPelsHeight = 400;
    HDC hdc = CreateDC(driver, nullptr, path.c_str(), &mode);
    ASSERT_NE(hdc, 0);
    ASSERT_GT(StartDoc(hdc, nullptr), 0);
    ASSERT_GT(StartPage(hdc), 0);
    drawSample(hdc, 800, 400);
    ASSERT_GT(EndPage(hdc), 0);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit small = saved;
    small.rlim_cur = 1024;
    void (*oldHandler)(int) = signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &small);
    const int ended = EndDoc(hdc);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(ended, SP_ERROR);
    EXPECT_STREQ(GetFileErrorText(), "File too large");
    DeleteDC(hdc);
    EXPECT_TRUE(fileText(path) == old) << "the old picture was changed";
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  }
}

}  // namespace
