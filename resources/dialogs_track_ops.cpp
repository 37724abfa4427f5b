// Dialog templates: track_ops.
#include "resources/resources.h"

const DLGRES* const trackOpDialogs[] = {nullptr};
