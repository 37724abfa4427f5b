// Dialog templates: viewing range ("DLG_BEREICH"), code rise direction ("CODEANSTIEG_DLG"),
// grid ("DLG_RASTER") and monitor option ("KDTMONITOR_DLG").
#include "resources/resources.h"
#include "platform/user.h"

namespace {

// Describes four small settings dialogs as constant tables, built from shared styles to control
// rows, from rows to templates, and from templates to a list closed by nullptr. The tables hold
// only layout, ids and styles; initial values such as the checked radio button are not part of
// them. Row order sets the Tab order and the extent of each radio group.
constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
// The first radio button of a group carries WS_GROUP; so does the first control after it.
constexpr DWORD kRadioFirst = kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
// Text is limited to the visible width unless a row adds ES_AUTOHSCROLL, as grid edit 1017 does.
constexpr DWORD kEdit = kChild | ES_LEFT | WS_BORDER | WS_GROUP | WS_TABSTOP;
constexpr DWORD kCheckBox = kChild | BS_AUTOCHECKBOX | WS_GROUP | WS_TABSTOP;
constexpr DWORD kDefaultButton = kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP;
// Each button opens its own group, so Tab moves between the buttons while the arrow keys do not.
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP;
// WS_GROUP matters here although a frame takes no focus: in the grid dialog the frame comes right
// after radio button 1015 and closes the group 1009..1015.
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX | WS_GROUP;
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;
constexpr DWORD kBlackFrame = kChild | SS_BLACKFRAME | WS_GROUP;

constexpr int count(const auto& items) { return sizeof items / sizeof items[0]; }

// OK uses the plain button style, so the template names no default button. Enter in an edit field
// still yields IDOK, which equals the id 1 of OK.
const DLGITEMRES rangeItems[] = {
    {101, "EDIT", "", 35, 29, 21, 12, kEdit},
    {102, "EDIT", "", 92, 29, 21, 12, kEdit},
    {1, "BUTTON", "OK", 6, 52, 40, 14, kButton},
    {2, "BUTTON", "Cancel", 51, 52, 40, 14, kButton},
    {-1, "STATIC", "Viewing range:", 11, 12, 81, 8, kLabel},
    {-1, "STATIC", "Start:", 11, 31, 16, 8, kLabel},
    {-1, "STATIC", "End:", 65, 31, 16, 8, kLabel},
    {-1, "BUTTON", "", 6, 4, 114, 43, kGroupBox},
    {1037, "BUTTON", "Help", 95, 52, 24, 14, kButton},
};

// The two directions form one group, ended by the WS_GROUP of the OK button that follows. Ids 103
// and 104 must stay adjacent rows for one to clear the other.
const DLGITEMRES riseItems[] = {
    {103, "BUTTON", "Left (CCW)", 12, 25, 62, 12, kRadioFirst},
    {104, "BUTTON", "Right (CW)", 82, 25, 57, 12, kRadio},
    {1, "BUTTON", "OK", 27, 49, 38, 14, kDefaultButton},
    {2, "BUTTON", "Cancel", 74, 49, 38, 14, kButton},
    {-1, "STATIC", "Code rise :", 12, 16, 45, 8, kLabel},
    {-1, "STATIC", "", 7, 14, 139, 25, kBlackFrame},
    {1037, "BUTTON", "Help", 121, 49, 24, 14, kButton},
};

// The degree sign is 0xB0 of the Windows ANSI code page.
const DLGITEMRES gridItems[] = {
    {1, "BUTTON", "OK", 137, 120, 40, 14, kDefaultButton},
    {2, "BUTTON", "Cancel", 137, 138, 40, 14, kButton},
    {1009, "BUTTON", "360 Pos. (1\xB0 Resolution)", 18, 12, 101, 10, kRadioFirst},
    {1010, "BUTTON", "720 Pos. (0,5\xB0 Resolution)", 18, 31, 101, 10, kRadio},
    {1011, "BUTTON", "1000 Pos.", 18, 48, 105, 10, kRadio},
    {1012, "BUTTON", "1440 Pos. ", 18, 66, 103, 10, kRadio},
    {1013, "BUTTON", "2000 Pos.", 18, 84, 105, 10, kRadio},
    {1014, "BUTTON", "4096 Pos. (max. Resolution)", 18, 102, 104, 10, kRadio},
    {1015, "BUTTON", "", 18, 120, 8, 10, kRadio},
    {-1, "BUTTON", "", 7, 4, 120, 136, kGroupBox},
    {1017, "EDIT", "", 30, 119, 25, 12, kEdit | ES_AUTOHSCROLL},
    {-1, "STATIC", "Pos.", 58, 121, 30, 7, kLabel},
    {1018, "BUTTON", "Show grid", 19, 153, 74, 10, kCheckBox},
    {-1, "BUTTON", "", 6, 142, 120, 28, kGroupBox},
    {1037, "BUTTON", "Help", 152, 156, 25, 14, kButton},
};

// The check box spans x 12 to 169 and the frame 5 to 173, so a longer caption needs both widened,
// and the dialog's width of 177 as well.
const DLGITEMRES monitorItems[] = {
    {1, "BUTTON", "OK", 53, 37, 40, 14, kDefaultButton},
    {2, "BUTTON", "Cancel", 101, 37, 40, 14, kButton},
    {1019, "BUTTON", "Display KDt-monitor when starting program", 12, 9, 157, 17, kCheckBox},
    {1037, "BUTTON", "Help", 149, 37, 24, 14, kButton},
    {-1, "BUTTON", "", 5, 0, 168, 31, kGroupBox},
};

const DLGRES rangeDialog = {"DLG_BEREICH", "Range", 50, 50, 124, 72, kDialog,
                            8, "System", rangeItems, count(rangeItems)};
const DLGRES riseDialog = {"CODEANSTIEG_DLG", "Code rise direction", 50, 50, 151, 68, kDialog,
                           8, "System", riseItems, count(riseItems)};
// Unlike the other three, this dialog opens at 0, 0 of the owner's client area. Radio button 1015
// has no caption: it covers x 18 to 26, and edit 1017 from x 30 to 55 with the text "Pos." at 58
// serves as its visible label.
const DLGRES gridDialog = {"DLG_RASTER", "Grid", 0, 0, 185, 176, kDialog,
                           8, "System", gridItems, count(gridItems)};
const DLGRES monitorDialog = {"KDTMONITOR_DLG", "KDt-Monitor", 50, 50, 177, 56, kDialog,
                              8, "System", monitorItems, count(monitorItems)};

}  // namespace

// The nullptr is the only end mark, since no length is stored with the list; a new template goes
// before it.
const DLGRES* const settingDialogs[] = {&rangeDialog, &riseDialog, &gridDialog, &monitorDialog,
                                        nullptr};
