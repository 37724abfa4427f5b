// The levels of the code: a folder includes and links only folders of lower levels, and the
// folders of one level never each other:
//   platform < model < resources < app < (views | editing | device) < shell < executables.
// The model uses the platform only for its file functions (program files are read and saved
// through them), so it links platform_files and never the window or device side.
// The executables take less than their level allows: kdt-sim (sim/) the model only, kdt
// (cli/) the model, the platform and the device protocol library. That library, in device/,
// needs no window: it includes only the model, the platform's comm and base headers and its
// own headers. docs/architecture.md lists the same folders at the same levels.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "source_tree.h"

namespace fs = std::filesystem;

namespace {

// The level of every folder of the program, and what an executable's folder may use.
struct Folder {
  std::string name;
  int level;
  std::vector<std::string> uses;  // for an executable: the only folders it may use
};

const std::vector<Folder>& FolderTable() {
  static const std::vector<Folder> table = {
      {"platform", 0, {}}, {"model", 1, {}}, {"resources", 2, {}}, {"app", 3, {}},
      {"views", 4, {}},  {"editing", 4, {}},  {"device", 4, {}},    {"shell", 5, {}},
      {"sim", 6, {"model"}},
      {"cli", 6, {"model", "platform", "device protocol"}},
  };
  return table;
}

// Folders that hold no part of the program (tests and benchmarks may use every level).
bool NotProgram(const std::string& top) { return top == "tests" || top == "bench"; }

const Folder* FindFolder(const std::string& name) {
  for (const Folder& f : FolderTable())
    if (f.name == name) return &f;
  return nullptr;
}

// Why `from` may not use `to` (folder names, or "device protocol" for the library), empty
// when it may.
std::string Forbidden(const std::string& from, const std::string& to, bool toProtocol) {
  if (from == to) return std::string();
  const Folder* a = FindFolder(from);
  const Folder* b = FindFolder(to);
  if (a == nullptr || b == nullptr) return std::string();
  if (!a->uses.empty()) {
    const std::string used = toProtocol ? "device protocol" : to;
    if (std::find(a->uses.begin(), a->uses.end(), used) != a->uses.end()) return std::string();
    return from + " may use only its own folder and the listed ones";
  }
  if (b->level < a->level) return std::string();
  std::ostringstream why;
  why << from << " (level " << a->level << ") may not use " << to << " (level " << b->level << ")";
  return why.str();
}

// The quoted includes of a file: line number and included path.
std::vector<std::pair<int, std::string>> QuotedIncludes(const fs::path& file) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<std::pair<int, std::string>> out;
  std::ifstream in(file);
  std::string line;
  std::smatch m;
  for (int n = 1; std::getline(in, line); ++n)
    if (std::regex_search(line, m, include)) out.emplace_back(n, m[1].str());
  return out;
}

std::string TopFolder(const fs::path& rel) { return rel.begin() == rel.end() ? std::string() : rel.begin()->string(); }

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The words inside `command(...)` calls of a CMake file, each call as a list of words.
std::vector<std::vector<std::string>> CMakeCalls(const std::string& text, const std::string& command) {
  std::vector<std::vector<std::string>> calls;
  const std::regex call(command + R"(\s*\(([^)]*)\))");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), call); it != std::sregex_iterator(); ++it) {
    std::string body = std::regex_replace((*it)[1].str(), std::regex("#[^\n]*"), " ");
    std::istringstream words(body);
    std::vector<std::string> list;
    for (std::string w; words >> w;) list.push_back(w);
    if (!list.empty()) calls.push_back(list);
  }
  return calls;
}

// The device protocol library: its sources from device/CMakeLists.txt and the device/
// headers they include, directly or not.
std::set<std::string> ProtocolFiles(const fs::path& root) {
  std::set<std::string> files;
  std::vector<std::string> pending;
  for (const auto& call : CMakeCalls(ReadAll(root / "device/CMakeLists.txt"), "add_library")) {
    if (call[0] != "device_protocol") continue;
    for (size_t i = 1; i < call.size(); ++i)
      if (IsSourceFile(call[i])) pending.push_back("device/" + call[i]);
  }
  while (!pending.empty()) {
    std::string file = pending.back();
    pending.pop_back();
    if (!files.insert(file).second) continue;
    for (const auto& [line, path] : QuotedIncludes(root / file))
      if (TopFolder(path) == "device") pending.push_back(path);
  }
  return files;
}

TEST(LevelsTest, EveryIncludeFollowsTheLevelOrder) {
  fs::path root = SourceDir();
  if (root.empty()) GTEST_SKIP() << "ZAVODO_SOURCE_DIR not set (CTest sets it)";
  const std::set<std::string> protocol = ProtocolFiles(root);
  ASSERT_FALSE(protocol.empty()) << "device/CMakeLists.txt names no device_protocol sources";
  int checked = 0;
  for (const fs::path& rel : Files(root)) {
    const std::string from = TopFolder(rel);
    if (!IsSourceFile(rel) || NotProgram(from) || FindFolder(from) == nullptr) continue;
    for (const auto& [line, path] : QuotedIncludes(root / rel)) {
      const std::string to = TopFolder(path);
      if (!fs::path(path).has_parent_path()) continue;  // a header beside the file
      std::string why = Forbidden(from, to, protocol.count(path) != 0);
      EXPECT_TRUE(why.empty()) << rel.string() << ":" << line << " includes \"" << path << "\": " << why;
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(LevelsTest, DeviceProtocolLibraryNeedsNoWindow) {
  fs::path root = SourceDir();
  if (root.empty()) GTEST_SKIP() << "ZAVODO_SOURCE_DIR not set (CTest sets it)";
  const std::set<std::string> allowed = {"platform/comm.h", "platform/kernel.h", "platform/types.h"};
  const std::set<std::string> protocol = ProtocolFiles(root);
  for (const std::string& file : protocol) {
    for (const auto& [line, path] : QuotedIncludes(root / file)) {
      bool ok = TopFolder(path) == "model" || allowed.count(path) != 0 || protocol.count(path) != 0;
      EXPECT_TRUE(ok) << file << ":" << line << " includes \"" << path
                      << "\": the protocol library uses only the model, the platform's comm and base "
                         "headers and its own headers";
    }
  }
}

// The model reads and writes program files through the platform's file functions and uses
// nothing else of it: no window, no device, no Qt (it links platform_files only).
TEST(LevelsTest, ModelUsesOnlyThePlatformsFileFunctions) {
  fs::path root = SourceDir();
  if (root.empty()) GTEST_SKIP() << "ZAVODO_SOURCE_DIR not set (CTest sets it)";
  const std::set<std::string> allowed = {"platform/kernel.h", "platform/types.h"};
  for (const fs::path& rel : Files(root)) {
    if (TopFolder(rel) != "model" || !IsSourceFile(rel)) continue;
    for (const auto& [line, path] : QuotedIncludes(root / rel))
      EXPECT_TRUE(TopFolder(path) != "platform" || allowed.count(path) != 0)
          << rel.string() << ":" << line << " includes \"" << path << "\"";
  }
  for (const auto& call : CMakeCalls(ReadAll(root / "model/CMakeLists.txt"), "target_link_libraries"))
    for (size_t i = 1; i < call.size(); ++i)
      EXPECT_TRUE(call[i] == "PUBLIC" || call[i] == "PRIVATE" || call[i] == "platform_files")
          << "model links " << call[i];
}

// Each folder's targets link only targets of the folders it may use.
TEST(LevelsTest, LinkListsFollowTheLevelOrder) {
  fs::path root = SourceDir();
  if (root.empty()) GTEST_SKIP() << "ZAVODO_SOURCE_DIR not set (CTest sets it)";
  std::map<std::string, std::string> owner;  // target -> folder
  std::vector<std::pair<std::string, std::string>> lists;  // folder, CMake file text
  for (const fs::path& rel : Files(root)) {
    const std::string top = TopFolder(rel);
    if (rel.filename() != "CMakeLists.txt" || NotProgram(top) || FindFolder(top) == nullptr) continue;
    std::string text = ReadAll(root / rel);
    for (const char* command : {"add_library", "add_executable"})
      for (const auto& call : CMakeCalls(text, command)) owner[call[0]] = top;
    lists.emplace_back(top, text);
  }
  ASSERT_EQ(owner["app"], "app");
  for (const auto& [folder, text] : lists) {
    for (const auto& call : CMakeCalls(text, "target_link_libraries")) {
      for (size_t i = 1; i < call.size(); ++i) {
        auto it = owner.find(call[i]);
        if (it == owner.end()) continue;  // Qt, the standard libraries, test frameworks
        std::string why = Forbidden(folder, it->second, call[i] == "device_protocol");
        if (call[0] == "device_protocol" && it->second != "model" && it->second != "platform")
          why = "the protocol library links only the model and the platform";
        EXPECT_TRUE(why.empty()) << folder << "/CMakeLists.txt: " << call[0] << " links " << call[i] << ": " << why;
      }
    }
  }
}

// The level table of docs/architecture.md: its rows "| level | `folder/` | ..." name every
// folder of the program that exists, and only those, at the levels above.
TEST(LevelsTest, ArchitectureMapListsEveryFolderAtItsLevel) {
  fs::path root = SourceDir();
  if (root.empty()) GTEST_SKIP() << "ZAVODO_SOURCE_DIR not set (CTest sets it)";
  std::ifstream in(root / "docs/architecture.md");
  ASSERT_TRUE(in) << "docs/architecture.md is missing";
  const std::regex row(R"(^\|\s*(\d+)\s*\|\s*`([a-z_]+)/`)");
  std::map<std::string, int> mapped;
  std::smatch m;
  for (std::string line; std::getline(in, line);)
    if (std::regex_search(line, m, row)) mapped[m[2].str()] = std::stoi(m[1].str());
  for (const auto& [name, level] : mapped) {
    const Folder* f = FindFolder(name);
    ASSERT_NE(f, nullptr) << name << "/ is in the map but has no level in this test";
    EXPECT_EQ(level, f->level) << name << "/ stands at another level in the map";
    EXPECT_TRUE(fs::is_directory(root / name)) << name << "/ is in the map but not in the tree";
  }
  std::set<std::string> tops;
  for (const fs::path& rel : Files(root))
    if (IsSourceFile(rel) && rel.has_parent_path() && !NotProgram(TopFolder(rel))) tops.insert(TopFolder(rel));
  for (const std::string& top : tops) {
    EXPECT_NE(FindFolder(top), nullptr) << top << "/ holds code but has no level in this test";
    EXPECT_EQ(mapped.count(top), 1u) << top << "/ holds code but is not in docs/architecture.md";
  }
}

}  // namespace
