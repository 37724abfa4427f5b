// Menu "HAUPTMENU" of the main window: six popups, the colour popup nested in Options.
#include "platform/user.h"
#include "resources/command_ids.h"
#include "resources/resources.h"

namespace {

// Lays out the main menu as a flat list whose first field is the nesting depth, so the order of
// entries decides which popup each belongs to. "&Colours..." is a popup at depth 1; the two
// entries at depth 2 after it are its content, and the next entry at depth 1 is back in Options. A
// chosen command's id goes to runMenuCommand, where an id without a case of its own is tried as a
// track button. Popups and separators carry 0 because they send no command.
const MENUITEMRES mainMenuItems[] = {
    {0, MF_POPUP, 0, "&File"},
    {1, MF_STRING, kCmdNew, "&New"},
    {1, MF_STRING, kCmdLoad, "&Load..."},
    {1, MF_STRING, kCmdSave, "&Save"},
    {1, MF_STRING, kCmdSaveAs, "Save &as..."},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, kCmdPrint, "&Print..."},
    {1, MF_STRING, kCmdExportPicture, "E&xport picture..."},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, kCmdEnd, "Program &end"},

    {0, MF_POPUP, 0, "&Edit"},
    {1, MF_STRING, kCmdUndo, "&Undo"},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, kCmdRiseDirection, "&Code rise direction..."},
    {1, MF_STRING, kCmdZeroPoint, "&Zero point..."},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, kCmdEditTracks, "&Edit tracks..."},
    {1, MF_STRING, kCmdCopyTracks, "C&opy tracks..."},
    {1, MF_STRING, kCmdMoveTracks, "&Move tracks..."},
    {1, MF_STRING, kCmdInvertTracks, "&Invert tracks..."},
    {1, MF_STRING, kCmdRepeatArea, "&Repeat area..."},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, kCmdGrid, "&Grid..."},
    {1, MF_STRING, kCmdCalculateCode, "C&alculate code..."},

    {0, MF_POPUP, 0, "&KDt"},
    {1, MF_STRING, kCmdSend, "&Send data"},
    {1, MF_STRING, kCmdReceive, "&Receive data"},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, kCmdZeroAdjust, "&Zero point adjustment..."},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, kCmdCompare, "&Compare with device"},

    {0, MF_POPUP, 0, "&View"},
    {1, MF_STRING, kCmdViewAll, "&All"},
    {1, MF_STRING, kCmdViewRange, "&Range..."},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, kCmdMonitor, "&KDt-Monitor"},

    {0, MF_POPUP, 0, "&Options"},
    {1, MF_STRING, kCmdPort, "&Data transmission..."},
    {1, MF_POPUP, 0, "&Colours..."},
    {2, MF_STRING, kCmdColourOn, "&Track on"},
    {2, MF_STRING, kCmdColourOff, "Track &off"},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, kCmdMonitorOption, "KDt-Monitor..."},

    {0, MF_POPUP, 0, "&Help"},
    {1, MF_STRING, kCmdHelpContents, "&Contents"},
    {1, MF_STRING, kCmdHelpSearch, "&Search..."},
    {1, MF_SEPARATOR, 0, ""},
    {1, MF_STRING, kCmdInfo, "&Info..."},
};

}  // namespace

// The entry count is taken here, where the array's full size is known, so added entries are
// counted without further change. The header exports just this record; the item array stays
// private.
const MENURES mainMenu = {"HAUPTMENU", mainMenuItems,
                          sizeof(mainMenuItems) / sizeof(mainMenuItems[0])};
