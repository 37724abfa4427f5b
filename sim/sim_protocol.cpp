// The device side of the KDt-PC protocol: the exchange state machine, the faults it can be
// told to make, the stored frame's word mapping and the zero-point move.
// A byte that does not fit the exchange ends it (logged); STX where an exchange waits for an
// ACK or ETX starts a new exchange, so the device falls back into step when the PC gave up.
#include "sim/sim_protocol.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "model/model.h"

namespace {

// Offsets of the frame fields the device looks at.
constexpr int kOffPositions = 10;
constexpr int kOffTrackCount = 12;
constexpr int kOffRise = 13;
constexpr int kOffZero = 14;
// 16 names of 8 bytes each: 32 + 16 * 8 = 160, where the low bytes start.
constexpr int kOffNames = 32;
// Low and high bytes of the track words, 4096 each, indexed by the Gray code of the device
// position: 160 + 4096 = 4256, and 4256 + 4096 = 8352, the frame size.
constexpr int kOffLow = 160;
constexpr int kOffHigh = 4256;

// High byte first: 0x01, 0x68 gives 360.
int frameField16(const std::uint8_t* frame, int offset) {
  return frame[offset] * 256 + frame[offset + 1];
}

// Program position that device position b shows: (b - zero) as a remainder in 0..P-1,
// counted backwards for any rise but '2' (right).
int programPosition(int b, int positions, int zero, int rise) {
  // positions must be at least 1. The remainder takes the sign of b - zero, hence the correction:
  // b = 0, zero = 17, positions = 360 gives -17, then 343. Rise '2' returns 343, any other rise
  // 359 - 343 = 16.
  int r = (b - zero) % positions;
  if (r < 0) r += positions;
  return rise == '2' ? r : positions - 1 - r;
}

// These words and those of kindName must match simParseFault, which reads them back.
const char* pointName(int point) {
  switch (point) {
    case SimPointStx: return "stx";
    case SimPointCommand: return "command";
    case SimPointBlock: return "block";
    case SimPointEtx: return "etx";
    case SimPointData: return "data";
    default: return "all";
  }
}

const char* kindName(int kind) {
  switch (kind) {
    case SimFaultSilence: return "silence";
    case SimFaultNak: return "nak";
    case SimFaultGarbage: return "garbage";
    case SimFaultDrop: return "drop";
    case SimFaultBadCheck: return "badcheck";
    case SimFaultSlow: return "slow";
    default: return "none";
  }
}

void logLine(SimDevice& dev, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logLine(SimDevice& dev, const char* format, ...) {
  char text[256];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  dev.log.emplace_back(text);
}

std::string exchangeName(const SimDevice& dev) {
  if (dev.exchange == 0) return "exchange";
  return std::string(1, dev.exchange);
}

void emit(SimDevice& dev, std::uint8_t byte, int delayMs) { dev.out.push_back({byte, delayMs}); }

// Keeps the first 8 bytes and only counts the rest, so that stray bytes cannot overrun the array.
void noteIgnored(SimDevice& dev, std::uint8_t byte) {
  if (dev.ignoredCount < 8) dev.ignoredFirst[dev.ignoredCount] = byte;
  ++dev.ignoredCount;
}

// Drops the running exchange but leaves count, the fault and the queued output as they are. Log
// lines that use exchangeName must come before this call, which clears the letter.
void toIdle(SimDevice& dev) {
  dev.state = SimIdle;
  dev.exchange = 0;
  dev.blockFill = 0;
  dev.zeroFill = 0;
}

// The block number matters only at SimPointBlock; a fault at SimPointAll hits wherever it is asked
// about.
bool faultHits(const SimDevice& dev, int point, int block) {
  const SimFault& f = dev.fault;
  if (f.kind == SimFaultNone) return false;
  if (f.where == SimPointAll) return true;
  if (f.where != point) return false;
  return point != SimPointBlock || f.block == block;
}

// Answers ACK at an answer point, or what the fault puts there. 1 = the exchange goes on,
// 0 = the device dropped it.
int answerAck(SimDevice& dev, int point, int block) {
  if (!faultHits(dev, point, block)) {
    emit(dev, kSimAck, 0);
    return 1;
  }
  const SimFault& f = dev.fault;
  std::string where = point == SimPointBlock ? "block " + std::to_string(block) : pointName(point);
  switch (f.kind) {
    case SimFaultSlow:
      emit(dev, kSimAck, f.delayMs);
      return 1;
    case SimFaultBadCheck:
      emit(dev, kSimAck, 0);
      return 1;
    case SimFaultDrop:
      // Drop everywhere hits only data; a drop aimed at an ACK leaves it out.
      if (f.where == SimPointAll) {
        emit(dev, kSimAck, 0);
        return 1;
      }
      [[fallthrough]];
    case SimFaultSilence:
      logLine(dev, "fault: %s no answer at %s", exchangeName(dev).c_str(), where.c_str());
      break;
    case SimFaultNak:
      emit(dev, kSimNak, 0);
      logLine(dev, "fault: %s NAK at %s", exchangeName(dev).c_str(), where.c_str());
      break;
    case SimFaultGarbage:
      emit(dev, kSimGarbage, 0);
      logLine(dev, "fault: %s garbage at %s", exchangeName(dev).c_str(), where.c_str());
      break;
  }
  // NAK, garbage and silence end the exchange, so callers must not go on or set a state after a 0.
  toIdle(dev);
  return 0;
}

// A data answer that a fault replaces by one byte or by nothing: 1 if it did (exchange
// dropped), 0 if the data goes out.
int replaceData(SimDevice& dev, const std::string& where) {
  switch (dev.fault.kind) {
    case SimFaultSilence:
      logLine(dev, "fault: %s no answer at %s", exchangeName(dev).c_str(), where.c_str());
      break;
    case SimFaultNak:
      emit(dev, kSimNak, 0);
      logLine(dev, "fault: %s NAK at %s", exchangeName(dev).c_str(), where.c_str());
      break;
    case SimFaultGarbage:
      emit(dev, kSimGarbage, 0);
      logLine(dev, "fault: %s garbage at %s", exchangeName(dev).c_str(), where.c_str());
      break;
    default:
      // Drop, bad check and slow still send data; the callers shape it themselves.
      return 0;
  }
  toIdle(dev);
  return 1;
}

// Sends the next block of the stored frame with its check byte (XOR of the 32 bytes).
void sendBlock(SimDevice& dev) {
  // count is the offset of the next block and must be below the frame size: 64 means block 2.
  int index = dev.count / kSimBlockSize;
  const std::uint8_t* data = dev.frame + dev.count;
  std::uint8_t check = 0;
  for (int i = 0; i < kSimBlockSize; ++i) check ^= data[i];
  int dataBytes = kSimBlockSize;
  int delay = 0;
  if (faultHits(dev, SimPointBlock, index)) {
    std::string where = "block " + std::to_string(index);
    if (replaceData(dev, where)) return;
    if (dev.fault.kind == SimFaultSlow) delay = dev.fault.delayMs;
    if (dev.fault.kind == SimFaultDrop) {
      dataBytes = kSimBlockSize - 1;
      logLine(dev, "fault: R dropped the last byte of block %d", index);
    }
    if (dev.fault.kind == SimFaultBadCheck) {
      // Flipping all bits makes sure that the byte differs from the right one.
      check ^= 0xFF;
      logLine(dev, "fault: R wrong check byte for block %d", index);
    }
  }
  for (int i = 0; i < dataBytes; ++i) emit(dev, data[i], i == 0 ? delay : 0);
  emit(dev, check, 0);
  // Moved on before the PC has acknowledged, so onReadAck finds the block just sent at count / 32
  // - 1.
  dev.count += kSimBlockSize;
  dev.state = SimReadBlocks;
}

// Sends the shaft position in Gray code, low byte first.
void sendPosition(SimDevice& dev, int shaftPosition) {
  // Position 1000 (0x3E8) is 0x21C in Gray code, so 0x1C goes out first and then 0x02.
  std::uint16_t gray = grayEncode(static_cast<std::uint16_t>(shaftPosition & 0x0FFF));
  dev.zeroBytes[0] = static_cast<std::uint8_t>(gray & 0xFF);
  dev.zeroBytes[1] = static_cast<std::uint8_t>(gray >> 8);
  // For 'P' count holds the position, not a byte count, and zeroBytes the bytes to send;
  // finishExchange logs both.
  dev.count = shaftPosition & 0x0FFF;
  // Set ahead of the fault check, because replaceData may put the device back to idle.
  dev.state = SimAwaitEtx;
  int delay = 0;
  bool dropHigh = false;
  if (faultHits(dev, SimPointData, 0)) {
    if (replaceData(dev, "data")) return;
    if (dev.fault.kind == SimFaultSlow) delay = dev.fault.delayMs;
    if (dev.fault.kind == SimFaultDrop) {
      dropHigh = true;
      logLine(dev, "fault: P dropped the high byte");
    }
  }
  emit(dev, dev.zeroBytes[0], delay);
  if (!dropHigh) emit(dev, dev.zeroBytes[1], 0);
}

void finishExchange(SimDevice& dev) {
  switch (dev.exchange) {
    case 'W':
      // The stored program is replaced only here, after the closing ETX: a write that breaks off
      // leaves the old one whole.
      std::memcpy(dev.frame, dev.incoming, kSimFrameSize);
      dev.frameCommitted = 1;
      logLine(dev, "W ok positions=%d tracks=%d rise=%c zero=%d", frameField16(dev.frame, kOffPositions),
              dev.frame[kOffTrackCount], dev.frame[kOffRise] >= 0x20 && dev.frame[kOffRise] < 0x7F ? dev.frame[kOffRise] : '?',
              frameField16(dev.frame, kOffZero));
      break;
    case 'R':
      logLine(dev, "R ok");
      break;
    case 'P':
      logLine(dev, "P ok position=%d gray=0x%04X tracks=0x%04X", dev.count,
              dev.zeroBytes[0] | dev.zeroBytes[1] << 8, simWordAt(dev.frame, dev.count));
      break;
    case 'N': {
      // High byte first, unlike the position bytes of 'P'.
      int zero = dev.zeroBytes[0] * 256 + dev.zeroBytes[1];
      simApplyZeroPoint(dev.frame, zero);
      dev.zeroChanged = 1;
      logLine(dev, "N ok zero=%d", zero);
      break;
    }
  }
  toIdle(dev);
}

void onIdle(SimDevice& dev, std::uint8_t byte) {
  if (byte != kSimStx) {
    noteIgnored(dev, byte);
    return;
  }
  // Reported before the exchange starts, so the log keeps the order in which things arrived.
  simFlushIgnored(dev);
  // When a fault replaced the ACK, the device is already idle and stays so.
  if (answerAck(dev, SimPointStx, 0)) dev.state = SimCommand;
}

void onCommand(SimDevice& dev, std::uint8_t byte, int shaftPosition) {
  // A repeated STX is answered again; the device still waits for the command.
  if (byte == kSimStx) {
    answerAck(dev, SimPointStx, 0);
    return;
  }
  if (byte != 'W' && byte != 'R' && byte != 'P' && byte != 'N') {
    logLine(dev, "unknown command 0x%02X after STX, answered NAK", byte);
    emit(dev, kSimNak, 0);
    toIdle(dev);
    return;
  }
  // Set before the answer, so that a fault logged there names the exchange.
  dev.exchange = static_cast<char>(byte);
  if (!answerAck(dev, SimPointCommand, 0)) return;
  dev.count = 0;
  dev.blockFill = 0;
  dev.zeroFill = 0;
  switch (byte) {
    case 'W': dev.state = SimWriteBlocks; break;
    // The first block follows the ACK to the command at once; later ones wait for the PC's ACK in
    // onReadAck.
    case 'R': sendBlock(dev); break;
    case 'P': sendPosition(dev, shaftPosition); break;
    case 'N': dev.state = SimZeroBytes; break;
  }
}

// Collects 33 bytes, 32 of data and their check byte. Any value is data here, also STX, so a new
// exchange cannot begin inside a block.
void onWriteBlock(SimDevice& dev, std::uint8_t byte) {
  dev.block[dev.blockFill++] = byte;
  if (dev.blockFill < kSimBlockSize + 1) return;
  dev.blockFill = 0;
  int index = dev.count / kSimBlockSize;
  std::uint8_t check = 0;
  for (int i = 0; i < kSimBlockSize; ++i) check ^= dev.block[i];
  // A wrong block ends the whole write; there is no second try for one block.
  if (check != dev.block[kSimBlockSize]) {
    logLine(dev, "W failed: check byte 0x%02X of block %d, expected 0x%02X, answered NAK",
            dev.block[kSimBlockSize], index, check);
    emit(dev, kSimNak, 0);
    toIdle(dev);
    return;
  }
  std::memcpy(dev.incoming + dev.count, dev.block, kSimBlockSize);
  dev.count += kSimBlockSize;
  if (!answerAck(dev, SimPointBlock, index)) return;
  // 261 blocks of 32 bytes make 8352: the frame is complete and only ETX is due.
  if (dev.count >= kSimFrameSize) dev.state = SimAwaitEtx;
}

void onReadAck(SimDevice& dev, std::uint8_t byte) {
  if (byte != kSimAck) {
    logLine(dev, "R failed: 0x%02X in place of ACK after block %d", byte,
            dev.count / kSimBlockSize - 1);
    toIdle(dev);
    // The device is idle by now, so the STX is handled as the start of a new exchange and not
    // lost.
    if (byte == kSimStx) onIdle(dev, byte);
    return;
  }
  if (dev.count < kSimFrameSize)
    sendBlock(dev);
  else
    dev.state = SimAwaitEtx;
}

void onZeroByte(SimDevice& dev, std::uint8_t byte) {
  dev.zeroBytes[dev.zeroFill++] = byte;
  if (dev.zeroFill == 2) dev.state = SimAwaitEtx;
}

void onAwaitEtx(SimDevice& dev, std::uint8_t byte) {
  if (byte != kSimEtx) {
    logLine(dev, "%s failed: 0x%02X in place of ETX", exchangeName(dev).c_str(), byte);
    toIdle(dev);
    if (byte == kSimStx) onIdle(dev, byte);
    return;
  }
  // A fault that replaces this ACK also keeps the exchange from taking effect: 'W' stores nothing
  // and 'N' moves nothing.
  if (answerAck(dev, SimPointEtx, 0)) finishExchange(dev);
}

}  // namespace

void simDefaultFrame(std::uint8_t frame[kSimFrameSize]) {
  std::memset(frame, 0, kSimFrameSize);
  frame[1] = 0x09;
  std::memcpy(frame + 2, "00000000", 8);
  frame[kOffPositions] = 0x10;  // 4096
  frame[kOffTrackCount] = 16;
  frame[kOffRise] = '2';
  // Each name field has 8 bytes: B16 is written at 32 + 120 = 152 and ends before 160.
  for (int t = 1; t <= 16; ++t) std::snprintf(reinterpret_cast<char*>(frame + kOffNames + 8 * (t - 1)), 8, "B%d", t);
}

void simReceive(SimDevice& dev, std::uint8_t byte, int shaftPosition) {
  // Silence aimed at one point goes the normal way and is dealt with in answerAck or replaceData.
  if (dev.fault.kind == SimFaultSilence && dev.fault.where == SimPointAll) {
    // A deaf device: everything is ignored, also STX.
    toIdle(dev);
    noteIgnored(dev, byte);
    return;
  }
  switch (dev.state) {
    case SimIdle: onIdle(dev, byte); break;
    case SimCommand: onCommand(dev, byte, shaftPosition); break;
    case SimWriteBlocks: onWriteBlock(dev, byte); break;
    case SimReadBlocks: onReadAck(dev, byte); break;
    case SimZeroBytes: onZeroByte(dev, byte); break;
    case SimAwaitEtx: onAwaitEtx(dev, byte); break;
  }
}

void simAbandon(SimDevice& dev, const char* why) {
  if (dev.state == SimIdle) return;
  const char* where = "";
  switch (dev.state) {
    case SimCommand: where = "waiting for the command"; break;
    case SimWriteBlocks: where = "in a block"; break;
    case SimReadBlocks: where = "waiting for ACK"; break;
    case SimZeroBytes: where = "in the zero point"; break;
    case SimAwaitEtx: where = "waiting for ETX"; break;
  }
  // count is a byte count in 'W' and 'R' only. In 'W' it grows by whole blocks, so a break after
  // 50 received bytes is logged as 32.
  logLine(dev, "%s abandoned %s after %d frame bytes: %s", exchangeName(dev).c_str(), where,
          dev.exchange == 'W' || dev.exchange == 'R' ? dev.count : 0, why);
  toIdle(dev);
}

void simFlushIgnored(SimDevice& dev) {
  if (dev.ignoredCount == 0) return;
  std::string text = "ignored " + std::to_string(dev.ignoredCount) + " byte(s) outside an exchange:";
  int shown = dev.ignoredCount < 8 ? dev.ignoredCount : 8;
  for (int i = 0; i < shown; ++i) {
    char hex[8];
    std::snprintf(hex, sizeof hex, " %02X", dev.ignoredFirst[i]);
    text += hex;
  }
  if (dev.ignoredCount > shown) text += " ...";
  dev.log.push_back(text);
  dev.ignoredCount = 0;
}

int simParseFault(const char* text, SimFault* fault) {
  std::istringstream in(text);
  std::string kindText;
  if (!(in >> kindText)) return 0;
  // Filled on the side and copied at the end, so a bad text leaves the caller's fault as it was.
  SimFault f;
  if (kindText == "none") {
    *fault = f;
    return 1;
  }
  static const char* const kinds[] = {"silence", "nak", "garbage", "drop", "badcheck", "slow"};
  static const int kindIds[] = {SimFaultSilence, SimFaultNak, SimFaultGarbage,
                                SimFaultDrop, SimFaultBadCheck, SimFaultSlow};
  f.kind = SimFaultNone;
  for (int i = 0; i < 6; ++i)
    if (kindText == kinds[i]) f.kind = kindIds[i];
  if (f.kind == SimFaultNone) return 0;
  if (f.kind == SimFaultSlow) {
    long ms = -1;
    if (!(in >> ms) || ms < 0 || ms > 600000) return 0;
    f.delayMs = static_cast<int>(ms);
  }
  std::string where;
  // Without a place f keeps SimPointAll. "slow 200 block 5" gives delayMs 200, where SimPointBlock
  // and block 5.
  if (in >> where) {
    if (where == "all") f.where = SimPointAll;
    else if (where == "stx") f.where = SimPointStx;
    else if (where == "command") f.where = SimPointCommand;
    else if (where == "etx") f.where = SimPointEtx;
    else if (where == "data") f.where = SimPointData;
    else if (where == "block") {
      long n = -1;
      if (!(in >> n) || n < 0 || n >= kSimBlockCount) return 0;
      f.where = SimPointBlock;
      f.block = static_cast<int>(n);
    } else {
      return 0;
    }
  }
  std::string rest;
  // Left-over words make the text invalid, as in "nak block 5 6".
  if (in >> rest) return 0;
  *fault = f;
  return 1;
}

std::string simDescribeFault(const SimFault& fault) {
  std::string text = kindName(fault.kind);
  if (fault.kind == SimFaultNone) return text;
  if (fault.kind == SimFaultSlow) text += " " + std::to_string(fault.delayMs);
  text += " ";
  text += pointName(fault.where);
  if (fault.where == SimPointBlock) text += " " + std::to_string(fault.block);
  return text;
}

std::uint16_t simWordAt(const std::uint8_t frame[kSimFrameSize], int b) {
  // The tables are indexed by Gray code, so b is encoded first; bits above the low 12 are ignored.
  int g = grayEncode(static_cast<std::uint16_t>(b & 0x0FFF));
  return static_cast<std::uint16_t>(frame[kOffLow + g] | frame[kOffHigh + g] << 8);
}

void simApplyZeroPoint(std::uint8_t frame[kSimFrameSize], int newZero) {
  int positions = frameField16(frame, kOffPositions);
  // Read before the header is overwritten below: the first loop still needs the old zero point.
  int oldZero = frameField16(frame, kOffZero);
  int rise = frame[kOffRise];
  frame[kOffZero] = static_cast<std::uint8_t>(newZero >> 8);
  frame[kOffZero + 1] = static_cast<std::uint8_t>(newZero & 0xFF);
  if (positions < 1 || positions > kMaxPositions) return;
  TrackWord words[kMaxPositions];
  // First pass: the table in program order, by the old zero point. With 360 positions several
  // device positions fall on one program position and the last read stays. As positions is at most
  // kMaxPositions, each entry the second pass reads has been filled.
  for (int g = 0; g < kMaxPositions; ++g) {
    int b = grayDecode(static_cast<std::uint16_t>(g));
    words[programPosition(b, positions, oldZero, rise)] =
        static_cast<TrackWord>(frame[kOffLow + g] | frame[kOffHigh + g] << 8);
  }
  // Second pass: back into device order by the new zero point. With 360 positions, rise '2' and a
  // zero point moved from 0 to 10, program position 5 goes from device position 5 to 15.
  for (int b = 0; b < kMaxPositions; ++b) {
    int g = grayEncode(static_cast<std::uint16_t>(b));
    TrackWord w = words[programPosition(b, positions, newZero, rise)];
    frame[kOffLow + g] = static_cast<std::uint8_t>(w & 0xFF);
    frame[kOffHigh + g] = static_cast<std::uint8_t>(w >> 8);
  }
}
