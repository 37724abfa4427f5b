// The platform boundary: no Qt or POSIX header is included outside platform/ and sim/
// (tests and benchmarks set up Qt themselves and are left out), only
// platform/qt/CMakeLists.txt finds Qt, and the application's files are compiled without
// Qt's include paths (the platform keeps Qt to itself).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "source_tree.h"

namespace fs = std::filesystem;

namespace {

// The text of a "key": "value" line of compile_commands.json, empty if the line is another.
std::string JsonField(const std::string& line, const std::string& key) {
  std::string head = "\"" + key + "\": \"";
  size_t at = line.find(head);
  if (at == std::string::npos) return std::string();
  size_t begin = at + head.size();
  size_t end = line.rfind('"');
  return end > begin ? line.substr(begin, end - begin) : std::string();
}

// Top-level folders that may use Qt and POSIX, or that are not part of the program.
bool Skipped(const std::string& top) {
  return top == "platform" || top == "sim" || top == "tests" || top == "bench" || top.rfind("build", 0) == 0 ||
         top.empty() || top[0] == '.';
}

TEST(BoundaryTest, NoQtOrPosixHeaderOutsidePlatformAndSim) {
  fs::path root = SourceDir();
  if (root.empty()) GTEST_SKIP() << "ZAVODO_SOURCE_DIR not set (CTest sets it)";
  const std::regex forbidden(
      R"(^\s*#\s*include\s*<(Q\w*|qt\w*|termios\.h|unistd\.h|fcntl\.h|sys/[^>]*|poll\.h|pty\.h)(/[^>]*)?>)");
  int checked = 0;
  for (const fs::path& rel : Files(root)) {
    if (!IsSourceFile(rel)) continue;
    if (Skipped(rel.begin()->string())) continue;
    std::ifstream in(root / rel);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      EXPECT_FALSE(std::regex_search(line, forbidden)) << rel.string() << ":" << n << ": " << line;
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

TEST(BoundaryTest, OnlyThePlatformQtBuildFindsQt) {
  fs::path root = SourceDir();
  if (root.empty()) GTEST_SKIP() << "ZAVODO_SOURCE_DIR not set (CTest sets it)";
  const std::regex findQt(R"(find_package\s*\(\s*Qt)", std::regex::icase);
  for (const fs::path& rel : Files(root)) {
    if (rel.filename() != "CMakeLists.txt" && rel.extension() != ".cmake") continue;
    if (rel == fs::path("platform/qt/CMakeLists.txt")) continue;
    std::ifstream in(root / rel);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n)
      EXPECT_FALSE(std::regex_search(line, findQt)) << rel.string() << ":" << n << ": " << line;
  }
}

// The compile lines of the application's folders carry no Qt include path, so a Qt header
// there would not even be found.
TEST(BoundaryTest, ApplicationIsCompiledWithoutQtIncludePaths) {
  fs::path root = SourceDir(), build = BinaryDir();
  if (root.empty() || build.empty()) GTEST_SKIP() << "ZAVODO_SOURCE_DIR or ZAVODO_BINARY_DIR not set (CTest sets them)";
  std::ifstream in(build / "compile_commands.json");
  if (!in) GTEST_SKIP() << "no compile_commands.json in " << build.string();
  const std::vector<std::string> application = {"model", "resources", "app", "views", "editing", "device", "shell"};
  const std::regex qtPath(R"((-I|-isystem\s*)\S*[Qq]t6)");
  std::string line, command;
  int checked = 0;
  while (std::getline(in, line)) {
    if (std::string c = JsonField(line, "command"); !c.empty()) command = c;
    std::string file = JsonField(line, "file");
    if (file.empty()) continue;
    fs::path rel = fs::path(file).lexically_relative(root);
    if (rel.empty() || rel.begin() == rel.end()) continue;
    std::string top = rel.begin()->string();
    bool isApplication = false;
    for (const std::string& folder : application) isApplication = isApplication || top == folder;
    if (!isApplication) continue;
    EXPECT_FALSE(std::regex_search(command, qtPath)) << rel.string() << " is compiled with a Qt include path";
    ++checked;
  }
  EXPECT_GT(checked, 0);
}

}  // namespace
