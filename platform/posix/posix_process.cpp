// Programs: GetModuleFileName (of the running program, from /proc/self/exe) and
// RunProgramAndWait (posix_spawn, then waitpid). Departure: the classic kernel has no wait
// for a program it started; tools that hand a command on to another need its exit status.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/posix/posix_file.h"

extern char** environ;

int GetModuleFileName(HINSTANCE, LPSTR buffer, int size) {
  if (!buffer || size < 2) return 0;
  ssize_t n = readlink("/proc/self/exe", buffer, (size_t)size - 1);
  if (n <= 0 || n >= size - 1) {
    buffer[0] = 0;
    return 0;
  }
  buffer[n] = 0;
  return (int)n;
}

namespace {

// This environment with the given settings in place of those of the same names.
std::vector<std::string> posixEnvironment(const char* const* settings) {
  std::vector<std::string> out;
  auto overridden = [settings](const char* entry) {
    if (!settings) return false;
    for (const char* const* s = settings; *s; ++s) {
      const char* eq = std::strchr(*s, '=');
      size_t len = eq ? (size_t)(eq - *s) : std::strlen(*s);
      if (std::strncmp(entry, *s, len) == 0 && entry[len] == '=') return true;
    }
    return false;
  };
  for (char** e = environ; e && *e; ++e)
    if (!overridden(*e)) out.emplace_back(*e);
  if (settings)
    for (const char* const* s = settings; *s; ++s) out.emplace_back(*s);
  return out;
}

}  // namespace

int RunProgramAndWait(LPCSTR path, const char* const* args, const char* const* environment) {
  if (!path || !args || !args[0]) {
    posixSetFileError(EINVAL);
    return -1;
  }
  std::vector<std::string> env = posixEnvironment(environment);
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, path, nullptr, nullptr, const_cast<char* const*>(args), envp.data());
  posixSetFileError(spawned);
  if (spawned != 0) return -1;
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno == EINTR) continue;
    posixSetFileError(errno);
    return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}
