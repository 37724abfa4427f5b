// The device protocol: every exchange with the KDt-PC over its byte port, without any window,
// dialog or message loop. The transfer dialogs, the zero-point dialog and the monitor drive
// it; so do command-line tools, the tests and the benchmarks.
//
// The port is the platform's comm functions on DeviceLink::commId. Each exchange takes the
// link it runs on and a LinkHooks: the clock its time-outs count on, a cancel check asked
// while a read waits, and a progress callback. Every exchange ends with a LinkResult that
// says what failed. Library target: device_protocol (model and the platform's comm code).
//
// A whole program write, for a program without a window:
//   deviceLink.chosenPort = kPortCom1;
//   if (!OpenChosenPort()) ...;                 // LinkNoPort otherwise
//   LinkResult r = sendProgram(deviceLink, {}); // the editor's program to the device
//   if (r != LinkOk) puts(linkResultText(r));
#pragma once

#include <functional>

#include "model/model.h"
#include "platform/comm.h"
#include "platform/types.h"

// ---- Bytes on the line ------------------------------------------------------------------
constexpr BYTE kLinkStx = 0x02;  // opens an exchange
constexpr BYTE kLinkEtx = 0x03;  // closes it
constexpr BYTE kLinkAck = 0x06;  // positive answer
constexpr BYTE kLinkNak = 0x15;  // refusal (of a received block)
constexpr BYTE kLinkWrite = 'W'; // the PC writes a program
constexpr BYTE kLinkRead = 'R';  // the PC reads the device's program
constexpr BYTE kLinkPosition = 'P';
constexpr BYTE kLinkZeroPoint = 'N';

constexpr int kFrameSize = 8352;     // the transfer frame
constexpr int kFrameBlockSize = 32;  // 261 blocks, each followed by its check byte

// ---- The link ---------------------------------------------------------------------------
// Radio ids of the four ports in the port dialog, the values chosenPort takes.
constexpr BYTE kPortCom1 = 101;
constexpr BYTE kPortCom2 = 102;
constexpr BYTE kPortCom3 = 105;
constexpr BYTE kPortCom4 = 106;

struct DeviceLink {
  int commId = -1;              // the open port, negative when none is open
  BYTE chosenPort = kPortCom1;  // the chosen port (kPortCom1..kPortCom4)
  BYTE openedPort = 0;          // the port the port dialog or command last opened, 0 before
  WORD readTimeout = 200;       // time-out of one byte read in PC timer ticks: 200 = 3641 ms
  BYTE busy = 0;                // a device dialog runs: the monitor's polls stay off the line
  // A transfer that broke off leaves the device in the middle of it until the device drops
  // it, after 2 s without a byte: the next transfer's handshake waits until the line has
  // been quiet that long, or its STX and command letter would be taken as block bytes.
  BYTE broken = 0;              // a transfer broke off at brokenAt (ms of the hooks' clock)
  DWORD brokenAt = 0;
  DWORD settleMs = 2100;        // how long after a break the next transfer waits
};
extern DeviceLink deviceLink;   // the application's one link

// What an exchange ended with.
enum LinkResult {
  LinkOk = 0,
  LinkSilent,        // no byte within the time-out (or the port hung up while waiting)
  LinkNak,           // the device answered NAK where ACK was due
  LinkGarbage,       // the device answered another byte where ACK was due
  LinkBadCheck,      // a received block's check byte is not the XOR of its 32 bytes (NAK sent)
  LinkFrameRefused,  // a frame that cannot be taken: its header (NAK sent), or the program's
  LinkCancelled,     // the cancel check stopped the exchange
  LinkNoPort,        // no port is open
  LinkPortFailed,    // the port refused a byte
};
// A few words for the result ("no answer from the device", ...), for messages and logs.
const char* linkResultText(LinkResult result);

// Answer of a cancel check, asked on every pass of a waiting read.
enum LinkCheck {
  LinkGoOn = 0,    // nothing happened: the read may sleep a slice waiting for its byte
  LinkLookAgain,   // the check did some work (dispatched a message): look again at once
  LinkStop,        // stop: the read ends with LinkCancelled
};

struct LinkHooks {
  // Milliseconds on any monotonic count; empty: the system's steady clock.
  std::function<DWORD()> clock;
  // Asked while a read waits; empty: a read waits for its whole time-out without asking.
  // With a check, a read waits in slices of 10 ms between two asks.
  std::function<LinkCheck()> cancel;
  // After every acknowledged block of a transfer: frame bytes done so far, and 8352.
  std::function<void(int done, int total)> progress;
  // Above 0: the time-out of each read in milliseconds when it is shorter than the link's
  // (a caller that must not wait long, such as the monitor's polls).
  LONG limitMs = 0;
  // A position poll's reading as soon as it has it, while the device's answer to the
  // closing ETX is still on the line (the monitor draws it meanwhile).
  std::function<void(WORD raw)> reading;
};

// Opens the port of link.chosenPort ("COM1".."COM4") at 9600 baud 8N1 into link.commId,
// the line settings built into *settings (NULL: a block of the link's own). It closes nothing
// and leaves openedPort alone. 1 = open, 0 = not (commId negative).
int openLinkPort(DeviceLink& link, DCB* settings = nullptr);
// The same open for a port named by its target (a device path or an address, which
// OpenComm takes past the COM mapping), at the line settings of link.chosenPort.
int openLinkTarget(DeviceLink& link, const char* target, DCB* settings = nullptr);
// Closes the link's port, if one is open; commId is negative afterwards.
void closeLinkPort(DeviceLink& link);
// The port dialog's and the port command's open: closes the port, opens chosenPort and
// records it as openedPort whether or not the open succeeded. 1 = open.
int reopenChosenPort(DeviceLink& link, DCB* settings = nullptr);
// The device name ("COM1".."COM4") of a port radio id; COM1 for any other value.
const char* portDeviceName(BYTE port);
// The hooks' clock, or the steady clock when they bring none, in ms.
DWORD linkNow(const LinkHooks& hooks);
// The read time-out of the link in milliseconds: readTimeout x 18.2065, truncated.
LONG linkReadLimitMs(const DeviceLink& link);

// ---- Byte primitives ----------------------------------------------------------------------
// Waits for one byte. A byte that waits already is returned at once. LinkOk, LinkSilent,
// LinkCancelled or LinkNoPort; *byte keeps its value on every result but LinkOk.
LinkResult linkReadByte(DeviceLink& link, const LinkHooks& hooks, BYTE* byte);
// Reads one answer that must be ACK: LinkOk, LinkNak, LinkGarbage or a result of the read.
LinkResult linkReadAck(DeviceLink& link, const LinkHooks& hooks);
// Writes one byte and reads the ACK that must answer it: LinkOk, or what failed first.
LinkResult linkWriteAcked(DeviceLink& link, const LinkHooks& hooks, BYTE byte);
// Hands one byte to the transmit queue: LinkOk, LinkNoPort or LinkPortFailed.
LinkResult linkWriteByte(DeviceLink& link, BYTE byte);
// Discards both queues of the port and clears its event word.
void linkFlush(DeviceLink& link);

// ---- Program transfer ---------------------------------------------------------------------
// The program as it crosses the line: 8352 bytes. Two-byte fields are high byte first. The
// track words sit in device order: the word of device position b in slot grayEncode(b), all
// low bytes first, then all high bytes. A received rise byte other than '1' is taken as '2'
// (right) before the words are placed.
typedef BYTE TransferFrame[kFrameSize];
constexpr int kFrameLead = 0;        // 0x00, 0x09; ignored when received
constexpr int kFrameIdText = 2;      // 8 bytes of idText
constexpr int kFramePositions = 10;  // 2 bytes
constexpr int kFrameTrackCount = 12;
constexpr int kFrameRise = 13;       // '1' left (CCW), '2' right (CW)
constexpr int kFrameZeroPoint = 14;  // 2 bytes
constexpr int kFrameReserved = 16;   // 16 zero bytes; ignored when received
constexpr int kFrameNames = 32;      // 16 x the first 8 bytes of a track name
constexpr int kFrameLowBytes = 160;  // 4096: low byte of the word in slot g
constexpr int kFrameHighBytes = 4256;// 4096: high byte of the word in slot g

extern TransferFrame transferFrame;  // the one frame every transfer sends from or fills

// The program position that device position b (0..4095) shows: (b - zeroPoint) as a
// remainder 0..positions-1, counted backwards unless riseDirection is '2'. positions 1..4096.
int frameProgramPosition(int b, int positions, int zeroPoint, int riseDirection);
// Fills transferFrame from the program; 0 (frame untouched) when positions is not 1..4096.
int BuildTransferFrame();
// Whether the frame's header (its first block) may be taken: positions 1..4096 and, into
// the device image, at most 16 tracks; into the program only a track count a program file
// can carry (8 or 16), so that a received program can always be saved and loaded again.
int transferFrameAcceptable(int intoProgram);
// The frame's track count when its header is refused for the program only because of it
// (positions are fine, the track count is not 8 or 16); -1 otherwise.
int frameRefusedTrackCount();
// The frame's positions when its header is refused because of them (not 1..4096); -1 otherwise.
int frameRefusedPositions();
// Fills record from the frame over its previous content (as the device image is filled);
// 0 (record untouched) when transferFrameAcceptable(0) refuses the frame.
int parseFrameInto(ProgramRecord& record);
// Resets the program to its defaults and fills it from the frame. 0 (program untouched) when
// transferFrameAcceptable(1) refuses the frame.
int ParseFrameIntoProgram();
// parseFrameInto(deviceImage).
int ParseFrameIntoDeviceImage();

// A transfer run block by block; the dialogs post one step per block.
struct LinkTransfer {
  int count = 0;        // frame bytes sent or received so far, 0..8352
  int written = 0;      // a send: frame bytes on the line, a block ahead of count while its ACK
                        // is awaited
  int intoProgram = 0;  // a receive: its header is checked for the program (1) or the image (0)
};
// Marks the transfer running on link as broken off (cancelled between blocks, or failed).
void linkBreakOff(DeviceLink& link, const LinkHooks& hooks);
// STX and the command letter ('W' or 'R'), each answered with ACK. After a broken transfer it
// first waits until the line has been quiet for settleMs since the break and since the
// device's last late answer, which it discards (asking the cancel check meanwhile).
LinkResult linkHandshake(DeviceLink& link, const LinkHooks& hooks, BYTE command);
// Sends the 32 frame bytes from run.count on and their XOR (unless they are on the line
// already), which must be answered with ACK; run.count then advances by the block, and the
// next block goes on the line at once, so that the line carries it while the caller shows
// the progress and posts its next step, whose call waits for its ACK. After the last block
// ETX, answered with ACK. Done when LinkOk and run.count == kFrameSize.
LinkResult linkSendBlock(DeviceLink& link, const LinkHooks& hooks, LinkTransfer& run);
// Receives 32 bytes into the frame from run.count on and their check byte, answers ACK (NAK
// with LinkBadCheck for a wrong check byte, with LinkFrameRefused for a first block whose
// header run.intoProgram cannot take); after the last block sends ETX, answered with ACK.
// Done when LinkOk and run.count == kFrameSize.
LinkResult linkReceiveBlock(DeviceLink& link, const LinkHooks& hooks, LinkTransfer& run);

// The whole exchanges, for callers without a dialog. Each flushes the port first.
// Sends the program (BuildTransferFrame: LinkFrameRefused when its positions are not
// 1..4096); on success the device image becomes a copy of the program.
LinkResult sendProgram(DeviceLink& link, const LinkHooks& hooks);
// Receives the device's program into transferFrame only; nothing else changes.
LinkResult receiveFrame(DeviceLink& link, const LinkHooks& hooks, int intoProgram);
// Receives the device's program and takes it as the program (takeReceivedProgram).
LinkResult receiveProgram(DeviceLink& link, const LinkHooks& hooks);
// Receives the device's program into the device image (ParseFrameIntoDeviceImage).
LinkResult readBackDeviceImage(DeviceLink& link, const LinkHooks& hooks);
// A received frame becomes the program: defaults, the frame's fields and words, the view limited to the received positions from position 0, and the
// device image a copy of it. 0 (nothing changed) when the frame is refused.
int takeReceivedProgram();

// ---- Position poll and zero point -------------------------------------------------------
// Reads the device's actual position (Gray code, as the device sends it) into *raw: STX,
// 'P', low and high byte, ETX. examineClosing: the answer to ETX must be ACK (it is read in
// any case). Bytes left waiting from a broken-off exchange are discarded first.
LinkResult pollPosition(DeviceLink& link, const LinkHooks& hooks, int examineClosing, WORD* raw);
// The binary position of a reading into *position when the reading is below 4096; 1 = taken.
int takePositionReading(WORD raw, WORD* position);
// Sends zero (0-based) as the device's new zero point: STX, 'N', high and low byte, ETX.
LinkResult writeZeroPoint(DeviceLink& link, const LinkHooks& hooks, WORD zero);

// ---- The same on the application's link, for the dialogs and the monitor -----------------
// Results of the byte reads.
constexpr WORD ReadOk = 0;           // one byte was read
constexpr WORD ReadAborted = 0xF000; // the user cancelled (only the dialogs' read)
constexpr WORD ReadTimedOut = 0xFF00;// no byte within the time-out, or no port

// openLinkPort(deviceLink, settings).
int OpenChosenPort(DCB* settings = nullptr);
// Sets deviceLink.readTimeout (200 from the start).
void SetReadTimeout(WORD value);
// Waits for one byte without any cancel check: ReadOk or ReadTimedOut.
WORD ReadByte(BYTE* byte);
// Hands one byte to the transmit queue; 1 = taken, 0 = no port or the port refused it.
int WriteByte(BYTE byte);
// Discards both queues of the port and clears its event word.
void FlushPort();
// pollPosition on deviceLink without hooks; 1 = *raw read, 0 = no valid answer.
int PollPosition(int examineClosing, WORD* raw);
