// Starts and stops a real ser2net in front of a terminal (the simulator's) for the tests and
// benchmarks of the network ports: a configuration of its own on a free port of 127.0.0.1 (or
// ::1), as a raw TCP byte stream or as Telnet with the COM port option. POSIX behind a plain header.
#pragma once

#include <string>

struct Ser2netInstance {
  int pid = -1;
  int port = 0;            // the TCP port it listens on
  bool rfc2217 = false;
  bool ipv6 = false;       // listens on ::1 in place of 127.0.0.1
  std::string folder;      // its configuration, pid file and output
  std::string devicePath;  // the terminal it serves
  std::string address;     // "socket://127.0.0.1:PORT", "rfc2217://[::1]:PORT", ...
};

// The ser2net program: $ZAVODO_SER2NET, or ser2net on the search path.
std::string ser2netBinary();
// Whether ser2net can be run here.
bool ser2netAvailable();
// Starts ser2net serving devicePath and waits until it accepts connections. 1 = running.
int startSer2net(Ser2netInstance& server, const std::string& devicePath, bool rfc2217, bool ipv6 = false);
// Starts it again on the same port after it was stopped or killed. 1 = running.
int restartSer2net(Ser2netInstance& server);
// Kills it at once (SIGKILL), as a power cut of the device server would; the folder stays.
void killSer2net(Ser2netInstance& server);
// Ends it and removes its folder.
void stopSer2net(Ser2netInstance& server);
