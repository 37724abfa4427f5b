// The string table: every text the program loads by number is there once, nothing else is,
// and the texts whose spacing or spelling looks like a slip are kept exactly as the program
// shows them.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "resources/resources.h"

namespace {

std::set<int> usedIds() {
  std::set<int> ids;
  for (int id = 800; id <= 807; ++id) ids.insert(id);
  for (int id = 816; id <= 822; ++id) ids.insert(id);
  ids.insert(831);
  ids.insert(834);
  for (int id = 848; id <= 856; ++id) ids.insert(id);
  ids.insert(864);
  for (int id = 872; id <= 888; ++id) ids.insert(id);
  return ids;
}

const char* textOf(int id) {
  for (int i = 0; i < stringTableCount; ++i)
    if (stringTable[i].id == static_cast<UINT>(id)) return stringTable[i].text;
  return nullptr;
}

TEST(StringTable, HoldsEveryUsedIdOnceAndNoOther) {
  std::set<int> seen;
  for (int i = 0; i < stringTableCount; ++i) {
    const int id = static_cast<int>(stringTable[i].id);
    EXPECT_TRUE(seen.insert(id).second) << "id " << id << " twice";
    ASSERT_NE(stringTable[i].text, nullptr) << id;
    EXPECT_NE(std::string(stringTable[i].text), "") << id;
    // A text must fit a text slot: 254 characters and the zero.
    EXPECT_LE(std::string(stringTable[i].text).size(), 254u) << id;
  }
  EXPECT_EQ(seen, usedIds());
}

TEST(StringTable, TextsAreKeptAsTheProgramShowsThem) {
  const struct {
    int id;
    const char* text;
  } cases[] = {
      {800, "Save actual file ?"},
      {804, "Save actual file ?"},
      {819, "Error while transmissionof data"},
      {822, "Data transmission is running... "},
      {854, "1234 5678 90AB CDEF"},
      {864, "ZAVODO"},
      {876, "Window too large for complete representation"},
      {882, "Are you sure ?"},
      {883, "Only even numbers for symetric gray-code allowed !"},
      {885, "Could not open serial interface. Please choose another one."},
      {886, "Wrong version of file !"},
      {887, "No connection to KDt !"},
      {888, "kdt_eng.hlp"},
  };
  for (const auto& c : cases) {
    const char* text = textOf(c.id);
    ASSERT_NE(text, nullptr) << c.id;
    EXPECT_STREQ(text, c.text) << c.id;
  }
}

}  // namespace
