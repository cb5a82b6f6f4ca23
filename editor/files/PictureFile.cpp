#include "editor/files/PictureFile.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <string_view>

#include "disk/ShownText.h"
#include "editor/files/SaveSkinFile.h"
#include "store/FileStore.h"

namespace editor {

std::optional<QString> StorePicture(const QString& file, const QImage& picture, bool flushFolder) {
  const auto fail = [&](const QString& reason) {
    return QStringLiteral("Das Bild %1 kann nicht gespeichert werden: %2.")
        .arg(vk::Quoted(QFileInfo(file).fileName()), reason);
  };
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  if (!picture.save(&buffer, "PNG")) return fail(QStringLiteral("es lässt sich nicht als PNG schreiben"));
  const store::TFileStatus stored = store::StoreText(
      QFile::encodeName(file).toStdString(), std::string_view(bytes.constData(), bytes.size()), false, flushFolder);
  if (!stored) return fail(StoreProblem(file, stored));
  return std::nullopt;
}

}  // namespace editor
