// Interim definitions of the platform calls not built yet: each returns its documented
// failure (0, FALSE or an empty result). An implementation removes its line here.
#include "platform/commdlg.h"
#include "platform/ctl3d.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "platform/qt/qt_state.h"
