// Device link: the serial port and its byte primitives, the transfer frame and protocol,
// the zero-point adjustment with the position poll, and the monitor window.
#pragma once

#include "model/model.h"
#include "platform/comm.h"
#include "platform/user.h"

// ---- Serial link ----------------------------------------------------------------------------
extern int commId;            // the open port, negative when none is open
extern BYTE chosenPort;       // radio id of the chosen port: 101 COM1, 102 COM2, 105 COM3, 106 COM4
extern BYTE openedPort;       // the port last opened by the port command or dialog, 0 before
extern WORD readTimeout;      // time-out of one byte read in PC timer ticks: 200 = 3641 ms

constexpr BYTE kPortCom1 = 101;
constexpr BYTE kPortCom2 = 102;
constexpr BYTE kPortCom3 = 105;
constexpr BYTE kPortCom4 = 106;

// Results of the byte reads.
constexpr WORD ReadOk = 0;           // one byte was read
constexpr WORD ReadAborted = 0xF000; // the left button was released over a child of the dialog
constexpr WORD ReadTimedOut = 0xFF00;// no byte within the time-out

// Opens the port of chosenPort ("COM1".."COM4") into commId and applies 9600 baud, 8N1,
// built into lineSettings (NULL: the application-wide block). It does not close a port that
// is open and does not touch openedPort (the port dialog and command 1401 set it). 1 = open.
int OpenChosenPort(DCB* lineSettings = nullptr);
// Sets readTimeout (200 from the start).
void SetReadTimeout(WORD value);
// Waits for one byte while dispatching the application's messages, one per pass. A left
// button release over a child of dialog ends the wait with a beep (the release is consumed).
// On ReadAborted and ReadTimedOut *byte keeps its value.
WORD ReadByteWithAbort(HWND dialog, BYTE* byte);
// Waits for one byte without dispatching messages; ReadOk or ReadTimedOut.
WORD ReadByte(BYTE* byte);
// Hands one byte to the transmit queue; without a port it goes nowhere.
void WriteByte(BYTE byte);
// Discards both queues of the port and clears its event word.
void FlushPort();
// The device name ("COM1".."COM4") of a port radio id; COM1 for any other value.
const char* portDeviceName(BYTE port);
// Writes "Schnittstelle" for chosenPort into "ZAVODO.INI"; 1 = written.
int savePortSetting();
BOOL CALLBACK DUEDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);

// ---- Transfer frame ------------------------------------------------------------------------
// The program as it crosses the line: 8352 bytes, sent in 261 blocks of 32. Two-byte fields
// are high byte first. The track words sit in device order: the word of device position b
// in slot grayEncode(b), all low bytes first, then all high bytes.
typedef BYTE TransferFrame[8352];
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

extern TransferFrame transferFrame;  // the one frame of the transfer dialogs
// The program position that device position b (0..4095) shows: (b - zeroPoint) as a
// remainder 0..positions-1, counted backwards unless riseDirection is '2'. positions 1..4096.
int frameProgramPosition(int b, int positions, int zeroPoint, int riseDirection);
// Fills the frame from the program; 0 (frame untouched) when positions is not 1..4096.
int BuildTransferFrame();
// Whether the frame's header (its first block) may be taken: positions 1..4096 and, into
// the device image, at most 16 tracks; into the program only a track count a program file
// can carry (8 or 16), so that a received program can always be saved and loaded again.
int transferFrameAcceptable(int intoProgram);
// Resets the program to its defaults and fills it from the frame. 0 (program untouched) when
// transferFrameAcceptable(1) refuses the frame.
int ParseFrameIntoProgram();
// Fills the device image from the frame over its previous content; 0 (image untouched) when
// transferFrameAcceptable(0) refuses the frame.
int ParseFrameIntoDeviceImage();

// ---- Transfer ("DLG_SEND") ---------------------------------------------------------------
BOOL CALLBACK SENDTABPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK RECEIVETABPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK MONITORTABPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// Percentage of the running transfer to draw, and the one last drawn (0..100).
extern int transferPercent;
extern int transferPercentShown;
// Draws the progress bar and the percentage of transferPercent through the dialog's own DC.
void PaintTransferProgress(HWND dialog);
// Sets transferPercent and redraws the bar only when the whole-number percentage changed.
void ShowTransferProgress(HWND dialog, int percent);

// ---- Zero point ----------------------------------------------------------------------------
BOOL CALLBACK NPJUSTDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
BOOL CALLBACK NPSENDDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam);
// The last position read by the adjustment dialog, binary and 0-based; kept between runs.
extern WORD zeroCandidate;
// Reads the device's actual position (Gray code, as the device sends it) into *raw.
// examineClosing: the answer to the closing ETX must be ACK. 1 = read, 0 = no valid answer.
int PollPosition(int examineClosing, WORD* raw);
// The binary position of a reading into *position when the reading is below 4096; 1 = taken.
int takePositionReading(WORD raw, WORD* position);
// Sends program.zeroPointSent to the device as its new zero point; 1 = acknowledged.
int writeZeroPoint();
// The zero point typed into the entry dialog (at most 4 characters): 1 with *zero 0-based
// when it names a position 1..positions, 0 when it does not.
int parseZeroPointEntry(const char* text, int positions, WORD* zero);

// ---- Monitor window ("KDTMONITOR") -------------------------------------------------------
LRESULT CALLBACK MESSEDEMOWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
// The idle-time update of the monitor; called by the main loop while monitorShown is set.
void UpdateMonitor();
// 1 when UpdateMonitor has work: the monitor is drawn, the link is free and, after a failed
// poll, the second of waiting has passed. Otherwise the main loop waits for the next message
// (a timer of the monitor window ends the second of waiting).
int monitorPollDue();
// The full paint of the monitor window.
void PaintMonitor(HWND hwnd);
