// The device side of the KDt-PC serial protocol, as a state machine fed one received byte at
// a time: STX/'W'/261 blocks/ETX (program write), STX/'R'/261 blocks/ETX (program read),
// STX/'P'/ETX (shaft position, Gray code, low byte first) and STX/'N'/2 bytes/ETX (new zero
// point). Answers and log lines are collected in the record; the caller puts them on the line
// and into the log. Faults replace chosen answers. Standard library and model only.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

constexpr int kSimFrameSize = 8352;
constexpr int kSimBlockSize = 32;
constexpr int kSimBlockCount = kSimFrameSize / kSimBlockSize;  // 261

constexpr std::uint8_t kSimStx = 0x02;
constexpr std::uint8_t kSimEtx = 0x03;
constexpr std::uint8_t kSimAck = 0x06;
constexpr std::uint8_t kSimNak = 0x15;
constexpr std::uint8_t kSimGarbage = 0x3F;  // '?': the answer of the "garbage" fault

// What a fault does at the answers it hits.
enum SimFaultKind {
  SimFaultNone,
  SimFaultSilence,   // answer nothing; the device drops the exchange
  SimFaultNak,       // NAK in place of the answer; the device drops the exchange
  SimFaultGarbage,   // '?' in place of the answer; the device drops the exchange
  SimFaultDrop,      // leave out one byte of a sent block (its last data byte) or the high
                     // byte of a position; at an ACK it is silence
  SimFaultBadCheck,  // send a block with a wrong check byte; no effect elsewhere
  SimFaultSlow,      // delay the answer by delayMs
};

// The answers a fault can hit.
enum SimPoint {
  SimPointAll,      // every answer (drop and badcheck: every data answer)
  SimPointStx,      // the ACK to STX
  SimPointCommand,  // the ACK to the command letter
  SimPointBlock,    // block n: the ACK to a written block, or a block sent by 'R'
  SimPointEtx,      // the ACK to the closing ETX
  SimPointData,     // the two position bytes of 'P'
};

struct SimFault {
  int kind = SimFaultNone;
  int where = SimPointAll;
  int block = 0;      // for SimPointBlock, 0..260
  int delayMs = 0;    // for SimFaultSlow
};

// One byte to put on the line, delayMs after the byte that caused it was received.
struct SimOutput {
  std::uint8_t byte;
  int delayMs;
};

enum SimState {
  SimIdle,          // waiting for STX
  SimCommand,       // STX acknowledged, waiting for the command letter
  SimWriteBlocks,   // 'W': collecting 32 bytes and a check byte per block
  SimReadBlocks,    // 'R': a block was sent, waiting for the PC's ACK
  SimZeroBytes,     // 'N': collecting the two zero-point bytes
  SimAwaitEtx,      // waiting for the closing ETX
};

struct SimDevice {
  std::uint8_t frame[kSimFrameSize];     // the program the device holds
  std::uint8_t incoming[kSimFrameSize];  // the frame of a running 'W'
  int state = SimIdle;
  char exchange = 0;      // 'W', 'R', 'P' or 'N' while one runs
  int count = 0;          // frame bytes received or sent so far
  std::uint8_t block[kSimBlockSize + 1];
  int blockFill = 0;
  std::uint8_t zeroBytes[2];
  int zeroFill = 0;
  SimFault fault;
  int ignoredCount = 0;   // bytes outside an exchange not yet reported
  std::uint8_t ignoredFirst[8];

  // Results of the last call, taken and cleared by the caller.
  std::vector<SimOutput> out;
  std::vector<std::string> log;
  int frameCommitted = 0;  // a 'W' completed: frame holds the new program
  int zeroChanged = 0;     // an 'N' completed: frame holds the new zero point
};

// An empty program: 4096 positions, 16 tracks named B1..B16, rise right, zero point 0.
void simDefaultFrame(std::uint8_t frame[kSimFrameSize]);
// Feeds one received byte; shaftPosition is the binary position 0..4095 at this moment.
void simReceive(SimDevice& dev, std::uint8_t byte, int shaftPosition);
// Gives up a running exchange (the PC went silent), logging why.
void simAbandon(SimDevice& dev, const char* why);
// Reports bytes received outside an exchange since the last report, as one log line.
void simFlushIgnored(SimDevice& dev);
// Reads "none" | "silence|nak|garbage|drop|badcheck [WHERE]" | "slow MS [WHERE]" with WHERE
// "all" | "stx" | "command" | "block N" | "etx" | "data". 1 = read, 0 = not (fault kept).
int simParseFault(const char* text, SimFault* fault);
// The fault in the words of simParseFault.
std::string simDescribeFault(const SimFault& fault);
// The track word that device position b (0..4095) shows in a frame.
std::uint16_t simWordAt(const std::uint8_t frame[kSimFrameSize], int b);
// Moves the program in the frame to a new zero point, so that every program position keeps
// its cams and now starts counting from newZero. Only the bytes change when the frame's
// positions is 0 or above 4096.
void simApplyZeroPoint(std::uint8_t frame[kSimFrameSize], int newZero);
