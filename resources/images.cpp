// Icons "ICON_1" and "ICON_2" and the cursors of the track diagram.
#include "resources/resources.h"

const IMAGERES* const imageResources[] = {nullptr};
