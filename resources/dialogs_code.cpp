// Dialog templates: code calculation ("DLG_CODEBERECHNEN").
#include "resources/resources.h"
#include "platform/user.h"

namespace {

// Describes the code calculation dialog as one constant table: the code type, resolution, position
// width, alignment and first track to write. The rows hold two separate radio groups, so one
// choice in each can be active at the same time, and their order carries that grouping. The
// template refers to the row array and its length, and codeDialogs ends with nullptr.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The first radio button of a group carries WS_GROUP; so does the first control after it.
constexpr DWORD kRadioFirst = kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// Without ES_AUTOHSCROLL an edit field accepts only as much text as fits its width, so narrowing
// one also shortens the longest possible entry.
constexpr DWORD kEdit = kChild | ES_LEFT | WS_BORDER | WS_GROUP | WS_TABSTOP;
constexpr DWORD kDefaultButton = kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP;
// With no WS_GROUP here, Cancel and Help stay in the group that the OK button opens, and the arrow
// keys move among the three.
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_TABSTOP;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX;
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;

// The radio group 1028..1031 ends at edit 1032, and 1039 opens the second group, which edit 1004
// ends. An edit placed between 1028 and 1031 would split the code types into independent choices.
const DLGITEMRES codeItems[] = {
    {1028, "BUTTON", "Gray-code", 11, 10, 49, 10, kRadioFirst},
    {1029, "BUTTON", "Binary-code", 11, 26, 49, 10, kRadio},
    {1030, "BUTTON", "BCD-Code", 11, 42, 49, 10, kRadio},
    {1031, "BUTTON", "Strobe", 70, 10, 35, 10, kRadio},
    {1032, "EDIT", "", 70, 70, 21, 12, kEdit},
    {1033, "EDIT", "", 70, 100, 21, 12, kEdit},
    {1039, "BUTTON", "Left", 125, 100, 55, 10, kRadioFirst},
    {1040, "BUTTON", "Centered", 125, 110, 55, 10, kRadio},
    {1004, "EDIT", "", 130, 170, 14, 12, kEdit},
    {1, "BUTTON", "OK", 5, 190, 40, 14, kDefaultButton},
    {2, "BUTTON", "Abbruch", 48, 190, 40, 14, kButton},
    {1037, "BUTTON", "Hilfe", 91, 190, 27, 14, kButton},
    {-1, "BUTTON", "", 5, 0, 195, 58, kGroupBox},
    {-1, "BUTTON", "", 5, 160, 195, 24, kGroupBox},
    {-1, "STATIC", "Start at / write to   track :", 10, 170, 120, 11, kLabel},
    {-1, "BUTTON", "", 5, 60, 195, 28, kGroupBox},
    {-1, "STATIC", "Resolution", 10, 70, 41, 11, kLabel},
    {-1, "STATIC", "Position width", 10, 100, 55, 8, kLabel},
    {-1, "STATIC", "Pos.", 95, 70, 16, 10, kLabel},
    {-1, "STATIC", "(0=auto)", 10, 110, 50, 8, kLabel},
    {-1, "BUTTON", "", 5, 90, 195, 65, kGroupBox},
    {-1, "BUTTON", "", 120, 95, 70, 30, kGroupBox},
};

const DLGRES codeDialog = {"DLG_CODEBERECHNEN", "Calculate code", 50, 50, 204, 210, kDialog,
                           8, "System", codeItems, sizeof codeItems / sizeof codeItems[0]};

}  // namespace

const DLGRES* const codeDialogs[] = {&codeDialog, nullptr};
