// File > Print... and File > Export picture...: the program sheet on the printer, or as a
// PDF, SVG or PNG file chosen by the extension of its name. The dialog "DLG_SHEET" chooses
// the positions (whole revolution, the view, or typed positions), one page or pages of a
// number of positions, and the size of a picture; "DLG_PRINTING" puts out one page per
// posted command, so the user can cancel between pages. The print set-up (printer, paper,
// landscape by default, margins) lasts for the session.
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "model/model.h"
#include "platform/commdlg.h"
#include "app/dialog_buttons.h"
#include "app/services.h"
#include "app/windows.h"
#include "shell/shell.h"
#include "views/views.h"

namespace {

constexpr int kWhole = 2601;
constexpr int kView = 2602;
constexpr int kTyped = 2603;
constexpr int kFromField = 2604;
constexpr int kToField = 2605;
constexpr int kFitPage = 2606;
constexpr int kSplit = 2607;
constexpr int kPerPageField = 2608;
constexpr int kWidthField = 2609;
constexpr int kHeightField = 2610;
constexpr int kPageSetup = 2611;
constexpr int kPrintingText = 101;
constexpr int kCmdNextPage = 2100;
constexpr int kSmallestSplit = 10;

enum SheetKind { SheetPrinter, SheetPdf, SheetSvg, SheetPng };

// What the last sheet dialog chose; kept for the next one in this session.
struct SheetChoice {
  int range = kWhole;
  int from = 1;        // typed positions, 1-based
  int to = 0;          // 0: the last position
  int split = 0;       // 1: pages of perPage positions
  int perPage = 1000;
  int pictureWidth = 1600;
  int pictureHeight = 1000;
};
SheetChoice choice;

// The print set-up: landscape A4 and 10 mm margins until the user changes them.
DEVMODE printSetup = {"", sizeof(DEVMODE), DMORIENT_LANDSCAPE, DMPAPER_A4, 0, 0};
RECT printMargins = {1000, 1000, 1000, 1000};

SheetKind dialogKind = SheetPrinter;

// A document being put out by "DLG_PRINTING".
struct SheetJob {
  HDC hdc;
  std::string title;
  std::string date;
  int start, width, perPage;
  int firstPage, lastPage, page;
  int margins;         // 1: the print margins apply (paper), 0: the whole picture
  int result;          // 1 written, 0 failed, -1 cancelled
  int ended;           // EndDialog called: a page command still queued does nothing
};
SheetJob job;

// ---- The sheet dialog --------------------------------------------------------------------

void enableField(HWND dialog, int id, BOOL on) { EnableWindow(GetDlgItem(dialog, id), on); }

void onSheetInit(HWND dialog) {
  static const char* const captions[] = {"Print program", "Export picture (PDF)", "Export picture (SVG)",
                                         "Export picture (PNG)"};
  SetWindowText(dialog, captions[dialogKind]);
  CheckRadioButton(dialog, kWhole, kTyped, choice.range);
  SetDlgItemInt(dialog, kFromField, choice.from, FALSE);
  SetDlgItemInt(dialog, kToField, choice.to ? choice.to : program.positions, FALSE);
  CheckRadioButton(dialog, kFitPage, kSplit, choice.split ? kSplit : kFitPage);
  SetDlgItemInt(dialog, kPerPageField, choice.perPage, FALSE);
  SetDlgItemInt(dialog, kWidthField, choice.pictureWidth, FALSE);
  SetDlgItemInt(dialog, kHeightField, choice.pictureHeight, FALSE);
  // Pages are for paper and PDF, a size for pictures.
  const BOOL paged = dialogKind == SheetPrinter || dialogKind == SheetPdf;
  for (int id : {kFitPage, kSplit, kPerPageField, kPageSetup}) enableField(dialog, id, paged);
  for (int id : {kWidthField, kHeightField}) enableField(dialog, id, !paged);
}

// A number field within lo..hi into *value; otherwise a beep and the focus on the field.
int readField(HWND dialog, int id, int lo, int hi, int* value) {
  BOOL ok = FALSE;
  const int v = static_cast<int>(GetDlgItemInt(dialog, id, &ok, FALSE));
  if (!ok || v < lo || v > hi) {
    MessageBeep(0);
    SetFocus(GetDlgItem(dialog, id));
    SendDlgItemMessage(dialog, id, EM_SETSEL, 0, MAKELPARAM(0, 0x7FFF));
    return 0;
  }
  *value = v;
  return 1;
}

int onSheetOk(HWND dialog) {
  SheetChoice c = choice;
  c.range = IsDlgButtonChecked(dialog, kView) ? kView : IsDlgButtonChecked(dialog, kTyped) ? kTyped : kWhole;
  if (c.range == kTyped) {
    if (!readField(dialog, kFromField, 1, program.positions, &c.from)) return 0;
    if (!readField(dialog, kToField, 1, program.positions, &c.to)) return 0;
  }
  c.split = IsDlgButtonChecked(dialog, kSplit) ? 1 : 0;
  if (c.split && !readField(dialog, kPerPageField, kSmallestSplit, 2 * kMaxPositions, &c.perPage)) return 0;
  if (IsWindowEnabled(GetDlgItem(dialog, kWidthField))) {
    if (!readField(dialog, kWidthField, 16, 20000, &c.pictureWidth)) return 0;
    if (!readField(dialog, kHeightField, 16, 20000, &c.pictureHeight)) return 0;
  }
  choice = c;
  return 1;
}

void onPageSetup(HWND dialog) {
  PAGESETUPDLG psd{};
  psd.lStructSize = sizeof psd;
  psd.hwndOwner = dialog;
  psd.lpDevMode = &printSetup;
  psd.rtMargin = printMargins;
  if (PageSetupDlg(&psd)) printMargins = psd.rtMargin;
}

// OK ends the dialog with 1 once every field it reads is usable; Cancel ends it with 0.
void onSheetOkButton(HWND dialog) {
  if (onSheetOk(dialog)) EndDialog(dialog, 1);
}

void onSheetCommand(HWND dialog, WPARAM id) {
  if (id == kPageSetup) onPageSetup(dialog);
}

constexpr DialogButtons kSheetButtons{.ok = onSheetOkButton, .cancelResult = 0};

BOOL CALLBACK SHEETDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  return optionDialogMessage(dialog, msg, wParam, onSheetInit, kSheetButtons, onSheetCommand);
}

// The positions the choice names: start (0-based) and width. Typed positions whose end lies
// before their start run past the last position into the second lap.
void chosenRange(int* start, int* width) {
  const int positions = program.positions;
  if (choice.range == kView) {
    *start = viewRange.viewStart;
    *width = viewRange.viewWidth;
  } else if (choice.range == kTyped && choice.from <= positions && choice.to <= positions) {
    *start = choice.from - 1;
    *width = sheetRangeWidth(choice.from, choice.to, positions);
  } else {
    *start = 0;
    *width = positions;
  }
}

// ---- Putting out the pages -----------------------------------------------------------------

void showPageText(HWND dialog) {
  char text[64];
  std::snprintf(text, sizeof text, "Page %d of %d", job.page, sheetPageCount(job.width, job.perPage));
  SetDlgItemText(dialog, kPrintingText, text);
}

void endJob(HWND dialog, int result) {
  job.result = result;
  job.ended = 1;
  EndDialog(dialog, result);
}

void onNextPage(HWND dialog) {
  if (job.ended) return;
  showPageText(dialog);
  int start = 0, width = 0;
  sheetPageRange(job.start, job.width, job.perPage, job.page, &start, &width);
  const int pages = sheetPageCount(job.width, job.perPage);
  if (StartPage(job.hdc) <= 0) {
    AbortDoc(job.hdc);
    endJob(dialog, 0);
    return;
  }
  const RECT area = sheetPageArea(job.hdc, job.margins ? &printMargins : nullptr);
  const SheetContent content{job.title.c_str(), job.date.c_str(), start, width,
                             pages > 1 ? job.perPage : 0, job.page, pages, nullptr, 0};
  DrawProgramSheet(job.hdc, &area, content);
  if (EndPage(job.hdc) <= 0) {
    AbortDoc(job.hdc);
    endJob(dialog, 0);
    return;
  }
  if (job.page < job.lastPage) {
    ++job.page;
    PostMessage(dialog, WM_COMMAND, kCmdNextPage, 0);
    return;
  }
  endJob(dialog, EndDoc(job.hdc) > 0 ? 1 : 0);
}

BOOL CALLBACK PRINTINGDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  switch (msg) {
    case WM_INITDIALOG: {
      DOCINFO info{sizeof(DOCINFO), job.title.c_str(), nullptr};
      if (StartDoc(job.hdc, &info) <= 0) {
        endJob(dialog, 0);
        return TRUE;
      }
      showPageText(dialog);
      PostMessage(dialog, WM_COMMAND, kCmdNextPage, 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (wParam == kCmdNextPage) {
        onNextPage(dialog);
        return TRUE;
      }
      if (wParam == IDCANCEL && !job.ended) {
        AbortDoc(job.hdc);
        endJob(dialog, -1);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}


// Puts out the chosen positions, pages firstPage..lastPage, into hdc; 1 written, 0 failed,
// -1 cancelled.
int putOutSheets(HDC hdc, int perPage, int firstPage, int lastPage, int margins) {
  job = SheetJob{};
  job.hdc = hdc;
  job.title = currentPath[0] ? fileTitle(currentPath) : "";
  job.date = sheetDateText();
  chosenRange(&job.start, &job.width);
  job.perPage = perPage;
  job.firstPage = firstPage;
  job.lastPage = lastPage;
  job.page = firstPage;
  job.margins = margins;
  runDialog("DLG_PRINTING", PRINTINGDLGPROC);
  return job.result;
}

void showSheetError(const char* what, const char* path) {
  std::string text = std::string(what) + (path ? std::string(":\n") + path : std::string());
  MessageBox(MainWindow, text.c_str(), loadText(TextId::kError, 2), MB_ICONEXCLAMATION | MB_OK);
}

// The kind of picture a file name asks for by its extension (any case); 0 when none fits.
int pictureKind(const char* path, SheetKind* kind) {
  const char* dot = std::strrchr(path, '.');
  if (!dot || std::strchr(dot, '/')) return 0;
  char ext[8] = {};
  for (int i = 0; i < 7 && dot[1 + i]; ++i) ext[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(dot[1 + i])));
  if (std::strcmp(ext, "pdf") == 0) *kind = SheetPdf;
  else if (std::strcmp(ext, "svg") == 0) *kind = SheetSvg;
  else if (std::strcmp(ext, "png") == 0) *kind = SheetPng;
  else return 0;
  return 1;
}

int perPageOfChoice() { return choice.split ? choice.perPage : 0; }

// The document driver of each kind.
const char* const kDrivers[] = {"", "PDF", "SVG", "PNG"};

}  // namespace

int sheetRangeWidth(int first, int last, int positions) {
  return last >= first ? last - first + 1 : positions - first + 1 + last;
}

const char* pictureDriver(const char* path) {
  SheetKind kind = SheetPdf;
  return pictureKind(path, &kind) ? kDrivers[kind] : nullptr;
}

void commandPrint() {
  if (program.positions < 1) return;
  dialogKind = SheetPrinter;
  if (runDialog("DLG_SHEET", SHEETDLGPROC) != 1) return;
  int start = 0, width = 0;
  chosenRange(&start, &width);
  const int pages = sheetPageCount(width, perPageOfChoice());
  PRINTDLG pd{};
  pd.lStructSize = sizeof pd;
  pd.hwndOwner = MainWindow;
  pd.lpDevMode = &printSetup;
  pd.Flags = PD_RETURNDC;
  pd.nFromPage = 1;
  pd.nToPage = static_cast<WORD>(pages);
  pd.nMinPage = 1;
  pd.nMaxPage = static_cast<WORD>(pages);
  pd.nCopies = 1;
  if (!PrintDlg(&pd) || !pd.hDC) return;
  int first = 1, last = pages;
  if (pd.Flags & PD_PAGENUMS) {
    first = pd.nFromPage < 1 ? 1 : pd.nFromPage > pages ? pages : pd.nFromPage;
    last = pd.nToPage < first ? first : pd.nToPage > pages ? pages : pd.nToPage;
  }
  if (putOutSheets(pd.hDC, perPageOfChoice(), first, last, 1) == 0) showSheetError("The program could not be printed", nullptr);
  DeleteDC(pd.hDC);
}

void commandExportPicture() {
  if (program.positions < 1) return;
  char path[FileBufferSize(kPathMaxChars)] = {};
  char title[FileBufferSize(kPathMaxChars)] = {};
  if (currentPath[0]) {
    std::snprintf(path, sizeof path, "%s", fileTitle(currentPath));
    if (char* dot = std::strrchr(path, '.')) *dot = 0;
  }
  OPENFILENAME ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = MainWindow;
  ofn.lpstrFilter = "PDF document (*.pdf)\0*.pdf\0SVG picture (*.svg)\0*.svg\0PNG picture (*.png)\0*.png\0";
  ofn.lpstrFile = path;
  ofn.nMaxFile = sizeof path;
  ofn.lpstrFileTitle = title;
  ofn.nMaxFileTitle = sizeof title;
  ofn.lpstrTitle = "Export picture";
  ofn.Flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  ofn.lpstrDefExt = "pdf";
  if (!GetOpenFileName(&ofn)) return;
  SheetKind kind = SheetPdf;
  if (!pictureKind(path, &kind)) {
    showSheetError("A picture is a PDF, SVG or PNG file: the name must end in .pdf, .svg or .png", path);
    return;
  }
  dialogKind = kind;
  if (runDialog("DLG_SHEET", SHEETDLGPROC) != 1) return;
  DEVMODE mode = printSetup;
  mode.dmPelsWidth = static_cast<DWORD>(choice.pictureWidth);
  mode.dmPelsHeight = static_cast<DWORD>(choice.pictureHeight);
  HDC hdc = CreateDC(kDrivers[kind], nullptr, path, &mode);
  if (!hdc) {
    showSheetError("The picture could not be written", path);
    return;
  }
  int start = 0, width = 0;
  chosenRange(&start, &width);
  const int perPage = kind == SheetPdf ? perPageOfChoice() : 0;
  const int pages = sheetPageCount(width, perPage);
  if (putOutSheets(hdc, perPage, 1, pages, kind == SheetPdf ? 1 : 0) == 0)
    showSheetError("The picture could not be written", path);
  DeleteDC(hdc);
}
