// Dialog templates: area.
#include "resources/resources.h"

const DLGRES* const areaDialogs[] = {nullptr};
