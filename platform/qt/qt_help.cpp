// WinHelp: the manual is an HTML page in the help folder, shown in the program's own help
// window at the anchor of the topic. Help file "name.hlp" stands for help/name.html;
// HELP_CONTEXT N opens "#topic-N", HELP_INDEX "#contents", HELP_PARTIALKEY and HELP_KEY the
// index page help/search.html; HELP_QUIT closes the help window.
// The help folder: $ZAVODO_HELP_DIR when it is set, else the installed manual beside the
// program (<exe dir>/ZAVODO_HELP_DIR_FROM_BINDIR, usually ../share/zavodo/help; the build tree
// links the source tree's help/ there). Only the file name of the help file is used, never a
// directory in it, and in lower case.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

#include <algorithm>
#include <cstdlib>

#include "platform/qt/qt_convert.h"
#include "platform/qt/qt_dialogs.h"
#include "platform/user.h"

namespace {

// Each failure is told once per run: a help key pressed again should not repeat it.
bool qtMissingManualReported = false;

// The program's folder; works before Qt has started (the command line's help text).
QString qtProgramFolder() {
  if (QCoreApplication::instance()) return QCoreApplication::applicationDirPath();
  return QFileInfo(QFileInfo("/proc/self/exe").symLinkTarget()).absolutePath();
}

// The folder of the manual.
QString qtHelpFolder() {
  const char* env = std::getenv("ZAVODO_HELP_DIR");
  if (env && *env) return QString::fromLocal8Bit(env);
  return QDir::cleanPath(qtProgramFolder() + "/" + ZAVODO_HELP_DIR_FROM_BINDIR);
}

// Where the page was looked for.
QString qtPlacesLookedIn(const QString& page) {
  return QDir::toNativeSeparators(QDir::cleanPath(qtHelpFolder() + "/" + page));
}

// "The manual could not be found." and the places it was looked for.
QString qtMissingManualText(const QString& page) {
  return "The manual could not be found. It was looked for in:\n" + qtPlacesLookedIn(page);
}

// "C:\\HELP\\KDT_ENG.HLP" or "kdt_eng.hlp" -> "kdt_eng.html".
QString qtHelpPageName(const char* helpFile) {
  QString name = QString::fromLatin1(helpFile ? helpFile : "");
  int cut = std::max(name.lastIndexOf('/'), name.lastIndexOf('\\'));
  name = name.mid(cut + 1);
  // Names were without regard to case on the classic file system; the pages are lower case.
  name = name.toLower();
  if (name.endsWith(".hlp")) name.chop(4);
  if (name.isEmpty() || name == "." || name == "..") return {};
  return name + ".html";
}

void qtReportHelpProblem(HWND owner, bool* reported, const QString& text) {
  if (*reported) return;
  *reported = true;
  MessageBox(owner, text.toLocal8Bit().constData(), "Help", MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

// The page file and its URL for a help request; FALSE when the request opens nothing.
BOOL qtHelpTarget(const char* helpFile, UINT command, DWORD data, QString* file, QUrl* url) {
  const QString folder = qtHelpFolder();
  QString fragment;
  switch (command) {
    case HELP_QUIT:
    case HELP_SETINDEX:
      return FALSE;
    case HELP_CONTEXT:
      *file = folder + "/" + qtHelpPageName(helpFile);
      fragment = QString("topic-%1").arg(data);
      break;
    case HELP_PARTIALKEY:
    case HELP_KEY:
      *file = folder + "/search.html";
      break;
    default:  // HELP_INDEX (= HELP_CONTENTS), HELP_HELPONHELP
      *file = folder + "/" + qtHelpPageName(helpFile);
      fragment = "contents";
      break;
  }
  if (file->endsWith('/')) return FALSE;  // no usable help file name
  *url = QUrl::fromLocalFile(QDir::cleanPath(*file));
  if (!fragment.isEmpty()) url->setFragment(fragment);
  return TRUE;
}

BOOL WinHelp(HWND owner, LPCSTR helpFile, UINT command, DWORD data) {
  QString file;
  QUrl url;
  if (!qtHelpTarget(helpFile, command, data, &file, &url)) {
    if (command == HELP_QUIT || command == HELP_SETINDEX) {
      if (qtHooks().help) qtHooks().help(helpFile, command, data, std::string());
      else if (command == HELP_QUIT) qtCloseHelpWindow();
      return TRUE;
    }
    qtReportHelpProblem(owner, &qtMissingManualReported, "The manual could not be found.");
    return FALSE;
  }
  if (!QFileInfo(file).isFile()) {
    qtReportHelpProblem(owner, &qtMissingManualReported,
                        qtMissingManualText(QFileInfo(file).fileName()));
    return FALSE;
  }
  if (qtHooks().help) {
    qtHooks().help(helpFile, command, data, url.toString().toStdString());
    return TRUE;
  }
  qtShowHelpWindow(url);
  return TRUE;
}

BOOL FindHelpFile(LPCSTR helpFile, LPSTR buffer, int size) {
  if (!buffer || size <= 0) return FALSE;
  const QString page = qtHelpPageName(helpFile);
  QString found = page.isEmpty() ? QString() : qtHelpFolder() + "/" + page;
  const bool present = !found.isEmpty() && QFileInfo(found).isFile();
  const QString text = present ? QDir::toNativeSeparators(QDir::cleanPath(found)) : qtPlacesLookedIn(page);
  qtCopyText(text.toLocal8Bit().toStdString(), buffer, size);
  return present ? TRUE : FALSE;
}

void qtResetHelpReports() { qtMissingManualReported = false; }
