// Profile files: GetPrivateProfileString, WritePrivateProfileString, GetProfileString,
// WriteProfileString (on "WIN.INI"), GetProfilePath.
// The format is the Windows one: "[section]" lines, then "key=value" lines; sections and
// keys match without regard to case; lines starting with ';' are comments. Every line that
// a write does not change is kept as it was (comments, unknown keys and sections, order,
// CR LF line ends). A write replaces the file carefully (see posix_file.cpp), so a failed
// write never damages it; a symbolic link is written through to its file. Only regular files
// are read: a FIFO, device or folder in the file's place reads as an empty profile at once.
// A failed write leaves its reason for GetFileErrorText.
// Departures: the value is everything after the first '=' (leading blanks included, which
// the settings code relies on); only the key is trimmed. New files get LF line ends.
// A section, key or value that would break the line structure (a line break, a ']' in a
// section name, a '=' in a key, a key starting with ';' or '[') is refused: FALSE.
#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "platform/kernel.h"
#include "platform/posix/posix_file.h"

namespace {

struct PosixProfile {
  std::vector<std::string> lines;  // without their line ends
  bool crlf = false;
  bool finalNewline = true;
};

bool posixSameText(const std::string& a, const char* b) {
  size_t n = std::strlen(b);
  if (a.size() != n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower((unsigned char)a[i]) != std::tolower((unsigned char)b[i])) return false;
  return true;
}

std::string posixTrim(const std::string& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return s.substr(b, e - b);
}

// The section name of a "[name]" line, or false if the line is none.
bool posixSectionOf(const std::string& line, std::string* name) {
  std::string t = posixTrim(line);
  if (t.size() < 2 || t[0] != '[') return false;
  size_t close = t.find(']');
  if (close == std::string::npos) return false;
  *name = posixTrim(t.substr(1, close - 1));
  return true;
}

// The key and value of a "key=value" line, or false for comments and other lines.
bool posixKeyOf(const std::string& line, std::string* key, std::string* value) {
  std::string t = posixTrim(line);
  if (t.empty() || t[0] == ';' || t[0] == '[') return false;
  size_t eq = line.find('=');
  if (eq == std::string::npos) return false;
  *key = posixTrim(line.substr(0, eq));
  if (value) *value = line.substr(eq + 1);
  return !key->empty();
}

std::string posixConfigDir() { return posixAppFolder("XDG_CONFIG_HOME", ".config"); }

bool posixIsBareName(const char* name) { return !std::strchr(name, '/'); }

std::string posixPathOf(const char* fileName) {
  if (!fileName || !fileName[0]) return std::string();
  if (!posixIsBareName(fileName)) return fileName;
  return posixConfigDir() + "/" + fileName;
}


// Reads the file; a missing, unreadable or irregular file is an empty profile.
PosixProfile posixRead(const std::string& path) {
  PosixProfile p;
  std::string data;
  if (posixReadRegularFile(path, &data, (std::size_t)1 << 24) != 0) return p;
  p.crlf = data.find("\r\n") != std::string::npos;
  p.finalNewline = data.empty() || data.back() == '\n';
  size_t start = 0;
  while (start < data.size()) {
    size_t end = data.find('\n', start);
    if (end == std::string::npos) end = data.size();
    std::string line = data.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    p.lines.push_back(line);
    start = end + 1;
  }
  return p;
}

bool posixWrite(const std::string& path, const PosixProfile& p) {
  std::string eol = p.crlf ? "\r\n" : "\n";
  std::string data;
  for (size_t i = 0; i < p.lines.size(); ++i) {
    data += p.lines[i];
    if (i + 1 < p.lines.size() || p.finalNewline) data += eol;
  }
  int reason = posixReplaceFile(path, data);
  posixSetFileError(reason);
  return reason == 0;
}

// Index of the section's header line, -1 if none.
int posixFindSection(const PosixProfile& p, const char* section) {
  std::string name;
  for (size_t i = 0; i < p.lines.size(); ++i)
    if (posixSectionOf(p.lines[i], &name) && posixSameText(name, section)) return (int)i;
  return -1;
}

// One past the last line of the section starting at header.
int posixSectionEnd(const PosixProfile& p, int header) {
  std::string name;
  int i = header + 1;
  while (i < (int)p.lines.size() && !posixSectionOf(p.lines[(size_t)i], &name)) ++i;
  return i;
}

int posixCopyOut(const std::string& text, char* buffer, int size) {
  int n = (int)text.size();
  if (n > size - 1) n = size - 1;
  std::memcpy(buffer, text.data(), (size_t)n);
  buffer[n] = 0;
  return n;
}

// A list of names, each zero-terminated, and one more zero; cut to the buffer.
int posixCopyList(const std::vector<std::string>& names, char* buffer, int size) {
  if (size < 2) {
    buffer[0] = 0;
    return 0;
  }
  int pos = 0;
  for (const std::string& n : names) {
    if (pos + (int)n.size() + 1 > size - 1) {
      int room = size - 2 - pos;
      if (room > 0) {
        std::memcpy(buffer + pos, n.data(), (size_t)room);
        pos += room;
      }
      buffer[pos] = 0;
      buffer[pos + 1] = 0;
      return size - 2;
    }
    std::memcpy(buffer + pos, n.data(), n.size());
    pos += (int)n.size();
    buffer[pos++] = 0;
  }
  buffer[pos] = 0;
  return pos;
}

bool posixHasLineBreak(const char* s) { return s && (std::strchr(s, '\n') || std::strchr(s, '\r')); }

}  // namespace

int GetPrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size,
                            LPCSTR fileName) {
  if (!buffer || size < 1) return 0;
  buffer[0] = 0;
  std::string path = posixPathOf(fileName);
  PosixProfile p = path.empty() ? PosixProfile() : posixRead(path);
  std::string k, v, name;
  if (!section) {
    std::vector<std::string> names;
    for (const std::string& line : p.lines)
      if (posixSectionOf(line, &name)) names.push_back(name);
    return posixCopyList(names, buffer, size);
  }
  int header = posixFindSection(p, section);
  if (!key) {
    std::vector<std::string> keys;
    if (header >= 0)
      for (int i = header + 1; i < posixSectionEnd(p, header); ++i)
        if (posixKeyOf(p.lines[(size_t)i], &k, nullptr)) keys.push_back(k);
    return posixCopyList(keys, buffer, size);
  }
  if (header >= 0)
    for (int i = header + 1; i < posixSectionEnd(p, header); ++i)
      if (posixKeyOf(p.lines[(size_t)i], &k, &v) && posixSameText(k, key)) return posixCopyOut(v, buffer, size);
  return posixCopyOut(defaultValue ? defaultValue : "", buffer, size);
}

BOOL WritePrivateProfileString(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
  if (!section || !fileName || !fileName[0]) return FALSE;
  if (posixHasLineBreak(section) || std::strchr(section, ']') || posixHasLineBreak(key) || posixHasLineBreak(value))
    return FALSE;
  if (key) {
    std::string trimmed = posixTrim(key);
    if (trimmed.empty() || std::strchr(key, '=') || trimmed[0] == ';' || trimmed[0] == '[') return FALSE;
  }
  std::string path = posixPathOf(fileName);
  if (posixIsBareName(fileName) && !posixMakeFolders(posixConfigDir())) return FALSE;
  PosixProfile p = posixRead(path);
  int header = posixFindSection(p, section);
  std::string k;

  if (!key) {  // delete the whole section
    if (header < 0) return TRUE;
    p.lines.erase(p.lines.begin() + header, p.lines.begin() + posixSectionEnd(p, header));
    return posixWrite(path, p) ? TRUE : FALSE;
  }
  std::string line = posixTrim(key);
  line += "=";
  line += value ? value : "";
  if (header < 0) {
    if (!value) return TRUE;
    if (!p.lines.empty() && !posixTrim(p.lines.back()).empty()) p.lines.push_back("");
    std::string header = "[";
    header += section;
    header += "]";
    p.lines.push_back(header);
    p.lines.push_back(line);
    p.finalNewline = true;
    return posixWrite(path, p) ? TRUE : FALSE;
  }
  int end = posixSectionEnd(p, header);
  for (int i = header + 1; i < end; ++i) {
    if (posixKeyOf(p.lines[(size_t)i], &k, nullptr) && posixSameText(k, key)) {
      if (value)
        p.lines[(size_t)i] = line;
      else
        p.lines.erase(p.lines.begin() + i);
      return posixWrite(path, p) ? TRUE : FALSE;
    }
  }
  if (!value) return TRUE;
  // A new key goes after the section's last non-blank line.
  int at = end;
  while (at > header + 1 && posixTrim(p.lines[(size_t)at - 1]).empty()) --at;
  p.lines.insert(p.lines.begin() + at, line);
  if (at == (int)p.lines.size() - 1) p.finalNewline = true;
  return posixWrite(path, p) ? TRUE : FALSE;
}

int GetProfileString(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buffer, int size) {
  return GetPrivateProfileString(section, key, defaultValue, buffer, size, "WIN.INI");
}

BOOL WriteProfileString(LPCSTR section, LPCSTR key, LPCSTR value) {
  return WritePrivateProfileString(section, key, value, "WIN.INI");
}

int GetProfilePath(LPCSTR fileName, LPSTR buffer, int size) {
  if (!buffer || size < 1) return 0;
  buffer[0] = 0;
  std::string path = posixPathOf(fileName);
  if (path.empty() || (int)path.size() > size - 1) return 0;
  std::memcpy(buffer, path.c_str(), path.size() + 1);
  return (int)path.size();
}
