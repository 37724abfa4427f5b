// File > Print... and File > Export picture...: the pages chosen in the print dialog, the
// landscape default, cancelling between pages, the three picture kinds by extension and the
// messages of a name or a folder that cannot take a picture.
#include <QImage>

#include "shell_test_support.h"
#include "resources/command_ids.h"
#include "tests/tool_output.h"

namespace {

namespace fs = std::filesystem;

// Drives the print and export commands from the menu command to the finished file, with hooks in
// place of the user. answerSheetDialog fills in the sheet dialog and handles the printing dialog
// that may follow; for printing, a print dialog handler in between supplies a PDF device context,
// and for export chooseFile supplies the path. The hooks must be set before command() is called,
// since the dialogs are answered while it runs. Results are read from the output file, the message
// boxes and the dialog counter.
class SheetCommands : public ShellTest {
 protected:
  // Answers the sheet dialog with split (positions per page, 0 = one page) and a picture
  // size; lets the printing dialog run, or cancels it when cancelPrinting is set.
  void answerSheetDialog(int perPage, int width = 1600, int height = 1000, bool cancelPrinting = false) {
    // The hook runs after this method has returned, so the arguments are captured by value. It is
    // called for both kinds of dialog, and control 2601 tells the sheet dialog from the printing
    // one.
    TestSetDialogHook([=, this](HWND dialog) {
      if (!GetDlgItem(dialog, 2601)) {
        ++printingDialogs;
        if (cancelPrinting) SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
        return;
      }
      // A perPage of 0 selects 2606, one page; any other value selects 2607, the split, and 2608
      // then holds the positions per page.
      CheckRadioButton(dialog, 2606, 2607, perPage ? 2607 : 2606);
      SetDlgItemInt(dialog, 2608, perPage, FALSE);
      SetDlgItemInt(dialog, 2609, width, FALSE);
      SetDlgItemInt(dialog, 2610, height, FALSE);
      SendMessage(dialog, WM_COMMAND, IDOK, 0);
    });
  }
  int printingDialogs = 0;
};

TEST_F(SheetCommands, PrintPutsOutThePagesChosenInThePrintDialogInLandscape) {
  if (!havePoppler()) GTEST_SKIP() << "pdfinfo/pdftotext (poppler-utils) not installed";
  for (int p = 0; p < 500; ++p) program.words[p] = 1;
  const std::string pdf = (tempDir / "printed.pdf").string();
  WORD maxPage = 0;
  short orientation = 0;
  answerSheetDialog(1000);
  TestSetPrintDialogHandler([&](PRINTDLG* pd) -> BOOL {
    // The page count and orientation are taken before anything is changed, so they show what the
    // program offers by default. 4096 positions at 1000 a page need four full pages and a fifth
    // for the last 96.
    maxPage = pd->nMaxPage;
    orientation = pd->lpDevMode ? pd->lpDevMode->dmOrientation : 0;
    // Without PD_PAGENUMS the from and to pages do not count as a chosen range.
    pd->Flags |= PD_PAGENUMS;
    pd->nFromPage = 2;
    pd->nToPage = 3;
    pd->hDC = CreateDC("PDF", nullptr, pdf.c_str(), pd->lpDevMode);
    return TRUE;
  });
  command(kCmdPrint);
  EXPECT_EQ(maxPage, 5) << "4096 positions, 1000 a page";
  EXPECT_EQ(orientation, DMORIENT_LANDSCAPE);
  EXPECT_TRUE(boxes.empty());
  const std::string meta = toolOutput("pdfinfo '" + pdf + "'");
  // pdfinfo puts the Encrypted line after the page count; matching across the line break, with the
  // blank in front, accepts 2 but not 12.
  EXPECT_NE(meta.find(" 2\nEncrypted"), std::string::npos) << "pages 2 and 3: " << meta;
  // A4 in points with the long side across, so the landscape setting reached the PDF.
  EXPECT_NE(meta.find("842 x 595"), std::string::npos) << meta;
  const std::string text = toolOutput("pdftotext -layout '" + pdf + "' -");
  EXPECT_NE(text.find("Page 2 of 5"), std::string::npos) << text;
  EXPECT_NE(text.find("Page 3 of 5"), std::string::npos) << text;
  // Page 2 covers positions 1001 to 2000. The tracks are on up to position 500, so a page without
  // any set position is still printed.
  EXPECT_NE(text.find("Range: 1001 - 2000"), std::string::npos) << text;
  EXPECT_EQ(text.find("Page 1 of 5"), std::string::npos) << text;
}

TEST_F(SheetCommands, CancelledPrintingLeavesNothingAndSaysNothing) {
  const std::string pdf = (tempDir / "cancelled.pdf").string();
  answerSheetDialog(100, 1600, 1000, true);
  TestSetPrintDialogHandler([&](PRINTDLG* pd) -> BOOL {
    pd->hDC = CreateDC("PDF", nullptr, pdf.c_str(), pd->lpDevMode);
    return TRUE;
  });
  command(kCmdPrint);
  // One printing dialog appeared, so the cancel came while printing was under way and not earlier.
  EXPECT_EQ(printingDialogs, 1);
  EXPECT_FALSE(fs::exists(pdf));
  EXPECT_TRUE(boxes.empty());
  // A cancelled print dialog puts nothing out either.
  printingDialogs = 0;
  TestSetPrintDialogHandler([](PRINTDLG*) -> BOOL { return FALSE; });
  command(kCmdPrint);
  EXPECT_EQ(printingDialogs, 0);
}

TEST_F(SheetCommands, SheetDialogKeepsAnUnusableSplitAndItsCancelPrintsNothing) {
  int printDialogs = 0;
  TestSetDialogHook([](HWND dialog) {
    CheckRadioButton(dialog, 2606, 2607, 2607);
    SetDlgItemInt(dialog, 2608, 5, FALSE);  // fewer positions a page than a split allows
    SendMessage(dialog, WM_COMMAND, IDOK, 0);
    // The OK before must leave the dialog open for this cancel to reach it. Had the split of 5
    // been accepted, the print dialog would have opened and been counted.
    SendMessage(dialog, WM_COMMAND, IDCANCEL, 0);
  });
  TestSetPrintDialogHandler([&](PRINTDLG*) -> BOOL {
    ++printDialogs;
    return FALSE;
  });
  command(kCmdPrint);
  EXPECT_EQ(printDialogs, 0);
  EXPECT_TRUE(boxes.empty());
}

TEST_F(SheetCommands, ExportWritesThePictureKindItsNameAsksFor) {
  std::strcpy(program.trackNames[1], "Presse");
  answerSheetDialog(0, 900, 500);
  // The upper-case PNG shows that the letter case of the extension does not matter.
  for (const char* name : {"cams.svg", "cams.PNG", "cams.pdf"}) {
    SCOPED_TRACE(name);
    const fs::path path = tempDir / name;
    chooseFile(path.string());
    command(kCmdExportPicture);
    EXPECT_TRUE(boxes.empty()) << (boxes.empty() ? "" : boxes[0].text);
    ASSERT_TRUE(fs::exists(path));
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (path.extension() == ".svg") {
      EXPECT_NE(bytes.find("<svg"), std::string::npos);
      // The track name is found as plain text in the SVG, so it is written as characters and not
      // as outlines.
      EXPECT_NE(bytes.find("Presse"), std::string::npos);
    } else if (path.extension() == ".PNG") {
      QImage image(QString::fromStdString(path.string()));
      // The pixel size must be the one typed into the sheet dialog, not the helper's default of
      // 1600 x 1000.
      EXPECT_EQ(image.width(), 900);
      EXPECT_EQ(image.height(), 500);
    } else {
      EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    }
  }
  EXPECT_EQ(fileDialogTitles.front(), "Export picture");
  EXPECT_TRUE(fileDialogFlags.front() & OFN_OVERWRITEPROMPT);
}

TEST_F(SheetCommands, ANameWithoutAPictureExtensionOrAMissingFolderIsReported) {
  answerSheetDialog(0);
  struct Case {
    fs::path path;
    const char* message;
  } cases[] = {
      {tempDir / "cams.txt", "must end in .pdf, .svg or .png"},
      {tempDir / "no" / "such" / "folder" / "cams.png", "could not be written"},
      {tempDir / "no" / "such" / "folder" / "cams.pdf", "could not be written"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.string());
    // Cleared for each case, so the count of one below belongs to this export alone.
    boxes.clear();
    chooseFile(c.path.string());
    command(kCmdExportPicture);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find(c.message), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find(c.path.string()), std::string::npos) << boxes[0].text;
    // A refused name leaves no file behind, and a missing folder is not created to hold one.
    EXPECT_FALSE(fs::exists(c.path));
  }
}

}  // namespace
