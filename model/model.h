// The cam program in memory and its document state, the program file and the grid map.
// Level 0: the standard library and the platform's file functions (platform/kernel.h) only;
// no window system. All state is global for the whole run.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

static_assert(std::endian::native == std::endian::little,
              "program records are stored little-endian, byte for byte as in memory");

using TrackWord = std::uint16_t;  // bit t-1 set: track t is on at this position

constexpr int kMaxPositions = 4096;
constexpr int kTrackCount = 16;
// The grid choice is the grid dialog's radio id: a preset from 1009 (kPresetGrids in order)
// to 1014, or 1015 for a typed number of grid steps.
constexpr int kGridChoiceFirst = 1009;
constexpr int kGridChoiceCustom = 1015;
constexpr std::uint16_t kPresetGrids[] = {360, 720, 1000, 1440, 2000, 4096};

// The records below are packed: the track words sit at the odd offset 203. Never take a
// pointer or reference to a field of a packed record (misaligned); index it directly or
// copy it with memcpy.
#pragma pack(push, 1)
struct ProgramRecord {
  char trackNames[16][10];       //    0: zero-terminated names, rest of each field zero
  std::uint16_t positions;       //  160: positions per revolution, 1..4096
  std::uint16_t trackCount;      //  162: 16, or 8 for an eight-track program
  char infoText[20];             //  164: carried only
  char idText[9];                //  184: first 8 bytes of every transfer frame
  std::uint8_t currentTrack;     //  193: track last chosen, 0 before any choice
  std::uint8_t riseDirection;    //  194: '1' left (CCW), '2' right (CW)
  std::uint8_t reserved195;      //  195: carried only
  std::uint16_t zeroPoint;       //  196: 0-based
  std::uint8_t zeroPointSent[2]; //  198: high byte first
  std::uint8_t reserved200[3];   //  200: carried only
  TrackWord words[kMaxPositions];//  203: one word per position
  std::uint8_t reserved8395[8];  // 8395: carried only
  std::uint8_t showGrid;         // 8403
  std::uint16_t gridChoice;      // 8404: radio id 1009..1015 of the grid dialog
  std::uint16_t gridPositions;   // 8406: grid steps per revolution, 1..4096
};

struct ProgramFileHeader {
  char magicText[10];            //  0
  char versionText[25];          // 10
  std::uint8_t modifiedFlag;     // 35: the document-changed flag
  std::uint8_t reserved[80];     // 36
};

struct ViewRange {
  std::uint16_t viewStart;       // first position shown, 0-based
  std::uint16_t viewWidth;       // number of positions shown; may wrap into a second lap
};
#pragma pack(pop)

static_assert(sizeof(ProgramRecord) == 8408);
static_assert(offsetof(ProgramRecord, positions) == 160);
static_assert(offsetof(ProgramRecord, trackCount) == 162);
static_assert(offsetof(ProgramRecord, infoText) == 164);
static_assert(offsetof(ProgramRecord, idText) == 184);
static_assert(offsetof(ProgramRecord, currentTrack) == 193);
static_assert(offsetof(ProgramRecord, riseDirection) == 194);
static_assert(offsetof(ProgramRecord, reserved195) == 195);
static_assert(offsetof(ProgramRecord, zeroPoint) == 196);
static_assert(offsetof(ProgramRecord, zeroPointSent) == 198);
static_assert(offsetof(ProgramRecord, reserved200) == 200);
static_assert(offsetof(ProgramRecord, words) == 203);
static_assert(offsetof(ProgramRecord, reserved8395) == 8395);
static_assert(offsetof(ProgramRecord, showGrid) == 8403);
static_assert(offsetof(ProgramRecord, gridChoice) == 8404);
static_assert(offsetof(ProgramRecord, gridPositions) == 8406);
static_assert(sizeof(ProgramFileHeader) == 116);
static_assert(offsetof(ProgramFileHeader, versionText) == 10);
static_assert(offsetof(ProgramFileHeader, modifiedFlag) == 35);
static_assert(sizeof(ViewRange) == 4);

constexpr std::size_t kProgramFileSize = sizeof(ProgramFileHeader) + sizeof(ViewRange) + sizeof(ProgramRecord);
static_assert(kProgramFileSize == 8528);

// The magic and the version text of the file header, as every save writes them.
constexpr char kFileMagic[] = "ORNAKDT1";
constexpr char kVersionText[] = "Version 1.2";

// ---- Program record and document state -------------------------------------------------

extern ProgramRecord program;           // the program being edited
extern ProgramRecord deviceImage;       // what the device holds; shown by the monitor
extern ViewRange viewRange;             // the part of the revolution shown
extern TrackWord undoBuffer[kMaxPositions];
extern ProgramFileHeader fileHeader;    // the one in-memory file header
inline std::uint8_t& ModifiedFlag = fileHeader.modifiedFlag;  // 1 = unsaved changes
// The full path of the program file, empty if none: at most kPathMaxChars characters, which
// in UTF-8 take up to four bytes each.
constexpr int kPathMaxChars = 255;
extern char currentPath[4 * kPathMaxChars + 1];
// Whether a path fits currentPath: at most kPathMaxChars characters (a byte that begins no
// UTF-8 character counts as one) in at most sizeof currentPath - 1 bytes.
bool pathFitsCurrentPath(const char* path);

// Sets the whole model (program, device image, view, undo, header, path) to its start-up state.
void applyStartupDefaults();
// A program record and view as start-up gives them (the record of a new program of 4096
// positions and 16 tracks).
void startupProgram(ProgramRecord* record, ViewRange* view);
// Resets the parts of the program that every new program starts with.
void applyProgramDefaults();
// The model side of File/New (without the final ModifiedFlag = 0, which the caller does).
void newProgramModel();
// Copies all 4096 words into the undo buffer and marks the program modified.
void saveUndo();
void clearUndo();
// Exchanges words and undo buffer and marks the program modified.
void undoSwap();
// Returns the file name and extension of a path (behind its last '\', '/' or ':').
const char* fileTitle(const char* path);
// The track words of record as bytes: they sit at an odd offset of the packed record, so
// they are copied with memcpy, never pointed at as TrackWords.
unsigned char* trackWordBytes(ProgramRecord& record);
// Copies a track name (t = 1..16) out of its 10-byte field, always zero-terminated.
void trackName(const ProgramRecord& record, int track, char out[11]);

// ---- Program file ---------------------------------------------------------------------

// String-table ids of the messages the caller shows on failure.
constexpr int kTextErrorCreatingFile = 806;
constexpr int kTextFileNotLoaded = 807;
constexpr int kTextWrongVersion = 886;

// The kProgramFileSize bytes a save writes: the header (with the magic and version a save
// writes; the header in memory is left as it is), the view range and the program record.
void programFileImage(unsigned char* bytes);
// Writes the program file; 1 = written, 0 = not (*messageId = 806, old file intact; the
// system's reason in GetFileErrorText). See WriteFileContents for how the file is replaced.
int saveProgramFile(const char* path, int* messageId);
// Sets the zero point of a program and the copy of it that goes to the device with it (high
// byte first), as a zero point taken over from the shaft sets both.
void setZeroPoint(ProgramRecord* record, std::uint16_t zero);
// Whether size bytes begin with one of the two magics of a program file and its zero byte,
// compared exactly.
int hasProgramFileMagic(const void* bytes, std::size_t size);
// A program's track count is 16, or 8 for an eight-track program: the only counts a program
// file may carry, so that every program the editor holds can be saved and loaded again.
int trackCountUsable(int trackCount);
// An eight-track program has tracks 9 to 16 off everywhere: clears them in its track words,
// whatever they held before. A sixteen-track program is left as it is.
void clearUnusedTracks(ProgramRecord* record);
// Reads a program file; 1 = read, 0 = not (*messageId = 807 or 886, model unchanged).
// Only regular files are read: a FIFO, device or folder is refused at once (807).
// A file shorter than 8528 bytes loads as far as it reaches; the fields behind its end take
// the values of startupProgram, never those of the program before.
// Refused with 807: unreadable, shorter than the header, positions or grid steps outside
// 1..4096, a track count other than 8 or 16. Repaired: a view outside the revolution, a rise
// direction other than '1' or '2'. The caller rebuilds the grid map and clears the flag.
int loadProgramFile(const char* path, int* messageId);
// Why the last loadProgramFile failed with message 807, in words ("the file is empty", the
// system's reason, ...); empty after a load that worked or failed for another reason.
const char* programLoadFailureReason();

// ---- Grid map ---------------------------------------------------------------------------

struct GridMap {
  float gridStep;               // positions per grid step
  float gridStart[2 * kMaxPositions];
  std::uint16_t gridIndex[2 * kMaxPositions];
};
extern GridMap gridMap;

// Rebuilds the grid map from program.positions and program.gridPositions.
void buildGridMap();
// Integer part of x, plus 1 when its fraction is above 0.5 (halves round down).
int roundHalfDown(float x);
// Grid step g -> first absolute position (1-based) of the step.
int gridStepFirstPosition(int g);
// Grid step g -> last absolute position (1-based) of the step. The area dialogs take the last
// grid step (g = gridPositions) as positions themselves.
int gridStepLastPosition(int g);
// n grid steps -> distance in positions.
int gridDistance(int n);

// ---- Gray code -------------------------------------------------------------------------

std::uint16_t grayEncode(std::uint16_t binary);
std::uint16_t grayDecode(std::uint16_t gray);
