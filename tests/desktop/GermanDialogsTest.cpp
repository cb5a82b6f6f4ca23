// Qt's own texts are German once the program's translation is installed, and
// the program's file dialogs open wide enough that every column reads in full.
// The dialogs are the program's real ones, inspected while they wait modally
// and then cancelled.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <functional>

#include "QStringPrinter.h"
#include "app/QtGerman.h"
#include "toolkit/Dialogs.h"

namespace {

// A folder as a skin author has it: a skin of some kilobytes and its bitmaps,
// one with a long name.
void FillFolder(const QString& folder) {
  const auto write = [&](const char* name, qint64 bytes) {
    QFile file(QDir(folder).filePath(QString::fromUtf8(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(bytes, 'x'));
  };
  write("demo.zrk", 11 * 1024 + 300);
  write("Gekachelter_Hintergrund_Beschreibung.zrk", 123456);
  write("btn_zoom_1d_mo.bmp", 2048);
  write("hintergrund_player_gross.bmp", 1234567);
}

// Installs the program's translation for one test and takes it out again; the
// dialogs start in a folder as a skin author has it.
class German : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    FillFolder(temp.path());
    // A dialog not used yet starts in the process's current folder.
    ASSERT_TRUE(QDir::setCurrent(temp.path()));
    translator = velkar::InstallQtGerman(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "qtbase_de is missing (scripts/install-deps installs qt6-translations-l10n)";
  }
  void TearDown() override {
    if (translator) {
      QCoreApplication::removeTranslator(translator);
      delete translator;
    }
    QLocale::setDefault(locale);
    QDir::setCurrent(folder);
  }
  const QLocale locale;
  const QString folder = QDir::currentPath();
  QTemporaryDir temp;
  QTranslator* translator = nullptr;
};

// Runs `inspect` on the file dialog that `open` shows modally, then cancels it.
// Returns whether a file dialog was seen at all.
bool WhileShown(const std::function<void()>& open, const std::function<void(QFileDialog&)>& inspect) {
  bool seen = false;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!dialog) return;
    poll.stop();
    seen = true;
    inspect(*dialog);
    dialog->reject();
  });
  poll.start();
  open();
  return seen;
}

QString ButtonText(QFileDialog& dialog, QDialogButtonBox::StandardButton which) {
  auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
  QPushButton* button = box ? box->button(which) : nullptr;
  return button ? button->text() : QStringLiteral("(none)");
}

QString LabelText(QFileDialog& dialog, const char* name) {
  auto* label = dialog.findChild<QLabel*>(QString::fromUtf8(name));
  return label ? label->text() : QStringLiteral("(none)");
}

// The type a file dialog lists for `file`, once the listing has it.
QString TypeShown(QFileDialog& dialog, const QString& file) {
  auto* model = dialog.findChild<QFileSystemModel*>();
  if (!model) return QStringLiteral("(no listing)");
  const QModelIndex name = model->index(QDir(dialog.directory()).filePath(file));
  const QModelIndex type = name.siblingAtColumn(2);
  (void)QTest::qWaitFor([&] { return !model->data(type).toString().isEmpty(); }, 5000);
  return model->data(type).toString();
}

TEST_F(German, FileDialogAndMessageBoxSpeakGerman) {
  vk::TQtDialogs dialogs;
  const bool seen = WhileShown([&] { dialogs.OpenSkin(nullptr); },
                               [](QFileDialog& dialog) {
                                 EXPECT_EQ(ButtonText(dialog, QDialogButtonBox::Cancel), QStringLiteral("Abbrechen"));
                                 EXPECT_EQ(LabelText(dialog, "lookInLabel"), QStringLiteral("Suchen in:"));
                                 EXPECT_EQ(LabelText(dialog, "fileNameLabel"), QStringLiteral("Datei&name:"));
                                 EXPECT_EQ(LabelText(dialog, "fileTypeLabel"), QStringLiteral("Dateien des Typs:"));
                               });
  EXPECT_TRUE(seen);
  // The system's file types, named in German.
  EXPECT_TRUE(WhileShown([&] { dialogs.OpenPicture(nullptr, {}); },
                         [](QFileDialog& dialog) {
                           EXPECT_EQ(TypeShown(dialog, QStringLiteral("btn_zoom_1d_mo.bmp")),
                                     QStringLiteral("Windows-BMP-Bild"));
                         }));
  // A question's buttons, as a message box shows them.
  QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Text"),
                  QMessageBox::Yes | QMessageBox::No);
  EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
  EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
}

// Every column's texts fit their column, and the columns fit the view.
void ExpectColumnsReadInFull(QFileDialog& dialog, int files) {
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  auto* model = dialog.findChild<QFileSystemModel*>();
  ASSERT_TRUE(view && model);
  ASSERT_TRUE(QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) == files; }, 10000))
      << model->rowCount(view->rootIndex()) << " of " << files << " files listed";
  QHeaderView* header = view->header();
  // What a column's texts need; public on the item view, protected on the tree.
  const QAbstractItemView* items = view;
  const auto fits = [&] {
    int total = 0;
    for (int column = 0; column < header->count(); ++column) {
      if (header->isSectionHidden(column)) continue;
      const int needed = std::max(items->sizeHintForColumn(column), header->sectionSizeHint(column));
      if (header->sectionSize(column) < needed) return false;
      total += header->sectionSize(column);
    }
    return total <= view->viewport()->width();
  };
  // Sizes and types arrive from a background thread; the columns follow them.
  (void)QTest::qWaitFor(fits, 3000);
  for (int column = 0; column < header->count(); ++column) {
    if (header->isSectionHidden(column)) continue;
    SCOPED_TRACE(header->model()->headerData(column, Qt::Horizontal).toString().toStdString());
    EXPECT_GE(header->sectionSize(column), items->sizeHintForColumn(column));
    EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
  }
  EXPECT_EQ(header->count() - header->hiddenSectionCount(), 4);
  EXPECT_LE(header->length(), view->viewport()->width()) << "the columns need a scroll bar";
}

TEST_F(German, FileDialogsShowEveryColumnInFull) {
  vk::TQtDialogs dialogs;
  const struct {
    const char* name;
    std::function<void()> open;
    int files;  // what the dialog's filter lists
  } cases[] = {
      {"OpenDialog1", [&] { dialogs.OpenSkin(nullptr); }, 2},
      {"SaveDialog1", [&] { dialogs.SaveSkin(nullptr, QString()); }, 2},
      {"OpenPictureDialog1", [&] { dialogs.OpenPicture(nullptr, {}); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_TRUE(WhileShown(c.open, [&](QFileDialog& dialog) {
      EXPECT_EQ(dialog.objectName(), QString::fromUtf8(c.name));
      ExpectColumnsReadInFull(dialog, c.files);
    }));
  }
}

// The picture dialog starts in the folder it is given (the replaced picture's),
// not in the one it showed before.
TEST_F(German, ThePictureDialogStartsInTheFolderGiven) {
  vk::TQtDialogs dialogs;
  ASSERT_TRUE(QDir(temp.path()).mkpath("skin/bilder"));
  for (const QString& folder : {temp.path() + "/skin/bilder", temp.path() + "/skin"}) {
    EXPECT_TRUE(WhileShown([&] { dialogs.OpenPicture(nullptr, folder); },
                           [&](QFileDialog& dialog) { EXPECT_EQ(dialog.directory().absolutePath(), folder); }));
  }
}

// The open dialog offers the folders of the skins opened last, newest first and
// each once, as the list holds them when it opens: it reads the list then, so
// a skin opened since is offered without anyone passing it on.
TEST_F(German, TheOpenDialogOffersTheFoldersOfTheSkinsOpenedLast) {
  vk::TQtDialogs dialogs;
  const QString a = temp.path() + QStringLiteral("/a"), b = temp.path() + QStringLiteral("/b"),
                c = temp.path() + QStringLiteral("/c");
  for (const QString& folder : {a, b, c}) ASSERT_TRUE(QDir().mkpath(folder));
  QStringList recent{a + QStringLiteral("/eins.zrk"), b + QStringLiteral("/zwei.zrk"), a + QStringLiteral("/drei.zrk")};
  dialogs.RecentSkins = [&recent] { return recent; };
  for (const QStringList& offered : {QStringList{a, b}, QStringList{c, a, b}}) {
    EXPECT_TRUE(WhileShown([&] { dialogs.OpenSkin(nullptr); },
                           [&](QFileDialog& dialog) { EXPECT_EQ(dialog.history().mid(0, offered.size()), offered); }));
    recent.prepend(c + QStringLiteral("/vier.zrk"));
  }
}

}  // namespace
