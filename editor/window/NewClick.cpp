// "Neu": a complete skin from the template that ships with the program (the
// demo skin, written at build time into share/velkar/template beside the
// program's bin/), copied into a folder the user chooses and opened. Every file
// goes through the atomic store; a file that is there already is replaced only
// after the replace question, and a failure removes what this copy created.

#include <cerrno>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>
#include <vector>

#include "disk/FileCheck.h"
#include "disk/ShownText.h"
#include "editor/files/SaveSkinFile.h"
#include "editor/window/EditorWindow.h"
#include "store/FileStore.h"

namespace editor {
namespace {

// One file of the template and where it goes.
struct TCopy {
  QString From;
  QString To;
  bool Existed = false;
};

QByteArray ReadAll(const QString& file, bool& ok) {
  QFile in(file);
  ok = in.open(QIODevice::ReadOnly);
  return ok ? in.readAll() : QByteArray();
}

}  // namespace

QString TEditorWindow::TemplateFolder() const {
  if (!templateFolder_.isEmpty()) return templateFolder_;
  // The build tree mirrors the installed layout: build/velkar beside
  // build/share/velkar/template, /usr/bin/velkar beside /usr/share/velkar/template.
  const QDir program(QCoreApplication::applicationDirPath());
  for (const QString& relative : {QStringLiteral("share/velkar/template"), QStringLiteral("../share/velkar/template")})
    if (QFileInfo(program.filePath(relative)).isDir()) return QDir::cleanPath(program.filePath(relative));
  return {};
}

void TEditorWindow::NeuClick(QWidget*) {
  if (!MayDiscardChanges()) return;
  const QString from = TemplateFolder();
  const QStringList skins =
      from.isEmpty() ? QStringList() : QDir(from).entryList({QStringLiteral("*.zrk")}, QDir::Files);
  if (skins.size() != 1) {
    Dialogs.ShowError(this, QStringLiteral("Die Vorlage für neue Skins fehlt: im Ordner %1 liegt keine Skin-Datei.")
                                .arg(vk::Quoted(from.isEmpty() ? QStringLiteral("share/velkar/template") : from)));
    return;
  }
  std::optional<QString> chosen = Dialogs.NewSkin(this);
  if (!chosen) return;
  QString file = *chosen;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".zrk");
  const QDir folder = QFileInfo(file).absoluteDir();

  // The skin file under the chosen name, every other file of the template under its own.
  std::vector<TCopy> copies{{QDir(from).filePath(skins.constFirst()), QFileInfo(file).absoluteFilePath()}};
  for (const QString& name : QDir(from).entryList(QDir::Files, QDir::Name))
    if (name != skins.constFirst()) copies.push_back({QDir(from).filePath(name), folder.filePath(name)});
  QStringList existing;
  for (TCopy& copy : copies) {
    copy.Existed = QFileInfo::exists(copy.To);
    if (copy.Existed) existing << QFileInfo(copy.To).fileName();
  }
  if (!existing.isEmpty()) {
    const QString question =
        existing.size() == 1
            ? QStringLiteral("Die Datei „%1“ gibt es schon. Soll sie ersetzt werden?").arg(existing.constFirst())
            : QStringLiteral("Im Ordner %1 gibt es schon %2 Dateien des neuen Skins (%3). Sollen sie ersetzt werden?")
                  .arg(vk::Quoted(folder.path()))
                  .arg(existing.size())
                  .arg(vk::Shortened(existing.join(QStringLiteral(", ")), 200));
    if (!Dialogs.AskReplace(this, question)) return;
  }

  // The pictures first, each like a save's picture copies; the skin file last,
  // so that a skin file there always finds its pictures.
  std::vector<TPictureCopy> pictures;
  for (std::size_t i = 1; i < copies.size(); ++i) pictures.push_back({copies[i].From, copies[i].To});
  std::vector<QString> made;
  std::optional<QString> problem = CopyPictures(pictures, made);
  if (!problem) {
    bool ok = false;
    const QByteArray text = ReadAll(copies.front().From, ok);
    const store::TFileStatus stored =
        ok ? store::StoreText(QFile::encodeName(copies.front().To).toStdString(),
                              std::string_view(text.constData(), std::size_t(text.size())), false)
           : store::TFileStatus{store::TFileStatus::Unreadable, EIO};
    if (!stored)
      problem = QStringLiteral("die Datei %1 kann nicht geschrieben werden: %2")
                    .arg(vk::Quoted(copies.front().To), vk::SystemReason(stored.Error ? stored.Error : EIO));
  }
  if (problem) {
    // Nothing half made stays behind.
    RemoveCopies(made);
    Dialogs.ShowError(this, QStringLiteral("Der neue Skin kann nicht angelegt werden: %1.").arg(*problem));
    return;
  }
  LoadSkinFile(copies.front().To);
}

}  // namespace editor
