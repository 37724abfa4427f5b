// Dialog templates: track choice ("BAHNWAHL_DLG"), the single-track area dialog
// ("DLG_NOCKENEDIT") and the all-tracks area dialog ("DLG_NOCKENEDITALLE").
#include "resources/resources.h"
#include "platform/user.h"

namespace {

// Describes the three track-editing dialogs as constant tables: the style constants feed the
// control rows, each row array goes into a DLGRES with its length, and the list at the end gathers
// the templates up to a closing nullptr. Positions and sizes are dialog units, scaled by the 8
// point System font. Row order is also Tab order and decides which radio buttons belong together,
// so moving a row can change keyboard behaviour.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The first radio button of a group carries WS_GROUP; so does the first control after it.
constexpr DWORD kRadioFirst = kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
// Leaving out WS_GROUP keeps the button in the group opened before it, which is what lets an
// automatic radio button clear its neighbour: 1008 pairs with 1007.
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kEdit = kChild | ES_LEFT | ES_AUTOHSCROLL | WS_BORDER | WS_GROUP | WS_TABSTOP;
// WS_DISABLED keeps focus and typing out, while program code can still set the text.
constexpr DWORD kShownNumber = kChild | ES_LEFT | ES_READONLY | WS_BORDER | WS_DISABLED | WS_GROUP;
constexpr DWORD kSpin = kChild | SBS_VERT;
constexpr DWORD kList = kChild | LBS_NOTIFY | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP;
constexpr DWORD kCheckBox = kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP;
constexpr DWORD kDefaultButton = kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX | WS_GROUP;
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kRightLabel = kChild | SS_RIGHT | WS_GROUP;
constexpr DWORD kBlackFrame = kChild | SS_BLACKFRAME | WS_GROUP;
constexpr DWORD kGrayFrame = kChild | SS_GRAYFRAME | WS_GROUP;
constexpr DWORD kGrayRect = kChild | SS_GRAYRECT | WS_GROUP;

// The reference parameter keeps the array type, so sizeof sees the whole array; a pointer passed
// here would give a wrong count.
constexpr int count(const auto& items) { return sizeof items / sizeof items[0]; }

// Scroll bar 102 touches the right edge of edit 101, since 97 + 12 = 109, so the two have to be
// moved together. The WS_GROUP of edit 101 also ends the radio group.
const DLGITEMRES trackChoiceItems[] = {
    {1007, "BUTTON", "Track (output):", 32, 13, 64, 9, kRadioFirst},
    {1008, "BUTTON", "All", 32, 28, 48, 9, kRadio},
    {101, "EDIT", "", 97, 11, 12, 12, kEdit},
    {102, "SCROLLBAR", "", 109, 11, 9, 12, kSpin},
    {1, "BUTTON", "OK", 6, 52, 42, 14, kDefaultButton},
    {2, "BUTTON", "Cancel", 59, 53, 42, 14, kButton},
    {1037, "BUTTON", "Help", 111, 53, 24, 14, kButton},
    {-1, "STATIC", "", 6, 5, 129, 40, kBlackFrame},
};

// OK has id 1020 and no button is the default one, so Enter in an edit field produces IDOK (1),
// not 1020, under standard dialog handling. Ids are unique only within a dialog: 102 is the
// read-only track number here but the scroll bar in the track choice.
const DLGITEMRES areaItems[] = {
    {1003, "EDIT", "", 101, 30, 27, 13, kEdit},
    {1004, "EDIT", "", 164, 30, 27, 13, kEdit},
    {2506, "BUTTON", "&New", 86, 48, 44, 14, kButton},
    {106, "BUTTON", "&Delete", 148, 48, 44, 14, kButton},
    {2501, "EDIT", "", 63, 127, 36, 12, kEdit},
    {2, "BUTTON", "Cancel", 134, 118, 40, 14, kButton},
    {1020, "BUTTON", "OK", 134, 101, 40, 14, kButton},
    {1005, "LISTBOX", "", 6, 24, 66, 66, kList},
    {102, "EDIT", "", 87, 109, 12, 13, kShownNumber},
    {-1, "STATIC", "Track (output) :", 12, 111, 57, 8, kLabel},
    {-1, "STATIC", "Description :", 12, 128, 50, 8, kLabel},
    {-1, "STATIC", "", 3, 7, 197, 91, kBlackFrame},
    {-1, "STATIC", "", 3, 103, 117, 43, kBlackFrame},
    {-1, "STATIC", "Active Areas :", 5, 14, 65, 8, kLabel},
    {-1, "STATIC", "Start :", 82, 32, 19, 8, kRightLabel},
    {-1, "STATIC", "End :", 139, 32, 22, 8, kRightLabel},
    {-1, "BUTTON", "", 75, 20, 122, 70, kGroupBox},
    {1033, "BUTTON", "Input in grid-positions", 82, 67, 109, 10, kCheckBox},
    {-1, "STATIC", "", 81, 65, 109, 1, kGrayFrame},
    {1035, "STATIC", "[ 1...4096 ]", 91, 77, 51, 8, kLabel},
    {1037, "BUTTON", "Help", 149, 135, 24, 14, kButton},
};

// The start, end, list, New, Delete and grid-position controls keep the ids they have in the
// single-track dialog, so a handler written for those ids fits both tables. ES_UPPERCASE on edit
// 1006 turns a typed ff into FF.
const DLGITEMRES areaAllItems[] = {
    {1003, "EDIT", "", 122, 28, 27, 13, kEdit},
    {1004, "EDIT", "", 185, 28, 27, 13, kEdit},
    {1006, "EDIT", "", 185, 48, 27, 13, kEdit | ES_UPPERCASE},
    {2506, "BUTTON", "&New", 107, 71, 44, 14, kButton},
    {106, "BUTTON", "&Delete", 170, 72, 44, 14, kButton},
    {1020, "BUTTON", "OK", 96, 123, 44, 14, kButton},
    {2, "BUTTON", "Cancel", 152, 123, 44, 14, kButton},
    {1005, "LISTBOX", "", 6, 24, 88, 91, kList},
    {-1, "STATIC", "", 3, 7, 229, 110, kBlackFrame},
    {-1, "STATIC", "Active areas :", 5, 14, 65, 8, kLabel},
    {-1, "STATIC", "Start :", 97, 30, 23, 8, kRightLabel},
    {-1, "STATIC", "End :", 160, 30, 22, 8, kRightLabel},
    {-1, "BUTTON", "", 96, 20, 125, 93, kGroupBox},
    {-1, "STATIC", "Value (hex):", 122, 51, 57, 8, kRightLabel},
    {1033, "BUTTON", "Input in grid-positions", 105, 92, 109, 10, kCheckBox},
    {-1, "STATIC", "", 104, 91, 109, 1, kGrayRect},
    {1035, "STATIC", "[ 1...4096 ]", 114, 102, 51, 8, kLabel},
    {1037, "BUTTON", "Help", 208, 123, 24, 14, kButton},
};

// The position 50, 50 counts from the owner's client area, because DS_ABSALIGN is not among the
// styles.
const DLGRES trackChoiceDialog = {"BAHNWAHL_DLG", "Edit tracks...", 50, 50, 142, 74, kDialog,
                                  8, "System", trackChoiceItems, count(trackChoiceItems)};
const DLGRES areaDialog = {"DLG_NOCKENEDIT", "Edit tracks", 50, 50, 202, 151, kDialog,
                           8, "System", areaItems, count(areaItems)};
const DLGRES areaAllDialog = {"DLG_NOCKENEDITALLE", "Edit tracks", 50, 50, 237, 143, kDialog,
                              8, "System", areaAllItems, count(areaAllItems)};

}  // namespace

const DLGRES* const areaDialogs[] = {&trackChoiceDialog, &areaDialog, &areaAllDialog, nullptr};
