// The help window: WinHelp shows the manual of the source tree in the program's own window,
// at the section of the topic; links, back and forward, the search field and HELP_QUIT.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QKeyEvent>
#include <QTextBrowser>
#include <QTextCursor>
#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QUrl>
#include <QToolButton>

#include <cstdlib>
#include <string>

#include "platform/qt/qt_dialogs.h"
#include "platform/testing.h"
#include "platform/user.h"

namespace {

void keyClick(QWidget* widget, int key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QApplication::sendEvent(widget, &release);
}

class HelpWindowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string here = __FILE__;
    setenv("ZAVODO_HELP_DIR", (here.substr(0, here.rfind("/tests/platform/")) + "/help").c_str(), 1);
    TestSetMessageBoxHandler([this](HWND, const char* text, const char*, UINT) {
      messages.push_back(text);
      return IDOK;
    });
  }
  void TearDown() override {
    qtDestroyHelpWindow();
    TestResetHandlers();
    unsetenv("ZAVODO_HELP_DIR");
  }
  static QString title() { return qtHelpWindow() ? qtHelpWindow()->windowTitle() : QString(); }
  static QToolButton* button(const char* text) {
    for (QToolButton* b : qtHelpWindow()->findChildren<QToolButton*>())
      if (b->text() == text) return b;
    return nullptr;
  }
  std::vector<std::string> messages;
};

TEST_F(HelpWindowTest, TopicsOpenTheirSectionsInOneWindow) {
  struct Case {
    UINT command;
    DWORD data;
    const char* title;
  };
  const Case cases[] = {
      {HELP_CONTEXT, 28, "ZAVODO Help - 5.5 Grid"},
      {HELP_CONTEXT, 22, "ZAVODO Help - 5.7 Code rise direction"},
      {HELP_INDEX, 0, "ZAVODO Help - Contents"},
      {HELP_PARTIALKEY, 0, "ZAVODO Help - ZAVODO manual: search"},
      {HELP_CONTEXT, 39, "ZAVODO Help - 6.1 Connecting: the serial port"},
  };
  QWidget* first = nullptr;
  for (const Case& c : cases) {
    ASSERT_TRUE(WinHelp(0, "KDT_ENG.HLP", c.command, c.data));
    if (!first) first = qtHelpWindow();
    EXPECT_EQ(qtHelpWindow(), first) << "a second help window";
    EXPECT_TRUE(qtHelpWindow()->isVisible());
    EXPECT_EQ(title().toStdString(), c.title);
  }
  EXPECT_TRUE(messages.empty());
  // A topic without a section: the page from its top, and a note that says so.
  ASSERT_TRUE(WinHelp(0, "kdt_eng.hlp", HELP_CONTEXT, 999));
  bool noted = false;
  for (QLabel* label : qtHelpWindow()->findChildren<QLabel*>())
    noted = noted || label->text().contains("no section for help topic 999");
  EXPECT_TRUE(noted);
  WinHelp(0, "kdt_eng.hlp", HELP_QUIT, 0);
  EXPECT_FALSE(qtHelpWindow()->isVisible());
}

TEST_F(HelpWindowTest, LinksBackForwardAndSearch) {
  ASSERT_TRUE(WinHelp(0, "kdt_eng.hlp", HELP_PARTIALKEY, 0));
  QTextBrowser* text = qtHelpBrowser();
  // A term of the index leads to its place in the manual, Back returns, Forward goes again.
  text->setFocus();
  keyClick(text, Qt::Key_Tab);  // to the first link, "manual"
  keyClick(text, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(title().toStdString(), "ZAVODO Help - Contents");
  ASSERT_TRUE(button("&Back")->isEnabled());
  button("&Back")->click();
  EXPECT_EQ(text->source().fileName().toStdString(), "search.html");
  ASSERT_TRUE(button("&Forward")->isEnabled());
  button("&Forward")->click();
  EXPECT_EQ(text->source().fileName().toStdString(), "kdt_eng.html");

  QLineEdit* find = qtHelpWindow()->findChild<QLineEdit*>();
  ASSERT_NE(find, nullptr);
  find->setText("Wrong version of file");
  keyClick(find, Qt::Key_Return);
  EXPECT_EQ(text->textCursor().selectedText().toStdString(), "Wrong version of file");
  find->setText("no such words anywhere");
  keyClick(find, Qt::Key_Return);
  EXPECT_FALSE(text->textCursor().hasSelection());
}

// Pages written for browsers show without their browser-only parts.
TEST_F(HelpWindowTest, IndexShowsWithoutScriptOrFilterField) {
  ASSERT_TRUE(WinHelp(0, "kdt_eng.hlp", HELP_PARTIALKEY, 0));
  QString shown = qtHelpBrowser()->toPlainText();
  EXPECT_FALSE(shown.contains("function")) << "script text shown";
  EXPECT_FALSE(shown.contains("No term matches")) << "hidden text shown";
  EXPECT_TRUE(shown.contains("Active areas (cams)"));
}

// The height of the line that shows the picture named, up to the next line; 0 if none does.
double pictureLineHeight(QTextDocument* document, const QString& name, int* pictureHeight) {
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
      if (!image.isValid() || image.name() != name) continue;
      *pictureHeight = document->resource(QTextDocument::ImageResource, QUrl(name)).value<QImage>().height();
      QAbstractTextDocumentLayout* layout = document->documentLayout();
      return layout->blockBoundingRect(block.next()).top() - layout->blockBoundingRect(block).top();
    }
  return 0;
}

// Pictures wider than the window (the main window's screenshot, the rendered sheet) are shown
// scaled to the text column: the page needs no sideways scrolling; and a picture's line is as
// high as the picture, without the page's line spacing below it.
TEST_F(HelpWindowTest, PicturesFitTheWindowAndTheirLines) {
  ASSERT_TRUE(WinHelp(0, "kdt_eng.hlp", HELP_INDEX, 0));
  QTextBrowser* text = qtHelpBrowser();
  QApplication::processEvents();
  EXPECT_LE(text->document()->idealWidth(), text->viewport()->width());
  EXPECT_EQ(text->horizontalScrollBar()->maximum(), 0);
  // In a window wide enough for the picture at its size.
  qtHelpWindow()->resize(1400, 900);
  text->reload();
  QApplication::processEvents();
  int pictureHeight = 0;
  const double lineHeight = pictureLineHeight(text->document(), "images/main_window.png", &pictureHeight);
  ASSERT_GT(pictureHeight, 300);
  EXPECT_LT(lineHeight, pictureHeight * 1.1) << "a picture " << pictureHeight << " high";
}

}  // namespace
