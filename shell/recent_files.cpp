// The list of programs last used, its settings section and its items in the File menu.
#include "shell/recent_files.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "app/windows.h"
#include "model/model.h"
#include "platform/kernel.h"
#include "platform/user.h"
#include "resources/command_ids.h"
#include "shell/settings.h"
#include "shell/shell.h"

namespace {

std::vector<std::string> recentList;

std::string recentKey(int index) { return "File" + std::to_string(index + 1); }

// Writes every key; the unused ones are removed. The first write that fails ends it (and is
// said once per run by the settings code).
void writeRecentFiles() {
  if (!writeSettingsEntry(kRecentSection, nullptr, nullptr)) return;
  for (size_t i = 0; i < recentList.size(); ++i)
    if (!writeSettingsEntry(kRecentSection, recentKey((int)i).c_str(), recentList[i].c_str())) return;
}

// The File popup of the main window's menu, 0 when there is none.
HMENU filePopup() {
  HMENU bar = MainWindow ? GetMenu(MainWindow) : HMENU{};
  return bar ? GetSubMenu(bar, 0) : HMENU{};
}

// Replaces the entries shown in the File menu by the list; the separator behind them is
// shown only while the list has entries.
void showRecentFiles() {
  HMENU file = filePopup();
  if (!file) return;
  bool hadEntries = false;
  for (int i = 0; i < kRecentFileCount; ++i)
    if (DeleteMenu(file, (UINT)(kCmdRecentFile + i), MF_BYCOMMAND)) hadEntries = true;
  if (hadEntries) {
    // The separator of the list stands just before "Program end".
    int end = -1;
    for (int pos = 0; pos < GetMenuItemCount(file); ++pos)
      if (GetMenuItemID(file, pos) == (UINT)kCmdEnd) end = pos;
    if (end > 0) DeleteMenu(file, (UINT)(end - 1), MF_BYPOSITION);
  }
  if (recentList.empty()) return;
  for (size_t i = 0; i < recentList.size(); ++i)
    InsertMenu(file, (UINT)kCmdEnd, MF_BYCOMMAND | MF_STRING, (UINT)(kCmdRecentFile + (int)i),
               recentMenuText((int)i, recentList[i]).c_str());
  InsertMenu(file, (UINT)kCmdEnd, MF_BYCOMMAND | MF_SEPARATOR, 0, nullptr);
}

}  // namespace

const std::vector<std::string>& recentFiles() { return recentList; }

std::string recentMenuText(int index, const std::string& path) {
  std::string text = "&" + std::to_string(index + 1) + " ";
  for (const char* c = fileTitle(path.c_str()); *c != '\0'; ++c) {
    if (*c == '&') text += '&';
    text += *c;
  }
  return text;
}

void readRecentFiles() {
  recentList.clear();
  for (int i = 0; i < kRecentFileCount; ++i) {
    char value[1024] = {};
    GetPrivateProfileString(kRecentSection, recentKey(i).c_str(), "", value, sizeof value, kSettingsFile);
    if (value[0] != '\0' && std::find(recentList.begin(), recentList.end(), value) == recentList.end())
      recentList.push_back(value);
  }
  showRecentFiles();
}

void noteRecentFile(const char* path) {
  if (path == nullptr || path[0] == '\0') return;
  // A line break cannot stand in a settings line: such a file is not listed, and the list
  // as it is stays written.
  if (std::strpbrk(path, "\r\n") != nullptr) return;
  std::string entry = path;
  recentList.erase(std::remove(recentList.begin(), recentList.end(), entry), recentList.end());
  recentList.insert(recentList.begin(), entry);
  if (recentList.size() > (size_t)kRecentFileCount) recentList.resize(kRecentFileCount);
  writeRecentFiles();
  showRecentFiles();
}

void forgetRecentFile(const char* path) {
  std::string entry = path != nullptr ? path : "";
  recentList.erase(std::remove(recentList.begin(), recentList.end(), entry), recentList.end());
  writeRecentFiles();
  showRecentFiles();
}

int commandRecentFile(int index) {
  if (index < 0 || (size_t)index >= recentList.size()) return 0;
  // Copied: the save prompt or the load changes the list.
  std::string path = recentList[(size_t)index];
  if (!confirmReplaceProgram()) return 0;
  if (openProgramFile(path.c_str())) return 1;
  forgetRecentFile(path.c_str());
  return 0;
}
