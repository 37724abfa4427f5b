// Dialog templates: device.
#include "resources/resources.h"

const DLGRES* const deviceDialogs[] = {nullptr};
