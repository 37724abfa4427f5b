// Document device contexts: CreateDC for PDF, SVG and PNG files, the printer DC of the print
// dialog, DeleteDC, GetDeviceCaps, StartDoc, StartPage, EndPage, EndDoc and AbortDoc.
// A printer or PDF page counts 96 device units per inch over the whole sheet of paper, so a
// drawing sized for the screen comes out at its screen size; the painter scales them to the
// printer's own resolution. Text stays text in PDF and SVG files. An SVG or PNG picture has
// a single page of dmPelsWidth x dmPelsHeight pixels; a PNG draws into an image exactly as a
// window's DC does (same pixels), written when the document ends.
// A PDF, SVG or PNG file is built in memory and handed whole to WriteFileContents at EndDoc,
// which puts it in place of the file only when every byte reached the disk: a full disk or a
// removed medium fails EndDoc with the reason and leaves an older file of that name whole.
// Departures: a printer DC may print into a PDF file named by DOCINFO's lpszOutput; AbortDoc
// removes such a file that was begun.
#include <QBuffer>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSvgGenerator>

#include <cstring>

#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_document.h"
#include "platform/qt/qt_gdi.h"

enum class QtDocKind { pdf, svg, png, printer };

struct QtDocument {
  QtDocKind kind = QtDocKind::pdf;
  QString output;
  QPageLayout layout;                 // PDF: paper and orientation
  QSize pictureSize;                  // SVG, PNG
  QBuffer bytes;                      // PDF, SVG, PNG: the file being built, from StartDoc
  std::unique_ptr<QPrinter> printer;
  std::unique_ptr<QPdfWriter> pdf;
  std::unique_ptr<QSvgGenerator> svg;
  QPainter painter;                   // printer, PDF, SVG: open from StartDoc (SVG: StartPage)
  bool started = false;
  bool pageOpen = false;
  int pages = 0;
  bool failed = false;                // a page could not be begun; EndDoc reports it
};

namespace {

constexpr int qtDocumentDpi = 96;
constexpr int qtDefaultPictureWidth = 1600;
constexpr int qtDefaultPictureHeight = 1000;

QPageLayout qtLayoutFromMode(const DEVMODE* mode) {
  QPageLayout::Orientation o = mode && mode->dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait;
  return QPageLayout(QPageSize(qtPaperOf(mode ? mode->dmPaperSize : 0)), o, QMarginsF(0, 0, 0, 0));
}

QSize qtPictureSize(const DEVMODE* mode) {
  int w = mode && mode->dmPelsWidth ? (int)mode->dmPelsWidth : qtDefaultPictureWidth;
  int h = mode && mode->dmPelsHeight ? (int)mode->dmPelsHeight : qtDefaultPictureHeight;
  return QSize(w, h);
}

QtDocument* qtDoc(QtDC* dc) { return dc ? dc->document.get() : nullptr; }

HDC qtNewDocumentDC(std::shared_ptr<QtDocument> doc, QSize size) {
  HDC hdc = qtCreateDC(0);
  QtDC* dc = qtDC(hdc);
  if (!dc) return 0;
  dc->document = std::move(doc);
  dc->deviceSize = size;
  // Nothing is drawn outside a page: a PNG's image is drawn into from StartPage to EndPage.
  dc->scratch = QImage();
  if (dc->document->kind == QtDocKind::png) {
    dc->scratch = QImage(size, QImage::Format_RGB32);
    if (dc->scratch.isNull()) {
      qtFreeDC(hdc);
      return 0;
    }
    dc->scratch.fill(Qt::white);
  }
  dc->target = nullptr;
  dc->directPixels = false;
  dc->clipDirty = true;
  return hdc;
}

void qtPreparePainter(QPainter& p) {
  p.setRenderHint(QPainter::Antialiasing, false);
  p.setRenderHint(QPainter::TextAntialiasing, false);
  p.setRenderHint(QPainter::SmoothPixmapTransform, false);
}

bool qtBeginPrinterPainter(QtDocument& doc) {
  if (!doc.painter.begin(doc.printer.get())) return false;
  qtPreparePainter(doc.painter);
  double scale = doc.printer->resolution() / (double)qtDocumentDpi;
  doc.painter.scale(scale, scale);
  return true;
}

// Ends the painter of a PNG document if it is the one open (the image is then complete).
void qtEndImagePainter(QtDC& dc) {
  QtState& s = qtState();
  qtFlushFills();
  if (s.painting == &dc && dc.painter && dc.painter->isActive()) dc.painter->end();
  if (s.painting == &dc) s.painting = nullptr;
  dc.stateDirty = true;
}

// Puts the finished file in place of the output; false with the reason for GetFileErrorText.
bool qtWriteOutput(const QtDocument& doc) {
  const QByteArray& data = doc.bytes.data();
  if (data.size() > 0x7FFFFFFF) return false;
  const QByteArray path = QFile::encodeName(doc.output);
  return WriteFileContents(path.constData(), data.constData(), static_cast<UINT>(data.size())) != FALSE;
}

}  // namespace

HDC qtCreatePrinterDC(std::unique_ptr<QPrinter> printer) {
  if (!printer) return 0;
  auto doc = std::make_shared<QtDocument>();
  doc->kind = QtDocKind::printer;
  printer->setFullPage(true);
  QSize size = printer->pageLayout().fullRectPixels(qtDocumentDpi).size();
  doc->printer = std::move(printer);
  return qtNewDocumentDC(std::move(doc), size);
}

HDC CreateDC(LPCSTR driver, LPCSTR /*device*/, LPCSTR output, const DEVMODE* init) {
  if (!driver || !output || !*output) return 0;
  auto doc = std::make_shared<QtDocument>();
  doc->output = QFile::decodeName(output);
  QSize size;
  if (std::strcmp(driver, "PDF") == 0) {
    doc->kind = QtDocKind::pdf;
    doc->layout = qtLayoutFromMode(init);
    size = doc->layout.fullRectPixels(qtDocumentDpi).size();
  } else if (std::strcmp(driver, "SVG") == 0 || std::strcmp(driver, "PNG") == 0) {
    doc->kind = driver[1] == 'V' ? QtDocKind::svg : QtDocKind::png;
    size = qtPictureSize(init);
    if (size.width() < 1 || size.height() < 1 || size.width() > 30000 || size.height() > 30000) return 0;
    doc->pictureSize = size;
  } else {
    return 0;
  }
  return qtNewDocumentDC(std::move(doc), size);
}

BOOL DeleteDC(HDC hdc) {
  QtDC* dc = qtDC(hdc);
  QtDocument* doc = qtDoc(dc);
  if (!doc) return FALSE;
  if (doc->started) AbortDoc(hdc);
  qtFreeDC(hdc);
  return TRUE;
}

int GetDeviceCaps(HDC hdc, int index) {
  QtDC* dc = qtDC(hdc);
  if (!dc) return 0;
  QSize size = dc->document ? dc->deviceSize : (dc->target ? dc->target->size() : QSize());
  switch (index) {
    case HORZRES: return size.width();
    case VERTRES: return size.height();
    case LOGPIXELSX:
    case LOGPIXELSY: return qtDocumentDpi;
    default: return 0;
  }
}

int StartDoc(HDC hdc, const DOCINFO* info) {
  QtDC* dc = qtDC(hdc);
  QtDocument* doc = qtDoc(dc);
  if (!doc || doc->started) return SP_ERROR;
  QString title = info && info->lpszDocName ? qtFromAnsi(info->lpszDocName) : QString();
  doc->bytes.setData(QByteArray());
  if (doc->kind != QtDocKind::printer && !doc->bytes.open(QIODevice::WriteOnly)) return SP_ERROR;
  switch (doc->kind) {
    case QtDocKind::pdf:
      doc->pdf = std::make_unique<QPdfWriter>(&doc->bytes);
      doc->pdf->setResolution(qtDocumentDpi);
      doc->pdf->setPageLayout(doc->layout);
      doc->pdf->setTitle(title);
      doc->pdf->setCreator("ZAVODO");
      if (!doc->painter.begin(doc->pdf.get())) return SP_ERROR;
      qtPreparePainter(doc->painter);
      break;
    case QtDocKind::printer:
      doc->printer->setDocName(title);
      if (info && info->lpszOutput && *info->lpszOutput) {
        doc->printer->setOutputFormat(QPrinter::PdfFormat);
        doc->printer->setOutputFileName(QFile::decodeName(info->lpszOutput));
        doc->output = doc->printer->outputFileName();
      }
      if (!qtBeginPrinterPainter(*doc)) return SP_ERROR;
      break;
    case QtDocKind::svg:
      doc->svg = std::make_unique<QSvgGenerator>();
      doc->svg->setOutputDevice(&doc->bytes);
      doc->svg->setSize(doc->pictureSize);
      doc->svg->setViewBox(QRect(QPoint(0, 0), doc->pictureSize));
      doc->svg->setResolution(qtDocumentDpi);
      doc->svg->setTitle(title);
      break;
    case QtDocKind::png:
      break;
  }
  doc->started = true;
  doc->pages = 0;
  doc->failed = false;
  return 1;
}

int StartPage(HDC hdc) {
  QtDC* dc = qtDC(hdc);
  QtDocument* doc = qtDoc(dc);
  if (!doc || !doc->started || doc->pageOpen) return SP_ERROR;
  const bool single = doc->kind == QtDocKind::svg || doc->kind == QtDocKind::png;
  if (single && doc->pages > 0) return SP_ERROR;
  bool ok = true;
  if (doc->kind == QtDocKind::pdf && doc->pages > 0) ok = doc->pdf->newPage();
  if (doc->kind == QtDocKind::printer && doc->pages > 0) ok = doc->printer->newPage();
  if (doc->kind == QtDocKind::svg) {
    ok = doc->painter.begin(doc->svg.get());
    if (ok) qtPreparePainter(doc->painter);
  }
  if (!ok) {
    doc->failed = true;
    return SP_ERROR;
  }
  doc->pageOpen = true;
  ++doc->pages;
  if (doc->kind == QtDocKind::png) {
    dc->target = &dc->scratch;
    dc->directPixels = true;
    dc->clipDirty = true;
  } else {
    dc->pagePainter = &doc->painter;
  }
  dc->stateDirty = true;
  dc->painterRop = -1;
  return 1;
}

int EndPage(HDC hdc) {
  QtDC* dc = qtDC(hdc);
  QtDocument* doc = qtDoc(dc);
  if (!doc || !doc->pageOpen) return SP_ERROR;
  doc->pageOpen = false;
  dc->pagePainter = nullptr;
  if (doc->kind == QtDocKind::png) {
    qtEndImagePainter(*dc);
    dc->target = nullptr;
    dc->directPixels = false;
    dc->clipDirty = true;
  }
  dc->stateDirty = true;
  return 1;
}

int EndDoc(HDC hdc) {
  QtDC* dc = qtDC(hdc);
  QtDocument* doc = qtDoc(dc);
  if (!doc || !doc->started) return SP_ERROR;
  if (doc->pageOpen) EndPage(hdc);
  doc->started = false;
  bool ok = !doc->failed && doc->pages > 0;
  if (doc->painter.isActive() && !doc->painter.end()) ok = false;
  if (doc->kind == QtDocKind::png) {
    qtEndImagePainter(*dc);
    if (ok) ok = dc->scratch.save(&doc->bytes, "PNG");
  }
  if (doc->kind == QtDocKind::printer) {
    if (!ok && !doc->output.isEmpty()) QFile::remove(doc->output);
    return ok ? 1 : SP_ERROR;
  }
  doc->bytes.close();
  if (ok) ok = qtWriteOutput(*doc);
  doc->bytes.setData(QByteArray());
  return ok ? 1 : SP_ERROR;
}

int AbortDoc(HDC hdc) {
  QtDC* dc = qtDC(hdc);
  QtDocument* doc = qtDoc(dc);
  if (!doc || !doc->started) return SP_ERROR;
  doc->started = false;
  doc->pageOpen = false;
  dc->pagePainter = nullptr;
  if (doc->kind == QtDocKind::printer) doc->printer->abort();
  if (doc->painter.isActive()) doc->painter.end();
  if (doc->kind == QtDocKind::png) {
    qtEndImagePainter(*dc);
    dc->target = nullptr;
    dc->directPixels = false;
  }
  if (doc->kind == QtDocKind::printer && !doc->output.isEmpty()) QFile::remove(doc->output);
  doc->bytes.close();
  doc->bytes.setData(QByteArray());
  return 1;
}
