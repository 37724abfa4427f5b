// Helpers of the model tests: a private temporary folder, whole-file reads and writes, and a
// snapshot of the model to prove that a refused load changed nothing.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "model/model.h"

using Bytes = std::vector<unsigned char>;

// File offsets of the fields the tests touch: header, view range, then the program record.
constexpr std::size_t kViewStartAt = 116;
constexpr std::size_t kViewWidthAt = 118;
constexpr std::size_t kRecordAt = 120;
constexpr std::size_t kPositionsAt = kRecordAt + 160;
constexpr std::size_t kTrackCountAt = kRecordAt + 162;
constexpr std::size_t kRiseAt = kRecordAt + 194;
constexpr std::size_t kWordsAt = kRecordAt + 203;
constexpr std::size_t kGridPositionsAt = kRecordAt + 8406;

// A copy of a field of a packed record: the test macros bind their arguments to references,
// which a misaligned field must not be bound to.
template <typename T>
T fieldValue(T value) {
  return value;
}

inline Bytes readBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeBytes(const std::filesystem::path& path, const Bytes& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

inline void putU16(Bytes& bytes, std::size_t offset, unsigned value) {
  bytes[offset] = static_cast<unsigned char>(value & 0xFF);
  bytes[offset + 1] = static_cast<unsigned char>(value >> 8);
}

// Everything a load may change, plus what it must never change.
struct ModelSnapshot {
  ProgramRecord record;
  ViewRange view;
  ProgramFileHeader header;
  TrackWord undo[kMaxPositions];
  char path[sizeof currentPath];
};

inline ModelSnapshot takeSnapshot() {
  ModelSnapshot s;
  std::memcpy(&s.record, &program, sizeof program);
  std::memcpy(&s.view, &viewRange, sizeof viewRange);
  std::memcpy(&s.header, &fileHeader, sizeof fileHeader);
  std::memcpy(s.undo, undoBuffer, sizeof undoBuffer);
  std::memcpy(s.path, currentPath, sizeof currentPath);
  return s;
}

inline bool sameAsSnapshot(const ModelSnapshot& s) {
  return std::memcmp(&s.record, &program, sizeof program) == 0 &&
         std::memcmp(&s.view, &viewRange, sizeof viewRange) == 0 &&
         std::memcmp(&s.header, &fileHeader, sizeof fileHeader) == 0 &&
         std::memcmp(s.undo, undoBuffer, sizeof undoBuffer) == 0 &&
         std::memcmp(s.path, currentPath, sizeof currentPath) == 0;
}

// A fresh model and a temporary folder of its own for each test.
class ModelFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    applyStartupDefaults();
    std::random_device random;
    dir_ = std::filesystem::temp_directory_path() /
           ("zavodo-model-" + std::to_string(random()) + std::to_string(random()));
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    std::error_code error;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, error);
    std::filesystem::remove_all(dir_, error);
  }
  std::filesystem::path file(const std::string& name) const { return dir_ / name; }
  std::vector<std::string> folderEntries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path dir_;
};
