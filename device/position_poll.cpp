// The position poll: STX, 'P', the position in Gray code (low byte first), ETX. Shared by the
// zero-point adjustment and the monitor window; it reads without dispatching messages.
#include "device/device.h"
#include "device/device_link.h"

namespace {

// Reads one byte that must be ACK.
int readAck() {
  BYTE answer = 0;
  return ReadByte(&answer) == ReadOk && answer == kLinkAck ? 1 : 0;
}

}  // namespace

int PollPosition(int examineClosing, WORD* raw) {
  // Bytes still waiting belong to an exchange that broke off (a read-back cancelled in the
  // middle of a block, a late answer): read as this poll's answers, they would put every
  // following poll out of step with the device. Only the receive side is cleared, and only
  // when something waits, so that a poll in step costs no more than one look at the queue.
  COMSTAT status{};
  GetCommError(commId, &status);
  if (status.cbInQue > 0) FlushComm(commId, COMM_RECEIVE_QUEUE);
  WriteByte(kLinkStx);
  if (!readAck()) return 0;
  WriteByte(kLinkPosition);
  if (!readAck()) return 0;
  BYTE low = 0;
  BYTE high = 0;
  if (ReadByte(&low) != ReadOk) return 0;
  if (ReadByte(&high) != ReadOk) return 0;
  WriteByte(kLinkEtx);
  // The device's answer to ETX is read in any case, so that it does not stay in the queue.
  BYTE closing = 0;
  WORD result = ReadByte(&closing);
  if (examineClosing && (result != ReadOk || closing != kLinkAck)) return 0;
  *raw = static_cast<WORD>(high * 256 + low);
  return 1;
}

int takePositionReading(WORD raw, WORD* position) {
  if (raw >= 4096) return 0;
  *position = grayDecode(raw);
  return 1;
}
