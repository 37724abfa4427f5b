// Private to the POSIX side: reading regular files without ever blocking, and replacing a
// file's contents carefully. Used by the file functions and the profile files.
#pragma once

#include <string>

// errno-style codes of the functions below; kPosixNotRegular: a FIFO, device or socket.
constexpr int kPosixNotRegular = -1;

// Reads a regular file (at most limit bytes from its start) into data. 0 = read, else the
// reason (an errno value or kPosixNotRegular). A FIFO or device is refused without opening
// it for longer than a look at what it is, so that no open waits for a writer.
int posixReadRegularFile(const std::string& path, std::string* data, std::size_t limit);

// Replaces the contents of the file at path (a symbolic link is followed to its file) with
// data. 0 = written, else the reason; on failure the old file is whole.
int posixReplaceFile(const std::string& path, const std::string& data);

// The application's folder below an XDG base folder: $variable/zavodo when the variable holds
// an absolute path, else ~/fallback/zavodo ("~/.config/zavodo", "~/.local/state/zavodo").
std::string posixAppFolder(const char* variable, const char* fallback);
// Creates a folder and those above it (mode 0700) as needed; false with the reason left for
// GetFileErrorText when one cannot be made.
bool posixMakeFolders(const std::string& folder);

// Remembers the reason of the last failed file operation for GetFileErrorText.
void posixSetFileError(int reason);
