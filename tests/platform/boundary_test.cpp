// The platform boundary: no Qt or POSIX header is included outside platform/ and sim/
// (tests and benchmarks set up Qt themselves and are left out), and only
// platform/qt/CMakeLists.txt finds Qt.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path SourceDir() {
  const char* dir = std::getenv("ZAVODO_SOURCE_DIR");
  return dir ? fs::path(dir) : fs::path();
}

// Top-level folders that may use Qt and POSIX, or that are not part of the program.
bool Skipped(const std::string& top) {
  return top == "platform" || top == "sim" || top == "tests" || top == "bench" || top.rfind("build", 0) == 0 ||
         top.empty() || top[0] == '.';
}

std::vector<fs::path> Files(const fs::path& root) {
  std::vector<fs::path> out;
  for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
    fs::path rel = fs::relative(it->path(), root);
    std::string top = rel.begin()->string();
    if (it->is_directory() && rel.begin() == std::prev(rel.end()) && (top.rfind("build", 0) == 0 || top[0] == '.')) {
      it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file()) out.push_back(rel);
  }
  return out;
}

TEST(BoundaryTest, NoQtOrPosixHeaderOutsidePlatformAndSim) {
  fs::path root = SourceDir();
  if (root.empty()) GTEST_SKIP() << "ZAVODO_SOURCE_DIR not set (CTest sets it)";
  const std::regex forbidden(
      R"(^\s*#\s*include\s*<(Q\w*|qt\w*|termios\.h|unistd\.h|fcntl\.h|sys/[^>]*|poll\.h|pty\.h)(/[^>]*)?>)");
  int checked = 0;
  for (const fs::path& rel : Files(root)) {
    std::string ext = rel.extension().string();
    if (ext != ".h" && ext != ".hpp" && ext != ".cpp" && ext != ".cc") continue;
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

}  // namespace
