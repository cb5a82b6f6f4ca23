// "Als Bild exportieren …": the page in front, or every page, as PNG pictures
// at the present zoom, drawn by the routine `velkar --render` draws with
// (editor/views/PagePicture.*) and stored as a skin is stored.

#include <QFileInfo>
#include <vector>

#include "disk/ShownText.h"
#include "editor/files/PictureFile.h"
#include "editor/views/PagePicture.h"
#include "editor/views/PageZoom.h"
#include "editor/views/StatusBar.h"
#include "editor/window/EditorWindow.h"

namespace editor {

void TEditorWindow::ExportPictureClick() {
  if (!document_.IsOpen()) return;
  const QFileInfo skin(document_.SkinFile());
  const std::optional<vk::TPictureTarget> target = Dialogs.SavePicture(
      this, skin.absolutePath() + QLatin1Char('/') + skin.completeBaseName() + QStringLiteral(".png"));
  if (!target || target->File.isEmpty()) return;
  // A name without any extension is a PNG picture's.
  QString file = target->File;
  if (QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".png");

  struct TOne {
    int Page;
    QString File;
  };
  std::vector<TOne> pictures;
  if (target->AllPages) {
    // The name chosen begins each page's: bild.png gives bild-player.png, …
    const QFileInfo chosen(file);
    const QString stem = chosen.absolutePath() + QLatin1Char('/') + chosen.completeBaseName() + QLatin1Char('-');
    for (int page = 0; page < PicturePageCount; ++page)
      pictures.push_back({page, stem + PagePictureName(page) + QLatin1Char('.') + chosen.suffix()});
  } else {
    pictures.push_back({TabbedNotebook1->PageIndex(), file});
  }

  QStringList there;
  for (const TOne& picture : pictures)
    if (QFileInfo::exists(picture.File)) there << QFileInfo(picture.File).fileName();
  if (!there.isEmpty()) {
    const QString question =
        there.size() == 1
            ? QStringLiteral("Die Datei %1 gibt es schon. Soll sie ersetzt werden?").arg(vk::Quoted(there.constFirst()))
            : QStringLiteral("Die Dateien %1 gibt es schon. Sollen sie ersetzt werden?").arg(vk::QuotedNames(there));
    if (!Dialogs.AskReplace(this, question)) return;
  }
  for (const TOne& picture : pictures) {
    const QImage drawn = PagePicture(document_, *this, picture.Page, std::nullopt, PageZoom->Zoom());
    if (const std::optional<QString> problem = StorePicture(picture.File, drawn)) {
      Dialogs.ShowError(this, *problem);
      return;
    }
  }
  StatusBar1->ShowNotice(pictures.size() == 1
                             ? QStringLiteral("Bild gespeichert: %1").arg(vk::Quoted(QFileInfo(file).fileName()))
                             : QStringLiteral("%1 Bilder gespeichert").arg(pictures.size()));
}

}  // namespace editor
