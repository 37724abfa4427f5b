// The cam program outside the editor: the whole program file as one record, the active areas
// of a track, the program as text for people and version control, as CSV and JSON for other
// tools, and the differences between two programs. Level 0: standard library only.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "model/model.h"

// The program file's three records in file order: its bytes are the file's 8528 bytes.
#pragma pack(push, 1)
struct ProgramImage {
  ProgramFileHeader header;
  ViewRange view;
  ProgramRecord record;
};
#pragma pack(pop)
static_assert(sizeof(ProgramImage) == kProgramFileSize);

// The global header, view range and program as one image, and back.
void captureProgramImage(ProgramImage* image);
void restoreProgramImage(const ProgramImage& image);
// The program that File/New gives right after start-up: the start-up defaults, with the view
// narrowed to the positions. Leaves the global model as it was.
void newProgramImage(ProgramImage* image, int positions);

// ---- Active areas -----------------------------------------------------------------------

struct TrackArea {
  int first;  // 0-based first position of the area
  int last;   // 0-based last position, first <= last
};

// The active areas of track t (1..16) among the record's positions, in position order. An
// area never runs past the last position: one that goes on at position 1 is two areas.
std::vector<TrackArea> trackAreas(const ProgramRecord& record, int track);
// The angle of 1-based position p as the status window shows it: that of the position's end.
double positionDegrees(int position, int positions);
// "10-20" (1-based), or "10" for an area of one position.
std::string areaText(const TrackArea& area);

// ---- Program text -----------------------------------------------------------------------

// The text of a program: one line per field by name, one line per track with its name and
// areas, and "bytes" lines for what the file carries but no field shows. For every image the
// loader leaves (a loaded file), reading the text back gives the same image, so saving the
// one writes the same file as saving the other.
std::string programText(const ProgramImage& image);
// The value of one field line ("positions", "rise", "view", ...) as the text writes it; empty
// for an unknown field.
std::string programFieldValue(const ProgramImage& image, const char* field);
// The fields of the text, in the order it writes them.
inline constexpr const char* kProgramFields[] = {"positions", "tracks", "rise", "zero-point", "zero-point-sent",
                                                 "grid", "grid-choice", "show-grid", "view", "current-track",
                                                 "id", "info"};
// A text field of size bytes (up to its first zero) in double quotes, in UTF-8: '"' and '\'
// escaped, control bytes and the bytes that Windows ANSI leaves unassigned as \xHH.
std::string quotedText(const char* bytes, std::size_t size);

// ---- Windows ANSI ---------------------------------------------------------------------------
// The texts of a program are Windows ANSI (code page 1252) bytes; the tools write them as UTF-8.

// The character of a byte; 0 for the five bytes the code page leaves unassigned.
unsigned ansiToUnicode(unsigned char byte);
// The byte of a character, or -1 when the code page has none.
int unicodeToAnsi(unsigned codePoint);
void appendUtf8(std::string* text, unsigned codePoint);
// The character whose UTF-8 sequence begins at text[at] into *codePoint: its length in bytes,
// or 0 when no valid sequence begins there.
int readUtf8(const std::string& text, std::size_t at, unsigned* codePoint);

// What a message quotes of a text or an argument: at most 40 bytes, cut short with "...".
std::string messageExcerpt(const std::string& text);

struct ProgramTextError {
  int line = 0;         // 1-based line of the fault
  std::string message;  // what is wrong there
};
// Reads a program text into *image (its modified flag 0); fields it leaves out take New's
// values, but a text without a single field or track line is refused. 1 = read; 0 = not
// (*error says where and why, *image unchanged).
int parseProgramText(const char* text, std::size_t length, ProgramImage* image, ProgramTextError* error);

// One row per position with a 0/1 column per track under a header row of the names; or, with
// areas set, one row per active area.
std::string programCsv(const ProgramImage& image, int areas);
// The fields, names and areas as one JSON object.
std::string programJson(const ProgramImage& image);

// ---- Differences ------------------------------------------------------------------------

struct FieldDifference {
  std::string field;  // name of the field as the text writes it, "name of track 3" for names
  std::string a;      // its value in A, as the text writes it
  std::string b;
};

struct TrackDifference {
  int track;                       // 1..16
  std::vector<TrackArea> onlyInA;  // positions where the track is on in A and off in B
  std::vector<TrackArea> onlyInB;
};

struct ProgramDifferences {
  std::vector<FieldDifference> fields;
  std::vector<TrackDifference> tracks;  // only tracks that differ
};

// Compares two programs. deviceOnly: only what the device holds (id, positions, tracks, rise,
// zero point, the first 8 bytes of each name, the track words); otherwise every field of the
// text. Positions beyond a program's own count are off in it. 1 = the programs differ.
int compareProgramImages(const ProgramImage& a, const ProgramImage& b, int deviceOnly,
                         ProgramDifferences* differences);
