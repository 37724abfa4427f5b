// The flags of the device link and the monitor. They are kept here until the device link and
// the monitor own them.
#pragma once

#include "platform/types.h"

extern BYTE linkBusy;               // a device exchange runs: the monitor poll stays away
extern BYTE monitorShown;           // the monitor window is shown; the idle loop polls
extern BYTE monitorAtStart;         // "Monitor" = "1": show the monitor at start
