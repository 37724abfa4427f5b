// Dialog templates: invert ("DLG_SPURINVERTIEREN"), copy ("COPYBAHNEN_DLG"), move
// ("NBVERSCHIEBEN_DLG") and repeat ("DLG_BEREICHWIEDERHOLEN") of one track.
#include "resources/resources.h"
#include "platform/user.h"

namespace {

// Describes four modal dialogs as constant data: each item array lists its controls with id,
// window class, text, position, size and style, and a DLGRES adds the name, caption, frame style
// and font. The style constants are shared so that the same kind of control behaves alike in all
// four. runMenuCommand opens each dialog by its template name, and registerResources reaches the
// templates through the null-ended list at the end.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kEdit = kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP;
// Without WS_TABSTOP the Tab key skips the scroll bars and stops at the edits and buttons.
constexpr DWORD kSpin = kChild | SBS_VERT;
constexpr DWORD kCheckBox = kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP;
constexpr DWORD kDefaultButton = kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX | WS_GROUP;
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kRightLabel = kChild | SS_RIGHT | WS_GROUP;
constexpr DWORD kBlackFrame = kChild | SS_BLACKFRAME | WS_GROUP;

// Takes the array by reference so that sizeof sees the whole of it; invertItems gives 7. Pass real
// arrays only: a pointer would also compile, but the result would not be its number of items.
constexpr int count(const auto& items) { return sizeof items / sizeof items[0]; }

const DLGITEMRES invertItems[] = {
    {101, "EDIT", "", 90, 15, 12, 12, kEdit},
    {102, "SCROLLBAR", "", 103, 15, 10, 12, kSpin},
    {1, "BUTTON", "OK", 5, 40, 42, 14, kDefaultButton},
    {2, "BUTTON", "Cancel", 58, 41, 42, 14, kButton},
    {-1, "STATIC", "", 6, 5, 129, 30, kBlackFrame},
    {1037, "BUTTON", "Help", 110, 41, 24, 14, kButton},
    {-1, "STATIC", "Track (output):", 25, 15, 64, 9, kLabel},
};

// The order of items is the tab order, so Tab goes from edit 104 to 108 and then to OK. Each
// scroll bar starts where its edit ends, at 92 + 13 = 105.
const DLGITEMRES copyItems[] = {
    {104, "EDIT", "", 92, 11, 13, 12, kEdit},
    {108, "EDIT", "", 92, 29, 13, 12, kEdit},
    {103, "SCROLLBAR", "", 105, 11, 9, 12, kSpin},
    {107, "SCROLLBAR", "", 105, 29, 9, 12, kSpin},
    {1, "BUTTON", "OK", 19, 57, 38, 14, kDefaultButton},
    {2, "BUTTON", "Cancel", 66, 57, 38, 14, kButton},
    {-1, "STATIC", "Copy from Track:", 14, 13, 66, 8, kRightLabel},
    {-1, "STATIC", "Copy to Track:", 14, 31, 66, 8, kRightLabel},
    {-1, "STATIC", "", 5, 4, 133, 44, kBlackFrame},
    {1037, "BUTTON", "Help", 113, 57, 24, 14, kButton},
};

// The edits differ in width but both end at 107 (92 + 15 and 84 + 23), where their scroll bars
// start. The range text has its own id, 1035, so unlike the -1 labels it can be addressed
// separately.
const DLGITEMRES moveItems[] = {
    {104, "EDIT", "", 92, 14, 15, 12, kEdit},
    {106, "EDIT", "", 84, 31, 23, 12, kEdit},
    {103, "SCROLLBAR", "", 107, 14, 9, 12, kSpin},
    {105, "SCROLLBAR", "", 107, 31, 9, 12, kSpin},
    {1, "BUTTON", "OK", 20, 90, 38, 14, kDefaultButton},
    {2, "BUTTON", "Cancel", 68, 90, 38, 14, kButton},
    {-1, "STATIC", "Track (output) :", 13, 14, 65, 10, kRightLabel},
    {-1, "STATIC", "Positions :", 12, 31, 66, 10, kRightLabel},
    {-1, "STATIC", "", 10, 5, 130, 43, kBlackFrame},
    {1033, "BUTTON", "Input in grid-positions", 15, 56, 106, 10, kCheckBox},
    {1035, "STATIC", "[ 1...4096 ]", 25, 68, 51, 8, kLabel},
    {-1, "BUTTON", "", 10, 50, 130, 33, kGroupBox},
    {1037, "BUTTON", "Help", 116, 90, 24, 14, kButton},
};

// The check box, range text and Help button have the same ids as in moveItems.
const DLGITEMRES repeatItems[] = {
    {1021, "EDIT", "", 58, 24, 13, 12, kEdit},
    {1022, "EDIT", "", 58, 40, 22, 12, kEdit},
    {1023, "EDIT", "", 58, 54, 22, 12, kEdit},
    {1025, "EDIT", "", 171, 23, 22, 12, kEdit},
    {1026, "EDIT", "", 171, 38, 22, 12, kEdit},
    {1, "BUTTON", "OK", 78, 100, 40, 14, kDefaultButton},
    {2, "BUTTON", "Cancel", 125, 100, 40, 14, kButton},
    {-1, "BUTTON", "", 1, 3, 97, 69, kGroupBox},
    {-1, "BUTTON", "", 102, 3, 95, 69, kGroupBox},
    {-1, "STATIC", "Range:", 8, 13, 30, 12, kLabel},
    {-1, "STATIC", "Track:", 8, 28, 30, 7, kLabel},
    {-1, "STATIC", "From Position:", 8, 44, 48, 10, kLabel},
    {-1, "STATIC", "To Position:", 8, 58, 47, 7, kLabel},
    {-1, "STATIC", "Repeat from ", 110, 12, 64, 8, kLabel},
    {-1, "STATIC", "Position:", 110, 27, 30, 8, kLabel},
    {-1, "STATIC", "Repetitions:", 110, 42, 55, 8, kLabel},
    {1033, "BUTTON", "Input in Grid-Positions", 9, 79, 106, 10, kCheckBox},
    {1035, "STATIC", "[ 1...4096 ]", 116, 81, 51, 8, kLabel},
    {-1, "BUTTON", "", 1, 72, 196, 25, kGroupBox},
    {1037, "BUTTON", "Help", 172, 100, 24, 14, kButton},
};

// Positions and sizes are in dialog units, which follow the font named here, so another font would
// rescale the whole dialog.
const DLGRES invertDialog = {"DLG_SPURINVERTIEREN", "Invert tracks", 50, 50, 142, 60, kDialog,
                             8, "System", invertItems, count(invertItems)};
const DLGRES copyDialog = {"COPYBAHNEN_DLG", "Copy track", 50, 50, 142, 75, kDialog,
                           8, "System", copyItems, count(copyItems)};
const DLGRES moveDialog = {"NBVERSCHIEBEN_DLG", "Move track", 50, 50, 150, 112, kDialog,
                           8, "System", moveItems, count(moveItems)};
const DLGRES repeatDialog = {"DLG_BEREICHWIEDERHOLEN", "Repeat area", 50, 50, 199, 118, kDialog,
                             8, "System", repeatItems, count(repeatItems)};

}  // namespace

// registerResources stops at the nullptr, so a new dialog goes before it.
const DLGRES* const trackOpDialogs[] = {&invertDialog, &copyDialog, &moveDialog, &repeatDialog,
                                        nullptr};
