// Dialog templates: device.
#include "resources/resources.h"
#include "platform/user.h"

namespace {

constexpr DWORD kDeviceDialog = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kDeviceChild = WS_CHILD | WS_VISIBLE;
constexpr int deviceItemCount(const auto& items) { return sizeof items / sizeof items[0]; }

// The transfer dialog of send, receive and the monitor's read-back. It has no OK button:
// IDCANCEL comes from Escape or the system menu, and button 102 turns into "Cancel".
const DLGITEMRES sendItems[] = {
    {101, "STATIC", "Start: Press any key", 26, 10, 120, 8, kDeviceChild | SS_CENTER | WS_GROUP},
    {102, "BUTTON", "START", 65, 54, 40, 14, kDeviceChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
};

// The zero-point adjustment: the live position in text 101, "Start" and then "Take over" on
// button 2002 (both texts replace the template's at WM_INITDIALOG and on the first press).
const DLGITEMRES zeroAdjustItems[] = {
    {2002, "BUTTON", "OK", 45, 33, 51, 14, kDeviceChild | BS_DEFPUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {-1, "STATIC", "Zero point:", 19, 13, 76, 8, kDeviceChild | SS_LEFT | WS_GROUP},
    {101, "STATIC", "1440", 104, 13, 18, 8, kDeviceChild | SS_RIGHT | WS_GROUP},
    {-1, "BUTTON", "", 15, 1, 112, 28, kDeviceChild | BS_GROUPBOX | WS_GROUP},
    {1037, "BUTTON", "Help", 103, 33, 24, 14, kDeviceChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
};

// The zero-point entry: the new zero point typed into edit 101, 1-based.
const DLGITEMRES zeroEntryItems[] = {
    {-1, "STATIC", "New zero point :", 13, 14, 57, 8, kDeviceChild | SS_LEFT | WS_GROUP},
    {101, "EDIT", "", 75, 12, 20, 12, kDeviceChild | ES_LEFT | WS_BORDER | WS_GROUP | WS_TABSTOP},
    {2, "BUTTON", "Cancel", 61, 41, 44, 14, kDeviceChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {1, "BUTTON", "OK", 10, 41, 44, 14, kDeviceChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {-1, "STATIC", "", 6, 7, 130, 22, kDeviceChild | SS_BLACKFRAME | WS_GROUP},
    {1037, "BUTTON", "Help", 112, 41, 24, 14, kDeviceChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
};

// The port dialog: one of four ports in the group "Serial Interface"; below the buttons, text
// 107 shows where each port leads, one line per port (filled in at WM_INITDIALOG).
const DLGITEMRES portItems[] = {
    {101, "BUTTON", "COM 1", 21, 16, 36, 11, kDeviceChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP},
    {102, "BUTTON", "COM 2", 21, 27, 34, 10, kDeviceChild | BS_AUTORADIOBUTTON},
    {105, "BUTTON", "COM 3", 77, 15, 36, 12, kDeviceChild | BS_AUTORADIOBUTTON},
    {106, "BUTTON", "COM 4", 77, 27, 36, 10, kDeviceChild | BS_AUTORADIOBUTTON},
    {-1, "BUTTON", "Serial Interface", 5, 3, 132, 37, kDeviceChild | BS_GROUPBOX | WS_GROUP},
    {1, "BUTTON", "OK", 17, 49, 40, 14, kDeviceChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {2, "BUTTON", "Cancel", 65, 49, 40, 14, kDeviceChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {1037, "BUTTON", "Help", 113, 49, 24, 14, kDeviceChild | BS_PUSHBUTTON | WS_GROUP | WS_TABSTOP},
    {107, "STATIC", "", 5, 69, 132, 36, kDeviceChild | SS_LEFTNOWORDWRAP | SS_NOPREFIX | WS_GROUP},
};

const DLGRES portDialog = {"DUE_DLG", "Data transmission", 50, 50, 142, 109, kDeviceDialog, 8,
                           "System", portItems, deviceItemCount(portItems)};
const DLGRES sendDialog = {"DLG_SEND", "Transmission of data", 50, 50, 172, 74, kDeviceDialog,
                           8, "System", sendItems, deviceItemCount(sendItems)};
const DLGRES zeroAdjustDialog = {"DLG_NULLJUSTAGE", "Zero point adjustment", 50, 50, 142, 53,
                                 kDeviceDialog, 8, "System", zeroAdjustItems,
                                 deviceItemCount(zeroAdjustItems)};
const DLGRES zeroEntryDialog = {"DLG_NPSEND", "Zero point adjustment", 50, 50, 142, 62,
                                kDeviceDialog, 8, "System", zeroEntryItems,
                                deviceItemCount(zeroEntryItems)};

}  // namespace

const DLGRES* const deviceDialogs[] = {&portDialog, &sendDialog, &zeroAdjustDialog,
                                       &zeroEntryDialog, nullptr};
