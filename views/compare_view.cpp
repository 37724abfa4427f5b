// The comparison of the editor's program with the device's: the window "KDFCOMPARE" shows
// the editor's whole revolution with every differing position of a track marked in the
// highlight colour, beside the track names; the dialog "DLG_COMPARE" holds it, the list of
// differences and the buttons that send the program, receive the device's or close.
// Nothing here changes the program or the device: the buttons only say what to do next.
#include <string>
#include <vector>

#include "app/drawing.h"
#include "views/views.h"

namespace {

constexpr int kDifferenceList = 2702;
constexpr int kSendButton = 2703;
constexpr int kReceiveButton = 2704;

struct CompareShown {
  const TrackWord* marks = nullptr;
  HBRUSH markBrush = 0;
  std::vector<std::string> lines;
};
CompareShown shown;

void paintCompare(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (!hdc) return;
  RECT rc{};
  GetClientRect(hwnd, &rc);
  if (rc.right > 20 && rc.bottom > 20 && program.positions > 0) {
    RECT names = rc;
    names.right = rc.right / 9;
    RECT diagram = rc;
    diagram.left = names.right;
    DrawTrackNames(hdc, names);
    DrawDiagram(hdc, &diagram, 0, program.positions, shown.marks, shown.markBrush);
  }
  EndPaint(hwnd, &ps);
}

void fillDifferenceList(HWND dialog) {
  for (const std::string& line : shown.lines)
    SendDlgItemMessage(dialog, kDifferenceList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
}

}  // namespace

std::vector<std::string> compareSummary(const ProgramDifferences& d) {
  std::vector<std::string> lines;
  for (const FieldDifference& field : d.fields) {
    std::string name = field.field;
    for (char& c : name)
      if (c == '-') c = ' ';
    lines.push_back(name + " differs: " + field.a + " / " + field.b);
  }
  auto areas = [](const std::vector<TrackArea>& list) {
    std::string text;
    for (const TrackArea& a : list) text += (text.empty() ? "" : ", ") + areaText(a);
    return text;
  };
  for (const TrackDifference& track : d.tracks) {
    const std::string name = "Track " + std::to_string(track.track) + ": ";
    if (!track.onlyInA.empty()) lines.push_back(name + areas(track.onlyInA) + " only in the editor");
    if (!track.onlyInB.empty()) lines.push_back(name + areas(track.onlyInB) + " only in the device");
  }
  return lines;
}

void setCompareView(const TrackWord* marks, HBRUSH markBrush, const std::vector<std::string>& lines) {
  shown.marks = marks;
  shown.markBrush = markBrush;
  shown.lines = lines;
}

LRESULT CALLBACK COMPAREWNDPROC(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_PAINT:
      paintCompare(hwnd);
      return 0;
    default:
      return DefWindowProc(hwnd, msg, wParam, lParam);
  }
}

BOOL CALLBACK COMPAREDLGPROC(HWND dialog, UINT msg, WPARAM wParam, LPARAM /*lParam*/) {
  switch (msg) {
    case WM_INITDIALOG:
      fillDifferenceList(dialog);
      return TRUE;
    case WM_COMMAND:
      switch (wParam) {
        case kSendButton:
          EndDialog(dialog, kCompareSend);
          return TRUE;
        case kReceiveButton:
          EndDialog(dialog, kCompareReceive);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, kCompareClose);
          return TRUE;
        default:
          return FALSE;
      }
    default:
      return FALSE;
  }
}
