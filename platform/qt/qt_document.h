// Private link between the print dialogs and the document DCs of the Qt side.
#pragma once

#include <memory>

#include "platform/types.h"

class QPrinter;

// A printer DC on the printer chosen in the print dialog (the DC owns it); 0 on failure.
HDC qtCreatePrinterDC(std::unique_ptr<QPrinter> printer);
