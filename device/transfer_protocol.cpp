// The program transfer on the line: STX and 'W' or 'R', each answered with ACK, then 261
// blocks of 32 frame bytes with their check byte, then ETX answered with ACK. A written block
// is answered with ACK by the device; a received one by the PC, with NAK where its check
// byte is not the XOR of its bytes or its header cannot be taken. There is no retry: the
// first wrong answer, time-out or cancel ends the transfer. A transfer that broke off keeps
// the device inside it until the device drops it (2 s without a byte); the next transfer
// waits for that instead of having its STX and command letter taken as block bytes.
#include <chrono>
#include <cstring>
#include <thread>

#include "device/device_protocol.h"

namespace {

void reportProgress(const LinkHooks& hooks, const LinkTransfer& run) {
  if (hooks.progress) hooks.progress(run.count, kFrameSize);
}

// Whether the block just received may be taken: its check byte is the XOR of its bytes, and
// the first block holds a header that the frame's destination can take.
LinkResult checkReceivedBlock(int start, BYTE check, int intoProgram) {
  BYTE sum = 0;
  for (int i = start; i < start + kFrameBlockSize; ++i) sum ^= transferFrame[i];
  if (sum != check) return LinkBadCheck;
  if (start == 0 && !transferFrameAcceptable(intoProgram)) return LinkFrameRefused;
  return LinkOk;
}

// After a broken transfer: waits until the line has been quiet for settleMs since the break
// and since the device's last late answer (which is discarded), so that the device has
// dropped the broken transfer. LinkCancelled when the cancel check stops the wait.
LinkResult settleAfterBreak(DeviceLink& link, const LinkHooks& hooks) {
  if (!link.broken || link.commId < 0) return LinkOk;
  DWORD quietSince = link.brokenAt;
  while (linkNow(hooks) - quietSince < link.settleMs) {
    const LinkCheck check = hooks.cancel ? hooks.cancel() : LinkGoOn;
    if (check == LinkStop) return LinkCancelled;
    COMSTAT status{};
    GetCommError(link.commId, &status);
    if (status.cbInQue > 0) {
      FlushComm(link.commId, COMM_RECEIVE_QUEUE);
      quietSince = linkNow(hooks);
    }
    if (check == LinkGoOn) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  link.broken = 0;
  return LinkOk;
}

// The result of a step: a failure leaves the device in the middle of the transfer.
LinkResult stepResult(DeviceLink& link, const LinkHooks& hooks, LinkResult result) {
  if (result != LinkOk && result != LinkNoPort) linkBreakOff(link, hooks);
  return result;
}

LinkResult handshake(DeviceLink& link, const LinkHooks& hooks, BYTE command) {
  const LinkResult result = linkWriteAcked(link, hooks, kLinkStx);
  return result == LinkOk ? linkWriteAcked(link, hooks, command) : result;
}

// Puts the block at run.count and its check byte on the line.
LinkResult writeBlock(DeviceLink& link, LinkTransfer& run) {
  BYTE check = 0;
  for (int i = run.count; i < run.count + kFrameBlockSize; ++i) {
    const LinkResult written = linkWriteByte(link, transferFrame[i]);
    if (written != LinkOk) return written;
    check ^= transferFrame[i];
  }
  run.written = run.count + kFrameBlockSize;
  return linkWriteByte(link, check);
}

LinkResult sendBlock(DeviceLink& link, const LinkHooks& hooks, LinkTransfer& run) {
  if (run.count < 0 || run.count + kFrameBlockSize > kFrameSize) return LinkFrameRefused;
  LinkResult result = run.written == run.count + kFrameBlockSize ? LinkOk : writeBlock(link, run);
  if (result == LinkOk) result = linkReadAck(link, hooks);
  if (result != LinkOk) return result;
  run.count += kFrameBlockSize;
  if (run.count < kFrameSize) {
    result = writeBlock(link, run);
    if (result != LinkOk) return result;
  }
  reportProgress(hooks, run);
  return run.count < kFrameSize ? LinkOk : linkWriteAcked(link, hooks, kLinkEtx);
}

LinkResult receiveBlock(DeviceLink& link, const LinkHooks& hooks, LinkTransfer& run) {
  if (run.count < 0 || run.count + kFrameBlockSize > kFrameSize) return LinkFrameRefused;
  const int start = run.count;
  for (int i = start; i < start + kFrameBlockSize; ++i) {
    const LinkResult read = linkReadByte(link, hooks, &transferFrame[i]);
    if (read != LinkOk) return read;
    run.count = i + 1;
  }
  BYTE check = 0;
  LinkResult result = linkReadByte(link, hooks, &check);
  if (result != LinkOk) return result;
  const LinkResult verdict = checkReceivedBlock(start, check, run.intoProgram);
  result = linkWriteByte(link, verdict == LinkOk ? kLinkAck : kLinkNak);
  if (verdict != LinkOk) return verdict;
  if (result != LinkOk) return result;
  reportProgress(hooks, run);
  return run.count < kFrameSize ? LinkOk : linkWriteAcked(link, hooks, kLinkEtx);
}

LinkResult runBlocks(DeviceLink& link, const LinkHooks& hooks, LinkTransfer& run, BYTE command) {
  LinkResult result = linkHandshake(link, hooks, command);
  while (result == LinkOk && run.count < kFrameSize)
    result = command == kLinkWrite ? linkSendBlock(link, hooks, run) : linkReceiveBlock(link, hooks, run);
  return result;
}

}  // namespace

void linkBreakOff(DeviceLink& link, const LinkHooks& hooks) {
  link.broken = 1;
  link.brokenAt = linkNow(hooks);
}

LinkResult linkHandshake(DeviceLink& link, const LinkHooks& hooks, BYTE command) {
  const LinkResult settled = settleAfterBreak(link, hooks);
  if (settled != LinkOk) return settled;
  return stepResult(link, hooks, handshake(link, hooks, command));
}

LinkResult linkSendBlock(DeviceLink& link, const LinkHooks& hooks, LinkTransfer& run) {
  return stepResult(link, hooks, sendBlock(link, hooks, run));
}

LinkResult linkReceiveBlock(DeviceLink& link, const LinkHooks& hooks, LinkTransfer& run) {
  return stepResult(link, hooks, receiveBlock(link, hooks, run));
}

LinkResult sendProgram(DeviceLink& link, const LinkHooks& hooks) {
  if (!BuildTransferFrame()) return LinkFrameRefused;
  linkFlush(link);
  LinkTransfer run;
  const LinkResult result = runBlocks(link, hooks, run, kLinkWrite);
  if (result == LinkOk) std::memcpy(&deviceImage, &program, sizeof program);
  return result;
}

LinkResult receiveFrame(DeviceLink& link, const LinkHooks& hooks, int intoProgram) {
  linkFlush(link);
  LinkTransfer run;
  run.intoProgram = intoProgram;
  return runBlocks(link, hooks, run, kLinkRead);
}

LinkResult receiveProgram(DeviceLink& link, const LinkHooks& hooks) {
  const LinkResult result = receiveFrame(link, hooks, 1);
  if (result != LinkOk) return result;
  return takeReceivedProgram() ? LinkOk : LinkFrameRefused;
}

LinkResult readBackDeviceImage(DeviceLink& link, const LinkHooks& hooks) {
  const LinkResult result = receiveFrame(link, hooks, 0);
  if (result != LinkOk) return result;
  return ParseFrameIntoDeviceImage() ? LinkOk : LinkFrameRefused;
}

int takeReceivedProgram() {
  if (!ParseFrameIntoProgram()) return 0;
  if (program.positions < viewRange.viewWidth) viewRange.viewWidth = program.positions;
  viewRange.viewStart = 0;
  std::memcpy(&deviceImage, &program, sizeof program);
  return 1;
}
