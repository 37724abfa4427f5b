// Shared by the exchanges with the device built on the byte primitives: the control bytes
// and command letters on the line, and the transfer dialogs' run state (read by the tests).
#pragma once

#include "platform/types.h"

constexpr BYTE kLinkStx = 0x02;  // opens an exchange
constexpr BYTE kLinkEtx = 0x03;  // closes it
constexpr BYTE kLinkAck = 0x06;  // positive answer
constexpr BYTE kLinkNak = 0x15;  // refusal of a received block
constexpr BYTE kLinkWrite = 'W';
constexpr BYTE kLinkRead = 'R';
constexpr BYTE kLinkPosition = 'P';
constexpr BYTE kLinkZeroPoint = 'N';

constexpr int kFrameSize = 8352;
constexpr int kFrameBlockSize = 32;

// State of the transfer dialog that runs (only one can, each being modal).
struct TransferRun {
  int count;       // frame bytes sent or received so far, 0..8352
  int total;       // 8352 once started
  BYTE started;    // START accepted: a second START is a cancel
  BYTE startPosted;// the first paint has posted START; later paints only redraw the bar
  BYTE ended;      // EndDialog called: steps still running return without acting
  BYTE blockCheck; // XOR of the block being sent
};
extern TransferRun transferRun;
