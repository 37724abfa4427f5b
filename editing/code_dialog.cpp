// CODEBERECHNENDLGPROC, the dialog "DLG_CODEBERECHNEN": reads the code kind, resolution,
// width, alignment and start track, checks them and runs calculateCode. Bad numbers are
// refused silently (the dialog stays open); an odd resolution for a Gray code is explained
// with a hint.
#include "editing/code_calc.h"
#include "app/dialog_buttons.h"
#include "editing/editing.h"
#include "app/services.h"

namespace {

constexpr int kGrayButton = 1028;
constexpr int kStrobeButton = 1031;
constexpr int kResolutionField = 1032;
constexpr int kWidthField = 1033;
constexpr int kLeftButton = 1039;
constexpr int kCentredButton = 1040;
constexpr int kStartTrackField = 1004;
constexpr DWORD kHelpTopic = 29;

int readSigned(HWND dialog, int id) {
  BOOL translated = FALSE;
  return static_cast<short>(GetDlgItemInt(dialog, id, &translated, TRUE));
}

void onInitDialog(HWND dialog) {
  SetDlgItemInt(dialog, kStartTrackField, static_cast<UINT>(codeStartTrack + 1), TRUE);
  int resolution = codeResolution >= 1 && codeResolution <= program.positions
                       ? codeResolution
                       : program.gridPositions;
  SetDlgItemInt(dialog, kResolutionField, static_cast<UINT>(resolution), TRUE);
  SetDlgItemInt(dialog, kWidthField, static_cast<UINT>(codeWidth), TRUE);
  CheckRadioButton(dialog, kGrayButton, kStrobeButton, kGrayButton);
  CheckRadioButton(dialog, kLeftButton, kCentredButton, kLeftButton);
}

int selectedKind(HWND dialog) {
  for (int id = kGrayButton; id <= kStrobeButton; ++id)
    if (IsDlgButtonChecked(dialog, id)) return id - kGrayButton;
  return CodeGray;
}

void onOk(HWND dialog) {
  // The settings are remembered as typed, also when they are refused below.
  codeStartTrack = readSigned(dialog, kStartTrackField) - 1;
  codeResolution = readSigned(dialog, kResolutionField);
  codeWidth = readSigned(dialog, kWidthField);
  if (!codeSettingsAccepted()) return;
  int kind = selectedKind(dialog);
  if (!codeKindFitsResolution(kind)) {
    MessageBeep(MB_ICONASTERISK);
    showMessage(dialog, TextId::kOnlyEvenNumbers, TextId::kTip, MB_OK | MB_ICONINFORMATION);
    return;
  }
  int alignment = IsDlgButtonChecked(dialog, kCentredButton) ? CodeCentred : CodeLeft;
  // The grid map is rebuilt twice for the code steps: show the hourglass meanwhile.
  HCURSOR previous = showHourglass();
  calculateCode(kind, alignment);
  SetCursor(previous);
  EndDialog(dialog, 1);
}

constexpr DialogButtons kButtons{.ok = onOk, .helpTopic = kHelpTopic};

}  // namespace

BOOL CALLBACK CODEBERECHNENDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  return optionDialogMessage(dialog, msg, wParam, onInitDialog, kButtons);
}
