// RASTERDLGPROC, the dialog "DLG_RASTER": the grid as one of six presets or a typed number of
// grid steps (1..4096), and whether the track diagram draws grid lines. OK rebuilds the grid
// map. The grid is stored in the program file, so a change marks the program modified.
#include "app/dialog_buttons.h"
#include "editing/editing.h"
#include "app/services.h"

namespace {

constexpr int kFirstGridButton = kGridChoiceFirst;  // 1009
constexpr int kCustomGridButton = kGridChoiceCustom;  // 1015
constexpr int kCustomGridField = 1017;
constexpr int kShowGridBox = 1018;
constexpr DWORD kHelpTopic = 28;
constexpr int kMaxGridPositions = 4096;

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

// The grid steps the dialog names: a preset's, or the typed number; 0 when the typed number
// is unusable, -1 when no grid button is chosen.
int chosenGridPositions(HWND dialog, int button) {
  if (button == 0) return -1;
  if (button != kCustomGridButton) return kPresetGrids[button - kFirstGridButton];
  BOOL translated = FALSE;
  const int typed = static_cast<short>(GetDlgItemInt(dialog, kCustomGridField, &translated, TRUE));
  if (!translated || typed <= 0 || typed > kMaxGridPositions) return 0;
  return typed;
}

// An unusable custom grid keeps the dialog open and changes nothing, so that Cancel then
// leaves the program (grid lines, choice, steps and modified flag) as it was.
void onOk(HWND dialog) {
  const int button = selectedGridButton(dialog);
  const int grid = chosenGridPositions(dialog, button);
  if (grid == 0) return;
  const std::uint8_t showGrid = IsDlgButtonChecked(dialog, kShowGridBox) ? 1 : 0;
  if (program.showGrid != showGrid) ModifiedFlag = 1;
  program.showGrid = showGrid;
  if (grid > 0) {
    if (program.gridChoice != button || program.gridPositions != grid) ModifiedFlag = 1;
    program.gridChoice = static_cast<std::uint16_t>(button);
    program.gridPositions = static_cast<std::uint16_t>(grid);
  }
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
