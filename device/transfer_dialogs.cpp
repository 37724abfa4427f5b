// The three transfer dialogs on "DLG_SEND": SENDTABPROC writes the program to the device
// ('W'), RECEIVETABPROC reads the device's program into the editor, MONITORTABPROC reads it
// into the device image for the monitor. Each step (handshake, one block, the close) is one
// command the dialog posts to itself, so the dialog's loop runs between blocks; the reads
// dispatch messages while they wait, so a click on "Cancel" arrives as an abort. The bytes
// on the line are the device protocol's (device_protocol.h); this file is the dialogs.
// Departures from the bare protocol, for safety: the transfer starts from the first paint
// only (a later repaint never cancels it); a received block whose check byte is not the XOR
// of its bytes, or a first block that names 0 or more than 4096 positions, is answered with
// NAK and ends the transfer with the error message, program and device image untouched.
// A frame naming more than 16 tracks is refused the same way, as the frame reader refuses it,
// and so is a program with a track count other than 8 or 16, which no program file can carry.
#include <cstdio>
#include <cstring>

#include "device/device.h"
#include "app/windows.h"
#include "app/services.h"

TransferRun transferRun;

namespace {

constexpr int kStatusText = 101;
constexpr int kStartButton = 102;
constexpr int kCmdSendBlock = 2000;
constexpr int kCmdLinkError = 2001;
constexpr int kCmdReadHandshake = 2003;
constexpr int kCmdReceiveBlock = 2005;
constexpr int kCmdWriteHandshake = 2006;

enum TransferKind { TransferSend, TransferReceive, TransferReadBack };

// A transfer that ends before it went through leaves the device inside it: the next one
// waits until the device has dropped it.
void endTransfer(HWND dialog) {
  if (transferRun.started && !transferRun.succeeded && !deviceLink.broken) linkBreakOff(deviceLink, {});
  transferRun.ended = 1;
  EndDialog(dialog, 1);
}

// The hooks of a step: the dialog's cancel check, which also stops the wait once "Cancel"
// was pressed or the dialog ended by a command dispatched meanwhile (the platform delivers
// a click on the button as its command), and the bar after every block (the send counts the
// check byte of the block in its percentage).
LinkHooks stepHooks(HWND dialog, TransferKind kind) {
  LinkHooks hooks = dialogLinkHooks(dialog);
  hooks.cancel = [check = hooks.cancel] {
    if (transferRun.cancelled || transferRun.ended) return LinkStop;
    const LinkCheck answer = check();
    return transferRun.cancelled || transferRun.ended ? LinkStop : answer;
  };
  hooks.progress = [dialog, kind](int done, int total) {
    const int shown = kind == TransferSend ? done + 1 : done;
    ShowTransferProgress(dialog, static_cast<int>(shown * 100.0 / total));
  };
  return hooks;
}

// A step that failed: a cancel ends a send silently; everything else is reported, a received
// program refused for its track count with a message of its own.
void stepFailed(HWND dialog, TransferKind kind, LinkResult result) {
  if (kind == TransferReceive && result == LinkFrameRefused) transferRun.refusedTracks = frameRefusedTrackCount();
  if (kind == TransferSend && result == LinkCancelled)
    PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  else
    PostMessage(dialog, WM_COMMAND, kCmdLinkError, 0);
}

void onInitDialog(TransferKind kind) {
  transferRun = TransferRun{};
  transferRun.refusedTracks = -1;
  transferRun.link.intoProgram = kind == TransferReceive ? 1 : 0;
  transferPercent = 0;
  transferPercentShown = 0;
  if (kind != TransferSend) FlushPort();
}

// The bar is drawn through its own DC after the paint; START is posted from the first paint
// only, since START while a transfer runs is a cancel.
void onPaint(HWND dialog) {
  PAINTSTRUCT ps;
  BeginPaint(dialog, &ps);
  EndPaint(dialog, &ps);
  PaintTransferProgress(dialog);
  if (transferRun.startPosted) return;
  transferRun.startPosted = 1;
  PostMessage(dialog, WM_COMMAND, kStartButton, 0);
}

void onStart(HWND dialog, TransferKind kind) {
  if (kind == TransferSend) {
    SetDlgItemText(dialog, kStartButton, loadText(TextId::kCancel, 2));
    SetDlgItemText(dialog, kStatusText, loadText(TextId::kWorkingOnData, 2));
    if (!BuildTransferFrame()) {
      PostMessage(dialog, WM_COMMAND, kCmdLinkError, 0);
      return;
    }
    transferRun.started = 1;
    SetDlgItemText(dialog, kStatusText, loadText(TextId::kTransmissionRunning, 2));
    FlushPort();
    PostMessage(dialog, WM_COMMAND, kCmdWriteHandshake, 0);
  } else {
    transferRun.started = 1;
    SetDlgItemText(dialog, kStartButton, loadText(TextId::kCancel, 2));
    SetDlgItemText(dialog, kStatusText, loadText(TextId::kTransmissionRunning, 2));
    PostMessage(dialog, WM_COMMAND, kCmdReadHandshake, 0);
  }
}

void onHandshake(HWND dialog, TransferKind kind, BYTE command, int next) {
  transferRun.waiting = 1;
  const LinkResult result = linkHandshake(deviceLink, stepHooks(dialog, kind), command);
  transferRun.waiting = 0;
  if (result != LinkOk) {
    stepFailed(dialog, kind, result);
    return;
  }
  PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(next), 0);
}

void sendSucceeded(HWND dialog) {
  SetDlgItemText(dialog, kStatusText, loadText(TextId::kTransmissionFinished, 2));
  SetDlgItemText(dialog, kStartButton, loadText(TextId::kOk, 2));
  std::memcpy(&deviceImage, &program, sizeof program);
  InvalidateRect(monitorWindow, nullptr, FALSE);
  transferRun.succeeded = 1;
  endTransfer(dialog);
}

// The frame is complete: it becomes the program (a receive) or the device image.
void receiveSucceeded(HWND dialog, TransferKind kind) {
  const int taken = kind == TransferReceive ? takeReceivedProgram() : ParseFrameIntoDeviceImage();
  if (!taken) {
    PostMessage(dialog, WM_COMMAND, kCmdLinkError, 0);
    return;
  }
  transferRun.succeeded = 1;
  endTransfer(dialog);
}

// One block, and after the last one the close; the next block is posted.
void onBlock(HWND dialog, TransferKind kind) {
  LinkTransfer& run = transferRun.link;
  const LinkHooks hooks = stepHooks(dialog, kind);
  transferRun.waiting = 1;
  const LinkResult result =
      kind == TransferSend ? linkSendBlock(deviceLink, hooks, run) : linkReceiveBlock(deviceLink, hooks, run);
  transferRun.waiting = 0;
  if (result != LinkOk) {
    stepFailed(dialog, kind, result);
    return;
  }
  if (run.count < kFrameSize) {
    PostMessage(dialog, WM_COMMAND, kind == TransferSend ? kCmdSendBlock : kCmdReceiveBlock, 0);
    return;
  }
  if (kind == TransferSend)
    sendSucceeded(dialog);
  else
    receiveSucceeded(dialog, kind);
}

void onLinkError(HWND dialog) {
  transferRun.failed = 1;
  MessageBeep(0);
  if (transferRun.refusedTracks >= 0) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "The device's program has %d tracks. ZAVODO takes programs of 8 or 16 tracks; nothing was changed.",
                  transferRun.refusedTracks);
    MessageBox(dialog, text, loadText(TextId::kError, 2), MB_ICONEXCLAMATION | MB_OK);
  } else {
    showMessage(dialog, TextId::kTransmissionError, TextId::kError, MB_ICONEXCLAMATION | MB_OK);
  }
  endTransfer(dialog);
}

BOOL onCommand(HWND dialog, TransferKind kind, WPARAM id) {
  // A step posted before the dialog was ended (by a nested Cancel) does nothing more.
  if (transferRun.ended) return TRUE;
  switch (id) {
    case kStartButton:
      if (transferRun.started && transferRun.waiting) {
        // "Cancel" while a step waits for the device: the wait ends at once, as a cancel
        // of the read (a send ends silently, a receive with the error message).
        MessageBeep(0);
        transferRun.cancelled = 1;
      } else if (transferRun.started) {
        MessageBeep(0);
        endTransfer(dialog);
      } else {
        onStart(dialog, kind);
      }
      return TRUE;
    case IDCANCEL:
      endTransfer(dialog);
      return TRUE;
    case kCmdWriteHandshake:
      if (kind == TransferSend) onHandshake(dialog, kind, kLinkWrite, kCmdSendBlock);
      return TRUE;
    case kCmdReadHandshake:
      if (kind != TransferSend) onHandshake(dialog, kind, kLinkRead, kCmdReceiveBlock);
      return TRUE;
    case kCmdSendBlock:
      if (kind == TransferSend) onBlock(dialog, kind);
      return TRUE;
    case kCmdReceiveBlock:
      if (kind != TransferSend) onBlock(dialog, kind);
      return TRUE;
    case kCmdLinkError:
      onLinkError(dialog);
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL transferDialog(TransferKind kind, HWND dialog, UINT msg, WPARAM wParam) {
  switch (msg) {
    case WM_INITDIALOG:
      onInitDialog(kind);
      return TRUE;
    case WM_PAINT:
      onPaint(dialog);
      return TRUE;
    case WM_COMMAND:
      return onCommand(dialog, kind, wParam);
    default:
      return FALSE;
  }
}

}  // namespace

BOOL CALLBACK SENDTABPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  return transferDialog(TransferSend, dialog, msg, wParam);
}

BOOL CALLBACK RECEIVETABPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  return transferDialog(TransferReceive, dialog, msg, wParam);
}

BOOL CALLBACK MONITORTABPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  return transferDialog(TransferReadBack, dialog, msg, wParam);
}
