// The zero-point adjustment ("DLG_NULLJUSTAGE", NPJUSTDLGPROC): after "Start" the device's
// actual position is read ten times a second and shown; "Take over" makes it the zero point
// of the program and sends it to the device ('N'). On a successful write the device image
// takes the new zero point as well, since the device now holds it; after Escape or a failure
// it stays as it was. A zero point that changes marks the program modified.
#include "device/device.h"
#include "app/services.h"

WORD zeroCandidate;

namespace {

constexpr int kPositionText = 101;
constexpr int kStartButton = 2002;
constexpr int kCmdStartTimer = 2000;
constexpr int kCmdLinkError = 2001;
constexpr UINT kPollTimer = 1;
constexpr UINT kPollIntervalMs = 100;
constexpr DWORD kHelpTopic = 33;

// 0 until "Start" was pressed, 1 afterwards.
BYTE adjustPhase;
// A failure was met and its message posted: a poll or "Take over" still queued does nothing,
// so that one failure gives one message.
BYTE adjustFailed;

void failOnce(HWND dialog) {
  if (adjustFailed) return;
  adjustFailed = 1;
  PostMessage(dialog, WM_COMMAND, kCmdLinkError, 0);
}

void onInitDialog(HWND dialog) {
  SetDlgItemInt(dialog, kPositionText, program.zeroPoint + 1u, FALSE);
  SetDlgItemText(dialog, kStartButton, loadText(TextId::kStart, 2));
  adjustPhase = 0;
  adjustFailed = 0;
}

void onStart(HWND dialog) {
  char text[kTextSlotSize];
  OemToAnsi(loadText(TextId::kTakeOver, 2), text);
  SetDlgItemText(dialog, kStartButton, text);
  PostMessage(dialog, WM_COMMAND, kCmdStartTimer, 0);
  adjustPhase = 1;
}

void onTimer(HWND dialog) {
  if (adjustFailed) return;
  WORD raw = 0;
  if (!PollPosition(1, &raw)) {
    failOnce(dialog);
    return;
  }
  takePositionReading(raw, &zeroCandidate);
  SetDlgItemInt(dialog, kPositionText, zeroCandidate + 1u, FALSE);
}

void onTakeOver(HWND dialog) {
  if (adjustFailed) return;
  if (program.zeroPoint != zeroCandidate) ModifiedFlag = 1;
  setZeroPoint(&program, zeroCandidate);
  if (writeZeroPoint(deviceLink, {}, zeroCandidate) != LinkOk) {
    // The timer goes on until the error is handled.
    failOnce(dialog);
    return;
  }
  setZeroPoint(&deviceImage, zeroCandidate);
  KillTimer(dialog, kPollTimer);
  EndDialog(dialog, 1);
}

void onLinkError(HWND dialog) {
  KillTimer(dialog, kPollTimer);
  MessageBeep(0);
  showMessage(dialog, TextId::kTransmissionError, TextId::kError, MB_ICONEXCLAMATION | MB_OK);
  EndDialog(dialog, 1);
}

void onCancel(HWND dialog) {
  KillTimer(dialog, kPollTimer);
  EndDialog(dialog, 1);
}

BOOL onCommand(HWND dialog, WPARAM id) {
  switch (id) {
    case kStartButton:
      if (adjustPhase == 0)
        onStart(dialog);
      else
        onTakeOver(dialog);
      return TRUE;
    case kCmdStartTimer:
      SetTimer(dialog, kPollTimer, kPollIntervalMs, nullptr);
      return TRUE;
    case kCmdLinkError:
      onLinkError(dialog);
      return TRUE;
    case IDCANCEL:
      onCancel(dialog);
      return TRUE;
    case kHelpButtonId:
      showHelpTopic(dialog, kHelpTopic);
      return TRUE;
    default:
      return FALSE;
  }
}

}  // namespace

BOOL CALLBACK NPJUSTDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  switch (msg) {
    case WM_INITDIALOG:
      onInitDialog(dialog);
      return TRUE;
    case WM_TIMER:
      onTimer(dialog);
      return TRUE;
    case WM_COMMAND:
      return onCommand(dialog, wParam);
    default:
      return FALSE;
  }
}
