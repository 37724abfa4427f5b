// Common dialogs: GetOpenFileName and ChooseColor on Qt's own (non-native) QFileDialog and
// QColorDialog, modal to the application and run by the platform's nested loop.
// The file dialog is used for loading and for saving: a name that does not exist yet may be
// typed, the default extension is added to a name without one, and OFN_OVERWRITEPROMPT asks
// before an existing file is taken. Where the classic dialog fails on a path longer than the
// caller's buffer, this one says so and stays open, so a cut path is never returned.
// Departures: the current directory is never changed (OFN_NOCHANGEDIR always holds), and a
// path is passed in the file system's encoding (UTF-8), as the file calls expect it.
// Patterns match without regard to case, as they do on the classic file system.
#include <QColorDialog>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include <cstring>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/qt/qt_state.h"

namespace {

// "Desc\0*.A;*.B\0...\0\0" -> {"Desc (*.A *.B)", ...}; a description that already ends with
// its patterns in brackets is kept as it is.
QStringList qtNameFilters(LPCSTR filter) {
  QStringList filters;
  if (!filter) return filters;
  const char* p = filter;
  while (*p) {
    QString description = qtFromAnsi(p);
    p += std::strlen(p) + 1;
    if (!*p) break;  // a description without its pattern ends the list
    QString patterns = qtFromAnsi(p).replace(';', ' ').simplified();
    p += std::strlen(p) + 1;
    QString shown = description.trimmed();
    if (!shown.endsWith("(" + patterns + ")")) shown += " (" + patterns + ")";
    filters << shown;
  }
  return filters;
}

// The chosen path as the caller gets it: the default extension added to a file name without
// an extension ("PROG" -> "PROG.KDT", "PROG." stays).
QString qtWithDefaultExtension(const QString& path, LPCSTR defExt) {
  if (!defExt || !*defExt) return path;
  QString name = QFileInfo(path).fileName();
  if (name.isEmpty() || name.contains('.')) return path;
  return path + "." + qtFromAnsi(defExt);
}

// The most characters a path may have in a buffer of nMaxFile bytes.
DWORD qtPathCharacterLimit(DWORD nMaxFile) { return nMaxFile ? (nMaxFile - 1) / 4 : 0; }

// Whether path is short enough for the buffer: counted in characters, not in the bytes of
// their UTF-8 form, and fitting that form.
bool qtPathFits(const QString& path, DWORD nMaxFile) {
  QByteArray bytes = QFile::encodeName(QDir::toNativeSeparators(path));
  return (DWORD)bytes.size() + 1 <= nMaxFile && (DWORD)path.toUcs4().size() <= qtPathCharacterLimit(nMaxFile);
}

// Fills lpstrFile, lpstrFileTitle and the offsets; FALSE if the path does not fit.
BOOL qtStoreChosenPath(OPENFILENAME* ofn, const QString& path) {
  if (!qtPathFits(path, ofn->nMaxFile)) return FALSE;
  QByteArray bytes = QFile::encodeName(QDir::toNativeSeparators(path));
  std::memcpy(ofn->lpstrFile, bytes.constData(), bytes.size() + 1);
  int slash = bytes.lastIndexOf('/');
  int nameStart = slash + 1;
  QByteArray name = bytes.mid(nameStart);
  ofn->nFileOffset = (WORD)nameStart;
  int dot = name.lastIndexOf('.');
  ofn->nFileExtension = (WORD)(dot >= 0 ? nameStart + dot + 1 : bytes.size());
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) qtCopyText(name.toStdString(), ofn->lpstrFileTitle, ofn->nMaxFileTitle);
  return TRUE;
}

// The file dialog: checks the chosen name before it closes.
class QtFileDialog : public QFileDialog {
 public:
  explicit QtFileDialog(OPENFILENAME* ofn) : ofn_(ofn) {}
  QString chosen;

  void accept() override {
    QString name = typedPath();
    if (name.isEmpty()) return;
    QFileInfo typed(name);
    if (typed.isDir()) {
      QFileDialog::accept();  // opens the folder
      return;
    }
    QString path = qtWithDefaultExtension(typed.absoluteFilePath(), ofn_->lpstrDefExt);
    HWND owner = ofn_->hwndOwner;
    std::string title = qtToAnsi(windowTitle());
    if (!qtPathFits(path, ofn_->nMaxFile)) {
      std::string text = "The path is too long (at most " + std::to_string(qtPathCharacterLimit(ofn_->nMaxFile)) +
                         " characters):\n" + QDir::toNativeSeparators(path).toStdString();
      MessageBox(owner, text.c_str(), title.c_str(), MB_OK | MB_ICONEXCLAMATION);
      return;
    }
    QFileInfo target(path);
    if (target.isDir()) {
      setDirectory(path);
      return;
    }
    if ((ofn_->Flags & OFN_OVERWRITEPROMPT) && target.exists()) {
      // The name as typed, in UTF-8, which the message box shows as such.
      std::string text = target.fileName().toStdString() + " already exists.\nDo you want to replace it?";
      if (MessageBox(owner, text.c_str(), title.c_str(), MB_YESNO | MB_ICONEXCLAMATION | MB_DEFBUTTON2) != IDYES) return;
    }
    chosen = path;
    QDialog::accept();
  }

 private:
  // The name in the name field exactly as typed, whatever characters it holds (the file
  // system allows all but '/' and NUL): Qt's own reading of the field takes a double quote
  // for the quoting of several names and would return a part of it. A name without a folder
  // lies in the folder shown; "~" stands for the home folder, as in Qt's reading.
  QString typedPath() const {
    auto* edit = findChild<QLineEdit*>("fileNameEdit");
    QString text = edit ? edit->text() : QString();
    if (text.isEmpty()) {
      QStringList files = selectedFiles();
      return files.isEmpty() ? QString() : files.first();
    }
    if (text == "~" || text.startsWith("~/")) text = QDir::homePath() + text.mid(1);
    return QDir(directory()).absoluteFilePath(text);
  }

  OPENFILENAME* ofn_;
};

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) {
  if (!ofn || !ofn->lpstrFile || ofn->nMaxFile < 2) return FALSE;
  if (qtHooks().fileDialog) {
    // The handler plays the user: what it leaves in lpstrFile is the typed name, finished
    // here as the dialog would finish it (no overwrite prompt).
    if (!qtHooks().fileDialog(ofn)) return FALSE;
    ofn->lpstrFile[ofn->nMaxFile - 1] = 0;
    QString typed = QFile::decodeName(ofn->lpstrFile);
    if (typed.isEmpty()) return FALSE;
    return qtStoreChosenPath(ofn, qtWithDefaultExtension(typed, ofn->lpstrDefExt));
  }

  QtFileDialog dialog(ofn);
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setOption(QFileDialog::DontConfirmOverwrite, true);  // asked in accept()
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  // A dialog that asks before it replaces a file saves: its button says so.
  if (ofn->Flags & OFN_OVERWRITEPROMPT) dialog.setLabelText(QFileDialog::Accept, "&Save");
  dialog.setFilter(dialog.filter() & ~QDir::CaseSensitive);
  if (ofn->lpstrTitle && *ofn->lpstrTitle) dialog.setWindowTitle(qtFromAnsi(ofn->lpstrTitle));
  QStringList filters = qtNameFilters(ofn->lpstrFilter);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    int index = ofn->nFilterIndex >= 1 && ofn->nFilterIndex <= (DWORD)filters.size() ? ofn->nFilterIndex - 1 : 0;
    dialog.selectNameFilter(filters[index]);
  }
  dialog.setDirectory(ofn->lpstrInitialDir && *ofn->lpstrInitialDir ? QFile::decodeName(ofn->lpstrInitialDir)
                                                                     : QDir::currentPath());
  ofn->lpstrFile[ofn->nMaxFile - 1] = 0;
  if (*ofn->lpstrFile) dialog.selectFile(QFile::decodeName(ofn->lpstrFile));

  if (!qtRunDialog(dialog, ofn->hwndOwner) || dialog.result() != QDialog::Accepted || dialog.chosen.isEmpty()) return FALSE;
  int filterIndex = filters.indexOf(dialog.selectedNameFilter());
  ofn->nFilterIndex = filterIndex >= 0 ? filterIndex + 1 : 1;
  return qtStoreChosenPath(ofn, dialog.chosen);
}

BOOL ChooseColor(CHOOSECOLOR* cc) {
  if (!cc) return FALSE;
  if (qtHooks().color) return qtHooks().color(cc);
  QColorDialog dialog;
  dialog.setOption(QColorDialog::DontUseNativeDialog, true);
  // The chooser opens at the given colour with CC_RGBINIT, at black otherwise.
  dialog.setCurrentColor((cc->Flags & CC_RGBINIT) ? qtColor(cc->rgbResult) : QColor(Qt::black));
  int custom = std::min(16, QColorDialog::customCount());
  if (cc->lpCustColors)
    for (int i = 0; i < custom; ++i) QColorDialog::setCustomColor(i, qtColor(cc->lpCustColors[i]));

  if (!qtRunDialog(dialog, cc->hwndOwner)) return FALSE;
  if (cc->lpCustColors)
    for (int i = 0; i < custom; ++i) cc->lpCustColors[i] = qtColorRef(QColorDialog::customColor(i));
  if (dialog.result() != QDialog::Accepted) return FALSE;
  cc->rgbResult = qtColorRef(dialog.selectedColor());
  return TRUE;
}
