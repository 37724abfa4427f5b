// The main window's accessibility tree through Qt's accessibility interface, in process: the
// status read-outs with their labels and current values, the info line, the diagram's point
// and the track buttons in their order, as a screen reader finds them.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QWidget>

#include <map>
#include <string>
#include <vector>

#include "platform/qt/qt_state.h"
#include "tests/shell/shell_test_support.h"
#include "views/views.h"

namespace {

QAccessibleInterface* accessibleOf(HWND hwnd) {
  QtWindow* w = qtWindow(hwnd);
  return w ? QAccessible::queryAccessibleInterface(w->client ? w->client : w->widget) : nullptr;
}

std::string text(QAccessibleInterface* a, QAccessible::Text t) { return a ? a->text(t).toStdString() : ""; }

// Name -> description of the static-text children.
std::map<std::string, std::string> readouts(QAccessibleInterface* a) {
  std::map<std::string, std::string> out;
  for (int i = 0; a && i < a->childCount(); ++i) {
    QAccessibleInterface* c = a->child(i);
    if (c && c->role() == QAccessible::StaticText) out[text(c, QAccessible::Name)] = text(c, QAccessible::Description);
  }
  return out;
}

class AccessibilityTest : public ShellTest {};

TEST_F(AccessibilityTest, StatusReadOutsCarryLabelsAndCurrentValues) {
  program.words[99] = 0x0005;  // tracks 1 and 3 on at position 100
  SendMessage(statusWindow, WM_DIAGRAMPOS, 0, packDiagramPoint(DiagramPoint{99, 3}));
  pump();
  auto fields = readouts(accessibleOf(statusWindow));
  EXPECT_EQ(fields["Absolute pos."], "100 - 8.79\xC2\xB0");
  EXPECT_EQ(fields["Zero point"], "1");
  EXPECT_EQ(fields["Code rise"], "right (CW)");
  EXPECT_EQ(fields["Width"], std::to_string(viewRange.viewWidth));
  EXPECT_EQ(fields["Track bits 1234 5678 90AB CDEF"], "1010 0000 0000 0000");
  EXPECT_EQ(fields.count("Grid pos."), 1u);
  EXPECT_EQ(fields.count("Range"), 1u);
  // The scroll bars are there too, as Qt's scroll bars with their values.
  QAccessibleInterface* status = accessibleOf(statusWindow);
  int scrollBars = 0;
  for (int i = 0; i < status->childCount(); ++i)
    if (status->child(i)->role() == QAccessible::ScrollBar) ++scrollBars;
  EXPECT_EQ(scrollBars, 2);

  // The diagram names the point; a later point changes the values.
  QAccessibleInterface* diagram = accessibleOf(diagramWindow);
  EXPECT_EQ(text(diagram, QAccessible::Name), "Track diagram");
  EXPECT_EQ(text(diagram, QAccessible::Description), "track 3, position 100, on");
  SendMessage(statusWindow, WM_DIAGRAMPOS, 0, packDiagramPoint(DiagramPoint{9, 2}));
  EXPECT_EQ(text(diagram, QAccessible::Description), "track 2, position 10, off");
  EXPECT_EQ(readouts(accessibleOf(statusWindow))["Absolute pos."], "10 - 0.88\xC2\xB0");
}

TEST_F(AccessibilityTest, InfoLineAndTrackButtonsInTheirOrder) {
  ShowInfoText(DiagramPoint{0, 0}, DiagramPoint{40, 2}, DragNone);
  QAccessibleInterface* info = accessibleOf(infoWindow);
  EXPECT_EQ(text(info, QAccessible::Name), "Info line");
  EXPECT_NE(text(info, QAccessible::Description).find("2"), std::string::npos) << text(info, QAccessible::Description);

  QAccessibleInterface* bar = accessibleOf(buttonBarWindow);
  ASSERT_NE(bar, nullptr);
  std::vector<std::string> names;
  for (int i = 0; i < bar->childCount(); ++i)
    if (bar->child(i)->role() == QAccessible::Button && !bar->child(i)->state().invisible)
      names.push_back(text(bar->child(i), QAccessible::Name));
  std::vector<std::string> expected;
  for (int t = 1; t <= program.trackCount; ++t) expected.push_back(std::to_string(t));
  expected.push_back("1..16");
  EXPECT_EQ(names, expected);
}

}  // namespace
