// Print dialogs: PrintDlg on Qt's QPrintDialog (printers through CUPS, or a PDF file) and
// PageSetupDlg on QPageSetupDialog, modal to the application and run by the platform's
// nested loop. The caller's DEVMODE carries printer name, orientation and paper in and out.
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <cstring>

#include "platform/commdlg.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_document.h"

// A code outside these four, zero included, gives A4, so a DEVMODE that was never filled in still
// names a real paper.
QPageSize::PageSizeId qtPaperOf(short paper) {
  switch (paper) {
    case DMPAPER_LETTER: return QPageSize::Letter;
    case DMPAPER_LEGAL: return QPageSize::Legal;
    case DMPAPER_A3: return QPageSize::A3;
    case DMPAPER_A5: return QPageSize::A5;
    default: return QPageSize::A4;
  }
}

// Reverses qtPaperOf for its five sizes. Other sizes are stored as A4: a B5 chosen in the dialog
// comes back as DMPAPER_A4, and the next dialog opens with A4.
short qtPaperCode(QPageSize::PageSizeId id) {
  switch (id) {
    case QPageSize::Letter: return DMPAPER_LETTER;
    case QPageSize::Legal: return DMPAPER_LEGAL;
    case QPageSize::A3: return DMPAPER_A3;
    case QPageSize::A5: return DMPAPER_A5;
    default: return DMPAPER_A4;
  }
}

namespace {

// The caller's set-up onto the printer, and the printer's back into it.
void qtApplyMode(QPrinter& printer, const DEVMODE* mode) {
  if (!mode) return;
  // With an empty name the printer stays the one QPrinter picked when it was made.
  if (mode->dmDeviceName[0]) printer.setPrinterName(qtFromAnsi(mode->dmDeviceName));
  printer.setPageOrientation(mode->dmOrientation == DMORIENT_LANDSCAPE ? QPageLayout::Landscape
                                                                       : QPageLayout::Portrait);
  printer.setPageSize(QPageSize(qtPaperOf(mode->dmPaperSize)));
}

void qtStoreMode(const QPrinter& printer, DEVMODE* mode) {
  if (!mode) return;
  mode->dmSize = sizeof(DEVMODE);
  qtCopyText(qtToAnsi(printer.printerName()), mode->dmDeviceName, sizeof mode->dmDeviceName);
  mode->dmOrientation = printer.pageLayout().orientation() == QPageLayout::Landscape ? DMORIENT_LANDSCAPE
                                                                                     : DMORIENT_PORTRAIT;
  mode->dmPaperSize = qtPaperCode(printer.pageLayout().pageSize().id());
}

}  // namespace

BOOL PrintDlg(PRINTDLG* pd) {
  if (!pd) return FALSE;
  // The hook takes the place of the whole dialog and must fill in pd itself; it runs after the
  // null check, so it can rely on pd.
  if (qtHooks().print) return qtHooks().print(pd);
  // Held by pointer because the printer may outlive this call: with PD_RETURNDC it passes to the
  // DC.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  qtApplyMode(*printer, pd->lpDevMode);
  QPrintDialog dialog(printer.get());
  dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
  dialog.setOption(QAbstractPrintDialog::PrintSelection, false);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, pd->nMaxPage > 1);
  // A first page of 0 counts as 1; with nMaxPage 0 no limits are set.
  if (pd->nMaxPage >= 1) dialog.setMinMax(pd->nMinPage ? pd->nMinPage : 1, pd->nMaxPage);
  // The loop ending through WM_QUIT and the user cancelling both return here, before anything in
  // pd or its DEVMODE is changed.
  if (!qtRunDialog(dialog, pd->hwndOwner) || dialog.result() != QDialog::Accepted) return FALSE;
  qtStoreMode(*printer, pd->lpDevMode);
  // Cleared first, as the flag may be left from an earlier call. When it stays clear, nFromPage
  // and nToPage keep their old values and mean nothing.
  pd->Flags &= ~(DWORD)PD_PAGENUMS;
  if (dialog.printRange() == QAbstractPrintDialog::PageRange) {
    pd->Flags |= PD_PAGENUMS;
    pd->nFromPage = (WORD)dialog.fromPage();
    pd->nToPage = (WORD)dialog.toPage();
  }
  pd->nCopies = (WORD)printer->copyCount();
  pd->hDC = 0;
  if (pd->Flags & PD_RETURNDC) {
    // The printer is gone from here after the move, so its settings and copy count are read above.
    pd->hDC = qtCreatePrinterDC(std::move(printer));
    if (!pd->hDC) return FALSE;
  }
  return TRUE;
}

BOOL PageSetupDlg(PAGESETUPDLG* psd) {
  if (!psd) return FALSE;
  if (qtHooks().pageSetup) return qtHooks().pageSetup(psd);
  QPrinter printer(QPrinter::HighResolution);
  qtApplyMode(printer, psd->lpDevMode);
  const RECT& m = psd->rtMargin;
  // Margins come in hundredths of a millimetre: 2540 becomes 25.4 mm.
  printer.setPageMargins(QMarginsF(m.left / 100.0, m.top / 100.0, m.right / 100.0, m.bottom / 100.0),
                         QPageLayout::Millimeter);
  QPageSetupDialog dialog(&printer);
  if (!qtRunDialog(dialog, psd->hwndOwner) || dialog.result() != QDialog::Accepted) return FALSE;
  qtStoreMode(printer, psd->lpDevMode);
  QMarginsF chosen = printer.pageLayout().margins(QPageLayout::Millimeter);
  // Adding 0.5 rounds to the nearest hundredth, since the cast cuts off: 12.699 mm gives 1269.9,
  // then 1270.4, stored as 1270.
  psd->rtMargin = RECT{(int)(chosen.left() * 100 + 0.5), (int)(chosen.top() * 100 + 0.5),
                       (int)(chosen.right() * 100 + 0.5), (int)(chosen.bottom() * 100 + 0.5)};
  return TRUE;
}
