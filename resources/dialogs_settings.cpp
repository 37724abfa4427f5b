// Dialog templates: settings.
#include "resources/resources.h"

const DLGRES* const settingDialogs[] = {nullptr};
