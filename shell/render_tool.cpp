// kdt-render: the program sheet of a program file or text (standard input for "-") as a PDF,
// SVG or PNG file, without a display; "kdt render" hands its arguments on to it, so that the
// other kdt commands never load the window system. The sheet is the one File > Export
// picture... writes: the colours of the settings file (read, never written), the positions
// of --range, a picture of --size pixels (SVG, PNG) or an A4 landscape page with 10 mm
// margins (PDF).
#include <cstdio>
#include <cstring>
#include <string>

#include "app/drawing.h"
#include "model/model.h"
#include "model/program_source.h"
#include "platform/gdi.h"
#include "platform/kernel.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "views/views.h"

namespace {

constexpr int kExitOk = 0;
// Covers more than bad arguments: an unreadable program and a picture that could not be written
// end with this code too.
constexpr int kExitUsage = 2;

const char kUsage[] =
    "Usage: kdt render FILE -o OUT.pdf|OUT.svg|OUT.png [--range A-B] [--size WxH]\n"
    "Draws the program sheet of FILE, a program file or its text (- reads a text from standard\n"
    "input): header, track names and the track diagram, as File > Export picture... in ZAVODO\n"
    "draws it, into OUT, whose extension chooses the kind.\n"
    "  --range A-B  the positions A to B (1-based; B before A runs on into the second lap);\n"
    "               the whole revolution when left out\n"
    "  --size WxH   the picture size in pixels for SVG and PNG (default 1600x1000); a PDF\n"
    "               is one A4 landscape page\n";

// Returns the exit code, so that a caller can print the message and leave in one return statement.
int usage(const std::string& message) {
  std::fprintf(stderr, "kdt render: %s\nTry 'kdt render --help'.\n", message.c_str());
  return kExitUsage;
}

// An empty string means that the option was not given; ToolMain tests for that to report a missing
// file or output and to keep the default size and range.
struct RenderArgs {
  std::string file, out, range, size;
  int help = 0;
  int version = 0;
};

// Returns -1 when the run goes on, otherwise the exit code to end with. Options and the program
// may come in any order, and a repeated option keeps its last value.
int parseArgs(int argc, char** argv, RenderArgs* a) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Takes the argument after the option and advances i, so that the loop does not read it again
    // as an option or a program. It gives 0 when the option stands last.
    auto value = [&](std::string* into) {
      if (i + 1 >= argc) return 0;
      *into = argv[++i];
      return 1;
    };
    if (arg == "--help" || arg == "-h") {
      a->help = 1;
    } else if (arg == "--version") {
      a->version = 1;
    } else if (arg == "-o" || arg == "--output") {
      if (!value(&a->out)) return usage("-o needs a file name");
    } else if (arg == "--range") {
      if (!value(&a->range)) return usage("--range needs A-B");
    } else if (arg == "--size") {
      if (!value(&a->size)) return usage("--size needs WxH");
    } else if (!arg.empty() && arg[0] == '-' && arg != "-") {
      // A lone "-" passes this test and becomes the program, which stands for standard input.
      return usage("unknown option '" + arg + "'");
    } else if (a->file.empty()) {
      a->file = arg;
    } else {
      return usage("give one program");
    }
  }
  return -1;
}

// "A<sep>B" of two whole numbers within lo..hi.
int parsePair(const std::string& text, char sep, long lo, long hi, long* a, long* b) {
  const size_t at = text.find(sep);
  // Both sides of the first separator must hold something: "5-" and "-5" are refused here, while
  // "5--3" fails below because "-3" is not all digits.
  if (at == std::string::npos || at == 0 || at + 1 >= text.size()) return 0;
  auto number = [lo, hi](const std::string& part, long* v) {
    // Nine digits at most keep the value within a 32-bit long, so std::stol cannot throw; signs
    // and spaces are refused as well.
    if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return 0;
    *v = std::stol(part);
    return *v >= lo && *v <= hi ? 1 : 0;
  };
  // The outputs may already be changed when this gives 0, so callers use them only after success.
  return number(text.substr(0, at), a) && number(text.substr(at + 1), b);
}

void createDrawingObjects() {
  createDiagramObjects();
  trackOnBrush = CreateSolidBrush(peekColourSetting(kKeyTrackOn, "0 192 192"));
  trackOffBrush = CreateSolidBrush(peekColourSetting(kKeyTrackOff, "0 0 192"));
}

// Runs after renderSheet has deleted its device context, since GDI objects should not be deleted
// while selected into one.
void deleteDrawingObjects() {
  for (HGDIOBJ object : {HGDIOBJ(labelFont), HGDIOBJ(diagramFont), HGDIOBJ(rulerBrush), HGDIOBJ(trackOnBrush),
                         HGDIOBJ(trackOffBrush)})
    DeleteObject(object);
}


// Draws the sheet into the document; 1 = written.
int renderSheet(const char* driver, const RenderArgs& a, int start, int width, long pictureW, long pictureH) {
  DEVMODE mode{};
  mode.dmSize = sizeof mode;
  mode.dmOrientation = DMORIENT_LANDSCAPE;
  mode.dmPaperSize = DMPAPER_A4;
  mode.dmPelsWidth = static_cast<DWORD>(pictureW);
  mode.dmPelsHeight = static_cast<DWORD>(pictureH);
  HDC hdc = CreateDC(driver, nullptr, a.out.c_str(), &mode);
  if (!hdc) return 0;
  // A program from standard input has no name, as a new program in the window has none.
  const std::string title = a.file == "-" ? std::string() : fileTitle(a.file.c_str());
  // The record only points to the title's characters, so title must live until the document has
  // ended.
  DOCINFO info{sizeof(DOCINFO), title.c_str(), nullptr};
  int ok = StartDoc(hdc, &info) > 0 && StartPage(hdc) > 0;
  if (ok) {
    // In hundredths of a millimetre: 1000 is 10 mm on each side. Only the PDF page gets them.
    static const RECT margins{1000, 1000, 1000, 1000};
    const RECT area = sheetPageArea(hdc, std::strcmp(driver, "PDF") == 0 ? &margins : nullptr);
    const std::string date = sheetDateText();
    DrawProgramSheet(hdc, &area, SheetContent{title.c_str(), date.c_str(), start, width, 0, 1, 1, nullptr, 0});
    // The sheet counts as written only when both the page and the document end without an error.
    ok = EndPage(hdc) > 0 && EndDoc(hdc) > 0;
  }
  DeleteDC(hdc);
  return ok;
}

}  // namespace

int ToolMain(int argc, char** argv) {
  RenderArgs a;
  const int parsed = parseArgs(argc, argv, &a);
  if (parsed >= 0) return parsed;
  // Answered before the checks for a program and an output, so help needs neither.
  if (a.help) return std::fputs(kUsage, stdout), kExitOk;
  if (a.version) return std::printf("kdt-render (ZAVODO) %s\n", ZAVODO_VERSION), kExitOk;
  if (a.file.empty()) return usage("give a program file or text");
  if (a.out.empty()) return usage("give the picture to write with -o OUT.pdf|.svg|.png");
  // Checked before the program is read, so a wrong extension is reported without waiting for
  // standard input.
  const char* driver = pictureDriver(a.out.c_str());
  if (!driver) return usage("'" + a.out + "' does not end in .pdf, .svg or .png");
  long pictureW = 1600, pictureH = 1000;
  if (!a.size.empty() && !parsePair(a.size, 'x', 16, 20000, &pictureW, &pictureH))
    return usage("--size wants WxH, each 16 to 20000 pixels");

  ProgramImage image;
  std::string error;
  if (!readProgramSource(a.file, &image, &error)) {
    std::fprintf(stderr, "kdt render: %s\n", error.c_str());
    return kExitUsage;
  }
  // The range check and the drawing below work on the global program, so the image read must be
  // put there first.
  restoreProgramImage(image);
  buildGridMap();
  int start = 0, width = program.positions;
  if (!a.range.empty()) {
    long first = 0, last = 0;
    if (!parsePair(a.range, '-', 1, program.positions, &first, &last))
      return usage("--range wants A-B, each 1 to " + std::to_string(program.positions));
    // Positions are 1-based in the option and 0-based in the sheet: with 360 positions, "350-10"
    // gives start 349. B may be smaller than A, so the pair is not checked for order.
    start = static_cast<int>(first - 1);
    width = sheetRangeWidth(static_cast<int>(first), static_cast<int>(last), program.positions);
  }
  // Created only after the last check, so the early returns above have nothing to release.
  createDrawingObjects();
  const int written = renderSheet(driver, a, start, width, pictureW, pictureH);
  deleteDrawingObjects();
  if (!written) {
    const char* reason = GetFileErrorText();
    std::fprintf(stderr, "kdt render: %s: cannot be written%s%s\n", a.out.c_str(), reason[0] ? ": " : "", reason);
    return kExitUsage;
  }
  return kExitOk;
}
