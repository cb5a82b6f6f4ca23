#include "app/HelpWindow.h"

#include <QAbstractTextDocumentLayout>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QVBoxLayout>

#include "editor/views/SidePanels.h"
#include "editor/window/ActionTable.h"
#include "editor/window/Keyboard.h"

namespace velkar {
namespace {

// Where the build puts the README and its pictures (app/CMakeLists.txt).
const QString HelpRoot = QStringLiteral(":/help/");

// A heading's anchor as the README's links write it: lower case, blanks as
// dashes, other punctuation dropped ("Beside the image program" →
// "beside-the-image-program").
QString Anchor(const QString& heading) {
  QString anchor;
  for (const QChar c : heading.toLower()) {
    if (c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_'))
      anchor += c;
    else if (c == QLatin1Char(' '))
      anchor += QLatin1Char('-');
  }
  return anchor;
}

// Enter in the search field finds the next place, Shift+Enter the one before.
class TSearchKeys : public QObject {
 public:
  TSearchKeys(THelpWindow* window) : QObject(window), window_(window) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::KeyPress) {
      const auto* key = static_cast<QKeyEvent*>(event);
      if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        window_->FindNext(key->modifiers() & Qt::ShiftModifier);
        return true;
      }
    }
    return QObject::eventFilter(watched, event);
  }

 private:
  THelpWindow* window_;
};

}  // namespace

QString GuideText() {
  QFile readme(HelpRoot + QStringLiteral("README.md"));
  if (!readme.open(QIODevice::ReadOnly)) return {};
  const QString text = QString::fromUtf8(readme.readAll());
  const qsizetype start = text.indexOf(QStringLiteral("\n## Guide for skin authors"));
  if (start < 0) return text;
  const qsizetype end = text.indexOf(QStringLiteral("\n## "), start + 1);
  return text.mid(start + 1, end < 0 ? -1 : end - start - 1);
}

THelpWindow::THelpWindow(QWidget* owner)
    : QWidget(owner, Qt::Window),
      browser_(new QTextBrowser(this)),
      search_(new QLineEdit(this)),
      found_(new QLabel(this)) {
  setObjectName(QStringLiteral("HelpWindow"));
  setWindowTitle(QStringLiteral("Velkar – Hilfe"));
  setAccessibleName(windowTitle());
  search_->setObjectName(QStringLiteral("HelpSearch"));
  search_->setPlaceholderText(QStringLiteral("Im Handbuch suchen (Eingabe: nächste Stelle)"));
  search_->setAccessibleName(QStringLiteral("Im Handbuch suchen"));
  search_->setClearButtonEnabled(true);
  found_->setObjectName(QStringLiteral("HelpFound"));
  found_->setAccessibleName(QStringLiteral("Suchergebnis"));
  browser_->setObjectName(QStringLiteral("HelpText"));
  browser_->setAccessibleName(QStringLiteral("Handbuch"));
  browser_->setOpenLinks(false);
  browser_->setSearchPaths({HelpRoot});
  browser_->document()->setBaseUrl(QUrl(QStringLiteral("qrc:/help/")));
  // The pictures at their own size, pixel for pixel as the window shows
  // them (the zoom's blocks among them); a narrower help scrolls sideways.
  browser_->setMarkdown(GuideText());

  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(search_, 1);
  row->addWidget(found_);
  layout->addLayout(row);
  layout->addWidget(browser_, 1);

  search_->installEventFilter(new TSearchKeys(this));
  // Typing searches from the top, so that the first place shows at once.
  connect(search_, &QLineEdit::textChanged, this, [this] {
    browser_->moveCursor(QTextCursor::Start);
    FindNext();
  });
  connect(browser_, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) {
    // The guide's own links go to its headings; the help reaches nothing outside.
    if (link.isRelative() && link.hasFragment()) ShowHeading(link.fragment());
  });
  resize(1360, 820);
}

bool THelpWindow::FindNext(bool backwards) {
  const QString text = search_->text();
  if (text.isEmpty()) {
    found_->clear();
    return false;
  }
  const QTextDocument::FindFlags flags = backwards ? QTextDocument::FindBackward : QTextDocument::FindFlags();
  bool found = browser_->find(text, flags);
  if (!found) {
    // Round again from the other end.
    browser_->moveCursor(backwards ? QTextCursor::End : QTextCursor::Start);
    found = browser_->find(text, flags);
  }
  found_->setText(found ? QString() : QStringLiteral("nicht gefunden"));
  return found;
}

bool THelpWindow::ShowHeading(const QString& anchor) {
  for (QTextBlock block = browser_->document()->begin(); block.isValid(); block = block.next())
    if (block.blockFormat().headingLevel() > 0 && Anchor(block.text()) == anchor) {
      const int top = static_cast<int>(browser_->document()->documentLayout()->blockBoundingRect(block).top());
      browser_->verticalScrollBar()->setValue(top);
      QTextCursor at(block);
      browser_->setTextCursor(at);
      return true;
    }
  return false;
}

TShortcutsWindow::TShortcutsWindow(QWidget* owner) : QWidget(owner, Qt::Window), table_(new QTableWidget(this)) {
  setObjectName(QStringLiteral("ShortcutsWindow"));
  setWindowTitle(QStringLiteral("Velkar – Tastenkürzel"));
  setAccessibleName(windowTitle());
  table_->setObjectName(QStringLiteral("ShortcutsTable"));
  table_->setAccessibleName(QStringLiteral("Tastenkürzel"));
  table_->setColumnCount(3);
  table_->setHorizontalHeaderLabels({QStringLiteral("Befehl"), QStringLiteral("Tastenkürzel"), QStringLiteral("Menü")});
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->verticalHeader()->hide();
  for (const editor::TActionRow& row : editor::ActionRows()) {
    const QList<QKeySequence> keys = editor::KeysOf(row);
    if (keys.isEmpty()) continue;
    QStringList shown;
    for (const QKeySequence& key : keys) shown << key.toString(QKeySequence::NativeText);
    QString command = editor::PlainText(row.Text);
    if (command.endsWith(QStringLiteral(" …"))) command.chop(2);
    const int at = table_->rowCount();
    table_->insertRow(at);
    table_->setItem(at, 0, new QTableWidgetItem(command));
    table_->setItem(at, 1, new QTableWidgetItem(shown.join(QStringLiteral(" oder "))));
    table_->setItem(at, 2, new QTableWidgetItem(editor::PlainText(editor::MenuTitle(row.Menu).toUtf8().constData())));
  }
  // The pages' own keys, which act on the page that has the keyboard.
  for (const editor::TPageKeyRow& keys : editor::PageKeyRows()) {
    const int at = table_->rowCount();
    table_->insertRow(at);
    table_->setItem(at, 0, new QTableWidgetItem(QString::fromUtf8(keys.Meaning)));
    table_->setItem(at, 1, new QTableWidgetItem(QString::fromUtf8(keys.Keys)));
    table_->setItem(at, 2, new QTableWidgetItem(QStringLiteral("auf einer Seite")));
  }
  // The panels' own keys, which act in their panel.
  for (const editor::TPanelKeyRow& keys : editor::PanelKeyRows()) {
    const int at = table_->rowCount();
    table_->insertRow(at);
    table_->setItem(at, 0, new QTableWidgetItem(QString::fromUtf8(keys.Meaning)));
    table_->setItem(
        at, 1,
        new QTableWidgetItem(
            QKeySequence(QString::fromUtf8(keys.Keys), QKeySequence::PortableText).toString(QKeySequence::NativeText)));
    table_->setItem(at, 2, new QTableWidgetItem(QStringLiteral("in %1").arg(QString::fromUtf8(keys.Panel))));
  }
  table_->resizeColumnsToContents();
  table_->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(table_);
  resize(560, 640);
}

namespace {

template <typename TWindow>
TWindow* Show(QWidget* owner, const char* name) {
  auto* window = owner->findChild<TWindow*>(QString::fromUtf8(name), Qt::FindDirectChildrenOnly);
  if (!window) window = new TWindow(owner);
  window->show();
  window->raise();
  window->activateWindow();
  return window;
}

}  // namespace

THelpWindow* ShowHelp(QWidget* owner) { return Show<THelpWindow>(owner, "HelpWindow"); }

TShortcutsWindow* ShowShortcuts(QWidget* owner) { return Show<TShortcutsWindow>(owner, "ShortcutsWindow"); }

}  // namespace velkar
