// RASTERDLGPROC, the dialog "DLG_RASTER": the grid as one of six presets or a typed number of
// grid steps (1..4096), and whether the track diagram draws grid lines. OK rebuilds the grid
// map. The grid is stored in the program file, so a change marks the program modified.
#include "app/dialog_buttons.h"
#include "editing/editing.h"
#include "app/services.h"

namespace {

constexpr int kFirstGridButton = 1009;
constexpr int kCustomGridButton = kGridChoiceCustom;  // 1015
constexpr int kCustomGridField = 1017;
constexpr int kShowGridBox = 1018;
constexpr DWORD kHelpTopic = 28;
constexpr int kMaxGridPositions = 4096;

// Grid steps of the preset buttons 1009..1014.
constexpr std::uint16_t kPresetGrids[] = {360, 720, 1000, 1440, 2000, 4096};

void onInitDialog(HWND dialog) {
  const int choice = program.gridChoice;
  if (choice >= kFirstGridButton && choice <= kCustomGridButton)
    CheckRadioButton(dialog, kFirstGridButton, kCustomGridButton, choice);
  CheckDlgButton(dialog, kShowGridBox, program.showGrid ? BST_CHECKED : BST_UNCHECKED);
  if (choice == kCustomGridButton)
    SetDlgItemInt(dialog, kCustomGridField, static_cast<UINT>(program.gridPositions), TRUE);
}

int selectedGridButton(HWND dialog) {
  for (int id = kFirstGridButton; id <= kCustomGridButton; ++id)
    if (IsDlgButtonChecked(dialog, id)) return id;
  return 0;
}

// Stores the grid of the dialog in the program; 0 when the typed grid is unusable (the
// choice and the grid lines are stored by then, the grid steps keep their value).
int storeGrid(HWND dialog) {
  program.showGrid = IsDlgButtonChecked(dialog, kShowGridBox) ? 1 : 0;
  const int button = selectedGridButton(dialog);
  if (button == 0) return 1;
  program.gridChoice = static_cast<std::uint16_t>(button);
  if (button != kCustomGridButton) {
    program.gridPositions = kPresetGrids[button - kFirstGridButton];
    return 1;
  }
  BOOL translated = FALSE;
  const int typed = static_cast<short>(GetDlgItemInt(dialog, kCustomGridField, &translated, TRUE));
  if (!translated || typed <= 0 || typed > kMaxGridPositions) return 0;
  program.gridPositions = static_cast<std::uint16_t>(typed);
  return 1;
}

void onOk(HWND dialog) {
  const std::uint8_t showGrid = program.showGrid;
  const std::uint16_t gridChoice = program.gridChoice;
  const std::uint16_t gridPositions = program.gridPositions;
  const int stored = storeGrid(dialog);
  if (program.showGrid != showGrid || program.gridChoice != gridChoice ||
      program.gridPositions != gridPositions)
    ModifiedFlag = 1;
  if (!stored) return;
  buildGridMapWaiting();
  EndDialog(dialog, 1);
  WinHelp(dialog, helpFileName, HELP_QUIT, 0);
}

void onCancel(HWND dialog) {
  EndDialog(dialog, 1);
  WinHelp(dialog, helpFileName, HELP_QUIT, 0);
}

constexpr DialogButtons kButtons{.ok = onOk, .cancel = onCancel, .helpTopic = kHelpTopic};

void onOtherCommand(HWND dialog, WPARAM id) {
  // Focusing or typing into the custom field chooses the custom grid.
  if (id == kCustomGridField)
    CheckRadioButton(dialog, kFirstGridButton, kCustomGridButton, kCustomGridButton);
}

}  // namespace

BOOL CALLBACK RASTERDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  return optionDialogMessage(dialog, msg, wParam, onInitDialog, kButtons, onOtherCommand);
}
