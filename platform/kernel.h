// Win16-style KERNEL: the instance and its resources (string table, menus, dialog
// templates, icons, cursors), profile files and the millisecond clock.
// Resources are C++ data tables that the application hands to the platform at start-up.
#pragma once

#include "platform/types.h"

// ---- Resource tables ----------------------------------------------------------------------
// A name is a zero-terminated text or a number made with MAKEINTRESOURCE.

// One control of a dialog template; position and size in dialog units.
struct DLGITEMRES {
  int id;
  LPCSTR className;  // "BUTTON", "EDIT", "LISTBOX", "SCROLLBAR", "STATIC"
  LPCSTR text;       // for an SS_ICON static: the icon's name
  int x, y, cx, cy;
  DWORD style;       // WS_* | the class's own style bits
};

// A dialog template; position and size in dialog units of its font.
struct DLGRES {
  LPCSTR name;
  LPCSTR caption;
  int x, y, cx, cy;
  DWORD style;       // WS_* | DS_*
  int pointSize;     // 8
  LPCSTR faceName;   // "System"
  const DLGITEMRES* items;
  int itemCount;
};

// One entry of a menu template, in order: a popup (MF_POPUP) is followed by its items at
// depth + 1; separators carry MF_SEPARATOR. Depth 0 is the menu bar.
struct MENUITEMRES {
  int depth;
  UINT flags;
  UINT id;
  LPCSTR text;  // with '&' before the mnemonic
};

struct MENURES {
  LPCSTR name;
  const MENUITEMRES* items;
  int itemCount;
};

// One entry of an accelerator table: a virtual key (FVIRTKEY), the modifiers FSHIFT, FCONTROL
// and FALT that must be held with it, and the command id it sends.
struct ACCELRES {
  BYTE flags;
  WORD key;
  WORD command;
};

struct ACCELTABLERES {
  LPCSTR name;
  const ACCELRES* entries;
  int entryCount;
};

struct STRINGRES {
  UINT id;
  LPCSTR text;
};

// A 32 x 32 (or other size) picture drawn as rows of characters. For a cursor: '#' black,
// '.' white, ' ' transparent, '~' inverted screen. For an icon: ' ' transparent and every
// other character looked up in palette (character i of paletteChars is paletteColors[i]).
struct IMAGERES {
  LPCSTR name;
  BOOL isCursor;
  int width, height;
  int hotX, hotY;
  const char* const* rows;
  LPCSTR paletteChars;
  const COLORREF* paletteColors;
};

struct RESOURCEMODULE {
  const DLGRES* const* dialogs;
  int dialogCount;
  const MENURES* const* menus;
  int menuCount;
  const STRINGRES* strings;
  int stringCount;
  const IMAGERES* const* images;
  int imageCount;
  const ACCELTABLERES* const* accelerators;
  int acceleratorCount;
};

// Makes the tables the resources of the instance (the program's own module). The tables
// must live for the whole run. FALSE if module is NULL.
BOOL SetInstanceResources(HINSTANCE instance, const RESOURCEMODULE* module);
// The template of a dialog resource, NULL if there is none.
const DLGRES* FindDialogResource(HINSTANCE instance, LPCSTR name);

// Copies string id into buffer (at most maxCount - 1 characters and a zero); returns the
// number of characters copied, 0 (and an empty buffer) when there is no such string.
int LoadString(HINSTANCE instance, UINT id, LPSTR buffer, int maxCount);

// ---- Profile files ------------------------------------------------------------------------
// A bare file name ("ZAVODO.INI") lies in $XDG_CONFIG_HOME/zavodo/ (default
// ~/.config/zavodo/); a name with a directory is used as it is. Sections and keys are
// matched without regard to case; unknown sections, keys and comments survive every write.

// Copies the value (or the default when file, section or key is missing) into buffer, at
// most size - 1 characters and a zero; returns the number of characters copied.
int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer,
                            int size, LPCSTR fileName);
// Sets key = value, creating the file, the section and the key as needed; value NULL
// deletes the key, key NULL the whole section. FALSE when the file cannot be written.
BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName);
// The same on "WIN.INI" in the same directory.
int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size);
BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value);
// Full path of the profile file a name stands for, NUL-terminated in buffer; 0 if too long.
int GetProfilePath(LPCSTR fileName, LPSTR buffer, int size);

// ---- Programs ------------------------------------------------------------------------------
// The full path of the running program file into buffer (the instance is not used); the
// length of the path, 0 when it is unknown or does not fit.
int GetModuleFileName(HINSTANCE instance, LPSTR buffer, int size);
// Starts the program file path with args (args[0] its name, the list ended by a null), its
// environment this one's with the NAME=value settings of environment (may be null), and
// waits for it to end. Returns its exit status, 128 + the signal when a signal ended it, -1
// when it could not be started, with the system's reason left for GetFileErrorText.
int RunProgramAndWait(LPCSTR path, const char* const* args, const char* const* environment);

// The entry point of a tool without a window (platform_tool_main): Qt runs on the offscreen
// display unless another is named, and the platform's main() hands over the command line.
int ToolMain(int argc, char** argv);

// ---- Text ---------------------------------------------------------------------------------
// Windows ANSI (code page 1252), the program's 8-bit texts, and Unicode.

// The character of a byte; 0 for the five bytes the code page leaves unassigned.
unsigned AnsiToUnicode(BYTE byte);
// The byte of a character, -1 when the code page lacks it.
int UnicodeToAnsi(unsigned codePoint);

// ---- Files --------------------------------------------------------------------------------
// Paths are in the file system's encoding. A failed call leaves the system's reason for
// GetFileErrorText.

typedef int HFILE;
#define HFILE_ERROR (-1)
#define OF_READ 0x0000

// Opens an existing file for reading (mode OF_READ). Only regular files are opened: a FIFO,
// a device or a folder is refused at once (HFILE_ERROR), never waiting for a writer.
HFILE _lopen(LPCSTR path, int mode);
// Reads up to count bytes; fewer only at the end of the file. (UINT)HFILE_ERROR on failure.
UINT _lread(HFILE file, void* buffer, UINT count);
HFILE _lclose(HFILE file);
// Replaces the whole contents of the file at path (created if missing; a symbolic link is
// written through to its file) with size bytes, so that a failure at any point leaves the
// old file whole: through a temporary file renamed over it where that keeps the file's
// owner, group, mode and links, else in place with the old contents written back on
// failure. Stale temporary files of an earlier, killed save of the file are removed.
BOOL WriteFileContents(LPCSTR path, const void* data, UINT size);
// Whether WriteFileContents could replace the file at path, checked without writing: a file
// there must be a regular file we may write, a new one needs a folder that lets us create it.
// FALSE with the reason for GetFileErrorText. Departure: the classic kernel has no such call;
// a tool checks its output with it before a long transfer whose result it would lose.
BOOL CanReplaceFile(LPCSTR path);
BOOL DeleteFile(LPCSTR path);
// The system's reason for the last failed file or profile operation ("Permission denied",
// "No space left on device", "Is a directory", "Not a regular file"); "" after a success.
LPCSTR GetFileErrorText(void);
// Full path of a file of the application's own state in $XDG_STATE_HOME/zavodo/ (default
// ~/.local/state/zavodo/), whose folder is created as needed; 0 if too long or not a bare name.
int GetStatePath(LPCSTR fileName, LPSTR buffer, int size);
