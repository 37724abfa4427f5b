// Private link between the print dialogs and the document DCs of the Qt side.
#pragma once

#include <QPageSize>

#include <memory>

#include "platform/types.h"

class QPrinter;

// The Qt page size of a DMPAPER_* code (A4 for codes without one), and back.
QPageSize::PageSizeId qtPaperOf(short paper);
short qtPaperCode(QPageSize::PageSizeId id);

// A printer DC on the printer chosen in the print dialog (the DC owns it); 0 on failure.
HDC qtCreatePrinterDC(std::unique_ptr<QPrinter> printer);
