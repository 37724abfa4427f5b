// Win16-style serial communications on POSIX termios: OpenComm, CloseComm, BuildCommDCB,
// SetCommState, GetCommState, GetCommError, ReadComm, WriteComm, FlushComm,
// GetCommEventMask, SetCommEventMask and our WaitCommInput.
// COM1..COM4 are port ids 0..3. Each maps to a target: the variable ZAVODO_COMn when it is
// set (one run only, used to attach the simulator), else the key COMn of section [ports] of
// "WIN.INI" in the profile folder, else /dev/ttyS0, /dev/ttyS1, /dev/ttyUSB0, /dev/ttyUSB1.
// A target is a device path or a network address, socket://HOST:PORT or rfc2217://HOST:PORT
// (posix_netport.cpp). A target given to OpenComm directly takes one of the ids 4..7.
// A port is opened raw, without flow control, non-blocking and exclusive: TIOCEXCL against
// other openers (released again before closing, since a pseudo-terminal keeps the flag while
// its other end lives) and an flock() lock, which also holds against programs run by root.
// Departures from the classic calls: the receive and transmit queues are the kernel's, so
// the queue sizes of OpenComm are accepted but not enforced and a full receive buffer never
// loses bytes; the event word knows only EV_RXCHAR (bytes wait) and EV_TXEMPTY (nothing left
// to send), found when it is read.
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/comm.h"
#include "platform/kernel.h"
#include "platform/posix/posix_netport.h"

namespace {

constexpr int posixNamedPorts = 4;  // COM1..COM4
constexpr int posixPortCount = 8;   // and four targets opened by their path or address
// A network port must be connected (and its line set) within this time, less than the read
// time-out of the device link, so that an open never holds the window for longer.
constexpr int posixConnectTimeoutMs = 3000;
const char* const posixDefaultPaths[posixNamedPorts] = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyUSB0",
                                                       "/dev/ttyUSB1"};

struct PosixPort {
  int fd = -1;
  PosixNetPort* net = nullptr;  // set instead of fd for a network port
  std::string target;  // the device path or address the port was opened on
  DCB dcb{};
  UINT errors = 0;     // CE_* flags since the last GetCommError
  UINT events = 0;     // EV_* bits since the last GetCommEventMask
  UINT eventMask = 0;  // the events recorded, set by SetCommEventMask
};

PosixPort posixPorts[posixPortCount];
std::string posixOpenError;  // "TARGET: reason" of the last failed OpenComm

bool posixIsOpen(const PosixPort& port) { return port.fd >= 0 || port.net != nullptr; }

PosixPort* posixOpenPort(int id) {
  if (id < 0 || id >= posixPortCount || !posixIsOpen(posixPorts[id])) return nullptr;
  return &posixPorts[id];
}

// Port number 1..4 of "COMn" (case ignored, a trailing ':' allowed), 0 for anything else.
int posixPortNumber(const char* name, size_t length) {
  if (length == 5 && name[4] == ':') length = 4;
  if (length != 4) return 0;
  if (std::toupper(static_cast<unsigned char>(name[0])) != 'C' ||
      std::toupper(static_cast<unsigned char>(name[1])) != 'O' ||
      std::toupper(static_cast<unsigned char>(name[2])) != 'M')
    return 0;
  return name[3] >= '1' && name[3] <= '4' ? name[3] - '0' : 0;
}

std::string posixTrim(const std::string& text) {
  size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return "";
  size_t last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

// The key COMn of section [ports] in WIN.INI, without blanks around it; empty when missing.
std::string posixPortsEntry(const char* key) {
  char value[512] = "";
  GetProfileString("ports", key, "", value, sizeof value);
  return posixTrim(value);
}

std::string posixDevicePath(int number) {
  char key[8] = "COM1";
  key[3] = static_cast<char>('0' + number);
  std::string variable = std::string("ZAVODO_") + key;
  const char* overridePath = std::getenv(variable.c_str());
  if (overridePath != nullptr && overridePath[0] != 0) return overridePath;
  std::string configured = posixPortsEntry(key);
  if (!configured.empty()) return configured;
  return posixDefaultPaths[number - 1];
}

speed_t posixSpeed(UINT baud) {
  switch (baud) {
    case 110: return B110;
    case 150: return B150;
    case 300: return B300;
    case 600: return B600;
    case 1200: return B1200;
    case 2400: return B2400;
    case 4800: return B4800;
    case 9600: return B9600;
    case 19200: return B19200;
    case 38400: return B38400;
    case 57600: return B57600;
    case 115200: return B115200;
    default: return B0;
  }
}

// Line settings of a DCB on top of a raw terminal without flow control. 0 or an IE_* code.
int posixApply(int fd, const DCB& dcb) {
  speed_t speed = posixSpeed(dcb.BaudRate);
  if (speed == B0) return IE_BAUDRATE;
  if (dcb.ByteSize < 5 || dcb.ByteSize > 8) return IE_BYTESIZE;
  if (dcb.Parity != NOPARITY && dcb.Parity != ODDPARITY && dcb.Parity != EVENPARITY) return IE_DEFAULT;
  if (dcb.StopBits != ONESTOPBIT && dcb.StopBits != TWOSTOPBITS) return IE_DEFAULT;
  termios t{};
  if (tcgetattr(fd, &t) != 0) return IE_HARDWARE;
  cfmakeraw(&t);
  t.c_iflag &= ~(IXON | IXOFF | IXANY);
  t.c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  t.c_cflag |= CLOCAL | CREAD;
  static const tcflag_t sizes[] = {CS5, CS6, CS7, CS8};
  t.c_cflag |= sizes[dcb.ByteSize - 5];
  if (dcb.Parity != NOPARITY) t.c_cflag |= PARENB;
  if (dcb.Parity == ODDPARITY) t.c_cflag |= PARODD;
  if (dcb.StopBits == TWOSTOPBITS) t.c_cflag |= CSTOPB;
  t.c_cc[VMIN] = 0;
  t.c_cc[VTIME] = 0;
  cfsetispeed(&t, speed);
  cfsetospeed(&t, speed);
  return tcsetattr(fd, TCSANOW, &t) == 0 ? 0 : IE_HARDWARE;
}

void posixRelease(int fd) {
  ioctl(fd, TIOCNXCL);
  flock(fd, LOCK_UN);
  close(fd);
}

int posixWaiting(int fd) {
  int n = 0;
  return ioctl(fd, FIONREAD, &n) == 0 && n > 0 ? n : 0;
}

int posixUnsent(int fd) {
  int n = 0;
  return ioctl(fd, TIOCOUTQ, &n) == 0 && n > 0 ? n : 0;
}

// Waiting received bytes and unsent bytes of an open port.
int posixPortWaiting(PosixPort& port) {
  return port.net != nullptr ? posixNetWaiting(port.net) : posixWaiting(port.fd);
}

int posixPortUnsent(PosixPort& port) { return port.net != nullptr ? 0 : posixUnsent(port.fd); }

void posixCloseTarget(PosixPort& port) {
  if (port.net != nullptr) posixNetClose(port.net);
  else posixRelease(port.fd);
  port = PosixPort{};
}

int posixFail(const std::string& target, const std::string& reason) {
  posixOpenError = target + ": " + reason;
  return IE_HARDWARE;
}

DCB posixStartSettings(int id) {
  DCB dcb{};
  dcb.Id = static_cast<BYTE>(id);
  dcb.BaudRate = 9600;
  dcb.ByteSize = 8;
  dcb.Parity = NOPARITY;
  dcb.StopBits = ONESTOPBIT;
  return dcb;
}

// Opens a device path raw and exclusive at 9600 8N1 into port. 0 or IE_HARDWARE.
int posixOpenDevice(PosixPort& port, int id, const std::string& path) {
  int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return posixFail(path, std::strerror(errno));
  // Lock first: TIOCEXCL must not be set on a port that someone else holds.
  if (!isatty(fd)) {
    close(fd);
    return posixFail(path, "not a serial port");
  }
  if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
    close(fd);
    return posixFail(path, "in use by another program");
  }
  DCB dcb = posixStartSettings(id);
  if (ioctl(fd, TIOCEXCL) != 0 || posixApply(fd, dcb) != 0) {
    posixRelease(fd);
    return posixFail(path, "the line settings could not be applied");
  }
  tcflush(fd, TCIOFLUSH);
  port = PosixPort{};
  port.fd = fd;
  port.dcb = dcb;
  port.target = path;
  return 0;
}

int posixOpenNetwork(PosixPort& port, int id, const std::string& address) {
  std::string reason;
  const DCB dcb = posixStartSettings(id);
  PosixNetPort* net = posixNetOpen(address, dcb, posixConnectTimeoutMs, reason);
  if (net == nullptr) return posixFail(address, reason);
  port = PosixPort{};
  port.net = net;
  port.dcb = dcb;
  port.target = address;
  return 0;
}

// The id for a target given by itself (a path or an address): IE_OPEN when it is open
// already, IE_MEMORY when every such id is taken.
int posixTargetId(const std::string& target) {
  for (const PosixPort& port : posixPorts)
    if (posixIsOpen(port) && port.target == target) return IE_OPEN;
  for (int id = posixNamedPorts; id < posixPortCount; ++id)
    if (!posixIsOpen(posixPorts[id])) return id;
  return IE_MEMORY;
}

}  // namespace

int GetCommTarget(LPCSTR portName, LPSTR buffer, int size) {
  if (portName == nullptr || buffer == nullptr || size <= 0) return 0;
  int number = posixPortNumber(portName, std::strlen(portName));
  std::string target = number != 0 ? posixDevicePath(number) : std::string(portName);
  std::snprintf(buffer, static_cast<size_t>(size), "%s", target.c_str());
  return static_cast<int>(std::strlen(buffer));
}

int GetCommOpenError(LPSTR buffer, int size) {
  if (buffer == nullptr || size <= 0) return 0;
  std::snprintf(buffer, static_cast<size_t>(size), "%s", posixOpenError.c_str());
  return static_cast<int>(std::strlen(buffer));
}

int OpenComm(LPCSTR portName, UINT /*inQueueSize*/, UINT /*outQueueSize*/) {
  if (portName == nullptr) return IE_BADID;
  posixOpenError.clear();
  int number = posixPortNumber(portName, std::strlen(portName));
  std::string target;
  int id;
  if (number != 0) {
    id = number - 1;
    if (posixIsOpen(posixPorts[id])) return IE_OPEN;
    target = posixDevicePath(number);
  } else if (portName[0] == '/' || posixIsNetAddress(portName)) {
    target = portName;
    id = posixTargetId(target);
    if (id < 0) return id;
  } else {
    return IE_BADID;
  }
  PosixPort& port = posixPorts[id];
  int result = posixIsNetAddress(target) ? posixOpenNetwork(port, id, target) : posixOpenDevice(port, id, target);
  return result == 0 ? id : result;
}

int CloseComm(int id) {
  PosixPort* port = posixOpenPort(id);
  if (port == nullptr) return IE_BADID;
  posixCloseTarget(*port);
  return 0;
}
int BuildCommDCB(LPCSTR definition, DCB* dcb) {
  if (definition == nullptr || dcb == nullptr) return -1;
  const char* colon = std::strchr(definition, ':');
  if (colon == nullptr) return -1;
  int number = posixPortNumber(definition, static_cast<size_t>(colon - definition));
  if (number == 0) return -1;

  // Fields: baud, parity, data bits, stop bits; blanks around them are allowed. Missing
  // trailing fields take n, 8 and 1.
  std::string fields[4];
  int count = 0;
  std::string rest = colon + 1;
  for (size_t start = 0;;) {
    if (count == 4) return -1;  // more than four fields
    size_t comma = rest.find(',', start);
    fields[count++] = posixTrim(rest.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  char* end = nullptr;
  long baud = std::strtol(fields[0].c_str(), &end, 10);
  if (fields[0].empty() || *end != 0) return -1;
  // The two-digit short forms of the mode command: 96 is 9600, 19 is 19200.
  static const long shortForms[][2] = {{11, 110}, {15, 150}, {30, 300}, {60, 600}, {12, 1200},
                                       {24, 2400}, {48, 4800}, {96, 9600}, {19, 19200}};
  for (const auto& form : shortForms)
    if (baud == form[0]) baud = form[1];
  if (posixSpeed(static_cast<UINT>(baud)) == B0) return -1;

  BYTE parity = NOPARITY;
  if (count > 1 && !fields[1].empty()) {
    char p = static_cast<char>(std::tolower(static_cast<unsigned char>(fields[1][0])));
    if (fields[1].size() != 1 || (p != 'n' && p != 'o' && p != 'e')) return -1;
    parity = p == 'o' ? ODDPARITY : p == 'e' ? EVENPARITY : NOPARITY;
  }
  BYTE bits = 8;
  if (count > 2 && !fields[2].empty()) {
    if (fields[2].size() != 1 || fields[2][0] < '5' || fields[2][0] > '8') return -1;
    bits = static_cast<BYTE>(fields[2][0] - '0');
  }
  BYTE stop = ONESTOPBIT;
  if (count > 3 && !fields[3].empty()) {
    if (fields[3] == "1") stop = ONESTOPBIT;
    else if (fields[3] == "2") stop = TWOSTOPBITS;
    else return -1;
  }
  dcb->Id = static_cast<BYTE>(number - 1);
  dcb->BaudRate = static_cast<UINT>(baud);
  dcb->ByteSize = bits;
  dcb->Parity = parity;
  dcb->StopBits = stop;
  return 0;
}

int SetCommState(const DCB* dcb) {
  if (dcb == nullptr) return IE_BADID;
  PosixPort* port = posixOpenPort(dcb->Id);
  if (port == nullptr) return IE_NOPEN;
  int result = port->net != nullptr ? posixNetApply(port->net, *dcb) : posixApply(port->fd, *dcb);
  if (result == 0) port->dcb = *dcb;
  return result;
}

int GetCommState(int id, DCB* dcb) {
  PosixPort* port = posixOpenPort(id);
  if (port == nullptr || dcb == nullptr) return IE_BADID;
  *dcb = port->dcb;
  return 0;
}

int GetCommError(int id, COMSTAT* stat) {
  PosixPort* port = posixOpenPort(id);
  if (stat != nullptr) *stat = COMSTAT{};
  if (port == nullptr) return IE_BADID;
  if (stat != nullptr) {
    stat->cbInQue = static_cast<UINT>(posixPortWaiting(*port));
    stat->cbOutQue = static_cast<UINT>(posixPortUnsent(*port));
  }
  int errors = static_cast<int>(port->errors);
  port->errors = 0;
  return errors;
}

int ReadComm(int id, void* buffer, int size) {
  PosixPort* port = posixOpenPort(id);
  if (port == nullptr || buffer == nullptr) return IE_BADID;
  if (size <= 0) return 0;
  if (port->net != nullptr) return posixNetRead(port->net, buffer, size);
  for (;;) {
    ssize_t n = read(port->fd, buffer, static_cast<size_t>(size));
    if (n >= 0) return static_cast<int>(n);
    if (errno == EINTR) continue;
    if (errno == EAGAIN || errno == EWOULDBLOCK) return 0;
    return -1;
  }
}

int WriteComm(int id, const void* buffer, int size) {
  PosixPort* port = posixOpenPort(id);
  if (port == nullptr || buffer == nullptr) return IE_BADID;
  if (port->net != nullptr) return posixNetWrite(port->net, buffer, size);
  const char* bytes = static_cast<const char*>(buffer);
  int written = 0;
  // A full kernel buffer is waited for as long as a whole transmit queue of 200 bytes
  // takes on the line, then the rest is refused (CE_TXFULL).
  int budgetMs = 250;
  while (written < size) {
    ssize_t n = write(port->fd, bytes + written, static_cast<size_t>(size - written));
    if (n > 0) {
      written += static_cast<int>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return written > 0 ? written : -1;
    pollfd fd = {port->fd, POLLOUT, 0};
    if (budgetMs <= 0 || poll(&fd, 1, 10) < 0) {
      port->errors |= CE_TXFULL;
      break;
    }
    budgetMs -= 10;
  }
  return written;
}

int FlushComm(int id, int queue) {
  PosixPort* port = posixOpenPort(id);
  if (port == nullptr) return IE_BADID;
  if (port->net != nullptr) {
    // Bytes handed to the connection are on their way; only those held back can go.
    if (queue == COMM_TRANSMIT_QUEUE) posixNetFlushOutput(port->net);
    if (queue == COMM_RECEIVE_QUEUE) posixNetFlushInput(port->net);
    return queue == COMM_TRANSMIT_QUEUE || queue == COMM_RECEIVE_QUEUE ? 0 : -1;
  }
  if (queue == COMM_TRANSMIT_QUEUE) return tcflush(port->fd, TCOFLUSH) == 0 ? 0 : -1;
  if (queue == COMM_RECEIVE_QUEUE) return tcflush(port->fd, TCIFLUSH) == 0 ? 0 : -1;
  return -1;
}

UINT GetCommEventMask(int id, int mask) {
  PosixPort* port = posixOpenPort(id);
  if (port == nullptr) return 0;
  UINT seen = 0;
  if (posixPortWaiting(*port) > 0) seen |= EV_RXCHAR;
  if (posixPortUnsent(*port) == 0) seen |= EV_TXEMPTY;
  port->events |= seen & port->eventMask;
  UINT result = port->events & static_cast<UINT>(mask);
  port->events &= ~static_cast<UINT>(mask);
  return result;
}

UINT SetCommEventMask(int id, UINT mask) {
  PosixPort* port = posixOpenPort(id);
  if (port == nullptr) return 0;
  port->eventMask = mask;
  return port->events;
}

int WaitCommInput(int id, DWORD timeoutMs) {
  PosixPort* port = posixOpenPort(id);
  if (port == nullptr) return IE_BADID;
  int timeout = timeoutMs > static_cast<DWORD>(INT_MAX) ? INT_MAX : static_cast<int>(timeoutMs);
  if (port->net != nullptr) return posixNetWait(port->net, timeout);
  // poll answers at once when a byte waits already.
  pollfd fd = {port->fd, POLLIN, 0};
  int result = poll(&fd, 1, timeout);
  if (result < 0) return errno == EINTR ? 0 : IE_HARDWARE;
  if (result == 0) return 0;
  // A terminal that has hung up reports POLLIN too, with nothing to read: the device is gone.
  if ((fd.revents & (POLLHUP | POLLERR | POLLNVAL)) && posixWaiting(port->fd) == 0) return IE_HARDWARE;
  return 1;
}
