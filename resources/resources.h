// The resource tables of ZAVODO: menu "HAUPTMENU", string table, dialog templates, icons
// and cursors. Each group of dialogs has its own file and list; resources.cpp joins them.
#pragma once

#include "platform/kernel.h"

// Dialog lists, each ended by a NULL entry.
extern const DLGRES* const shellDialogs[];     // ABOUT
extern const DLGRES* const areaDialogs[];      // track choice and the two area dialogs
extern const DLGRES* const trackOpDialogs[];   // copy, move, invert, repeat
extern const DLGRES* const codeDialogs[];      // code calculation
extern const DLGRES* const settingDialogs[];   // range, rise, grid, monitor option
extern const DLGRES* const deviceDialogs[];    // port, transfer, zero point dialogs
extern const DLGRES* const sheetDialogs[];     // sheet, printing, compare with device

extern const MENURES mainMenu;                 // "HAUPTMENU"
extern const ACCELTABLERES mainAccelerators;   // "HAUPTMENU", the main window's keys
extern const STRINGRES stringTable[];
extern const int stringTableCount;
extern const IMAGERES* const imageResources[]; // icons and cursors, ended by NULL

// Cursor ids of the track diagram.
constexpr int kCursorSet = 106;
constexpr int kCursorDelete = 107;
constexpr int kCursorView = 108;

// Hands the resource tables to the platform for instance.
void registerResources(HINSTANCE instance);
