// The serial link: the one port of the application (commId, chosenPort, openedPort), its
// opening with 9600 baud 8N1, and the byte primitives every exchange with the device is
// built on: ReadByteWithAbort, ReadByte, WriteByte, FlushPort.
// The reads wait in the platform (WaitCommInput) instead of spinning. ReadByte blocks for
// the rest of its time-out at once; ReadByteWithAbort waits in slices of 10 ms and only when
// no message was waiting, so the user interface keeps its turn.
#include <algorithm>
#include <chrono>
#include <thread>

#include "device/device.h"
#include "platform/kernel.h"

int commId = -1;
BYTE chosenPort = kPortCom1;
BYTE openedPort;
WORD readTimeout = 200;

namespace {

DCB lineSettings;  // the application-wide line settings of start-up and command 1401

constexpr DWORD kAbortSliceMs = 10;

const char* portSettingsString(BYTE port) {
  switch (port) {
    case kPortCom2: return "COM2:9600,n,8,1";
    case kPortCom3: return "COM3:9600,n,8,1";
    case kPortCom4: return "COM4:9600,n,8,1";
    default: return "COM1:9600,n,8,1";
  }
}

// The time-out in milliseconds: readTimeout PC timer ticks of 1/18.2065 s (3641 for 200).
LONG readLimitMs() { return static_cast<LONG>(readTimeout * 18.2065); }

LONG elapsedSince(DWORD t0) {
  LONG d = static_cast<LONG>(GetTickCount() - t0);
  return d < 0 ? -d : d;
}

// Takes one waiting byte into *byte; 1 if there was one.
int takeWaitingByte(BYTE* byte) {
  COMSTAT status{};
  GetCommError(commId, &status);
  if (status.cbInQue == 0) return 0;
  BYTE b = 0;
  if (ReadComm(commId, &b, 1) != 1) return 0;
  *byte = b;
  return 1;
}

// Waits up to ms for a byte to arrive; 0 when the open port has hung up (the device or its
// adapter is gone), so that the read fails at once instead of holding the program for the
// rest of its time-out. Without a port there is nothing to wait on: the time simply passes.
int waitForByte(LONG ms) {
  if (ms <= 0) return 1;
  if (WaitCommInput(commId, static_cast<DWORD>(ms)) >= 0) return 1;
  if (commId >= 0) return 0;
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  return 1;
}

}  // namespace

const char* portDeviceName(BYTE port) {
  switch (port) {
    case kPortCom2: return "COM2";
    case kPortCom3: return "COM3";
    case kPortCom4: return "COM4";
    default: return "COM1";
  }
}

int OpenChosenPort(DCB* settings) {
  DCB* block = settings != nullptr ? settings : &lineSettings;
  commId = OpenComm(portDeviceName(chosenPort), 200, 200);
  BuildCommDCB(portSettingsString(chosenPort), block);
  if (commId < 0) return 0;
  block->Id = static_cast<BYTE>(commId);
  SetCommState(block);
  return 1;
}

void SetReadTimeout(WORD value) { readTimeout = value; }

int savePortSetting() {
  return WritePrivateProfileString("ZAVODO", "Schnittstelle", portDeviceName(chosenPort), "ZAVODO.INI") ? 1 : 0;
}

WORD ReadByteWithAbort(HWND dialog, BYTE* byte) {
  const DWORD t0 = GetTickCount();
  const LONG limit = readLimitMs();
  for (;;) {
    MSG msg;
    BOOL hadMessage = PeekMessage(&msg, 0, 0, 0, PM_REMOVE);
    if (hadMessage) {
      // A release over the dialog's button (any child of it) is the user's cancel.
      if (msg.message == WM_LBUTTONUP && IsChild(dialog, msg.hwnd)) {
        MessageBeep(0);
        return ReadAborted;
      }
      DispatchMessage(&msg);
    }
    if (takeWaitingByte(byte)) return ReadOk;
    LONG elapsed = elapsedSince(t0);
    if (elapsed > limit) return ReadTimedOut;
    if (!hadMessage && !waitForByte(std::min<LONG>(kAbortSliceMs, limit - elapsed + 1)))
      return ReadTimedOut;
  }
}

WORD ReadByte(BYTE* byte) {
  const DWORD t0 = GetTickCount();
  const LONG limit = readLimitMs();
  for (;;) {
    if (takeWaitingByte(byte)) return ReadOk;
    LONG elapsed = elapsedSince(t0);
    if (elapsed > limit) return ReadTimedOut;
    if (!waitForByte(limit - elapsed + 1)) return ReadTimedOut;
  }
}

void WriteByte(BYTE byte) { WriteComm(commId, &byte, 1); }

void FlushPort() {
  FlushComm(commId, COMM_TRANSMIT_QUEUE);
  FlushComm(commId, COMM_RECEIVE_QUEUE);
  GetCommEventMask(commId, 0xFFFF);
}
