// The device link: the application's one port (DeviceLink), its opening at 9600 baud 8N1 and
// the byte primitives every exchange is built on. Reads wait in the platform (WaitCommInput)
// instead of spinning: without a cancel check for the rest of their time-out at once, with
// one in slices of 10 ms, and only when the check had nothing to do.
#include <algorithm>
#include <chrono>

#include "device/device_protocol.h"

DeviceLink deviceLink;

namespace {

DCB linkLineSettings;  // the line settings of opens that bring no block of their own

constexpr DWORD kCheckSliceMs = 10;

const char* portSettingsString(BYTE port) {
  switch (port) {
    case kPortCom2: return "COM2:9600,n,8,1";
    case kPortCom3: return "COM3:9600,n,8,1";
    case kPortCom4: return "COM4:9600,n,8,1";
    default: return "COM1:9600,n,8,1";
  }
}

DWORD steadyMs() {
  using namespace std::chrono;
  return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

}  // namespace

DWORD linkNow(const LinkHooks& hooks) { return hooks.clock ? hooks.clock() : steadyMs(); }

namespace {

DWORD now(const LinkHooks& hooks) { return linkNow(hooks); }

LONG elapsedSince(const LinkHooks& hooks, DWORD t0) {
  LONG d = static_cast<LONG>(now(hooks) - t0);
  return d < 0 ? -d : d;
}

// Takes one waiting byte into *byte; 1 if there was one. The read does not block, so it
// is its own look at the queue.
int takeWaitingByte(const DeviceLink& link, BYTE* byte) {
  BYTE b = 0;
  if (ReadComm(link.commId, &b, 1) != 1) return 0;
  *byte = b;
  return 1;
}

// Waits up to ms for a byte to arrive; 0 when the port has hung up (the device or its
// adapter is gone), so that the read fails at once instead of holding on for its time-out.
int waitForByte(const DeviceLink& link, LONG ms) {
  if (ms <= 0) return 1;
  return WaitCommInput(link.commId, static_cast<DWORD>(ms)) >= 0 ? 1 : 0;
}

}  // namespace

const char* linkResultText(LinkResult result) {
  switch (result) {
    case LinkOk: return "done";
    case LinkSilent: return "no answer from the device";
    case LinkNak: return "the device refused (NAK)";
    case LinkGarbage: return "unexpected answer from the device";
    case LinkBadCheck: return "wrong check byte in a received block";
    case LinkFrameRefused: return "the program cannot be taken";
    case LinkCancelled: return "cancelled";
    case LinkNoPort: return "no port open";
    case LinkPortFailed: return "the port refused to send";
  }
  return "unknown failure";
}

const char* portDeviceName(BYTE port) {
  switch (port) {
    case kPortCom2: return "COM2";
    case kPortCom3: return "COM3";
    case kPortCom4: return "COM4";
    default: return "COM1";
  }
}

int openLinkPort(DeviceLink& link, DCB* settings) {
  return openLinkTarget(link, portDeviceName(link.chosenPort), settings);
}

int openLinkTarget(DeviceLink& link, const char* target, DCB* settings) {
  DCB* block = settings != nullptr ? settings : &linkLineSettings;
  link.commId = OpenComm(target, 200, 200);
  BuildCommDCB(portSettingsString(link.chosenPort), block);
  if (link.commId < 0) return 0;
  block->Id = static_cast<BYTE>(link.commId);
  SetCommState(block);
  return 1;
}

void closeLinkPort(DeviceLink& link) {
  if (link.commId >= 0) CloseComm(link.commId);
  link.commId = -1;
}

int reopenChosenPort(DeviceLink& link, DCB* settings) {
  closeLinkPort(link);
  const int opened = openLinkPort(link, settings);
  link.openedPort = link.chosenPort;
  return opened;
}

LONG linkReadLimitMs(const DeviceLink& link) { return static_cast<LONG>(link.readTimeout * 18.2065); }

LinkResult linkReadByte(DeviceLink& link, const LinkHooks& hooks, BYTE* byte) {
  if (link.commId < 0) return LinkNoPort;
  const DWORD t0 = now(hooks);
  LONG limit = linkReadLimitMs(link);
  if (hooks.limitMs > 0 && hooks.limitMs < limit) limit = hooks.limitMs;
  for (;;) {
    const LinkCheck check = hooks.cancel ? hooks.cancel() : LinkGoOn;
    if (check == LinkStop) return LinkCancelled;
    if (takeWaitingByte(link, byte)) return LinkOk;
    const LONG elapsed = elapsedSince(hooks, t0);
    if (elapsed > limit) return LinkSilent;
    if (check == LinkLookAgain) continue;
    const LONG rest = limit - elapsed + 1;
    if (!waitForByte(link, hooks.cancel ? std::min<LONG>(kCheckSliceMs, rest) : rest)) return LinkSilent;
  }
}

LinkResult linkReadAck(DeviceLink& link, const LinkHooks& hooks) {
  BYTE answer = 0;
  const LinkResult result = linkReadByte(link, hooks, &answer);
  if (result != LinkOk) return result;
  if (answer == kLinkAck) return LinkOk;
  return answer == kLinkNak ? LinkNak : LinkGarbage;
}

LinkResult linkWriteByte(DeviceLink& link, BYTE byte) {
  if (link.commId < 0) return LinkNoPort;
  return WriteComm(link.commId, &byte, 1) == 1 ? LinkOk : LinkPortFailed;
}

LinkResult linkWriteAcked(DeviceLink& link, const LinkHooks& hooks, BYTE byte) {
  const LinkResult written = linkWriteByte(link, byte);
  return written == LinkOk ? linkReadAck(link, hooks) : written;
}

void linkFlush(DeviceLink& link) {
  FlushComm(link.commId, COMM_TRANSMIT_QUEUE);
  FlushComm(link.commId, COMM_RECEIVE_QUEUE);
  GetCommEventMask(link.commId, 0xFFFF);
}

int OpenChosenPort(DCB* settings) { return openLinkPort(deviceLink, settings); }

void SetReadTimeout(WORD value) { deviceLink.readTimeout = value; }

WORD ReadByte(BYTE* byte) { return linkReadByte(deviceLink, {}, byte) == LinkOk ? ReadOk : ReadTimedOut; }

int WriteByte(BYTE byte) { return linkWriteByte(deviceLink, byte) == LinkOk ? 1 : 0; }

void FlushPort() { linkFlush(deviceLink); }
