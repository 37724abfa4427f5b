// The file commands of kdt: info, export, import and diff. They read program files and
// texts through the model (loadProgramFile, parseProgramText) and write program files with
// the model's save, so their results are exactly those of ZAVODO.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cli/kdt_device.h"

namespace {

// ---- info ------------------------------------------------------------------------------------

const char kInfoHelp[] =
    "Usage: kdt info FILE [--rpm N]\n"
    "Shows a program (a program file or its text): positions, tracks, zero point, rise, grid,\n"
    "view, and each track's name and active areas as 1-based positions and degrees.\n"
    "  --rpm N   add each area's on-time and the gap to the next area in ms at N rpm\n";

// The result is cut to 63 characters. Both values are always passed, so the format may hold one or
// two conversions, each for a double; with one, the unused b is ignored.
std::string formatted(const char* format, double a, double b = 0) {
  char text[64];
  std::snprintf(text, sizeof text, format, a, b);
  return text;
}

std::string nameOf(const ProgramRecord& record, int track) {
  char name[11];
  trackName(record, track, name);
  return quotedText(name, sizeof name);
}

// Milliseconds of n positions at rpm revolutions per minute.
double positionsMs(int n, int positions, double rpm) { return n * 60000.0 / (rpm * positions); }

// The info of a program, written in pieces of 64 KB with few formatting calls, since a
// program of 4096 positions may have 32768 areas.
struct InfoWriter {
  // Output built but not yet written. add, pad and field only append here; flush alone writes it
  // out and empties it.
  std::string text;
  int failed = 0;
  // The program's positions per revolution, on which degrees and the on and gap times depend.
  // writeInfo sets it before the first area is written.
  int positions = 1;
  std::string degreeText[kMaxPositions + 1];  // "%.2f°" of each 1-based position, made once

  void add(const char* s) { text += s; }
  void add(const std::string& s) { text += s; }
  // 24 characters hold any 64-bit long with its sign. to_chars writes no terminating zero, so the
  // digits are appended as a range up to the end it returns.
  void add(long value) {
    char digits[24];
    auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.append(digits, end);
  }
  // Fills the line that began at lineStart with blanks up to column. The width is counted in
  // bytes, so a degree sign in UTF-8 counts as two. Text that already reaches the column gets no
  // blank at all.
  void pad(std::size_t lineStart, std::size_t column) {
    std::size_t used = text.size() - lineStart;
    if (used < column) text.append(column - used, ' ');
  }
  // position is 1-based, up to kMaxPositions. An empty entry means not formatted yet; an entry
  // holds only for the current value of positions, so the entries must be cleared when that
  // changes.
  const std::string& degrees(int position) {
    std::string& cached = degreeText[position];
    if (cached.empty()) cached = formatted("%.2f\u00b0", positionDegrees(position, positions));
    return cached;
  }
  // Writes what has been built to standard output once it is large, or always.
  void flush(int always) {
    if (!always && text.size() < 65536) return;
    // A short write is only remembered: the text is dropped all the same and the building goes on,
    // and writeInfo reports the failure once at the end.
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size()) failed = 1;
    text.clear();
  }
  void field(const char* name, const std::string& value) {
    std::size_t start = text.size();
    add(name);
    pad(start, 16);
    add(value);
    add("\n");
  }
};

// Writes the line of areas[i]. The record counts positions from 0, the output from 1, hence each +
// 1. The whole list is passed because the gap needs the following area; rpm 0 leaves the times
// out.
void infoArea(InfoWriter* w, const std::vector<TrackArea>& areas, std::size_t i, double rpm) {
  const TrackArea& area = areas[i];
  const std::size_t start = w->text.size();
  w->add("    ");
  w->add(area.first + 1L);
  // An area of a single position is shown as one number, without a range.
  if (area.last != area.first) {
    w->add("-");
    w->add(area.last + 1L);
  }
  w->pad(start, 16);
  w->add(w->degrees(area.first + 1));
  w->add(" - ");
  w->add(w->degrees(area.last + 1));
  if (rpm > 0) {
    // The last area is followed by the first one of the next revolution. A track's only area is
    // followed by itself.
    const TrackArea& next = areas[(i + 1) % areas.size()];
    int gap = next.first - area.last - 1;
    // A negative gap runs over the end of the revolution. With 360 positions and one area from 9
    // to 19, 9 - 19 - 1 = -11 becomes 349, which with the 11 active positions makes up the full
    // 360. An area over the whole revolution, 0 to 359, gives -360 + 360 = 0.
    if (gap < 0) gap += w->positions;
    w->pad(start, 40);
    // At 60 rpm and 360 positions, 11 active positions take 11 * 60000 / (60 * 360) = 30.56 ms and
    // a gap of 349 takes 969.44 ms, together the one second of a revolution.
    w->add(formatted("on %.2f ms, gap %.2f ms", positionsMs(area.last - area.first + 1, w->positions, rpm),
                     positionsMs(gap, w->positions, rpm)));
  }
  w->add("\n");
  // Checked after each area, so the text stays near 64 KB however many areas a track has.
  w->flush(0);
}

// Writes the info to standard output; kExitOk or kExitUsage.
int writeInfo(const std::string& source, const ProgramImage& image, double rpm) {
  const ProgramRecord& r = image.record;
  // Static, since its kMaxPositions + 1 strings are a lot for the stack. It therefore keeps its
  // content between calls, and the text and the cached degrees are reset here.
  static InfoWriter w;
  w.text.clear();
  // The 256 bytes above the limit of flush leave room for the line that crosses it, so the buffer
  // need not grow for that.
  w.text.reserve(65536 + 256);
  w.positions = r.positions;
  for (std::string& cached : w.degreeText) cached.clear();
  const int positions = r.positions;
  w.field("program", source);
  w.field("positions", std::to_string(positions));
  w.field("tracks", std::to_string(r.trackCount));
  w.field("zero point", std::to_string(r.zeroPoint + 1));
  w.field("rise", r.riseDirection == '1' ? "left (CCW)" : "right (CW)");
  w.field("grid", std::to_string(r.gridPositions) + " steps, " + (r.showGrid ? "shown" : "not shown"));
  // The view may run past the end of the revolution: start 350 and width 20 with 360 positions
  // give 369 % 360 = 9, shown as 351 to 10. The inner condition keeps a position count of 0 from
  // becoming a division by zero.
  int viewLast = (image.view.viewStart + image.view.viewWidth - 1) % (positions > 0 ? positions : 1);
  w.field("view", std::to_string(image.view.viewStart + 1) + " to " + std::to_string(viewLast + 1) + " (" +
                      std::to_string(image.view.viewWidth) + " positions)");
  w.field("id", quotedText(r.idText, sizeof r.idText));
  if (rpm > 0) w.field("speed", formatted("%g rpm, one position %.3f ms", rpm, positionsMs(1, positions, rpm)));
  // Any track count other than 8 lists all kTrackCount tracks.
  int tracks = r.trackCount == 8 ? 8 : kTrackCount;
  for (int t = 1; t <= tracks; ++t) {
    std::vector<TrackArea> areas = trackAreas(r, t);
    w.add("track ");
    w.add(static_cast<long>(t));
    w.add(" " + nameOf(r, t) + ": ");
    if (areas.empty()) {
      w.add("no areas\n");
    } else {
      w.add(static_cast<long>(areas.size()));
      w.add(areas.size() == 1 ? " area\n" : " areas\n");
    }
    for (std::size_t i = 0; i < areas.size(); ++i) infoArea(&w, areas, i, rpm);
  }
  w.flush(1);
  // fwrite may only have filled the stdio buffer, so an error such as a full disk can first appear
  // at this fflush.
  if (w.failed || std::fflush(stdout) != 0) {
    printError(std::string("standard output: ") + std::strerror(errno));
    return kExitUsage;
  }
  return kExitOk;
}

int runInfo(const std::vector<std::string>& args) {
  static const CliOption options[] = {{"--rpm", 1}};
  CliArgs a;
  if (!parseCliArgs("info", args, options, 1, &a)) return kExitUsage;
  // Help comes before the count of arguments is checked, so that it works without a file.
  if (a.help) return std::fputs(kInfoHelp, stdout), kExitOk;
  if (a.positional.size() != 1) return usageError("info", "give one program file or text");
  double rpm = 0;
  if (a.has("--rpm")) {
    char* end = nullptr;
    std::string value = a.value("--rpm");
    rpm = std::strtod(value.c_str(), &end);
    // An empty value needs its own test, since strtod then stops at the terminating zero as it
    // does after a good number. *end catches trailing text as in "30x", !(rpm > 0) also refuses
    // NaN, and the upper limit refuses infinity.
    if (value.empty() || *end != '\0' || !(rpm > 0) || rpm > 1e6) {
      return usageError("info", "--rpm takes revolutions per minute above 0, not '" + messageExcerpt(value) + "'");
    }
  }
  static ProgramImage image;
  int status = loadProgramSource(a.positional[0], &image);
  if (status != kExitOk) return status;
  return writeInfo(a.positional[0], image, rpm);
}

// ---- export ----------------------------------------------------------------------------------

const char kExportHelp[] =
    "Usage: kdt export FILE [--format text|csv|json] [--areas] [-o OUT]\n"
    "Writes a program (a program file or its text) as text (default), CSV or JSON.\n"
    "  --format F  text: the program as people read it and version control diffs it; importing\n"
    "              it gives back the very file that ZAVODO saves\n"
    "              csv: one row per position, a 0/1 column per track, a header row of names\n"
    "              json: the fields, names and areas for other tools\n"
    "  --areas     csv: one row per active area instead\n"
    "  -o OUT      write to OUT instead of standard output\n";

int runExport(const std::vector<std::string>& args) {
  static const CliOption options[] = {{"--format", 1}, {"--areas", 0}, {"-o", 1}, {"--output", 1}};
  CliArgs a;
  if (!parseCliArgs("export", args, options, 4, &a)) return kExitUsage;
  if (a.help) return std::fputs(kExportHelp, stdout), kExitOk;
  if (a.positional.size() != 1) return usageError("export", "give one program file or text");
  std::string format = a.value("--format", "text");
  if (format != "text" && format != "csv" && format != "json") {
    return usageError("export", "--format is text, csv or json, not '" + messageExcerpt(format) + "'");
  }
  if (a.has("--areas") && format != "csv") return usageError("export", "--areas goes with --format csv");
  // -o wins over --output when both are given; with neither, the output goes to standard output.
  const std::string outPath = a.value("-o", a.value("--output", "-"));
  // Checked before the program is loaded, and so before anything is written.
  if (refuseOutputOverInput("export", a.positional[0], outPath) != kExitOk) return kExitUsage;
  static ProgramImage image;
  int status = loadProgramSource(a.positional[0], &image);
  if (status != kExitOk) return status;
  std::string out = format == "text"  ? programText(image)
                    : format == "csv" ? programCsv(image, a.has("--areas"))
                                      : programJson(image);
  return writeOutput(outPath, out);
}

// ---- import ----------------------------------------------------------------------------------

const char kImportHelp[] =
    "Usage: kdt import TEXT -o FILE.KDT\n"
    "Writes the program of a text (from kdt export, or written by hand; '-' reads standard\n"
    "input) as a program file. Fields the text leaves out take the values of a new program.\n"
    "A text with an error is refused with its line number, and no file is written.\n";

int runImport(const std::vector<std::string>& args) {
  static const CliOption options[] = {{"-o", 1}, {"--output", 1}};
  CliArgs a;
  if (!parseCliArgs("import", args, options, 2, &a)) return kExitUsage;
  if (a.help) return std::fputs(kImportHelp, stdout), kExitOk;
  if (a.positional.size() != 1) return usageError("import", "give one text");
  std::string out = a.value("-o", a.value("--output"));
  // An empty name stands for a missing option as well as for an empty value. Unlike export, import
  // has no standard output form.
  if (out.empty() || out == "-") return usageError("import", "give the program file to write with -o FILE.KDT");
  // A program file over its own text would leave nothing to edit and import again.
  if (refuseOutputOverInput("import", a.positional[0], out) != kExitOk) return kExitUsage;
  static ProgramImage image;
  // A text with an error ends the command here, before the save, so an existing output file stays
  // as it was.
  int status = loadProgramSource(a.positional[0], &image);
  if (status != kExitOk) return status;
  return saveProgramImage(out, image);
}

// ---- diff ------------------------------------------------------------------------------------

const char kDiffHelp[] =
    "Usage: kdt diff A B [--quiet]\n"
    "Compares two programs, each a program file, a text ('-': standard input) or a port\n"
    "(COM1..COM4, /dev/ttyUSB0, ...: the program the device holds), and prints the fields\n"
    "that differ and, per track, the areas only in A and only in B. Against a device only\n"
    "what the device holds is compared (id, positions, tracks, rise, zero point, 8 bytes of\n"
    "each name, the areas).\n"
    "Exit status 0 when the programs are the same, 1 when they differ.\n"
    "  --quiet    no progress bar while a device's program is read\n";

std::string differencesText(const ProgramDifferences& d, const std::string& nameA, const std::string& nameB) {
  std::string text = "--- A: " + nameA + "\n+++ B: " + nameB + "\n";
  for (const FieldDifference& field : d.fields) {
    text += field.field + ": A " + field.a + ", B " + field.b + "\n";
  }
  for (const TrackDifference& track : d.tracks) {
    std::string name = "track " + std::to_string(track.track);
    // areaList puts a blank before each area, so none follows the colon: "track 3 only in A: 1-20
    // 31".
    if (!track.onlyInA.empty()) text += name + " only in A:" + areaList(track.onlyInA) + "\n";
    if (!track.onlyInB.empty()) text += name + " only in B:" + areaList(track.onlyInB) + "\n";
  }
  return text;
}

// A side of a diff: a port's program as the device holds it, or a file or text.
int loadDiffSide(const std::string& source, int quiet, ProgramImage* image) {
  return isPortArgument(source) ? receiveFromPort(source, quiet, image) : loadProgramSource(source, image);
}

int runDiff(const std::vector<std::string>& args) {
  static const CliOption options[] = {{"--quiet", 0}, {"-q", 0}};
  CliArgs a;
  if (!parseCliArgs("diff", args, options, 2, &a)) return kExitUsage;
  if (a.help) return std::fputs(kDiffHelp, stdout), kExitOk;
  if (a.positional.size() != 2) return usageError("diff", "give two programs, A and B");
  // The first side would read standard input to its end and leave nothing for the second.
  if (a.positional[0] == "-" && a.positional[1] == "-") {
    return usageError("diff", "standard input ('-') holds one program: give it for A or for B, not both");
  }
  static ProgramImage imageA;
  static ProgramImage imageB;
  const int quiet = a.has("--quiet") || a.has("-q");
  int status = loadDiffSide(a.positional[0], quiet, &imageA);
  // B is loaded only after A succeeded, so a failure shows one message and its status, kExitUsage
  // or kExitDevice, becomes that of the command.
  if (status == kExitOk) status = loadDiffSide(a.positional[1], quiet, &imageB);
  if (status != kExitOk) return status;
  // One port among the two sides is enough to limit the comparison, since fields that the device
  // does not hold would otherwise show up as differences.
  const int deviceOnly = isPortArgument(a.positional[0]) || isPortArgument(a.positional[1]);
  ProgramDifferences differences;
  if (!compareProgramImages(imageA, imageB, deviceOnly, &differences)) return kExitOk;
  int written = writeOutput("-", differencesText(differences, a.positional[0], a.positional[1]));
  // kExitDiffers is returned only when the differences were written; a failed write takes
  // precedence. Equal programs print nothing.
  return written == kExitOk ? kExitDiffers : written;
}

// main finds a command by the name in its row. The run functions repeat that name in their calls
// of parseCliArgs and usageError, so renaming a command means changing both places.
const CliCommand commands[] = {
    {"info", "show a program's fields and areas", kInfoHelp, runInfo},
    {"export", "write a program as text, CSV or JSON", kExportHelp, runExport},
    {"import", "write a program file from its text", kImportHelp, runImport},
    {"diff", "compare two programs", kDiffHelp, runDiff},
};

}  // namespace

// The count follows from the table, so a new row needs no change here. The extern declaration in
// kdt.h gives this const object external linkage, without which main.cpp could not link to it.
const CliFamily fileCommands = {commands, sizeof commands / sizeof commands[0]};
