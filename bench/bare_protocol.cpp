/*
 * Transfers a program frame over the open port in either direction. handshake starts both, then
 * the blocks follow one by one, and a failed read or an answer other than ACK ends the transfer
 * with 0.
 */
#include "bench/bare_protocol.h"

#include "device/device.h"
#include "device/device_link.h"

namespace {

int readAck() {
  BYTE b = 0;
  return ReadByte(&b) == ReadOk && b == kLinkAck;
}

int handshake(BYTE command) {
  WriteByte(kLinkStx);
  if (!readAck()) return 0;
  WriteByte(command);
  return readAck();
}

}  // namespace

int bareProgramWrite() {
  if (!handshake('W')) return 0;
  for (int count = 0; count < kFrameSize; count += kFrameBlockSize) {
    BYTE check = 0;
    for (int i = count; i < count + kFrameBlockSize; ++i) {
      WriteByte(transferFrame[i]);
      // XOR over the block: bytes 1, 3 and 4 would give 6.
      check ^= transferFrame[i];
    }
    WriteByte(check);
    if (!readAck()) return 0;
  }
  WriteByte(kLinkEtx);
  return readAck();
}

int bareProgramRead() {
  if (!handshake('R')) return 0;
  for (int count = 0; count < kFrameSize; count += kFrameBlockSize) {
    // The <= adds one read for the check byte after the data.
    for (int i = 0; i <= kFrameBlockSize; ++i) {
      BYTE b = 0;
      if (ReadByte(&b) != ReadOk) return 0;
    }
    WriteByte(kLinkAck);
  }
  WriteByte(kLinkEtx);
  return readAck();
}
