// The programs last loaded or saved: at most four full paths, the newest first, kept in the
// settings file under "[Recent]" as "File1".."File4" and shown under File before
// "Program end" as "&1 name".."&4 name", behind a separator of their own.
#pragma once

#include <string>
#include <vector>

constexpr const char* kRecentSection = "Recent";

// The list as it stands, newest first.
const std::vector<std::string>& recentFiles();
// Reads the list from the settings file (empty and repeated entries are left out) and shows
// it in the main window's menu.
void readRecentFiles();
// Puts path first (once), keeps four, writes the list and shows it; a path with a line break,
// which the settings file cannot hold, is left out.
void noteRecentFile(const char* path);
// Takes path out of the list, writes the list and shows it.
void forgetRecentFile(const char* path);
// The menu text of entry index (0..3): "&<n> " and the file's name with '&' doubled.
std::string recentMenuText(int index, const std::string& path);
// File > entry index: loads it as Load does, after the save-changes prompt; a file that
// cannot be loaded is taken out of the list. 1 = loaded.
int commandRecentFile(int index);
