// The two short exchanges of the zero point: the position poll (STX, 'P', the position in
// Gray code low byte first, ETX), shared by the zero-point adjustment and the monitor, and
// the zero-point write (STX, 'N', the zero point high byte first, ETX).
#include "device/device_protocol.h"

LinkResult pollPosition(DeviceLink& link, const LinkHooks& hooks, int examineClosing, WORD* raw) {
  // Bytes still waiting belong to an exchange that broke off (a read-back cancelled in the
  // middle of a block, a late answer): read as this poll's answers, they would put every
  // following poll out of step with the device. Only the receive side is cleared, and only
  // when something waits, so that a poll in step costs no more than one look at the queue.
  if (WaitCommInput(link.commId, 0) > 0) FlushComm(link.commId, COMM_RECEIVE_QUEUE);
  LinkResult result = linkWriteAcked(link, hooks, kLinkStx);
  if (result == LinkOk) result = linkWriteAcked(link, hooks, kLinkPosition);
  BYTE low = 0;
  BYTE high = 0;
  if (result == LinkOk) result = linkReadByte(link, hooks, &low);
  if (result == LinkOk) result = linkReadByte(link, hooks, &high);
  if (result == LinkOk) result = linkWriteByte(link, kLinkEtx);
  if (result != LinkOk) return result;
  if (hooks.reading) hooks.reading(static_cast<WORD>(high * 256 + low));
  // The device's answer to ETX is read in any case, so that it does not stay in the queue.
  const LinkResult closing = linkReadAck(link, hooks);
  if (examineClosing && closing != LinkOk) return closing;
  *raw = static_cast<WORD>(high * 256 + low);
  return LinkOk;
}

int takePositionReading(WORD raw, WORD* position) {
  if (raw >= 4096) return 0;
  *position = grayDecode(raw);
  return 1;
}

LinkResult writeZeroPoint(DeviceLink& link, const LinkHooks& hooks, WORD zero) {
  LinkResult result = linkWriteAcked(link, hooks, kLinkStx);
  if (result == LinkOk) result = linkWriteAcked(link, hooks, kLinkZeroPoint);
  if (result == LinkOk) result = linkWriteByte(link, HIBYTE(zero));
  if (result == LinkOk) result = linkWriteByte(link, LOBYTE(zero));
  if (result == LinkOk) result = linkWriteAcked(link, hooks, kLinkEtx);
  return result;
}

int PollPosition(int examineClosing, WORD* raw) {
  return pollPosition(deviceLink, {}, examineClosing, raw) == LinkOk ? 1 : 0;
}
