// Files: _lopen, _lread, _lclose, WriteFileContents, CanReplaceFile, DeleteFile, GetFileErrorText and
// GetStatePath, and the careful replacement of a file's contents that program files and
// profile files share.
//
// Only regular files are read: the type is looked at before the open, the open itself does
// not wait (O_NONBLOCK) and the type is checked again on what was opened, so a FIFO put in
// place meanwhile is refused as well.
//
// A save replaces the file as a careful editor does. Where the file has one link and the
// folder lets us create a file beside it, the new contents go to a temporary file
// "<name>.~N" that gets the old file's owner, group and mode, is flushed to the disk and
// then renamed over the old one (the folder is flushed too): a failure at any point leaves
// the old file as it was. Where that would change the file's identity (more than one hard
// link, an owner or group we cannot give the new file) or the folder does not let us create
// the temporary file, the file is written in place, with its old contents kept in memory and
// written back when the new write fails. Temporary files of that naming left by a save that
// was killed are removed by the next save of the same file.
#include "platform/posix/posix_file.h"

#include <errno.h>
#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "platform/kernel.h"

namespace {

constexpr int kTemporaryNames = 100;  // "<name>.~0" .. "<name>.~99"

thread_local int posixLastFileError = 0;
thread_local std::string posixLastFileErrorText;

// Opens a regular file without waiting; -1 with the reason in *reason for anything else.
int posixOpenRegular(const std::string& path, int flags, struct stat* st, int* reason) {
  struct stat before {};
  if (stat(path.c_str(), &before) != 0) {
    *reason = errno;
    return -1;
  }
  if (!S_ISREG(before.st_mode)) {
    *reason = S_ISDIR(before.st_mode) ? EISDIR : kPosixNotRegular;
    return -1;
  }
  int fd;
  do {
    fd = open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    *reason = errno;
    return -1;
  }
  if (fstat(fd, st) != 0) {
    *reason = errno;
    close(fd);
    return -1;
  }
  if (!S_ISREG(st->st_mode)) {
    *reason = S_ISDIR(st->st_mode) ? EISDIR : kPosixNotRegular;
    close(fd);
    return -1;
  }
  int fl = fcntl(fd, F_GETFL);
  if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  return fd;
}

bool posixWriteAllAt(int fd, const char* data, std::size_t size, off_t offset) {
  std::size_t done = 0;
  while (done < size) {
    ssize_t n = pwrite(fd, data + done, size - done, offset + (off_t)done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      if (n == 0) errno = EIO;
      return false;
    }
    done += (std::size_t)n;
  }
  return true;
}

bool posixReadAll(int fd, std::string* data, std::size_t limit) {
  char buffer[8192];
  while (data->size() < limit) {
    std::size_t want = limit - data->size() < sizeof buffer ? limit - data->size() : sizeof buffer;
    ssize_t n = read(fd, buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    data->append(buffer, (std::size_t)n);
  }
  return true;
}

std::string posixFolderOf(const std::string& path) {
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The file a path stands for: symbolic links are followed, also one that names a file that
// does not exist yet (the save creates it where the link points).
std::string posixFollowLinks(const std::string& path) {
  std::string current = path;
  for (int depth = 0; depth < 40; ++depth) {
    struct stat st {};
    if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current;
    char target[PATH_MAX];
    ssize_t n = readlink(current.c_str(), target, sizeof target - 1);
    if (n <= 0) return current;
    target[n] = 0;
    current = target[0] == '/' ? std::string(target) : posixFolderOf(current) + "/" + target;
  }
  return current;
}

std::string posixTemporaryName(const std::string& target, int n) { return target + ".~" + std::to_string(n); }

// Removes temporary files of our naming that a killed save left beside the target.
void posixRemoveStaleTemporaries(const std::string& target) {
  for (int n = 0; n < kTemporaryNames; ++n) {
    std::string name = posixTemporaryName(target, n);
    struct stat st {};
    if (lstat(name.c_str(), &st) == 0 && S_ISREG(st.st_mode)) unlink(name.c_str());
  }
}

void posixSyncFolder(const std::string& target) {
  int fd = open(posixFolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  fsync(fd);
  close(fd);
}

// Creates a fresh temporary file beside the target; -errno when the folder does not allow it.
int posixCreateTemporary(const std::string& target, mode_t mode, std::string* name) {
  int reason = EEXIST;
  for (int n = 0; n < kTemporaryNames; ++n) {
    *name = posixTemporaryName(target, n);
    int fd = open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
    if (fd >= 0) return fd;
    reason = errno;
    if (errno != EEXIST) break;
  }
  return -reason;
}

// Gives the temporary file the identity of the file it replaces; false when we cannot.
bool posixTakeIdentity(int fd, const struct stat& old) {
  if ((old.st_uid != geteuid() || old.st_gid != getegid()) && fchown(fd, old.st_uid, old.st_gid) != 0) return false;
  return fchmod(fd, old.st_mode & 07777) == 0;
}

// Writes through a temporary file and a rename. 0 = done, > 0 a reason (old file whole),
// < 0: the temporary file could not be made as needed, so write in place instead.
int posixReplaceByRename(const std::string& target, const std::string& data, const struct stat* old) {
  std::string name;
  int fd = posixCreateTemporary(target, old ? 0600 : 0666, &name);
  if (fd < 0) return old ? -1 : -fd;
  if (old && !posixTakeIdentity(fd, *old)) {
    close(fd);
    unlink(name.c_str());
    return -1;
  }
  int reason = 0;
  if (!posixWriteAllAt(fd, data.data(), data.size(), 0) || fsync(fd) != 0) reason = errno;
  if (close(fd) != 0 && reason == 0) reason = errno;
  if (reason == 0 && rename(name.c_str(), target.c_str()) != 0) reason = errno;
  if (reason != 0) {
    unlink(name.c_str());
    return reason;
  }
  posixSyncFolder(target);
  return 0;
}

// Writes over the file itself; the old contents are written back when that fails.
int posixReplaceInPlace(const std::string& target, const std::string& data) {
  struct stat st {};
  int reason = 0;
  int fd = posixOpenRegular(target, O_RDWR, &st, &reason);
  if (fd < 0) return reason;
  std::string old;
  if (!posixReadAll(fd, &old, (std::size_t)st.st_size)) {
    reason = errno;
    close(fd);
    return reason;
  }
  if (!posixWriteAllAt(fd, data.data(), data.size(), 0) || ftruncate(fd, (off_t)data.size()) != 0 ||
      fsync(fd) != 0)
    reason = errno;
  if (reason != 0) {
    posixWriteAllAt(fd, old.data(), old.size(), 0);
    if (ftruncate(fd, (off_t)old.size()) == 0) fsync(fd);
  }
  if (close(fd) != 0 && reason == 0) reason = errno;
  return reason;
}

// Whether the file a replacement writes (target, its links followed) can be replaced: an
// existing one must be a regular file we may write, as an in-place write needs; a new one
// needs a folder that lets us create it. 0 or the reason; *st and *exists say what is there.
int posixCheckReplaceable(const std::string& target, struct stat* st, bool* exists) {
  *exists = stat(target.c_str(), st) == 0;
  if (!*exists && errno != ENOENT) return errno;
  if (*exists && S_ISDIR(st->st_mode)) return EISDIR;
  if (*exists && !S_ISREG(st->st_mode)) return kPosixNotRegular;
  if (!*exists) return faccessat(AT_FDCWD, posixFolderOf(target).c_str(), W_OK | X_OK, AT_EACCESS) == 0 ? 0 : errno;
  struct stat opened {};
  int reason = 0;
  int fd = posixOpenRegular(target, O_WRONLY, &opened, &reason);
  if (fd < 0) return reason;
  close(fd);
  return 0;
}

}  // namespace

int posixReadRegularFile(const std::string& path, std::string* data, std::size_t limit) {
  data->clear();
  struct stat st {};
  int reason = 0;
  int fd = posixOpenRegular(path, O_RDONLY, &st, &reason);
  if (fd < 0) return reason;
  reason = posixReadAll(fd, data, limit) ? 0 : errno;
  close(fd);
  return reason;
}

int posixReplaceFile(const std::string& path, const std::string& data) {
  if (path.empty()) return ENOENT;
  std::string target = posixFollowLinks(path);
  struct stat st {};
  bool exists = false;
  int refused = posixCheckReplaceable(target, &st, &exists);
  if (refused != 0) return refused;
  posixRemoveStaleTemporaries(target);
  if (!exists || st.st_nlink == 1) {
    int result = posixReplaceByRename(target, data, exists ? &st : nullptr);
    if (result >= 0) return result;
  }
  return posixReplaceInPlace(target, data);
}

void posixSetFileError(int reason) {
  posixLastFileError = reason;
  if (reason == 0)
    posixLastFileErrorText.clear();
  else if (reason == kPosixNotRegular)
    posixLastFileErrorText = "Not a regular file";
  else
    posixLastFileErrorText = strerror(reason);
}

// ---- The Win16-style file functions -------------------------------------------------------

HFILE _lopen(LPCSTR path, int mode) {
  if (!path || !path[0] || (mode & 3) != OF_READ) {
    posixSetFileError(EINVAL);
    return HFILE_ERROR;
  }
  struct stat st {};
  int reason = 0;
  int fd = posixOpenRegular(path, O_RDONLY, &st, &reason);
  if (fd < 0) {
    posixSetFileError(reason);
    return HFILE_ERROR;
  }
  posixSetFileError(0);
  return fd;
}

UINT _lread(HFILE file, void* buffer, UINT count) {
  std::string data;
  if (file < 0 || !buffer || !posixReadAll(file, &data, count)) {
    posixSetFileError(file < 0 || !buffer ? EBADF : errno);
    return (UINT)HFILE_ERROR;
  }
  std::memcpy(buffer, data.data(), data.size());
  return (UINT)data.size();
}

HFILE _lclose(HFILE file) {
  if (file < 0 || close(file) != 0) return HFILE_ERROR;
  return 0;
}

BOOL WriteFileContents(LPCSTR path, const void* data, UINT size) {
  std::string bytes(static_cast<const char*>(data), size);
  int reason = path ? posixReplaceFile(path, bytes) : ENOENT;
  posixSetFileError(reason);
  return reason == 0 ? TRUE : FALSE;
}

BOOL CanReplaceFile(LPCSTR path) {
  struct stat st {};
  bool exists = false;
  int reason = path && path[0] ? posixCheckReplaceable(posixFollowLinks(path), &st, &exists) : ENOENT;
  posixSetFileError(reason);
  return reason == 0 ? TRUE : FALSE;
}

BOOL DeleteFile(LPCSTR path) {
  int reason = path && unlink(path) == 0 ? 0 : (path ? errno : ENOENT);
  posixSetFileError(reason);
  return reason == 0 ? TRUE : FALSE;
}

LPCSTR GetFileErrorText(void) { return posixLastFileErrorText.c_str(); }

std::string posixAppFolder(const char* variable, const char* fallback) {
  const char* xdg = getenv(variable);
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    const char* home = getenv("HOME");
    base = std::string(home && home[0] ? home : "/tmp") + "/" + fallback;
  }
  return base + "/zavodo";
}

bool posixMakeFolders(const std::string& folder) {
  for (std::size_t i = 1; i <= folder.size(); ++i) {
    if (i < folder.size() && folder[i] != '/') continue;
    if (mkdir(folder.substr(0, i).c_str(), 0700) != 0 && errno != EEXIST) {
      posixSetFileError(errno);
      return false;
    }
  }
  return true;
}

int GetStatePath(LPCSTR fileName, LPSTR buffer, int size) {
  if (!buffer || size < 1) return 0;
  buffer[0] = 0;
  if (!fileName || !fileName[0] || std::strchr(fileName, '/')) return 0;
  std::string folder = posixAppFolder("XDG_STATE_HOME", ".local/state");
  posixMakeFolders(folder);
  std::string path = folder + "/" + fileName;
  if ((int)path.size() > size - 1) return 0;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return (int)path.size();
}
