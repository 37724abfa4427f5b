// kdt render: the program sheet as a PDF, SVG or PNG file. Drawing needs the window
// system's painting, which the other kdt commands never load; so this command hands its
// arguments to kdt-render beside kdt, on the offscreen display, and returns its status.
#include <cstdio>
#include <string>
#include <vector>

#include "cli/kdt.h"
#include "platform/kernel.h"

namespace {

const char kRenderHelp[] =
    "Usage: kdt render FILE -o OUT.pdf|OUT.svg|OUT.png [--range A-B] [--size WxH]\n"
    "Draws the program sheet of FILE, a program file or its text (- reads a text from standard\n"
    "input): header, track names and the track diagram, as File > Export picture... in ZAVODO\n"
    "draws it, into OUT, whose extension chooses the kind. No display is needed.\n"
    "  --range A-B  the positions A to B (1-based; B before A runs on into the second lap);\n"
    "               the whole revolution when left out\n"
    "  --size WxH   the picture size in pixels for SVG and PNG (default 1600x1000); a PDF\n"
    "               is one A4 landscape page\n";

// kdt-render in the folder of the running kdt.
std::string rendererPath() {
  char self[4096];
  if (!GetModuleFileName(0, self, sizeof self)) return "kdt-render";
  std::string path = self;
  const size_t slash = path.rfind('/');
  return (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + "kdt-render";
}

int runRender(const std::vector<std::string>& args) {
  for (const std::string& arg : args)
    if (arg == "--help" || arg == "-h") return std::fputs(kRenderHelp, stdout), kExitOk;
  const std::string renderer = rendererPath();
  std::vector<const char*> argv{"kdt-render"};
  for (const std::string& arg : args) argv.push_back(arg.c_str());
  argv.push_back(nullptr);
  static const char* const environment[] = {"QT_QPA_PLATFORM=offscreen", nullptr};
  const int status = RunProgramAndWait(renderer.c_str(), argv.data(), environment);
  if (status < 0) {
    printError("render: cannot start " + renderer + ": " + GetFileErrorText() +
               " (kdt-render must be installed beside kdt)");
    return kExitUsage;
  }
  return status;
}

const CliCommand commands[] = {
    {"render", "draw a program's sheet as PDF, SVG or PNG", kRenderHelp, runRender},
};

}  // namespace

const CliFamily renderCommands = {commands, sizeof commands / sizeof commands[0]};
