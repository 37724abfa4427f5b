// The source tree as the tree tests read it: its folders from CTest's environment and the
// files git would see (build folders and hidden folders left out), relative to the root.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

inline std::filesystem::path SourceDir() {
  const char* dir = std::getenv("ZAVODO_SOURCE_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

inline std::filesystem::path BinaryDir() {
  const char* dir = std::getenv("ZAVODO_BINARY_DIR");
  return dir ? std::filesystem::path(dir) : std::filesystem::path();
}

inline std::vector<std::filesystem::path> Files(const std::filesystem::path& root) {
  namespace fs = std::filesystem;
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

inline bool IsSourceFile(const std::filesystem::path& rel) {
  std::string ext = rel.extension().string();
  return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}
