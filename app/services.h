// The main window's services used by the views, the editing dialogs, the device link and the
// shell: texts from the string table in their slots, messages and prompts, modal dialogs,
// redraws, help topics and the hourglass.
#pragma once

#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/string_ids.h"

// ---- Help ----------------------------------------------------------------------------------
extern char helpFileName[256];      // string 888, "kdt_eng.hlp"
constexpr int kHelpButtonId = 1037; // every Help button

// ---- Texts and services of the main window ----------------------------------------------
constexpr int kTextSlotCount = 5;
constexpr int kTextSlotSize = 256;
extern char textSlots[kTextSlotCount + 1][kTextSlotSize];  // slots 1..5

// Loads text id into text slot n (1..5) and returns the slot.
char* loadText(TextId id, int slot);
// Yes/No/Cancel prompt owned by MainWindow (question icon, Cancel the default); returns
// IDYES, IDNO or IDCANCEL.
int askSave(TextId textId, TextId captionId);
// Runs a modal dialog owned by MainWindow; returns the dialog's result.
int runDialog(LPCSTR templateName, DLGPROC proc);
// Invalidates (without erasing) and updates the track diagram, then the status window.
void redrawViews();
// Shows a message box with string-table text and caption (slots 1 and 2), owned by owner.
int showMessage(HWND owner, TextId textId, TextId captionId, UINT type);
// Opens the manual at a topic: WinHelp(owner, helpFileName, HELP_CONTEXT, topic).
void showHelpTopic(HWND owner, DWORD topic);
// Shows the hourglass, returning the cursor shown before.
HCURSOR showHourglass();
// Rebuilds the grid map under the hourglass.
void buildGridMapWaiting();
