// Dialog templates: what a printed or exported sheet shows ("DLG_SHEET"), the progress of
// printing ("DLG_PRINTING") and the comparison of the editor's program with the device's
// ("DLG_COMPARE").
#include "platform/user.h"
#include "resources/resources.h"

namespace {

constexpr DWORD kDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kRadioFirst = kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kEdit = kChild | ES_LEFT | WS_BORDER | WS_GROUP | WS_TABSTOP;
constexpr DWORD kDefaultButton = kChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kButton = kChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kGroupBox = kChild | BS_GROUPBOX | WS_GROUP;
constexpr DWORD kLabel = kChild | SS_LEFT | WS_GROUP;

constexpr int count(const auto& items) { return sizeof items / sizeof items[0]; }

// The positions shown (whole revolution, the view, or typed 1-based positions), one page or
// pages of a number of positions, and the picture size of an SVG or PNG.
const DLGITEMRES sheetItems[] = {
    {-1, "BUTTON", "Positions", 6, 4, 188, 56, kGroupBox},
    {2601, "BUTTON", "&Whole revolution", 12, 16, 100, 10, kRadioFirst},
    {2602, "BUTTON", "Current &view", 12, 28, 100, 10, kRadio},
    {2603, "BUTTON", "&From", 12, 41, 30, 10, kRadio},
    {2604, "EDIT", "", 44, 40, 30, 12, kEdit},
    {-1, "STATIC", "to", 79, 42, 12, 8, kLabel},
    {2605, "EDIT", "", 92, 40, 30, 12, kEdit},
    {-1, "BUTTON", "Pages", 6, 64, 188, 40, kGroupBox},
    {2606, "BUTTON", "Fit to &one page", 12, 76, 100, 10, kRadioFirst},
    {2607, "BUTTON", "&Split every", 12, 89, 56, 10, kRadio},
    {2608, "EDIT", "", 70, 88, 30, 12, kEdit},
    {-1, "STATIC", "positions", 104, 90, 50, 8, kLabel},
    {-1, "BUTTON", "Picture (SVG, PNG)", 6, 108, 188, 26, kGroupBox},
    {-1, "STATIC", "Si&ze:", 12, 120, 30, 8, kLabel},
    {2609, "EDIT", "", 44, 118, 30, 12, kEdit},
    {-1, "STATIC", "x", 79, 120, 12, 8, kLabel},
    {2610, "EDIT", "", 92, 118, 30, 12, kEdit},
    {-1, "STATIC", "pixels", 126, 120, 40, 8, kLabel},
    {1, "BUTTON", "OK", 6, 140, 40, 14, kDefaultButton},
    {2, "BUTTON", "Cancel", 52, 140, 40, 14, kButton},
    {2611, "BUTTON", "Page set&up...", 134, 140, 60, 14, kButton},
};

// Printing: which page goes out, and Cancel.
const DLGITEMRES printingItems[] = {
    {101, "STATIC", "", 10, 10, 152, 8, kChild | SS_CENTER | WS_GROUP},
    {2, "BUTTON", "Cancel", 66, 28, 40, 14, kDefaultButton},
};

// The comparison: the editor's program with the differing positions marked (the window of
// class "KDFCOMPARE"), the list of differences and what to do about them.
const DLGITEMRES compareItems[] = {
    {2701, "KDFCOMPARE", "", 6, 6, 388, 140, kChild | WS_BORDER},
    {2702, "LISTBOX", "", 6, 150, 388, 58, kChild | WS_BORDER | WS_VSCROLL | WS_GROUP | WS_TABSTOP},
    {2703, "BUTTON", "&Send data", 6, 214, 60, 14, kButton},
    {2704, "BUTTON", "&Receive data", 72, 214, 60, 14, kButton},
    {2, "BUTTON", "&Close", 334, 214, 60, 14, kDefaultButton},
};

const DLGRES sheetDialog = {"DLG_SHEET", "Print program", 40, 30, 200, 160, kDialog, 8, "System",
                            sheetItems, count(sheetItems)};
const DLGRES printingDialog = {"DLG_PRINTING", "Printing", 60, 60, 172, 48, kDialog, 8, "System",
                               printingItems, count(printingItems)};
const DLGRES compareDialog = {"DLG_COMPARE", "Compare with device", 10, 10, 400, 234, kDialog, 8,
                              "System", compareItems, count(compareItems)};

}  // namespace

const DLGRES* const sheetDialogs[] = {&sheetDialog, &printingDialog, &compareDialog, nullptr};
