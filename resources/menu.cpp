// Menu "HAUPTMENU" of the main window.
#include "resources/resources.h"

namespace {
const MENUITEMRES mainMenuItems[] = {{0, 0, 0, "&File"}};
}  // namespace

const MENURES mainMenu = {"HAUPTMENU", mainMenuItems, 0};
