// Serial ports reached over the network, for posix_comm.cpp: "socket://HOST:PORT" (a raw TCP
// byte stream) and "rfc2217://HOST:PORT" (Telnet with the COM port option, which also carries
// the line settings). HOST is a name, an IPv4 address or an IPv6 address in brackets.
// Internal to platform/posix.
#pragma once

#include <string>

#include "platform/comm.h"

struct PosixNetPort;

// True when target is written as a network address (scheme socket:// or rfc2217://), valid
// or not; such a target never names a device path.
bool posixIsNetAddress(const std::string& target);
// Connects within timeoutMs (name look-up, connection and, for rfc2217://, the line settings
// of dcb without flow control, checked against the server's answers); timeoutMs is also the
// time the server has to answer later line settings. nullptr on failure, with a short reason
// for the user ("Connection refused", "no answer within 3 s").
PosixNetPort* posixNetOpen(const std::string& target, const DCB& dcb, int timeoutMs, std::string& reason);
// Applies the line settings: for rfc2217:// the server is asked and its answers checked;
// for socket:// they are only kept. 0 or an IE_* code.
int posixNetApply(PosixNetPort* port, const DCB& dcb);
// Takes in what has arrived and returns the count of received bytes waiting. Never blocks.
int posixNetWaiting(PosixNetPort* port);
// Up to size waiting bytes; the count taken.
int posixNetRead(PosixNetPort* port, void* buffer, int size);
// Takes the bytes for the connection; the count taken, -1 when the connection is gone. They
// are sent together with the following ones when the port is next read, waited on, counted
// or flushed, or once 512 are held.
int posixNetWrite(PosixNetPort* port, const void* buffer, int size);
// Discards the written bytes not yet handed to the connection.
void posixNetFlushOutput(PosixNetPort* port);
// Discards the received bytes that wait. A lost connection is connected again here (a
// transfer starts with a flush) and, at most once a second, by a write.
void posixNetFlushInput(PosixNetPort* port);
// Waits up to timeoutMs for a byte: 1 = bytes wait, 0 = timed out, IE_HARDWARE when the
// connection has been lost and nothing is left to read.
int posixNetWait(PosixNetPort* port, int timeoutMs);
// Closes the connection and frees the port.
void posixNetClose(PosixNetPort* port);
