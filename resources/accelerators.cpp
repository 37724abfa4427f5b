// Accelerator table "HAUPTMENU" of the main window: the keys of the File commands and Undo,
// and F1 for the manual's contents wherever the focus is in the main window.
#include "platform/user.h"
#include "resources/command_ids.h"
#include "resources/resources.h"

namespace {

constexpr BYTE kCtrl = FVIRTKEY | FCONTROL;

const ACCELRES mainAcceleratorEntries[] = {
    {kCtrl, 'N', kCmdNew},  {kCtrl, 'O', kCmdLoad}, {kCtrl, 'S', kCmdSave},
    {kCtrl, 'Z', kCmdUndo}, {kCtrl, 'Q', kCmdEnd},  {FVIRTKEY, VK_F1, kCmdHelpContents},
};

}  // namespace

const ACCELTABLERES mainAccelerators = {
    "HAUPTMENU", mainAcceleratorEntries, sizeof(mainAcceleratorEntries) / sizeof(mainAcceleratorEntries[0])};
