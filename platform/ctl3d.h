// The three-dimensional controls kit: registration only. The 3-D look of dialogs comes from
// the desktop's Qt style, so these calls only record the registration and return TRUE.
#pragma once

#include "platform/types.h"

BOOL Ctl3dRegister(HINSTANCE instance);
BOOL Ctl3dAutoSubclass(HINSTANCE instance);
BOOL Ctl3dUnregister(HINSTANCE instance);
