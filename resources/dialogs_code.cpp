// Dialog templates: code.
#include "resources/resources.h"

const DLGRES* const codeDialogs[] = {nullptr};
