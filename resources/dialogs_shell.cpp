// Dialog templates: shell.
#include "resources/resources.h"

const DLGRES* const shellDialogs[] = {nullptr};
