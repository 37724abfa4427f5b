// Serial ports over the network on gensio, the library ser2net is built on: its tcp gensio
// for socket:// and its telnet gensio with the COM port option (RFC 2217) for rfc2217://,
// which also escapes the byte 0xFF both ways. The comm functions never block beyond a
// time-out, so gensio runs in its event mode: every call first services the connection for
// no time at all, and received bytes go into a queue of ours, whose length is what
// GetCommError reports. Only the waiting calls (open, the line settings, WaitCommInput)
// service for longer, and each has its deadline.
// The name is looked up with getaddrinfo_a, so that a name server that does not answer
// cannot hold the window beyond the open's deadline either.
#include "platform/posix/posix_netport.h"

#include <gensio/gensio.h>
#include <gensio/gensio_os_funcs.h>
#include <gensio/sergensio.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <dirent.h>
#include <sys/socket.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <string>
#include <vector>

struct PosixNetPort {
  std::string target;
  int timeoutMs = 0;
  std::chrono::steady_clock::time_point nextReconnect{};
  gensio* io = nullptr;
  gensio_waiter* waiter = nullptr;
  bool telnet = false;
  bool lost = false;              // the connection is gone (closed by the peer, reset, dead)
  int openError = 0;              // result of the open, set by its callback
  int pendingSettings = 0;        // line-setting answers still awaited
  bool settingsRefused = false;   // the server answered a setting with another value
  std::deque<unsigned char> received;
  // Bytes written and not yet handed to the connection: they go together when the program
  // next looks at the port (a read, a wait, the queue count) or when kPendingLimit are held,
  // so that a block the protocol writes byte by byte crosses the network as one segment.
  std::vector<unsigned char> pending;
  DCB dcb{};
};

namespace {

// gensio's default OS handler, made at the first network open and kept for the whole run:
// gensio hands out one process-wide handler, and a freed one is handed out again, dangling.
gensio_os_funcs* netOs = nullptr;

// Keep-alive after 10 s of silence, then every 2 s, given up after 3 probes; data that is
// not acknowledged within 10 s also ends the connection.
constexpr int kKeepIdleS = 10;
constexpr int kKeepIntervalS = 2;
constexpr int kKeepCount = 3;
constexpr unsigned kUserTimeoutMs = 10000;
constexpr int kWriteBudgetMs = 250;
constexpr size_t kPendingLimit = 512;
constexpr int kCloseWaitMs = 300;  // with the 3 s of a connection, within the read time-out

struct NetAddress {
  bool telnet = false;
  std::string host;
  std::string port;
};

using NetClock = std::chrono::steady_clock;

int remainingMs(NetClock::time_point deadline) {
  auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - NetClock::now()).count();
  return left > 0 ? static_cast<int>(left) : 0;
}

gensio_time netTime(int ms) {
  gensio_time t;
  t.secs = ms / 1000;
  t.nsecs = (ms % 1000) * 1000000;
  return t;
}

void netService(int ms) {
  gensio_time t = netTime(ms);
  netOs->service(netOs, &t);
}

bool startsWithNoCase(const std::string& text, const char* prefix) {
  size_t n = std::strlen(prefix);
  if (text.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// "socket://HOST:PORT" or "rfc2217://HOST:PORT"; HOST an IPv6 address only in brackets.
bool parseNetAddress(const std::string& target, NetAddress& address) {
  std::string rest;
  if (startsWithNoCase(target, "socket://")) {
    rest = target.substr(9);
  } else if (startsWithNoCase(target, "rfc2217://")) {
    address.telnet = true;
    rest = target.substr(10);
  } else {
    return false;
  }
  size_t colon;
  if (!rest.empty() && rest[0] == '[') {
    size_t close = rest.find(']');
    if (close == std::string::npos || close + 1 >= rest.size() || rest[close + 1] != ':') return false;
    address.host = rest.substr(1, close - 1);
    colon = close + 1;
  } else {
    colon = rest.rfind(':');
    if (colon == std::string::npos) return false;
    address.host = rest.substr(0, colon);
    if (address.host.find_first_of(":[]") != std::string::npos) return false;
  }
  address.port = rest.substr(colon + 1);
  if (address.host.empty() || address.host.find_first_of(" \t,()") != std::string::npos) return false;
  if (address.port.empty() || address.port.size() > 5) return false;
  for (char c : address.port)
    if (c < '0' || c > '9') return false;
  long number = std::stol(address.port);
  return number >= 1 && number <= 65535;
}

// The addresses of host:port, looked up within the deadline. Empty with a reason on failure.
addrinfo* lookUp(const NetAddress& address, NetClock::time_point deadline, std::string& reason) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
  addrinfo* result = nullptr;
  if (getaddrinfo(address.host.c_str(), address.port.c_str(), &hints, &result) == 0) return result;

  // A name: asked in the background. A look-up that outlives the deadline is abandoned; its
  // request stays allocated, since the resolver may still write into it.
  auto* request = new gaicb{};
  auto* names = new std::string[2]{address.host, address.port};
  auto* askHints = new addrinfo{};
  askHints->ai_family = AF_UNSPEC;
  askHints->ai_socktype = SOCK_STREAM;
  askHints->ai_flags = AI_ADDRCONFIG | AI_NUMERICSERV;
  request->ar_name = names[0].c_str();
  request->ar_service = names[1].c_str();
  request->ar_request = askHints;
  gaicb* list[1] = {request};
  int error = getaddrinfo_a(GAI_NOWAIT, list, 1, nullptr);
  if (error == 0) {
    while ((error = gai_error(request)) == EAI_INPROGRESS) {
      int left = remainingMs(deadline);
      if (left == 0) break;
      timespec wait = {left / 1000, (left % 1000) * 1000000L};
      gai_suspend(list, 1, &wait);
    }
  }
  if (error == EAI_INPROGRESS && gai_cancel(request) != EAI_CANCELED) {
    reason = "the host name could not be looked up in time";
    return nullptr;
  }
  result = error == 0 ? request->ar_result : nullptr;
  if (error != 0)
    reason = error == EAI_INPROGRESS || error == EAI_CANCELED ? "the host name could not be looked up in time"
                                                              : std::string("unknown host (") + gai_strerror(error) + ")";
  delete askHints;
  delete[] names;
  delete request;
  return result;
}

// The gensio string of one resolved address: "tcp(nodelay),ipv4,10.0.0.5,4001", with the
// telnet layer in front for rfc2217://.
std::string gensioString(const NetAddress& address, const addrinfo* info) {
  char host[NI_MAXHOST] = "";
  char port[NI_MAXSERV] = "";
  getnameinfo(info->ai_addr, info->ai_addrlen, host, sizeof host, port, sizeof port,
              NI_NUMERICHOST | NI_NUMERICSERV);
  std::string text = address.telnet ? "telnet(rfc2217),tcp(nodelay)," : "tcp(nodelay),";
  text += info->ai_family == AF_INET6 ? "ipv6," : "ipv4,";
  return text + host + "," + port;
}

int netEvent(gensio* io, void* userData, int event, int err, unsigned char* buf, gensiods* buflen,
             const char* const* /*auxdata*/) {
  auto* port = static_cast<PosixNetPort*>(userData);
  if (event != GENSIO_EVENT_READ) return GE_NOTSUP;
  if (err != 0) {
    port->lost = true;
    gensio_set_read_callback_enable(io, false);
    return 0;
  }
  port->received.insert(port->received.end(), buf, buf + *buflen);
  return 0;
}

void netOpenDone(gensio* /*io*/, int err, void* data) {
  auto* port = static_cast<PosixNetPort*>(data);
  port->openError = err;
  netOs->wake(port->waiter);
}

void netCloseDone(gensio* /*io*/, void* data) {
  auto* port = static_cast<PosixNetPort*>(data);
  netOs->wake(port->waiter);
}

// The answer of the server to one line setting, with the value asked for in cbData's slot.
struct SettingAnswer {
  PosixNetPort* port;
  unsigned wanted;
};
SettingAnswer settingAnswers[5];

void netSettingDone(sergensio* /*sio*/, int err, unsigned val, void* cbData) {
  auto* answer = static_cast<SettingAnswer*>(cbData);
  PosixNetPort* port = answer->port;
  if (port == nullptr) return;  // an answer after its deadline
  answer->port = nullptr;
  if (err != 0 || val != answer->wanted) port->settingsRefused = true;
  if (--port->pendingSettings == 0) netOs->wake(port->waiter);
}

// Asks the server for the line settings of dcb and checks its answers. 0 or an IE_* code.
int negotiate(PosixNetPort* port, const DCB& dcb, int timeoutMs) {
  sergensio* sio = gensio_to_sergensio(port->io);
  if (sio == nullptr) return IE_HARDWARE;
  unsigned parity = dcb.Parity == ODDPARITY    ? SERGENSIO_PARITY_ODD
                    : dcb.Parity == EVENPARITY ? SERGENSIO_PARITY_EVEN
                                               : SERGENSIO_PARITY_NONE;
  unsigned wanted[5] = {dcb.BaudRate, dcb.ByteSize, parity, dcb.StopBits == TWOSTOPBITS ? 2u : 1u,
                        SERGENSIO_FLOWCONTROL_NONE};
  for (int i = 0; i < 5; ++i) settingAnswers[i] = {port, wanted[i]};
  port->settingsRefused = false;
  port->pendingSettings = 5;
  int asked = 0;
  int error = sergensio_baud(sio, wanted[0], netSettingDone, &settingAnswers[asked++]);
  if (error == 0) error = sergensio_datasize(sio, wanted[1], netSettingDone, &settingAnswers[asked++]);
  if (error == 0) error = sergensio_parity(sio, wanted[2], netSettingDone, &settingAnswers[asked++]);
  if (error == 0) error = sergensio_stopbits(sio, wanted[3], netSettingDone, &settingAnswers[asked++]);
  if (error == 0) error = sergensio_flowcontrol(sio, wanted[4], netSettingDone, &settingAnswers[asked++]);
  int result = 0;
  if (error != 0) {
    result = IE_HARDWARE;
  } else {
    gensio_time t = netTime(timeoutMs);
    if (netOs->wait(port->waiter, 1, &t) != 0 || port->settingsRefused) result = IE_HARDWARE;
  }
  for (auto& answer : settingAnswers) answer.port = nullptr;  // late answers change nothing
  port->pendingSettings = 0;
  if (result == 0) port->dcb = dcb;
  return result;
}

// The socket of the port's connection. gensio 2.6 does not hand out the descriptor of a tcp
// gensio, so it is found among the process's sockets by its two ends, which gensio tells.
int connectionSocket(PosixNetPort* port) {
  sockaddr_storage remote{};
  gensiods size = sizeof remote;
  if (gensio_control(port->io, GENSIO_CONTROL_DEPTH_FIRST, GENSIO_CONTROL_GET, GENSIO_CONTROL_RADDR_BIN,
                     reinterpret_cast<char*>(&remote), &size) != 0)
    return -1;
  char localPort[16] = "";
  gensiods portSize = sizeof localPort;
  if (gensio_control(port->io, GENSIO_CONTROL_DEPTH_FIRST, GENSIO_CONTROL_GET, GENSIO_CONTROL_LPORT, localPort,
                     &portSize) != 0)
    return -1;
  const socklen_t remoteSize = static_cast<socklen_t>(size);
  DIR* fds = opendir("/proc/self/fd");
  if (fds == nullptr) return -1;
  int found = -1;
  while (dirent* entry = readdir(fds)) {
    int fd = std::atoi(entry->d_name);
    struct stat info{};
    if (fd <= 2 || fstat(fd, &info) != 0 || !S_ISSOCK(info.st_mode)) continue;
    sockaddr_storage peer{}, local{};
    socklen_t peerSize = sizeof peer, localSize = sizeof local;
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&peer), &peerSize) != 0 || peerSize != remoteSize ||
        std::memcmp(&peer, &remote, peerSize) != 0)
      continue;
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &localSize) != 0) continue;
    char service[NI_MAXSERV] = "";
    getnameinfo(reinterpret_cast<sockaddr*>(&local), localSize, nullptr, 0, service, sizeof service, NI_NUMERICSERV);
    if (std::strcmp(service, localPort) == 0) {
      found = fd;
      break;
    }
  }
  closedir(fds);
  return found;
}

// Shorter keep-alive times than the system's two hours, so that a dead connection is found.
void setKeepAlive(PosixNetPort* port) {
  int fd = connectionSocket(port);
  if (fd < 0) return;
  int on = 1;
  setsockopt(fd, SOL_SOCKET, SO_KEEPALIVE, &on, sizeof on);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPIDLE, &kKeepIdleS, sizeof kKeepIdleS);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPINTVL, &kKeepIntervalS, sizeof kKeepIntervalS);
  setsockopt(fd, IPPROTO_TCP, TCP_KEEPCNT, &kKeepCount, sizeof kKeepCount);
  setsockopt(fd, IPPROTO_TCP, TCP_USER_TIMEOUT, &kUserTimeoutMs, sizeof kUserTimeoutMs);
}

// Frees a gensio, closing it first (waiting a moment for that); also one whose open runs.
void discard(PosixNetPort* port) {
  if (port->io == nullptr) return;
  if (gensio_close(port->io, netCloseDone, port) == 0) {
    gensio_time t = netTime(kCloseWaitMs);
    netOs->wait(port->waiter, 1, &t);
  }
  gensio_free(port->io);
  port->io = nullptr;
}

// Hands the bytes held back to the connection, waiting up to a moment for room. false when
// the connection is gone.
bool sendPending(PosixNetPort* port) {
  if (port->pending.empty()) return true;
  if (port->lost || port->io == nullptr) {
    port->pending.clear();
    return false;
  }
  size_t sent = 0;
  const auto deadline = NetClock::now() + std::chrono::milliseconds(kWriteBudgetMs);
  while (sent < port->pending.size()) {
    gensiods count = 0;
    if (gensio_write(port->io, &count, port->pending.data() + sent, port->pending.size() - sent, nullptr) != 0) {
      port->lost = true;
      break;
    }
    sent += count;
    if (sent < port->pending.size()) {
      if (remainingMs(deadline) == 0) break;
      netService(10);
    }
  }
  port->pending.erase(port->pending.begin(), port->pending.begin() + static_cast<long>(sent));
  if (port->lost) port->pending.clear();
  return !port->lost;
}

bool netStart() {
  if (netOs == nullptr && gensio_default_os_hnd(0, &netOs) != 0) netOs = nullptr;
  return netOs != nullptr;
}

void freePort(PosixNetPort* port) {
  discard(port);
  if (port->waiter != nullptr) netOs->free_waiter(port->waiter);
  delete port;
}

// One connection attempt to one resolved address. 0 or the gensio error.
int connectOnce(PosixNetPort* port, const std::string& gensioAddress, int timeoutMs) {
  int error = str_to_gensio(gensioAddress.c_str(), netOs, netEvent, port, &port->io);
  if (error != 0) {
    port->io = nullptr;
    return error;
  }
  port->openError = GE_INPROGRESS;
  error = gensio_open(port->io, netOpenDone, port);
  if (error == 0) {
    gensio_time t = netTime(timeoutMs);
    error = netOs->wait(port->waiter, 1, &t) == 0 ? port->openError : GE_TIMEDOUT;
  }
  if (error != 0) discard(port);
  return error;
}

std::string seconds(int ms) { return std::to_string((ms + 999) / 1000) + " s"; }

// Connects the port to address within its time-out and, for rfc2217://, sets the line as its
// DCB says. false with a reason on failure (the port then holds no connection).
bool connectPort(PosixNetPort* port, const NetAddress& address, std::string& reason) {
  const auto deadline = NetClock::now() + std::chrono::milliseconds(port->timeoutMs);
  addrinfo* infos = lookUp(address, deadline, reason);
  if (infos == nullptr) return false;
  int error = GE_TIMEDOUT;
  for (addrinfo* info = infos; info != nullptr; info = info->ai_next) {
    int left = remainingMs(deadline);
    if (left == 0) break;
    error = connectOnce(port, gensioString(address, info), left);
    if (error == 0 || error == GE_TIMEDOUT) break;
  }
  freeaddrinfo(infos);
  if (error != 0) {
    reason = error == GE_TIMEDOUT ? "no answer within " + seconds(port->timeoutMs) : gensio_err_to_str(error);
    return false;
  }
  port->lost = false;
  port->received.clear();
  setKeepAlive(port);
  gensio_set_read_callback_enable(port->io, true);
  if (port->telnet && negotiate(port, port->dcb, std::max(remainingMs(deadline), 1)) != 0) {
    reason = port->settingsRefused ? "the server did not take 9600 baud 8N1 without flow control"
                                   : "the server gave no answer to the line settings (RFC 2217)";
    discard(port);
    return false;
  }
  return true;
}

// After a lost connection the next write connects again (a restarted device server), at
// most once a second, so that a server that stays away does not hold every byte of an
// exchange; a flush, with which a transfer starts, tries at once.
bool reconnect(PosixNetPort* port, bool atOnce) {
  auto now = NetClock::now();
  if (!atOnce && now < port->nextReconnect) return false;
  port->nextReconnect = now + std::chrono::seconds(1);
  discard(port);
  NetAddress address;
  std::string reason;
  return parseNetAddress(port->target, address) && connectPort(port, address, reason);
}

}  // namespace

bool posixIsNetAddress(const std::string& target) {
  return startsWithNoCase(target, "socket://") || startsWithNoCase(target, "rfc2217://");
}

PosixNetPort* posixNetOpen(const std::string& target, const DCB& dcb, int timeoutMs, std::string& reason) {
  NetAddress address;
  if (!parseNetAddress(target, address)) {
    reason = "not an address of the form socket://HOST:PORT or rfc2217://HOST:PORT";
    return nullptr;
  }
  if (!netStart()) {
    reason = "the network library could not be started";
    return nullptr;
  }
  auto* port = new PosixNetPort{};
  port->target = target;
  port->timeoutMs = timeoutMs;
  port->telnet = address.telnet;
  port->waiter = netOs->alloc_waiter(netOs);
  port->dcb = dcb;
  if (port->waiter == nullptr) {
    reason = gensio_err_to_str(GE_NOMEM);
  } else if (connectPort(port, address, reason)) {
    return port;
  }
  freePort(port);
  return nullptr;
}

int posixNetApply(PosixNetPort* port, const DCB& dcb) {
  if (port->io == nullptr) return IE_HARDWARE;
  bool same = port->dcb.BaudRate == dcb.BaudRate && port->dcb.ByteSize == dcb.ByteSize &&
              port->dcb.Parity == dcb.Parity && port->dcb.StopBits == dcb.StopBits;
  if (!port->telnet || same) {
    port->dcb = dcb;
    return 0;
  }
  if (port->lost) return IE_HARDWARE;
  return negotiate(port, dcb, port->timeoutMs);
}

int posixNetWaiting(PosixNetPort* port) {
  sendPending(port);
  netService(0);
  return static_cast<int>(port->received.size());
}

int posixNetRead(PosixNetPort* port, void* buffer, int size) {
  sendPending(port);
  netService(0);
  int n = std::min(size, static_cast<int>(port->received.size()));
  std::copy_n(port->received.begin(), n, static_cast<unsigned char*>(buffer));
  port->received.erase(port->received.begin(), port->received.begin() + n);
  return n;
}

int posixNetWrite(PosixNetPort* port, const void* buffer, int size) {
  const auto* bytes = static_cast<const unsigned char*>(buffer);
  netService(0);
  if ((port->lost || port->io == nullptr) && !reconnect(port, false)) return -1;
  port->pending.insert(port->pending.end(), bytes, bytes + size);
  if (port->pending.size() >= kPendingLimit && !sendPending(port)) return -1;
  return size;
}

void posixNetFlushOutput(PosixNetPort* port) { port->pending.clear(); }

void posixNetFlushInput(PosixNetPort* port) {
  sendPending(port);
  netService(0);
  port->received.clear();
  if (port->lost || port->io == nullptr) reconnect(port, true);
}

int posixNetWait(PosixNetPort* port, int timeoutMs) {
  const auto deadline = NetClock::now() + std::chrono::milliseconds(timeoutMs);
  sendPending(port);
  for (;;) {
    netService(0);
    if (!port->received.empty()) return 1;
    if (port->lost || port->io == nullptr) return IE_HARDWARE;
    int left = remainingMs(deadline);
    if (left == 0) return 0;
    netService(left);
  }
}

void posixNetClose(PosixNetPort* port) {
  sendPending(port);
  freePort(port);
}
