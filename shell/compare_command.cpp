// KDt > Compare with device: reads the device's program back (the monitor's read-back, with
// its progress bar and Cancel) and shows how the editor's program differs from it, marked in
// the highlight colour, with "Send data", "Receive data" and "Close"; or says that they are
// the same. The compare itself changes neither the program nor the device; the read-back
// refreshes the device image, which mirrors what the device holds.
#include <cstring>

#include "app/services.h"
#include "app/windows.h"
#include "device/device.h"
#include "model/program_text.h"
#include "resources/command_ids.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "views/views.h"

namespace {

// The differing track bits of every position of the editor's program; a position beyond
// the device's program counts as off there.
TrackWord compareMarks[kMaxPositions];

void markDifferences() {
  std::memset(compareMarks, 0, sizeof compareMarks);
  for (int p = 0; p < program.positions && p < kMaxPositions; ++p) {
    const TrackWord device = p < deviceImage.positions ? deviceImage.words[p] : 0;
    compareMarks[p] = static_cast<TrackWord>(program.words[p] ^ device);
  }
}

}  // namespace

void commandCompare() {
  transferRun = TransferRun{};
  runDeviceDialog("DLG_SEND", MONITORTABPROC);
  if (!transferRun.succeeded) return;  // cancelled, or the error has been shown
  InvalidateRect(monitorWindow, nullptr, FALSE);

  static ProgramImage editor;
  static ProgramImage device;
  captureProgramImage(&editor);
  device = editor;
  std::memcpy(&device.record, &deviceImage, sizeof deviceImage);
  ProgramDifferences differences;
  if (!compareProgramImages(editor, device, 1, &differences)) {
    MessageBox(MainWindow, "The program in the editor and the device's program are the same.",
               "Compare with device", MB_ICONINFORMATION | MB_OK);
    return;
  }
  markDifferences();
  HBRUSH markBrush = CreateSolidBrush(highlightColour);
  setCompareView(compareMarks, markBrush, compareSummary(differences));
  const int choice = runDialog("DLG_COMPARE", COMPAREDLGPROC);
  setCompareView(nullptr, 0, {});
  DeleteObject(markBrush);
  if (choice == kCompareSend) PostMessage(MainWindow, WM_COMMAND, kCmdSend, 0);
  if (choice == kCompareReceive) PostMessage(MainWindow, WM_COMMAND, kCmdReceive, 0);
}
