// The flags of the device link and the monitor.
#include "app/link_flags.h"

BYTE linkBusy;
BYTE monitorShown;
BYTE monitorAtStart;
