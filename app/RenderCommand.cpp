#include "app/RenderCommand.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <cerrno>
#include <optional>
#include <vector>

#include "app/Unit1.h"
#include "disk/ShownText.h"
#include "editor/files/PictureFile.h"
#include "editor/files/RecentSkins.h"
#include "editor/files/SaveSkinFile.h"
#include "editor/views/PagePicture.h"
#include "store/Folders.h"
#include "toolkit/Dialogs.h"

namespace velkar {
namespace {

// Nothing is asked and nothing waits: the opening's error box becomes the
// message on the error output.
class TNoDialogs : public vk::TDialogs {
 public:
  std::optional<QString> OpenSkin(QWidget*) override { return std::nullopt; }
  std::optional<QString> SaveSkin(QWidget*, const QString&) override { return std::nullopt; }
  std::optional<QString> OpenPicture(QWidget*, const QString&) override { return std::nullopt; }
  void ShowError(QWidget*, const QString& message) override { Errors << message; }
  int ShowModal(QDialog*) override { return QDialog::Rejected; }
  QStringList Errors;
};

// Why the folder for the pictures cannot be made.
QString FolderProblem(const QString& folder, const store::TFileStatus& status) {
  switch (status.Error) {
    case ENOTDIR:
    case EEXIST:
      return QStringLiteral("eine Datei steht an seiner Stelle oder an der eines Ordners darüber");
    case EACCES:
    case EPERM:
      return QStringLiteral("keine Schreibberechtigung im Ordner darüber");
    default:
      return editor::StoreProblem(QDir(folder).filePath(QStringLiteral("x")), status);
  }
}

struct TRendered {
  int Page;
  std::optional<skin::State> State;
  QString Name;
};

std::vector<TRendered> RenderList(const QString& asked) {
  std::vector<skin::State> states;
  for (skin::State state : skin::AllStates)
    if (asked == QStringLiteral("all") || asked == QString::fromUtf8(skin::StateName(state))) states.push_back(state);
  std::vector<TRendered> list;
  for (skin::State state : states)
    for (int page = 0; page < 3; ++page)
      list.push_back({page, state,
                      editor::PagePictureName(page) + QLatin1Char('-') + QString::fromUtf8(skin::StateName(state)) +
                          QStringLiteral(".png")});
  // "Player-Sicht" shows no elements: one picture whatever the state.
  list.push_back({3, std::nullopt, editor::PagePictureName(3) + QStringLiteral(".png")});
  return list;
}

}  // namespace

QStringList RenderedNames(const QString& state) {
  QStringList names;
  for (const TRendered& rendered : RenderList(state)) names << rendered.Name;
  return names;
}

int RunRender(const CommandLine& line, QTextStream& err) {
  // The window keeps the skins opened last in the user's settings; a render
  // opens a skin without it counting as opened by the user.
  // Without a scratch folder (the temporary folder refuses one), a name in
  // that same folder: the list then cannot be written, which the window
  // leaves aside.
  QTemporaryDir scratch;
  const QString settings =
      scratch.isValid()
          ? scratch.path()
          : QDir::temp().filePath(QStringLiteral("velkar-render-%1").arg(QCoreApplication::applicationPid()));
  QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings);
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settings);

  // The window is made on the heap and left standing: the process ends as
  // soon as the pictures are written (main() ends it without taking anything
  // apart), and taking the window apart would be a fifth of a render's time.
  auto* dialogs = new TNoDialogs;
  TForm1& form = *new TForm1(*dialogs);
  form.RecentSkins().KeepNone();
  const QString skin = line.Files.constFirst();
  if (!form.LoadSkinFile(skin)) {
    err << QStringLiteral("velkar: ")
        << (dialogs->Errors.isEmpty() ? QStringLiteral("Der Skin %1 kann nicht geöffnet werden.").arg(vk::Quoted(skin))
                                      : dialogs->Errors.constLast())
        << Qt::endl;
    return 2;
  }
  const QString folder = line.OutFolder;
  const store::TFileStatus made = store::MakeFolders(QFile::encodeName(folder).toStdString(), false);
  if (!made) {
    err << QStringLiteral("velkar: Der Ordner %1 kann nicht angelegt werden: %2.")
               .arg(vk::Quoted(folder), FolderProblem(folder, made))
        << Qt::endl;
    return 2;
  }
  for (const TRendered& rendered : RenderList(line.State)) {
    const QImage picture = editor::PagePicture(form.Document(), form, rendered.Page, rendered.State, line.Scale);
    // The folder is flushed once, when every picture is in it.
    if (const std::optional<QString> problem =
            editor::StorePicture(QDir(folder).filePath(rendered.Name), picture, false)) {
      err << QStringLiteral("velkar: ") << *problem << Qt::endl;
      return 2;
    }
  }
  store::FlushFolder(QFile::encodeName(folder).toStdString());
  return 0;
}

}  // namespace velkar
