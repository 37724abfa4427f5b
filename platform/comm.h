// Win16-style serial communications on POSIX termios (platform/posix/).
// COM1..COM4 map to device paths, by default /dev/ttyS0, /dev/ttyS1, /dev/ttyUSB0,
// /dev/ttyUSB1, changeable in section "[ports]" of "WIN.INI" in the profile directory
// (for example COM1=/dev/ttyACM0). Ports are opened raw, without flow control, exclusively.
// A port may also lead to a serial device server on the network: socket://HOST:PORT is a raw
// TCP byte stream, rfc2217://HOST:PORT Telnet with the COM port option (RFC 2217), which
// carries the line settings as well (for example COM1=rfc2217://10.0.0.5:4001). HOST is a
// name, an IPv4 address or an IPv6 address in brackets.
#pragma once

#include "platform/types.h"

// Errors of OpenComm (negative results).
#define IE_BADID (-1)
#define IE_OPEN (-2)
#define IE_NOPEN (-3)
#define IE_MEMORY (-4)
#define IE_DEFAULT (-5)
#define IE_HARDWARE (-10)
#define IE_BYTESIZE (-11)
#define IE_BAUDRATE (-12)

#define NOPARITY 0
#define ODDPARITY 1
#define EVENPARITY 2
#define ONESTOPBIT 0
#define TWOSTOPBITS 2

// Error flags of GetCommError.
#define CE_RXOVER 0x0001
#define CE_OVERRUN 0x0002
#define CE_RXPARITY 0x0004
#define CE_FRAME 0x0008
#define CE_TXFULL 0x0100

// Event mask bits.
#define EV_RXCHAR 0x0001
#define EV_TXEMPTY 0x0004

// Queue ids of FlushComm.
#define COMM_TRANSMIT_QUEUE 0
#define COMM_RECEIVE_QUEUE 1

struct DCB {
  BYTE Id;
  UINT BaudRate;
  BYTE ByteSize;
  BYTE Parity;
  BYTE StopBits;
};

struct COMSTAT {
  BYTE status;
  UINT cbInQue;   // bytes waiting to be read
  UINT cbOutQue;  // bytes not yet sent
};

// Opens "COM1".."COM4" (case ignored, a trailing ':' allowed) as port id 0..3 at 9600 8N1,
// or returns a negative IE_* code: IE_BADID for an unknown name, IE_OPEN when the port is
// open already, IE_HARDWARE when the device cannot be opened (missing, no permission, busy,
// not a terminal; a host that refuses or does not answer). The variable ZAVODO_COMn, when
// set, overrides the target of COMn for a run. Our extension: a device path ("/dev/ttyUSB0")
// or an address given in place of the name is opened as one of the ids 4..7.
// A network port is connected within 3 s (name look-up and line settings included).
int OpenComm(LPCSTR portName, UINT inQueueSize, UINT outQueueSize);
// Our extensions. The target that a port name leads to: the device path or the address of
// "COMn" as OpenComm would open it now, or the name itself when it is a path or an address.
// Returns the length copied into buffer (cut to size - 1).
int GetCommTarget(LPCSTR portName, LPSTR buffer, int size);
// Why the last OpenComm failed, as "TARGET: reason" ("rfc2217://10.0.0.5:4001: Connection
// refused"); empty after an open that succeeded or failed for a bad name. Returns the length.
int GetCommOpenError(LPSTR buffer, int size);
// Closes the port; 0 on success, negative if id is not open.
int CloseComm(int id);
// Fills dcb from "COMn:baud,parity,data,stop" (e.g. "COM1:9600,n,8,1"); 0 ok, -1 on error.
int BuildCommDCB(LPCSTR definition, DCB* dcb);
// Applies the line settings of dcb to its port (dcb->Id); 0 ok, negative on error.
int SetCommState(const DCB* dcb);
int GetCommState(int id, DCB* dcb);
// Returns and clears the error flags; fills stat (if not NULL) with the queue counts.
// IE_BADID with stat zeroed when id is not open.
int GetCommError(int id, COMSTAT* stat);
// Reads up to size waiting bytes without waiting; returns the count, negative on error.
int ReadComm(int id, void* buffer, int size);
// Writes the bytes; returns the count written, negative on error. A network port holds them
// until it is next read, waited on, counted (GetCommError) or closed, and then sends them
// together; a lost connection is connected again by a write (at most once a second) and by
// FlushComm of the receive queue.
int WriteComm(int id, const void* buffer, int size);
// Discards the transmit (0) or receive (1) queue; 0 ok, negative on error.
int FlushComm(int id, int queue);
// Returns and clears the events of mask that occurred since the last call.
UINT GetCommEventMask(int id, int mask);
UINT SetCommEventMask(int id, UINT mask);
// Our extension: waits up to timeoutMs for a byte to read. 1 = bytes wait, 0 = timed out,
// negative on error (also when the device has hung up or the connection is lost and nothing
// is left to read). Lets readers sleep instead of spinning.
int WaitCommInput(int id, DWORD timeoutMs);
