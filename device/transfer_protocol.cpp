// The program transfer on the line: STX and 'W' or 'R', each answered with ACK, then 261
// blocks of 32 frame bytes with their check byte, then ETX answered with ACK. A written block
// is answered with ACK by the device; a received one by the PC, with NAK where its check
// byte is not the XOR of its bytes or its header cannot be taken. There is no retry: the
// first wrong answer, time-out or cancel ends the transfer.
#include <cstring>

#include "device/device_protocol.h"

namespace {

// The close after the last block: ETX, answered with ACK.
LinkResult closeTransfer(DeviceLink& link, const LinkHooks& hooks) {
  const LinkResult written = linkWriteByte(link, kLinkEtx);
  if (written != LinkOk) return written;
  return linkReadAck(link, hooks);
}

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

LinkResult runBlocks(DeviceLink& link, const LinkHooks& hooks, LinkTransfer& run, BYTE command) {
  LinkResult result = linkHandshake(link, hooks, command);
  while (result == LinkOk && run.count < kFrameSize)
    result = command == kLinkWrite ? linkSendBlock(link, hooks, run) : linkReceiveBlock(link, hooks, run);
  return result;
}

}  // namespace

LinkResult linkHandshake(DeviceLink& link, const LinkHooks& hooks, BYTE command) {
  LinkResult result = linkWriteByte(link, kLinkStx);
  if (result == LinkOk) result = linkReadAck(link, hooks);
  if (result == LinkOk) result = linkWriteByte(link, command);
  if (result == LinkOk) result = linkReadAck(link, hooks);
  return result;
}

LinkResult linkSendBlock(DeviceLink& link, const LinkHooks& hooks, LinkTransfer& run) {
  if (run.count < 0 || run.count + kFrameBlockSize > kFrameSize) return LinkFrameRefused;
  BYTE check = 0;
  for (int i = run.count; i < run.count + kFrameBlockSize; ++i) {
    const LinkResult written = linkWriteByte(link, transferFrame[i]);
    if (written != LinkOk) return written;
    check ^= transferFrame[i];
  }
  run.count += kFrameBlockSize;
  LinkResult result = linkWriteByte(link, check);
  if (result == LinkOk) result = linkReadAck(link, hooks);
  if (result != LinkOk) return result;
  reportProgress(hooks, run);
  return run.count < kFrameSize ? LinkOk : closeTransfer(link, hooks);
}

LinkResult linkReceiveBlock(DeviceLink& link, const LinkHooks& hooks, LinkTransfer& run) {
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
  return run.count < kFrameSize ? LinkOk : closeTransfer(link, hooks);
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
