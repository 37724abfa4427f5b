// Feeds arbitrary texts to the program text reader. A refused text must leave the image as it
// was and name a line of the text; an accepted one must come back unchanged through its own
// export: the export of what was read reads back to the same image, byte for byte.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "model/program_text.h"

namespace {

void require(bool holds, const char* what) {
  if (holds) return;
  std::fprintf(stderr, "program text property violated: %s\n", what);
  std::abort();
}

int lineCount(const char* text, std::size_t size) {
  int lines = 1;
  for (std::size_t i = 0; i < size; ++i) lines += text[i] == '\n';
  return lines;
}

ProgramImage image;
ProgramImage before;
ProgramImage again;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const char* text = reinterpret_cast<const char*>(data);
  std::memset(&image, 0xA5, sizeof image);
  std::memcpy(&before, &image, sizeof image);
  ProgramTextError error;
  if (!parseProgramText(text, size, &image, &error)) {
    require(std::memcmp(&image, &before, sizeof image) == 0, "a refused text changed the image");
    require(error.line >= 1 && error.line <= lineCount(text, size), "the error names no line of the text");
    require(!error.message.empty(), "the error says nothing");
    return 0;
  }
  std::string exported = programText(image);
  ProgramTextError again_error;
  require(parseProgramText(exported.data(), exported.size(), &again, &again_error) == 1,
          "the export of an accepted text is refused");
  // The header bytes that every save writes itself are not in the text.
  std::memcpy(again.header.magicText, image.header.magicText, sizeof image.header.magicText);
  std::memcpy(again.header.versionText, image.header.versionText, sizeof image.header.versionText);
  require(std::memcmp(&image, &again, sizeof image) == 0, "the export reads back to another image");
  return 0;
}
