#include "editor/SkinSave.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <unistd.h>

#include "skin/Cp1252.h"
#include "skin/Geometry.h"
#include "skin/SkinFormat.h"
#include "skin/SkinPaths.h"

namespace editor {
namespace {

QString Quoted(const QString& text) { return QStringLiteral("„%1“").arg(text); }

QString Latin1(std::string_view text) {
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string Number(std::int64_t value) { return std::to_string(value); }

// A place and a size as the window can hold them; the sums below are taken
// wide on top of that and stay within an int.
std::int64_t Place(int value) { return skin::ClampPlace(value); }
// A rectangle's width and height without QRect's own int arithmetic, which
// overflows for a rectangle that reaches across the whole int range.
std::int64_t WidthOf(const QRect& r) { return std::int64_t(r.right()) - r.left() + 1; }
std::int64_t HeightOf(const QRect& r) { return std::int64_t(r.bottom()) - r.top() + 1; }
std::int64_t SizeOf(std::int64_t value) { return skin::ClampSize(value); }

// The file name that a slot is saved with, as skin text.
std::optional<std::string> FileName(const SaveInput& input, int slot) {
  return skin::ToCp1252(skin::FileNamePart((*input.BitmapPath)[static_cast<std::size_t>(slot)]));
}

QString Unwritable(const skin::SkinKey& key, const SaveInput& input) {
  return QStringLiteral("der Dateiname %1 in Abschnitt %2, Schlüssel %3 lässt sich nicht als Windows-1252 schreiben")
      .arg(Quoted(skin::FileNamePart((*input.BitmapPath)[static_cast<std::size_t>(key.Slot)])),
           Latin1(key.Section), Latin1(key.Key));
}

std::optional<QString> CheckNames(const SaveInput& input) {
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (key.Source == skin::ValueSource::Bitmap && !FileName(input, key.Slot))
      return Unwritable(key, input);
  return std::nullopt;
}

// Why storing `file` failed, from the error the store left and the target's folder.
QString StoreProblem(const QString& file, int error) {
  const QFileInfo info(file);
  const QString folder = info.absolutePath();
  if (!QFileInfo(folder).isDir()) return QStringLiteral("der Ordner %1 existiert nicht").arg(Quoted(folder));
  switch (error) {
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return QStringLiteral("der Datenträger ist voll");
    case EACCES:
    case EPERM:
      return QStringLiteral("keine Schreibberechtigung im Ordner %1").arg(Quoted(folder));
    case EROFS:
      return QStringLiteral("der Datenträger ist schreibgeschützt");
    case EISDIR:
      return QStringLiteral("das ist ein Ordner, keine Datei");
    case ENOENT:
    case ENOTDIR:
      return QStringLiteral("der Ordner %1 existiert nicht").arg(Quoted(folder));
    default:
      break;
  }
  if (info.isDir()) return QStringLiteral("das ist ein Ordner, keine Datei");
  if (::access(QFile::encodeName(folder).constData(), W_OK) != 0)
    return QStringLiteral("keine Schreibberechtigung im Ordner %1").arg(Quoted(folder));
  if (error != 0) return QString::fromLocal8Bit(std::strerror(error));
  return QStringLiteral("die Datei kann nicht geschrieben werden");
}

}  // namespace

std::optional<QString> PutSkin(TIniFile1& writer, const SaveInput& input) {
  const std::string header(skin::HeaderLine);
  bool hasHeader = false;
  for (const std::string& line : writer.Lines)
    if (line == header) hasHeader = true;
  if (!hasHeader) writer.Lines.insert(writer.Lines.begin(), header);

  for (const skin::SkinKey& key : skin::SavedKeys()) {
    const std::string section(key.Section);
    const std::string name(key.Key);
    switch (key.Source) {
      case skin::ValueSource::Copied:
        writer.SetValue(section, name,
                        input.Opened->ReadString(section, name, std::string(key.Default)));
        break;
      case skin::ValueSource::Bitmap: {
        const std::optional<std::string> value = FileName(input, key.Slot);
        if (!value) return Unwritable(key, input);
        writer.SetValue(section, name, *value);
        break;
      }
      case skin::ValueSource::Computed: {
        const QRect& player = input.ListPlayer;
        const QRect& schedule = input.ListSchedule;
        switch (key.What) {
          case skin::Computed::PositionM:
            writer.SetPair(section, name, Number(Place(player.x()) + 100), Number(Place(player.y()) + 50));
            break;
          case skin::Computed::PositionG:
            writer.SetPair(section, name, "100", "50");
            break;
          case skin::Computed::SizeM:
            writer.SetPair(section, name, Number(SizeOf(WidthOf(schedule))), Number(SizeOf(HeightOf(player))));
            break;
          case skin::Computed::SizeG:
            writer.SetPair(section, name, Number(SizeOf(WidthOf(schedule)) + 1), Number(SizeOf(HeightOf(player)) + 36));
            break;
          case skin::Computed::PlayerViewHeight:
            writer.SetValue(section, name, Number(SizeOf(HeightOf(player))));
            break;
          case skin::Computed::ElementPosition:
          case skin::Computed::ElementSize: {
            const QRect& lead =
                input.Lead[static_cast<std::size_t>(key.Element - skin::Elements.data())];
            if (key.What == skin::Computed::ElementPosition)
              writer.SetPaddedPair(section, name, Number(Place(lead.x())), Number(Place(lead.y())));
            else
              writer.SetPair(section, name, Number(SizeOf(WidthOf(lead))), Number(SizeOf(HeightOf(lead))));
            break;
          }
          case skin::Computed::None:
            break;
        }
        break;
      }
    }
  }
  return std::nullopt;
}

std::optional<QString> SaveSkinFile(const QString& file, const SaveInput& input) {
  const auto fail = [&](const QString& reason) {
    return QStringLiteral("Der Skin %1 kann nicht gespeichert werden: %2.")
        .arg(Quoted(QFileInfo(file).fileName()), reason);
  };
  // Checked before the writer exists, so that a refused name leaves no half
  // put lines behind for the writer to store.
  if (std::optional<QString> problem = CheckNames(input)) return fail(*problem);
  // The save updates an existing file; one that cannot be read would be
  // replaced by the new lines alone and lose whatever else it holds.
  if (const QFileInfo target(file); target.exists()) {
    if (target.isDir()) return fail(QStringLiteral("das ist ein Ordner, keine Datei"));
    if (QFile probe(file); !probe.open(QIODevice::ReadOnly))
      return fail(QStringLiteral("die vorhandene Datei kann nicht gelesen werden"));
  }

  auto writer = std::make_unique<TIniFile1>(QFile::encodeName(file).toStdString());
  PutSkin(*writer, input);
  errno = 0;
  if (writer->UpdateFile()) return std::nullopt;
  const int error = errno;
  return fail(StoreProblem(file, error));
}

}  // namespace editor
