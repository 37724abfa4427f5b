// The program for other tools: programCsv (per position or per area) and programJson. Names
// and texts, Windows ANSI bytes in the program, are written as UTF-8; JSON escapes control
// characters, and the bytes the code page leaves unassigned become U+FFFD.
#include <cstdio>
#include <string>

#include "model/program_text.h"

namespace {

// A text field as UTF-8; unassigned bytes become U+FFFD.
std::string utf8Text(const char* bytes, std::size_t size) {
  std::string text;
  // A field filled to its last byte has no terminating zero, so the size bounds the loop as well.
  for (std::size_t i = 0; i < size && bytes[i] != '\0'; ++i) {
    unsigned character = ansiToUnicode(static_cast<unsigned char>(bytes[i]));
    // Zero can serve as the mark for an unassigned byte, since a real zero byte has already ended
    // the loop.
    appendUtf8(&text, character != 0 ? character : 0xFFFD);
  }
  return text;
}

// A quote is doubled as it is met and also sets the flag, so a doubled quote always stands in an
// enclosed field: Pump "A" becomes "Pump ""A""". Going byte by byte is fine in UTF-8, where the
// bytes of longer sequences are all 0x80 or above and match no delimiter.
std::string csvField(const char* bytes, std::size_t size) {
  std::string text;
  int quote = 0;
  for (char c : utf8Text(bytes, size)) {
    if (c == '"' || c == ',' || c == '\n' || c == '\r') quote = 1;
    if (c == '"') text += '"';
    text += c;
  }
  return quote ? "\"" + text + "\"" : text;
}

std::string degrees(int position, int positions) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", positionDegrees(position, positions));
  return text;
}

// A count other than 8 is taken as 16, so the loops over names and bits stay within the record.
int tracksInUse(const ProgramRecord& record) { return record.trackCount == 8 ? 8 : kTrackCount; }

std::string csvPositions(const ProgramRecord& record) {
  int tracks = tracksInUse(record);
  std::string text = "position";
  for (int t = 1; t <= tracks; ++t) text += "," + csvField(record.trackNames[t - 1], 10);
  text += '\n';
  // A row needs at most four digits, a line end and two characters a track: 21 bytes for 8 tracks,
  // within the 22 reserved.
  text.reserve(text.size() + static_cast<std::size_t>(record.positions) * (6 + 2 * tracks));
  for (int p = 0; p < record.positions && p < kMaxPositions; ++p) {
    text += std::to_string(p + 1);
    TrackWord word = record.words[p];
    for (int t = 1; t <= tracks; ++t) {
      text += ',';
      text += (word >> (t - 1)) & 1 ? '1' : '0';
    }
    text += '\n';
  }
  return text;
}

// One row for each area, so a track that is off everywhere does not appear.
std::string csvAreas(const ProgramRecord& record) {
  std::string text = "track,name,first,last,first_degrees,last_degrees\n";
  for (int t = 1; t <= tracksInUse(record); ++t) {
    std::string name = csvField(record.trackNames[t - 1], 10);
    for (const TrackArea& area : trackAreas(record, t)) {
      // The degrees are those of the 1-based numbers in the same row: with 360 positions, area
      // 10-20 of track 3 gives "3,Pump,10,20,10.00,20.00".
      text += std::to_string(t) + "," + name + "," + std::to_string(area.first + 1) + "," +
              std::to_string(area.last + 1) + "," + degrees(area.first + 1, record.positions) + "," +
              degrees(area.last + 1, record.positions) + "\n";
    }
  }
  return text;
}

std::string jsonText(const char* bytes, std::size_t size) {
  std::string text = "\"";
  for (char c : utf8Text(bytes, size)) {
    // Where char is signed, the bytes of a UTF-8 sequence are negative and would pass for control
    // characters without this cast.
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      text += '\\';
      text += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04x", byte);
      text += hex;
    } else {
      text += c;
    }
  }
  return text + "\"";
}

}  // namespace

std::string programCsv(const ProgramImage& image, int areas) {
  return areas ? csvAreas(image.record) : csvPositions(image.record);
}

// Lists all tracks even for an eight-track program, and stored 0-based positions get 1 added.
std::string programJson(const ProgramImage& image) {
  const ProgramRecord& r = image.record;
  std::string text = "{\n";
  text += "  \"positions\": " + std::to_string(r.positions) + ",\n";
  text += "  \"tracks\": " + std::to_string(r.trackCount) + ",\n";
  // Quoted, because the value is a word for the two known directions and a number for anything
  // else.
  text += "  \"rise\": \"" + programFieldValue(image, "rise") + "\",\n";
  text += "  \"zero_point\": " + std::to_string(r.zeroPoint + 1) + ",\n";
  // This value is always a decimal number, so it can stand without quotes.
  text += "  \"zero_point_sent\": " + programFieldValue(image, "zero-point-sent") + ",\n";
  text += "  \"grid\": " + std::to_string(r.gridPositions) + ",\n";
  text += "  \"grid_choice\": " + std::to_string(r.gridChoice) + ",\n";
  text += std::string("  \"show_grid\": ") + (r.showGrid != 0 ? "true" : "false") + ",\n";
  text += "  \"view\": {\"start\": " + std::to_string(image.view.viewStart + 1) +
          ", \"width\": " + std::to_string(image.view.viewWidth) + "},\n";
  text += "  \"current_track\": " + std::to_string(r.currentTrack) + ",\n";
  text += "  \"id\": " + jsonText(r.idText, sizeof r.idText) + ",\n";
  text += "  \"info\": " + jsonText(r.infoText, sizeof r.infoText) + ",\n";
  text += "  \"track_list\": [\n";
  for (int t = 1; t <= kTrackCount; ++t) {
    text += "    {\"track\": " + std::to_string(t) + ", \"name\": " + jsonText(r.trackNames[t - 1], 10) +
            ", \"areas\": [";
    // Empty before the first area and a comma after it, which gives "[10, 20], [30, 40]", or an
    // empty list for a track without areas.
    const char* separator = "";
    for (const TrackArea& area : trackAreas(r, t)) {
      text += separator;
      text += "[" + std::to_string(area.first + 1) + ", " + std::to_string(area.last + 1) + "]";
      separator = ", ";
    }
    // JSON allows no comma behind the last element.
    text += t < kTrackCount ? "]},\n" : "]}\n";
  }
  text += "  ]\n}\n";
  return text;
}
