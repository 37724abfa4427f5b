// The device side of kdt: ports named on the command line, the hooks of an exchange (Ctrl+C,
// the progress bar) and the messages of a failed exchange. Built on the device protocol
// library; the port is the platform's, mapped as ZAVODO maps COM1..COM4.
#pragma once

#include <chrono>
#include <string>

#include "cli/kdt.h"
#include "device/device_protocol.h"

extern const CliFamily deviceCommands;

// Whether a program argument names a port: a character device (or a link to one), or, when
// no file of that name exists, COM1..COM4, a path under /dev/ or an address such as
// socket://host:port.
int isPortArgument(const std::string& text);
// Opens port into *link: COM1..COM4 as ZAVODO maps them, any other name as the device of
// COM1 for this run (a path that does not start with '/' and is no network address is taken
// from the current folder). From the start of the open on, Ctrl+C and SIGTERM stop the
// running exchange at its next read; one that comes while a network port connects ends the
// open as cancelled. kExitOk, or kExitDevice with the message shown.
int openDevicePort(const std::string& port, DeviceLink* link);
// 1 once Ctrl+C or SIGTERM came.
int interrupted();

// The progress bar on standard error, drawn only when it is a terminal and not quiet.
struct ProgressBar {
  const char* verb = "";
  int shown = -1;  // the percentage last drawn
  int active = 0;
  std::chrono::steady_clock::time_point start;
};
void startProgress(ProgressBar* bar, const char* verb, int quiet);
void drawProgress(ProgressBar* bar, int done, int total);
// Ends the bar's line.
void endProgress(ProgressBar* bar);

// The hooks of an exchange: Ctrl+C as cancel check, progress into bar (may be NULL).
LinkHooks deviceHooks(ProgressBar* bar);
// Shows what a failed exchange on port ended with; returns kExitDevice. Called while link is
// still open, so that a connection found lost is named as such.
int deviceFailure(const std::string& port, const DeviceLink& link, LinkResult result);
// The same for a receive, where a program that cannot be taken is named by what its header
// gave (the track count or the positions).
int receiveFailure(const std::string& port, const DeviceLink& link, LinkResult result);
// Receives the device's program on port as a program (ZAVODO's Receive data) into *image.
// kExitOk, or kExitDevice with the message shown; the port is closed again in any case.
int receiveFromPort(const std::string& port, int quiet, ProgramImage* image);
// Compares a sent program with the one in transferFrame, as far as the device holds it.
// 0 = the same, 1 = they differ (*differences says how), -1 = the frame cannot be read.
int compareWithFrame(const ProgramImage& sent, ProgramDifferences* differences);
