// The help window: the manual's HTML pages in a text browser of the program's own, with
// Contents, Index, Back, Forward, a search field and "Open in browser". One window for the
// whole run, brought to the front at every help request; its title names the section shown.
#include <QApplication>
#include <QDesktopServices>
#include <QHBoxLayout>
#include <QLayout>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTimer>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

#include "platform/qt/qt_dialogs.h"

namespace {

// The body's margin and padding are a browser's page margins: the text browser would indent
// every block by them (it reads "margin: 0 auto" as a margin on both sides), and it has a
// margin of its own. One property is taken out of the body's rule per pass.
QString qtWithoutBodyMargins(QString html) {
  static const QRegularExpression property(R"((\bbody\s*\{[^}]*?)\b(?:margin|padding)\s*:[^;}]*;?)",
                                           QRegularExpression::CaseInsensitiveOption);
  for (QString before; before != html;) {
    before = html;
    html.replace(property, "\\1");
  }
  return html;
}

// The manual is written for browsers; the text browser knows a smaller set of HTML. Before a
// page is shown, what it lacks is put in terms it knows: figures as blocks, quotations with
// their quote marks, and the browser-only parts (the index's filter field and its script,
// elements marked hidden) left out, and the body's margins.
QString qtPageForTextBrowser(QString html) {
  using RE = QRegularExpression;
  const auto dot = RE::DotMatchesEverythingOption | RE::CaseInsensitiveOption;
  html = qtWithoutBodyMargins(html);
  html.remove(RE("<script\\b.*?</script>", dot));
  html.remove(RE("<(\\w+)\\b[^>]*\\shidden\\b[^>]*>.*?</\\1>", dot));
  html.remove(RE("<label\\b.*?</label>", dot));
  html.remove(RE("<input\\b[^>]*>", dot));
  // A picture's line keeps its own height: the page's line height would add half a picture
  // of empty space below it.
  html.replace(RE("<figure\\b", RE::CaseInsensitiveOption), "<div style=\"line-height:100%\"");
  html.replace(RE("<(figcaption|nav)\\b", RE::CaseInsensitiveOption), "<div");
  html.replace(RE("</(figure|figcaption|nav)>", RE::CaseInsensitiveOption), "</div>");
  html.replace(RE("<q>", RE::CaseInsensitiveOption), "&ldquo;");
  html.replace(RE("</q>", RE::CaseInsensitiveOption), "&rdquo;");
  return html;
}

// A picture wider than the page's text column is scaled down to it: the text browser ignores
// the manual's max-width rule, and screenshots of the main window are wider than the window.
QVariant qtPictureForWidth(const QVariant& resource, int width) {
  QImage image;
  if (width <= 0 || !image.loadFromData(resource.toByteArray()) || image.width() <= width) return resource;
  return image.scaledToWidth(width, Qt::SmoothTransformation);
}

class QtHelpBrowser : public QTextBrowser {
 public:
  QVariant loadResource(int type, const QUrl& name) override {
    QVariant resource = QTextBrowser::loadResource(type, name);
    if (!resource.isValid()) return resource;
    if (type == QTextDocument::ImageResource) return qtPictureForWidth(resource, textColumnWidth());
    if (type != QTextDocument::HtmlResource) return resource;
    QByteArray bytes = resource.toByteArray();
    return qtPageForTextBrowser(QString::fromUtf8(bytes));
  }

 private:
  // The width a line of the page may take: the window's, less the layout's and the browser's
  // margins and frame and the vertical scroll bar (pictures are loaded before the window has
  // been laid out).
  int textColumnWidth() const {
    const QMargins outer = window()->layout() ? window()->layout()->contentsMargins() : QMargins();
    const int frame = 2 * (frameWidth() + static_cast<int>(document()->documentMargin()));
    return window()->width() - outer.left() - outer.right() - frame - verticalScrollBar()->sizeHint().width();
  }
};

// The text of the block that carries the anchor (the heading of a section), empty if none.
QString qtAnchorHeading(const QTextDocument* document, const QString& anchor) {
  for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it)
      if (it.fragment().charFormat().anchorNames().contains(anchor))
        return block.text().remove(QChar::ObjectReplacementCharacter).simplified();
  return {};
}

class QtHelpWindow : public QWidget {
 public:
  QtHelpWindow() {
    setObjectName("zavodo-help");
    setAttribute(Qt::WA_DeleteOnClose, false);
    // Wide enough for most pictures at their size, but never wider than the screen.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                          : QRect(0, 0, 1280, 1024);
    resize(std::min(900, screen.width() - 40), std::min(680, screen.height() - 40));
    auto* bar = new QHBoxLayout;
    contents = addButton(bar, "&Contents", "Contents of the manual");
    index = addButton(bar, "&Index", "Index of terms");
    back = addButton(bar, "&Back", "Back to the page before");
    forward = addButton(bar, "&Forward", "Forward again");
    auto* findLabel = new QLabel("&Find:");
    find = new QLineEdit;
    find->setAccessibleName("Find in the manual");
    find->setPlaceholderText("word, then Enter");
    findLabel->setBuddy(find);
    bar->addSpacing(12);
    bar->addWidget(findLabel);
    bar->addWidget(find, 1);
    notFound = new QLabel;
    bar->addWidget(notFound);
    browser = addButton(bar, "Open in &browser", "Open this page in the desktop's browser");

    text = new QtHelpBrowser;
    text->setOpenExternalLinks(true);
    text->setAccessibleName("Manual");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(text, 1);

    back->setEnabled(false);
    forward->setEnabled(false);
    connect(contents, &QToolButton::clicked, this, [this] { openUrl(pageUrl("kdt_eng.html", "contents")); });
    connect(index, &QToolButton::clicked, this, [this] { openUrl(pageUrl("search.html", {})); });
    connect(back, &QToolButton::clicked, text, &QTextBrowser::backward);
    connect(forward, &QToolButton::clicked, text, &QTextBrowser::forward);
    connect(text, &QTextBrowser::backwardAvailable, back, &QToolButton::setEnabled);
    connect(text, &QTextBrowser::forwardAvailable, forward, &QToolButton::setEnabled);
    // The title is made once the new page has been laid out, after the signal.
    connect(text, &QTextBrowser::sourceChanged, this, [this] { updateTitle(); }, Qt::QueuedConnection);
    connect(find, &QLineEdit::returnPressed, this, [this] { findNext(false); });
    connect(find, &QLineEdit::textChanged, this, [this] { notFound->clear(); });
    connect(browser, &QToolButton::clicked, this, [this] {
      if (!QDesktopServices::openUrl(text->source()))
        notFound->setText("No browser could be started.");
    });
    new QShortcut(QKeySequence::Find, this, [this] { find->setFocus(); find->selectAll(); });
    new QShortcut(QKeySequence::FindNext, this, [this] { findNext(false); });
    new QShortcut(QKeySequence::FindPrevious, this, [this] { findNext(true); });
    new QShortcut(QKeySequence::Back, text, [this] { text->backward(); });
    new QShortcut(QKeySequence::Forward, text, [this] { text->forward(); });
    new QShortcut(QKeySequence(Qt::Key_Escape), this, [this] { close(); });
  }

  void openUrl(const QUrl& url) {
    if (url.isEmpty()) return;
    // The same page again only scrolls, which setSource does not do by itself.
    QUrl page = url.adjusted(QUrl::RemoveFragment);
    if (text->source().adjusted(QUrl::RemoveFragment) == page && text->source() == url)
      text->scrollToAnchor(url.fragment());
    else
      text->setSource(url);
    updateTitle();
    QWidget::show();
    raise();
    activateWindow();
    // Once more when the window system has mapped it: without a window manager the first
    // activation of a window not yet shown goes nowhere.
    QTimer::singleShot(100, this, [this] {
      raise();
      activateWindow();
    });
  }

  QTextBrowser* text = nullptr;

 private:
  QToolButton* addButton(QHBoxLayout* bar, const char* label, const char* tip) {
    auto* button = new QToolButton;
    button->setText(label);
    button->setToolTip(tip);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    bar->addWidget(button);
    return button;
  }

  QUrl pageUrl(const QString& page, const QString& fragment) const {
    QUrl url = text->source().resolved(QUrl(page));
    if (!fragment.isEmpty()) url.setFragment(fragment);
    return url;
  }

  void updateTitle() {
    const QString anchor = text->source().fragment();
    QString section = qtAnchorHeading(text->document(), anchor);
    // A topic without a section shows the page from its top, the contents; say why.
    if (!anchor.isEmpty() && section.isEmpty()) {
      notFound->setText(anchor.startsWith("topic-")
                            ? "This manual has no section for help topic " + anchor.mid(6) + "."
                            : "This manual has no section \"" + anchor + "\".");
    } else {
      notFound->clear();
    }
    if (section.isEmpty()) section = text->documentTitle();
    setWindowTitle(section.isEmpty() ? QString("ZAVODO Help") : "ZAVODO Help - " + section);
  }

  void findNext(bool backward) {
    QString word = find->text();
    if (word.isEmpty()) return;
    QTextDocument::FindFlags flags;
    if (backward) flags |= QTextDocument::FindBackward;
    if (text->find(word, flags)) {
      notFound->clear();
      return;
    }
    // Once more from the other end of the page.
    QTextCursor start(text->document());
    if (backward) start.movePosition(QTextCursor::End);
    text->setTextCursor(start);
    notFound->setText(text->find(word, flags) ? QString() : "Not found.");
  }

  QToolButton* contents = nullptr;
  QToolButton* index = nullptr;
  QToolButton* back = nullptr;
  QToolButton* forward = nullptr;
  QToolButton* browser = nullptr;
  QLineEdit* find = nullptr;
  QLabel* notFound = nullptr;
};

QPointer<QtHelpWindow> qtHelp;

}  // namespace

void qtShowHelpWindow(const QUrl& url) {
  if (!qtHelp) qtHelp = new QtHelpWindow;
  qtHelp->openUrl(url);
}

void qtCloseHelpWindow() {
  if (qtHelp) qtHelp->close();
}

QWidget* qtHelpWindow() { return qtHelp.data(); }

QTextBrowser* qtHelpBrowser() { return qtHelp ? qtHelp->text : nullptr; }

void qtDestroyHelpWindow() { delete qtHelp.data(); }
