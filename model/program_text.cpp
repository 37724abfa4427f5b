// The program as text: programText, programFieldValue, quotedText, parseProgramText.
//
// A text is a list of lines; '#' starts a comment outside quotes. Field lines name a field
// and its value ("positions 360", "rise right", "view 1 100", "id \"00000000\""); positions
// and the zero point are 1-based as the user sees them. A track line gives the track number,
// optionally its quoted name and its active areas ("track 3 \"Pump\" 10-20 100-150"). A
// "bytes" line sets bytes at a file offset that no field shows (reserved bytes, bytes behind a
// text's terminating zero, track words above the positions), in hex; the export writes them
// only where they differ from what the fields alone give. Every field left out takes the value
// of a new program; a text with no line at all (empty, or only comments) holds no program and
// is refused. What a message quotes of the text is cut short, so that a line of thousands of
// digits gives a line of message. The bytes that every save writes itself (magic, version
// text, modified flag) are not in the text. Quoted texts are UTF-8, turned into the Windows
// ANSI bytes of the program; \xHH gives any byte.
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "model/program_text.h"

namespace {

// A program image is turned into editable text here and text back into an image. Writing depends
// on reading: programText puts out the field and track lines, parses them again and adds "bytes"
// lines for whatever the result lacks. Reading goes in stages: the text is cut into lines of
// tokens, repeated fields are refused, and readLines applies the rest in an order set by what
// depends on what. Offsets in "bytes" lines index ProgramImage directly, so its layout in memory
// has to be that of the file. Both directions work in static images and need to run one call at a
// time.
constexpr std::size_t kViewAt = offsetof(ProgramImage, view);
constexpr std::size_t kRecordAt = offsetof(ProgramImage, record);
constexpr std::size_t kWordsAt = kRecordAt + offsetof(ProgramRecord, words);
constexpr int kBytesPerLine = 32;

// Looking at an object through unsigned char is allowed by the language, and the index is then the
// file offset.
const unsigned char* imageBytes(const ProgramImage& image) {
  return reinterpret_cast<const unsigned char*>(&image);
}

unsigned char* imageBytes(ProgramImage& image) { return reinterpret_cast<unsigned char*>(&image); }

std::string number(long value) { return std::to_string(value); }

// The grid dialog's radio button of a preset number of grid steps, 1015 (typed) otherwise.
int gridChoiceOf(int gridPositions) {
  // The preset at index 2 gives kGridChoiceFirst + 2, so the order of kPresetGrids has to follow
  // that of the buttons.
  for (int i = 0; i < static_cast<int>(std::size(kPresetGrids)); ++i) {
    if (kPresetGrids[i] == gridPositions) return kGridChoiceFirst + i;
  }
  return kGridChoiceCustom;
}

int zeroPointSentValue(const ProgramRecord& record) {
  // The high byte comes first: the bytes 1 and 44 are 300, shown to the user as 301.
  return record.zeroPointSent[0] * 256 + record.zeroPointSent[1];
}

}  // namespace

// The counterpart of readQuoted: what is escaped here is read back there as the same byte. It
// stops at the first zero byte or at size, so a full field needs no terminator.
std::string quotedText(const char* bytes, std::size_t size) {
  std::string text = "\"";
  for (std::size_t i = 0; i < size && bytes[i] != '\0'; ++i) {
    unsigned char byte = static_cast<unsigned char>(bytes[i]);
    unsigned character = ansiToUnicode(byte);
    if (byte == '"' || byte == '\\') {
      text += '\\';
      text += static_cast<char>(byte);
    } else if (byte < 0x20 || byte == 0x7F || character == 0) {
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\x%02x", byte);
      text += hex;
    } else {
      appendUtf8(&text, character);
    }
  }
  return text + "\"";
}

// The one place that gives a field its written form, shared by the text, the comparison and the
// JSON. A name it does not know gives an empty string.
std::string programFieldValue(const ProgramImage& image, const char* field) {
  const ProgramRecord& r = image.record;
  std::string name = field;
  if (name == "positions") return number(r.positions);
  if (name == "tracks") return number(r.trackCount);
  if (name == "rise") {
    if (r.riseDirection == '1') return "left";
    if (r.riseDirection == '2') return "right";
    // Any other byte is shown as its number, so that a comparison can still tell two such programs
    // apart.
    return number(r.riseDirection);
  }
  if (name == "zero-point") return number(r.zeroPoint + 1L);
  if (name == "zero-point-sent") return number(zeroPointSentValue(r) + 1L);
  if (name == "grid") return number(r.gridPositions);
  if (name == "grid-choice") return number(r.gridChoice);
  if (name == "show-grid") return r.showGrid == 0 ? "no" : r.showGrid == 1 ? "yes" : number(r.showGrid);
  if (name == "view") return number(image.view.viewStart + 1L) + " " + number(image.view.viewWidth);
  if (name == "current-track") return number(r.currentTrack);
  if (name == "id") return quotedText(r.idText, sizeof r.idText);
  if (name == "info") return quotedText(r.infoText, sizeof r.infoText);
  return "";
}

namespace {

// The fields and tracks, without the "bytes" lines.
std::string fieldsText(const ProgramImage& image) {
  const ProgramRecord& r = image.record;
  std::string text = "# ZAVODO cam program: positions 1-based, areas first-last\n";
  for (const char* field : kProgramFields) {
    // Reading a "grid" line sets the matching choice as well, so the choice needs a line only
    // where it departs from that.
    if (std::strcmp(field, "grid-choice") == 0 && r.gridChoice == gridChoiceOf(r.gridPositions)) continue;
    text += field;
    text += ' ';
    text += programFieldValue(image, field);
    text += '\n';
  }
  text += '\n';
  for (int t = 1; t <= kTrackCount; ++t) {
    // An empty name is still written as "", so that reading it clears whatever name a new program
    // has.
    text += "track " + number(t) + " " + quotedText(r.trackNames[t - 1], sizeof r.trackNames[t - 1]);
    for (const TrackArea& area : trackAreas(r, t)) text += " " + areaText(area);
    text += '\n';
  }
  return text;
}

// Header bytes that every save writes itself: the magic with its zero, the version text with
// its zero, the modified flag.
int savedBySave(std::size_t offset) {
  // Byte 9, between the two texts, is not covered and can therefore appear in a "bytes" line.
  return offset <= 8 || (offset >= 10 && offset <= 21) ||
         offset == offsetof(ProgramFileHeader, modifiedFlag);
}

// The field that a byte of the file belongs to, when a named line sets it; nullptr otherwise.
const char* namedFieldAt(std::size_t offset, int positions) {
  struct Range {
    std::size_t first;
    std::size_t size;
    const char* field;
  };
  // The id, the info text and the track names are left out on purpose of this table's use: bytes
  // behind their terminating zero can be set only by offset.
  static const Range ranges[] = {
      {kViewAt, 4, "view"},
      {kRecordAt + offsetof(ProgramRecord, positions), 2, "positions"},
      {kRecordAt + offsetof(ProgramRecord, trackCount), 2, "tracks"},
      {kRecordAt + offsetof(ProgramRecord, currentTrack), 1, "current-track"},
      {kRecordAt + offsetof(ProgramRecord, riseDirection), 1, "rise"},
      {kRecordAt + offsetof(ProgramRecord, zeroPoint), 2, "zero-point"},
      {kRecordAt + offsetof(ProgramRecord, zeroPointSent), 2, "zero-point-sent"},
      {kRecordAt + offsetof(ProgramRecord, showGrid), 1, "show-grid"},
      {kRecordAt + offsetof(ProgramRecord, gridChoice), 2, "grid-choice"},
      {kRecordAt + offsetof(ProgramRecord, gridPositions), 2, "grid"},
  };
  if (savedBySave(offset)) return "the file header that every save writes";
  for (const Range& range : ranges) {
    if (offset >= range.first && offset < range.first + range.size) return range.field;
  }
  // Each position takes two bytes: with 360 positions the first 720 bytes of the words belong to
  // the track lines, and the words above them are open to "bytes" lines.
  if (offset >= kWordsAt && offset < kWordsAt + 2u * static_cast<std::size_t>(positions)) return "the track areas";
  return nullptr;
}

// Bytes 0 and 255 at offset 9 give "bytes 9 00ff", the form that readBytes takes.
void appendBytesLine(std::string* text, const unsigned char* bytes, std::size_t offset, std::size_t count) {
  *text += "bytes " + number(static_cast<long>(offset)) + " ";
  for (std::size_t i = 0; i < count; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, "%02x", bytes[offset + i]);
    *text += hex;
  }
  *text += '\n';
}

}  // namespace

// The text is parsed back to learn what its lines alone give; each byte of the image that differs
// from that and has no named line is added in hex.
std::string programText(const ProgramImage& image) {
  std::string text = fieldsText(image);
  static ProgramImage fromFields;
  ProgramTextError error;
  // If the reader refuses a value, such as a view start behind the last position, there is nothing
  // to compare with, and the text goes out without "bytes" lines.
  if (!parseProgramText(text.data(), text.size(), &fromFields, &error)) return text;

  // Runs of differing bytes; gaps of up to 3 equal bytes are taken into a run.
  const unsigned char* want = imageBytes(image);
  const unsigned char* have = imageBytes(fromFields);
  std::string bytesText;
  std::size_t offset = 0;
  const int positions = image.record.positions;
  while (offset < sizeof image) {
    // A byte with a named line is passed over even where it differs, since readBytes would refuse
    // it.
    if (namedFieldAt(offset, positions) != nullptr || want[offset] == have[offset]) {
      ++offset;
      continue;
    }
    std::size_t end = offset + 1;
    // Marks where the run really ends. From a difference at byte 100 the loop still looks at byte
    // 103 but not at 104, unless a byte between them differs too and moves the mark on.
    std::size_t lastDiffering = offset;
    while (end < sizeof image && end - offset < kBytesPerLine && end - lastDiffering <= 3 &&
           namedFieldAt(end, positions) == nullptr) {
      if (want[end] != have[end]) lastDiffering = end;
      ++end;
    }
    // Equal bytes looked at behind the last difference are not written.
    appendBytesLine(&bytesText, want, offset, lastDiffering + 1 - offset);
    offset = lastDiffering + 1;
  }
  if (!bytesText.empty()) text += "\n# bytes the file carries that no field shows (file offset, hex)\n" + bytesText;
  return text;
}

// ---- Reading ----------------------------------------------------------------------------

namespace {

// The text has its escapes resolved already, so the quoted flag is what tells a name like "10-20"
// from an area.
struct Token {
  std::string text;
  int quoted;
};

// Lines kept in a Reader have at least one token, which is why the functions below use tokens[0]
// and tokens.back() unchecked.
struct Line {
  int number;
  std::vector<Token> tokens;
};

// The error pointer is never null: parseProgramText puts in a local one when its caller gives
// none.
struct Reader {
  std::vector<Line> lines;
  ProgramTextError* error;
};

// Returns 0 so that a caller can report and give up in one return statement.
int fail(ProgramTextError* error, int line, const std::string& message) {
  error->line = line;
  error->message = message;
  return 0;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A quoted text from just behind its opening quote; *at ends behind the closing quote.
int readQuoted(const std::string& line, std::size_t* at, std::string* out, std::string* message) {
  // Works on a copy of the index, so *at moves only when the closing quote has been found.
  std::size_t i = *at;
  while (i < line.size() && line[i] != '"') {
    unsigned character = 0;
    // A length of 0 means that the bytes form no UTF-8 sequence; the byte then goes through the
    // plain path below, so text in ANSI bytes is read as well.
    int length = static_cast<unsigned char>(line[i]) >= 0x80 ? readUtf8(line, i, &character) : 0;
    if (length > 0) {
      // UTF-8 as a text editor writes it; any other byte above 0x7F is taken as it is.
      int byte = unicodeToAnsi(character);
      if (byte < 0) {
        *message = "'" + line.substr(i, static_cast<std::size_t>(length)) +
                   "' is no Windows ANSI character (write its byte as \\xHH)";
        return 0;
      }
      *out += static_cast<char>(byte);
      i += static_cast<std::size_t>(length);
      continue;
    }
    char c = line[i++];
    if (c != '\\') {
      *out += c;
      continue;
    }
    // A backslash at the very end of the line leaves the loop and is reported as a missing closing
    // quote.
    if (i >= line.size()) break;
    char escaped = line[i++];
    // Both digits have to lie within the line before they are looked at: \x41 gives the byte of A,
    // while \x4 before the closing quote is refused.
    if (escaped == '"' || escaped == '\\') {
      *out += escaped;
    } else if (escaped == 'x' && i + 1 < line.size() && hexDigit(line[i]) >= 0 && hexDigit(line[i + 1]) >= 0) {
      int byte = hexDigit(line[i]) * 16 + hexDigit(line[i + 1]);
      // A zero would end the field early for everyone who reads it, and the rest of the text would
      // vanish from view.
      if (byte == 0) {
        *message = "a text cannot hold a zero byte (\\x00)";
        return 0;
      }
      *out += static_cast<char>(byte);
      i += 2;
    } else {
      *message = std::string("unknown escape \\") + escaped + " (use \\\", \\\\ or \\xHH)";
      return 0;
    }
  }
  if (i >= line.size()) {
    *message = "the quoted text has no closing \"";
    return 0;
  }
  *at = i + 1;
  return 1;
}

// A plain token also ends at a quote or a '#', so 3"Pump" gives the number 3 and the name Pump
// without a blank between them.
int splitLine(const std::string& line, std::vector<Token>* tokens, std::string* message) {
  std::size_t i = 0;
  while (i < line.size()) {
    char c = line[i];
    // The carriage return counts as a blank, so lines that end in CR LF read like those that end
    // in LF.
    if (c == ' ' || c == '\t' || c == '\r') {
      ++i;
    } else if (c == '#') {
      break;
    } else if (c == '"') {
      Token token{"", 1};
      ++i;
      if (!readQuoted(line, &i, &token.text, message)) return 0;
      tokens->push_back(token);
    } else {
      Token token{"", 0};
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r' && line[i] != '#' &&
             line[i] != '"') {
        token.text += line[i++];
      }
      tokens->push_back(token);
    }
  }
  return 1;
}

// Cuts at line feeds; the last line needs none. A zero byte is refused wherever it stands, in a
// comment too.
int splitText(const char* text, std::size_t length, Reader* reader) {
  std::size_t start = length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;  // a UTF-8 mark
  int number = 1;
  while (start < length) {
    std::size_t end = start;
    while (end < length && text[end] != '\n') {
      if (text[end] == '\0') return fail(reader->error, number, "the text holds a zero byte: is it a text?");
      ++end;
    }
    Line line{number, {}};
    std::string message;
    if (!splitLine(std::string(text + start, end - start), &line.tokens, &message)) {
      return fail(reader->error, number, message);
    }
    // Blank and comment lines are dropped but still counted, so the line numbers in messages match
    // the text.
    if (!line.tokens.empty()) reader->lines.push_back(line);
    start = end + 1;
    ++number;
  }
  return 1;
}

// A decimal number without sign from low to high.
int readNumber(const Token& token, long low, long high, long* value) {
  // Nine digits at most, so that the largest, 999999999, fits a 32-bit long and the sum below
  // cannot overflow.
  if (token.quoted || token.text.empty() || token.text.size() > 9) return 0;
  long result = 0;
  for (char c : token.text) {
    if (c < '0' || c > '9') return 0;
    result = result * 10 + (c - '0');
  }
  if (result < low || result > high) return 0;
  *value = result;
  return 1;
}

std::string quoteToken(const Token& token) { return "'" + messageExcerpt(token.text) + "'"; }

// For lines of exactly a name and one number; *value is written only on success.
int numberField(const Line& line, long low, long high, long* value, ProgramTextError* error) {
  const std::string& field = line.tokens[0].text;
  if (line.tokens.size() != 2) return fail(error, line.number, field + " takes one number");
  if (!readNumber(line.tokens[1], low, high, value)) {
    return fail(error, line.number,
                field + " must be a number from " + number(low) + " to " + number(high) + ", not " +
                    quoteToken(line.tokens[1]));
  }
  return 1;
}

int textField(const Line& line, char* field, std::size_t size, ProgramTextError* error) {
  const std::string& name = line.tokens[0].text;
  if (line.tokens.size() != 2 || !line.tokens[1].quoted) {
    return fail(error, line.number, name + " takes one text in double quotes");
  }
  const std::string& text = line.tokens[1].text;
  // A text may fill the field completely and then has no terminating zero, which the readers allow
  // for by their size limit.
  if (text.size() > size) {
    return fail(error, line.number, name + " holds at most " + number(static_cast<long>(size)) +
                                        " bytes, not " + number(static_cast<long>(text.size())));
  }
  // Clears what a new program has there, so that no rest of a longer default stays behind the
  // text.
  std::memset(field, 0, size);
  std::memcpy(field, text.data(), text.size());
  return 1;
}

// Returns the first match; checkRepeats has already refused a second one.
const Line* findField(const Reader& reader, const char* name) {
  for (const Line& line : reader.lines) {
    if (line.tokens[0].text == name) return &line;
  }
  return nullptr;
}

// Always returns 1, so it can end a return or an && chain. The caller has checked the range, as
// the cast would cut off higher bits.
int setU16(std::uint16_t* field, long value) {
  *field = static_cast<std::uint16_t>(value);
  return 1;
}

// One field line into the image, whose positions are set already.
int readField(const Line& line, ProgramImage* image, ProgramTextError* error) {
  ProgramRecord& r = image->record;
  const std::string& name = line.tokens[0].text;
  const int positions = r.positions;
  long value = 0;
  if (name == "positions") return numberField(line, 1, kMaxPositions, &value, error);
  if (name == "tracks") {
    // The wide range only lets the number through to trackCountUsable, which decides.
    if (line.tokens.size() != 2 || !readNumber(line.tokens[1], 0, 0xFFFF, &value) || !trackCountUsable(static_cast<int>(value))) {
      // Where the value is missing, the last token is the field name itself, so there is always
      // something to quote.
      return fail(error, line.number, "tracks must be 8 or 16, not " + quoteToken(line.tokens.back()));
    }
    return setU16(&r.trackCount, value);
  }
  if (name == "rise") {
    const std::string& rise = line.tokens.size() == 2 ? line.tokens[1].text : "";
    if (line.tokens.size() != 2 || line.tokens[1].quoted || (rise != "left" && rise != "right")) {
      return fail(error, line.number, "rise must be left (CCW) or right (CW), not " + quoteToken(line.tokens.back()));
    }
    r.riseDirection = rise == "left" ? '1' : '2';
    return 1;
  }
  if (name == "zero-point") {
    // Up to 65536, because the stored value is one less and 65535 still fits 16 bits.
    if (!numberField(line, 1, 0x10000, &value, error)) return 0;
    return setU16(&r.zeroPoint, value - 1);
  }
  if (name == "zero-point-sent") {
    if (!numberField(line, 1, 0x10000, &value, error)) return 0;
    // 301 is stored as 300, that is the bytes 1 and 44, the reverse of zeroPointSentValue.
    r.zeroPointSent[0] = static_cast<std::uint8_t>((value - 1) >> 8);
    r.zeroPointSent[1] = static_cast<std::uint8_t>((value - 1) & 0xFF);
    return 1;
  }
  if (name == "grid") {
    if (!numberField(line, 1, kMaxPositions, &value, error)) return 0;
    setU16(&r.gridPositions, value);
    // Overwrites the choice, so a "grid-choice" line has to be applied after this one.
    r.gridChoice = static_cast<std::uint16_t>(gridChoiceOf(static_cast<int>(value)));
    return 1;
  }
  if (name == "grid-choice") return numberField(line, 0, 0xFFFF, &value, error) && setU16(&r.gridChoice, value);
  if (name == "show-grid") {
    // Besides yes and no, a plain number up to 255 is taken, because programFieldValue writes any
    // other stored value that way.
    if (line.tokens.size() == 2 && line.tokens[1].text == "yes" && !line.tokens[1].quoted) value = 1;
    else if (line.tokens.size() == 2 && line.tokens[1].text == "no" && !line.tokens[1].quoted) value = 0;
    else if (line.tokens.size() != 2 || !readNumber(line.tokens[1], 0, 255, &value)) {
      return fail(error, line.number, "show-grid must be yes or no, not " + quoteToken(line.tokens.back()));
    }
    r.showGrid = static_cast<std::uint8_t>(value);
    return 1;
  }
  if (name == "view") {
    long start = 0;
    long width = 0;
    // The limits are those of this program's own positions, so the count has to be in the image by
    // now.
    if (line.tokens.size() != 3 || !readNumber(line.tokens[1], 1, positions, &start) ||
        !readNumber(line.tokens[2], 1, positions, &width)) {
      return fail(error, line.number,
                  "view takes its first position and its width, each from 1 to the " + number(positions) + " positions");
    }
    image->view.viewStart = static_cast<std::uint16_t>(start - 1);
    image->view.viewWidth = static_cast<std::uint16_t>(width);
    return 1;
  }
  if (name == "current-track") {
    if (!numberField(line, 0, 255, &value, error)) return 0;
    r.currentTrack = static_cast<std::uint8_t>(value);
    return 1;
  }
  if (name == "id") return textField(line, r.idText, sizeof r.idText, error);
  if (name == "info") return textField(line, r.infoText, sizeof r.infoText, error);
  return fail(error, line.number, "unknown field " + quoteToken(line.tokens[0]));
}

// "a-b" or "a", 1-based, within the positions.
int readArea(const Token& token, int positions, TrackArea* area, std::string* message) {
  // Without a dash, the first part is the whole token and serves as the last part too: "7" gives 7
  // to 7. "-5" has an empty first part and "1-2-3" a last part "2-3", and readNumber refuses both.
  std::size_t dash = token.text.find('-');
  Token first{token.text.substr(0, dash), token.quoted};
  Token last{dash == std::string::npos ? first.text : token.text.substr(dash + 1), token.quoted};
  long a = 0;
  long b = 0;
  // Zero and large numbers pass here so that they get the message about the positions below and
  // not the one about the form.
  if (!readNumber(first, 0, 0x7FFFFFF, &a) || !readNumber(last, 0, 0x7FFFFFF, &b)) {
    *message = "an area is first-last or one position (like 10-20 or 7), not " + quoteToken(token);
    return 0;
  }
  // These two tests suffice together with the next one: a first position behind the end has either
  // a last one behind it too or one that comes before it.
  if (a < 1 || b > positions) {
    *message = "area " + token.text + " lies outside positions 1 to " + number(positions);
    return 0;
  }
  if (a > b) {
    *message = "area " + token.text + " ends before it begins";
    return 0;
  }
  *area = TrackArea{static_cast<int>(a - 1), static_cast<int>(b - 1)};
  return 1;
}

int readTrack(const Line& line, ProgramImage* image, ProgramTextError* error) {
  ProgramRecord& r = image->record;
  long track = 0;
  if (line.tokens.size() < 2 || !readNumber(line.tokens[1], 1, kTrackCount, &track)) {
    return fail(error, line.number, "track takes a track number from 1 to 16 first");
  }
  std::size_t next = 2;
  // Only a quoted token in this place is a name; without one the track keeps the name of a new
  // program.
  if (next < line.tokens.size() && line.tokens[next].quoted) {
    const std::string& name = line.tokens[next].text;
    if (name.size() > sizeof r.trackNames[0]) {
      return fail(error, line.number, "the name of track " + number(track) + " holds at most 10 bytes, not " +
                                          number(static_cast<long>(name.size())));
    }
    std::memset(r.trackNames[track - 1], 0, sizeof r.trackNames[0]);
    std::memcpy(r.trackNames[track - 1], name.data(), name.size());
    ++next;
  }
  // A name alone is accepted for a track above the count, since every track has a name field;
  // areas are not.
  if (next < line.tokens.size() && track > r.trackCount) {
    return fail(error, line.number, "track " + number(track) + " has areas, but the program has " +
                                        number(r.trackCount) + " tracks");
  }
  for (; next < line.tokens.size(); ++next) {
    TrackArea area{};
    std::string message;
    if (!readArea(line.tokens[next], r.positions, &area, &message)) return fail(error, line.number, message);
    for (int p = area.first; p <= area.last; ++p) {
      // The bit is added to the word, so other tracks keep theirs and overlapping areas simply
      // merge. Track 3 sets 0x0004.
      r.words[p] = static_cast<TrackWord>(r.words[p] | (1u << (track - 1)));
    }
  }
  return 1;
}

int readBytes(const Line& line, ProgramImage* image, ProgramTextError* error) {
  long offset = 0;
  if (line.tokens.size() != 3 || !readNumber(line.tokens[1], 0, kProgramFileSize - 1, &offset) ||
      line.tokens[2].quoted || line.tokens[2].text.size() % 2 != 0) {
    return fail(error, line.number, "bytes takes a file offset from 0 to 8527 and an even number of hex digits");
  }
  const std::string& hex = line.tokens[2].text;
  std::size_t count = hex.size() / 2;
  // The offset alone may be the last byte: 8527 with one byte fits, with two it does not.
  if (static_cast<std::size_t>(offset) + count > kProgramFileSize) {
    return fail(error, line.number, "the bytes run past the end of the file (8528 bytes)");
  }
  for (std::size_t i = 0; i < count; ++i) {
    std::size_t at = static_cast<std::size_t>(offset) + i;
    // Checked for each byte and not only for the first, as a line may begin in a free byte and run
    // into a named field.
    const char* field = namedFieldAt(at, image->record.positions);
    if (field != nullptr) {
      return fail(error, line.number, "byte " + number(static_cast<long>(at)) + " belongs to " + field +
                                          ": set it by its own line");
    }
    int high = hexDigit(hex[2 * i]);
    int low = hexDigit(hex[2 * i + 1]);
    if (high < 0 || low < 0) return fail(error, line.number, "bytes are hex digits, not " + quoteToken(line.tokens[2]));
    // Bytes ahead of a faulty one are already written by then, but only into the parser's own
    // image, which is not handed out on failure.
    imageBytes(*image)[at] = static_cast<unsigned char>(high * 16 + low);
  }
  return 1;
}

// Each field once; the first line of a repeated one is named.
int checkRepeats(const Reader& reader) {
  for (std::size_t i = 0; i < reader.lines.size(); ++i) {
    const Line& line = reader.lines[i];
    const std::string& key = line.tokens[0].text;
    if (line.tokens[0].quoted) return fail(reader.error, line.number, "a line begins with a field name, not a text");
    // Several "bytes" lines are normal, as programText writes one for each run.
    if (key == "bytes") continue;
    for (std::size_t j = 0; j < i; ++j) {
      const Line& earlier = reader.lines[j];
      if (earlier.tokens[0].text != key) continue;
      // Track lines clash only when they name the same track. One without a number passes here and
      // is reported by readTrack.
      if (key == "track" && (line.tokens.size() < 2 || earlier.tokens.size() < 2 ||
                             earlier.tokens[1].text != line.tokens[1].text)) {
        continue;
      }
      std::string what = messageExcerpt(key == "track" ? "track " + line.tokens[1].text : key);
      return fail(reader.error, line.number, what + " is given twice (first on line " + number(earlier.number) + ")");
    }
  }
  return 1;
}

// The order of the steps matters more than the order of the text: a line is applied only when the
// values it is checked against are in place.
int readLines(const Reader& reader, ProgramImage* image) {
  // positions first: the view, the zero point's default and the areas depend on it.
  long positions = kMaxPositions;
  const Line* positionsLine = findField(reader, "positions");
  if (positionsLine != nullptr && !numberField(*positionsLine, 1, kMaxPositions, &positions, reader.error)) return 0;
  // Fills the whole image, so each field without a line already has its value for this number of
  // positions.
  newProgramImage(image, static_cast<int>(positions));
  // tracks before the track lines, whatever their order in the text.
  const Line* tracksLine = findField(reader, "tracks");
  if (tracksLine != nullptr && !readField(*tracksLine, image, reader.error)) return 0;
  for (const Line& line : reader.lines) {
    const std::string& key = line.tokens[0].text;
    if (key == "positions" || key == "tracks" || key == "grid-choice" || key == "bytes") continue;
    int ok = key == "track" ? readTrack(line, image, reader.error) : readField(line, image, reader.error);
    if (!ok) return 0;
  }
  // A grid choice of its own after the grid, which sets the choice of its number of steps.
  const Line* choiceLine = findField(reader, "grid-choice");
  if (choiceLine != nullptr && !readField(*choiceLine, image, reader.error)) return 0;
  for (const Line& line : reader.lines) {
    // Last, because textField and readTrack clear a whole field before filling it and would wipe
    // out bytes set behind a terminating zero.
    if (line.tokens[0].text == "bytes" && !readBytes(line, image, reader.error)) return 0;
  }
  // As the loader has it: an eight-track program has tracks 9 to 16 off everywhere.
  clearUnusedTracks(&image->record);
  image->header.modifiedFlag = 0;
  return 1;
}

}  // namespace

// Keeps at most 40 bytes and marks the cut with three dots. With a two-byte character at bytes 39
// and 40, the cut moves back to 39 and the character is left out whole.
std::string messageExcerpt(const std::string& text) {
  constexpr std::size_t kQuoted = 40;
  if (text.size() <= kQuoted) return text;
  std::size_t cut = kQuoted;
  // Not inside a UTF-8 sequence: back to the byte that begins it.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "...";
}

// The caller's image is written only after everything has succeeded; on failure it is unchanged
// and *error, if given, has the line and the reason.
int parseProgramText(const char* text, std::size_t length, ProgramImage* image, ProgramTextError* error) {
  ProgramTextError ignored;
  Reader reader{{}, error != nullptr ? error : &ignored};
  // Built here and not in the caller's image, so that a text refused halfway leaves no trace
  // there; static keeps its 8528 bytes off the stack.
  static ProgramImage result;
  if (!splitText(text, length, &reader)) return 0;
  if (reader.lines.empty()) return fail(reader.error, 1, "the text holds no program: no field and no track line");
  if (!checkRepeats(reader) || !readLines(reader, &result)) return 0;
  std::memcpy(image, &result, sizeof result);
  return 1;
}
