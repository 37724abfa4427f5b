// The three transfer dialogs on "DLG_SEND": SENDTABPROC writes the program to the device
// ('W'), RECEIVETABPROC reads the device's program into the editor, MONITORTABPROC reads it
// into the device image for the monitor. Each step (handshake, one block, the close) is one
// command the dialog posts to itself, so the dialog's loop runs between blocks; the reads
// dispatch messages while they wait, so a click on "Cancel" arrives as an abort.
// Departures from the bare protocol, for safety: the transfer starts from the first paint
// only (a later repaint never cancels it); a received block whose check byte is not the XOR
// of its bytes, or a first block that names 0 or more than 4096 positions, is answered with
// NAK and ends the transfer with the error message, program and device image untouched.
// A frame naming more than 16 tracks is refused the same way, as the frame reader refuses it,
// and so is a program with a track count other than 8 or 16, which no program file can carry.
#include <cstring>

#include "device/device.h"
#include "device/device_link.h"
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

void endTransfer(HWND dialog) {
  transferRun.ended = 1;
  EndDialog(dialog, 1);
}

// A read that failed: an abort ends a send silently; everything else is reported.
void readFailed(HWND dialog, TransferKind kind, WORD result) {
  if (kind == TransferSend && result == ReadAborted)
    PostMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  else
    PostMessage(dialog, WM_COMMAND, kCmdLinkError, 0);
}

// Reads one byte that must be ACK; on anything else the failure is posted.
int readAck(HWND dialog, TransferKind kind) {
  BYTE answer = 0;
  WORD result = ReadByteWithAbort(dialog, &answer);
  if (result == ReadOk && answer == kLinkAck) return 1;
  readFailed(dialog, kind, result == ReadOk ? ReadTimedOut : result);
  return 0;
}

void onInitDialog(TransferKind kind) {
  std::memset(&transferRun, 0, sizeof transferRun);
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
    transferRun.total = kFrameSize;
    transferRun.started = 1;
    SetDlgItemText(dialog, kStatusText, loadText(TextId::kTransmissionRunning, 2));
    FlushPort();
    PostMessage(dialog, WM_COMMAND, kCmdWriteHandshake, 0);
  } else {
    transferRun.started = 1;
    transferRun.total = kFrameSize;
    SetDlgItemText(dialog, kStartButton, loadText(TextId::kCancel, 2));
    SetDlgItemText(dialog, kStatusText, loadText(TextId::kTransmissionRunning, 2));
    PostMessage(dialog, WM_COMMAND, kCmdReadHandshake, 0);
  }
}

void onHandshake(HWND dialog, TransferKind kind, BYTE command, int next) {
  WriteByte(kLinkStx);
  if (!readAck(dialog, kind)) return;
  WriteByte(command);
  if (!readAck(dialog, kind)) return;
  PostMessage(dialog, WM_COMMAND, static_cast<WPARAM>(next), 0);
}

void sendSucceeded(HWND dialog) {
  SetDlgItemText(dialog, kStatusText, loadText(TextId::kTransmissionFinished, 2));
  SetDlgItemText(dialog, kStartButton, loadText(TextId::kOk, 2));
  std::memcpy(&deviceImage, &program, sizeof program);
  InvalidateRect(monitorWindow, nullptr, FALSE);
  endTransfer(dialog);
}

void onSendBlock(HWND dialog) {
  if (transferRun.count + kFrameBlockSize > kFrameSize) return;
  transferRun.blockCheck = 0;
  for (int i = 0; i < kFrameBlockSize; ++i) {
    BYTE b = transferFrame[transferRun.count];
    WriteByte(b);
    transferRun.blockCheck ^= b;
    ++transferRun.count;
  }
  WriteByte(transferRun.blockCheck);
  if (!readAck(dialog, TransferSend)) return;
  ShowTransferProgress(dialog, static_cast<int>((transferRun.count + 1) * 100.0 / kFrameSize));
  if (transferRun.count < kFrameSize) {
    PostMessage(dialog, WM_COMMAND, kCmdSendBlock, 0);
    return;
  }
  WriteByte(kLinkEtx);
  if (!readAck(dialog, TransferSend)) return;
  sendSucceeded(dialog);
}

// A received program takes the place of the editor's: rise directions other than left are
// right, and the view is limited to the received positions as for a new program.
void receiveSucceeded(HWND dialog) {
  if (!ParseFrameIntoProgram()) {
    PostMessage(dialog, WM_COMMAND, kCmdLinkError, 0);
    return;
  }
  if (program.riseDirection != '1') program.riseDirection = '2';
  if (program.positions < viewRange.viewWidth) viewRange.viewWidth = program.positions;
  viewRange.viewStart = 0;
  std::memcpy(&deviceImage, &program, sizeof program);
  endTransfer(dialog);
}

void readBackSucceeded(HWND dialog) {
  if (!ParseFrameIntoDeviceImage()) {
    PostMessage(dialog, WM_COMMAND, kCmdLinkError, 0);
    return;
  }
  endTransfer(dialog);
}

// Whether the block just received may be taken: its check byte is the XOR of its bytes, and
// the first block holds a header that the frame's destination can take.
int receivedBlockValid(int start, BYTE check, TransferKind kind) {
  BYTE sum = 0;
  for (int i = start; i < start + kFrameBlockSize; ++i) sum ^= transferFrame[i];
  if (sum != check) return 0;
  return start != 0 || transferFrameAcceptable(kind == TransferReceive);
}

void onReceiveBlock(HWND dialog, TransferKind kind) {
  if (transferRun.count + kFrameBlockSize > kFrameSize) return;
  const int start = transferRun.count;
  for (int i = 0; i < kFrameBlockSize; ++i) {
    BYTE b = 0;
    WORD result = ReadByteWithAbort(dialog, &b);
    if (result != ReadOk) {
      readFailed(dialog, kind, result);
      return;
    }
    transferFrame[transferRun.count] = b;
    ++transferRun.count;
  }
  BYTE check = 0;
  WORD result = ReadByteWithAbort(dialog, &check);
  if (result != ReadOk) {
    readFailed(dialog, kind, result);
    return;
  }
  if (!receivedBlockValid(start, check, kind)) {
    WriteByte(kLinkNak);
    PostMessage(dialog, WM_COMMAND, kCmdLinkError, 0);
    return;
  }
  WriteByte(kLinkAck);
  ShowTransferProgress(dialog, static_cast<int>(transferRun.count * 100.0 / kFrameSize));
  if (transferRun.count < kFrameSize) {
    PostMessage(dialog, WM_COMMAND, kCmdReceiveBlock, 0);
    return;
  }
  WriteByte(kLinkEtx);
  if (!readAck(dialog, kind)) return;
  if (kind == TransferReceive)
    receiveSucceeded(dialog);
  else
    readBackSucceeded(dialog);
}

void onLinkError(HWND dialog) {
  MessageBeep(0);
  showMessage(dialog, TextId::kTransmissionError, TextId::kError, MB_ICONEXCLAMATION | MB_OK);
  endTransfer(dialog);
}

BOOL onCommand(HWND dialog, TransferKind kind, WPARAM id) {
  // A step posted before the dialog was ended (by a nested Cancel) does nothing more.
  if (transferRun.ended) return TRUE;
  switch (id) {
    case kStartButton:
      if (transferRun.started) {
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
      if (kind == TransferSend) onSendBlock(dialog);
      return TRUE;
    case kCmdReceiveBlock:
      if (kind != TransferSend) onReceiveBlock(dialog, kind);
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
