// Dialog templates of the shell: the About box "ABOUT".
#include "platform/user.h"
#include "resources/resources.h"

namespace {

// Describes the About box as a constant table with two icons, fixed texts and two text fields, 101
// and 102, that are empty in the template.
constexpr DWORD kStatic = WS_CHILD | WS_VISIBLE;

// For SS_ICON rows the text names an icon resource instead of being displayed. OK is the only
// button, yet Escape and the system menu still send IDCANCEL, an id no row has.
const DLGITEMRES aboutItems[] = {
    {IDOK, "BUTTON", "OK", 70, 85, 38, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON},
    {-1, "STATIC", "ICON_1", 155, 9, 18, 20, kStatic | SS_ICON},
    {-1, "STATIC", "ICON_2", 6, 8, 18, 20, kStatic | SS_ICON},
    {-1, "STATIC", "", 4, 6, 172, 73, kStatic | SS_BLACKFRAME},
    {-1, "STATIC", "ZAVODO - graphic editor for KDt-PC", 11, 34, 157, 8, kStatic | SS_CENTER},
    {101, "STATIC", "", 64, 46, 50, 8, kStatic | SS_CENTER},
    {102, "STATIC", "", 32, 57, 115, 8, kStatic | SS_CENTER},
    // The maker line, two centred lines.
    {-1, "STATIC", "Cam programming\nfor the KDt-PC", 53, 11, 72, 19, kStatic | SS_CENTER},
};

const DLGRES aboutDialog = {"ABOUT", "Info", 50, 50, 179, 105,
                            WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 8, "System",
                            aboutItems, sizeof(aboutItems) / sizeof(aboutItems[0])};

}  // namespace

const DLGRES* const shellDialogs[] = {&aboutDialog, nullptr};
