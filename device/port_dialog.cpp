// The port dialog "DUE_DLG" (DUEDLGPROC): the user picks COM1..COM4. OK opens the picked port
// when it is not the one the dialog or command 1401 opened last, and keeps the dialog open
// with message 885 while no port could be opened; a good choice is written to the settings.
// Below the buttons the dialog shows where each COM name leads (a device path or a network
// address), so that the user sees where a send will go.
#include <string>

#include "device/device.h"
#include "app/windows.h"
#include "app/services.h"

namespace {

constexpr DWORD kHelpTopicPort = 39;
constexpr int kPortTargetsText = 107;  // one line per port: "COM 1: /dev/ttyS0"

void showPortTargets(HWND dialog) {
  std::string lines;
  for (BYTE port : {kPortCom1, kPortCom2, kPortCom3, kPortCom4}) {
    char label[32] = "";
    char target[256] = "";
    GetDlgItemText(dialog, port, label, sizeof label);
    GetCommTarget(portDeviceName(port), target, sizeof target);
    if (!lines.empty()) lines += "\n";
    lines += std::string(label) + ": " + target;
  }
  SetDlgItemText(dialog, kPortTargetsText, lines.c_str());
}

BOOL onInitDialog(HWND dialog) {
  CheckRadioButton(dialog, kPortCom1, kPortCom4, deviceLink.chosenPort);
  showPortTargets(dialog);
  return TRUE;
}

BYTE checkedPort(HWND dialog) {
  if (IsDlgButtonChecked(dialog, kPortCom4)) return kPortCom4;
  if (IsDlgButtonChecked(dialog, kPortCom3)) return kPortCom3;
  if (IsDlgButtonChecked(dialog, kPortCom2)) return kPortCom2;
  return kPortCom1;
}

// A port the dialog tried already is not tried again: OK with the same choice after a failed
// open only repeats the message.
BOOL onOk(HWND dialog) {
  deviceLink.chosenPort = checkedPort(dialog);
  if (deviceLink.chosenPort != deviceLink.openedPort) {
    DCB dialogSettings{};
    reopenChosenPort(deviceLink, &dialogSettings);
  }
  if (deviceLink.commId < 0) {
    MessageBeep(MB_ICONASTERISK);
    showPortOpenFailure();
    return FALSE;
  }
  savePortSetting();
  EndDialog(dialog, 1);
  return TRUE;
}

BOOL onCommand(HWND dialog, WPARAM id) {
  switch (id) {
    case IDOK:
      return onOk(dialog);
    case IDCANCEL:
      EndDialog(dialog, 1);
      return TRUE;
    case kHelpButtonId:
      showHelpTopic(MainWindow, kHelpTopicPort);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void showPortOpenFailure() {
  char detail[512] = "";
  GetCommOpenError(detail, sizeof detail);
  std::string text = loadText(TextId::kCouldNotOpenPort, 1);
  if (detail[0] != 0) text += std::string("\n\n") + detail;
  MessageBox(MainWindow, text.c_str(), loadText(TextId::kTip, 2), MB_ICONINFORMATION | MB_OK);
}

BOOL CALLBACK DUEDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  switch (msg) {
    case WM_INITDIALOG:
      return onInitDialog(dialog);
    case WM_COMMAND:
      return onCommand(dialog, wParam);
  }
  return FALSE;
}
