// Private queue helpers shared by the input and window code of the Qt side.
#pragma once

#include "platform/user.h"

// Appends an input message (mouse or key) to the queue; a WM_MOUSEMOVE right after another
// one for the same window replaces it, as the classic queue keeps only the latest move.
void qtPostInput(const MSG& msg);
