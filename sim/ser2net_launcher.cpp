// Starting ser2net as a child process for tests and benchmarks (see ser2net_launcher.h).
#include "sim/ser2net_launcher.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <thread>
#include <vector>

#include "sim/sim_launcher.h"

namespace {

// The loopback address of the server's family, with the port.
socklen_t loopback(const Ser2netInstance& server, int port, sockaddr_storage* address) {
  *address = sockaddr_storage{};
  if (server.ipv6) {
    auto* a = reinterpret_cast<sockaddr_in6*>(address);
    a->sin6_family = AF_INET6;
    a->sin6_addr = in6addr_loopback;
    a->sin6_port = htons(static_cast<uint16_t>(port));
    return sizeof *a;
  }
  auto* a = reinterpret_cast<sockaddr_in*>(address);
  a->sin_family = AF_INET;
  a->sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  a->sin_port = htons(static_cast<uint16_t>(port));
  return sizeof *a;
}

// A port of the loopback address that is free now.
int freeTcpPort(const Ser2netInstance& server) {
  int fd = socket(server.ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return 0;
  sockaddr_storage address;
  socklen_t size = loopback(server, 0, &address);
  int port = 0;
  if (bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0 &&
      getsockname(fd, reinterpret_cast<sockaddr*>(&address), &size) == 0)
    port = ntohs(server.ipv6 ? reinterpret_cast<sockaddr_in6*>(&address)->sin6_port
                             : reinterpret_cast<sockaddr_in*>(&address)->sin_port);
  close(fd);
  return port;
}

bool acceptsConnections(const Ser2netInstance& server) {
  int fd = socket(server.ipv6 ? AF_INET6 : AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return false;
  sockaddr_storage address;
  socklen_t size = loopback(server, server.port, &address);
  bool ok = connect(fd, reinterpret_cast<sockaddr*>(&address), size) == 0;
  close(fd);
  return ok;
}

// The configuration: the terminal at 9600 8N1 without modem lines, the old user dropped for
// a new one, and the device's bytes passed on at once: no waiting for more characters
// (chardelay) and no holding back of small segments (nodelay; without it a receive takes a
// third longer, each block's last bytes waiting for the PC's delayed acknowledgement).
void writeConfig(const Ser2netInstance& server) {
  std::ofstream out(server.folder + "/ser2net.yaml");
  out << "%YAML 1.1\n---\n"
      << "connection: &kdt\n"
      << "  accepter: " << (server.rfc2217 ? "telnet(rfc2217),tcp(nodelay)," : "tcp(nodelay),")
      << (server.ipv6 ? "ipv6,::1," : "ipv4,127.0.0.1,") << server.port << "\n"
      << "  connector: serialdev," << server.devicePath << ",9600n81,local\n"
      << "  options:\n"
      << "    kickolduser: true\n"
      << "    chardelay: false\n";
}

int launch(Ser2netInstance& server) {
  std::vector<std::string> args = {ser2netBinary(), "-n", "-u", "-c", server.folder + "/ser2net.yaml",
                                   "-P", server.folder + "/ser2net.pid"};
  pid_t pid = fork();
  if (pid < 0) return 0;
  if (pid == 0) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1) _exit(127);
    int output = open((server.folder + "/output").c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    if (output >= 0) {
      dup2(output, STDOUT_FILENO);
      dup2(output, STDERR_FILENO);
    }
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  server.pid = pid;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  while (std::chrono::steady_clock::now() < deadline) {
    if (acceptsConnections(server)) return 1;
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      // Collected: its number may already belong to another process, which must not be
      // killed in its place.
      server.pid = -1;
      break;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  killSer2net(server);
  return 0;
}

}  // namespace

std::string ser2netBinary() {
  const char* path = std::getenv("ZAVODO_SER2NET");
  return path != nullptr && path[0] != 0 ? path : "ser2net";
}

bool ser2netAvailable() {
  std::string binary = ser2netBinary();
  if (binary.find('/') != std::string::npos) return access(binary.c_str(), X_OK) == 0;
  const char* path = std::getenv("PATH");
  std::string dirs = path != nullptr ? path : "/usr/sbin:/usr/bin";
  for (size_t start = 0; start <= dirs.size();) {
    size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (access((dirs.substr(start, end - start) + "/" + binary).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return access(("/usr/sbin/" + binary).c_str(), X_OK) == 0;
}

int startSer2net(Ser2netInstance& server, const std::string& devicePath, bool rfc2217, bool ipv6) {
  server = Ser2netInstance{};
  server.ipv6 = ipv6;
  server.folder = makeTempFolder();
  if (server.folder.empty()) return 0;
  server.devicePath = devicePath;
  server.rfc2217 = rfc2217;
  // A port found free may be taken before ser2net binds it: then another one is tried.
  for (int attempt = 0; attempt < 3; ++attempt) {
    server.port = freeTcpPort(server);
    if (server.port == 0) continue;
    server.address = std::string(rfc2217 ? "rfc2217" : "socket") + (ipv6 ? "://[::1]:" : "://127.0.0.1:") +
                     std::to_string(server.port);
    writeConfig(server);
    if (launch(server)) return 1;
  }
  stopSer2net(server);
  return 0;
}

int restartSer2net(Ser2netInstance& server) {
  if (server.pid > 0) killSer2net(server);
  // The killed server's port may linger a moment.
  for (int attempt = 0; attempt < 20; ++attempt) {
    if (launch(server)) return 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return 0;
}

void killSer2net(Ser2netInstance& server) {
  if (server.pid <= 0) return;
  kill(server.pid, SIGKILL);
  int status = 0;
  waitpid(server.pid, &status, 0);
  server.pid = -1;
}

void stopSer2net(Ser2netInstance& server) {
  if (server.pid > 0) {
    kill(server.pid, SIGTERM);
    int status = 0;
    waitpid(server.pid, &status, 0);
  }
  removeFolder(server.folder);
  server = Ser2netInstance{};
}
