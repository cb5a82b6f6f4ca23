#include "editor/files/SaveSkinFile.h"

#include <sys/stat.h>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>

#include "skin/Cp1252.h"
#include "skin/Geometry.h"
#include "skin/SkinFormat.h"
#include "skin/SkinPaths.h"
#include "store/FileStore.h"
#include "store/LineModel.h"
#include "store/NumberText.h"
#include "toolkit/FileCheck.h"

namespace editor {
namespace {

using vk::Quoted;

std::string Number(std::int64_t value) { return std::to_string(value); }

// A place and a size as the window can hold them; the sums below are taken
// wide on top of that and stay within an int.
std::int64_t Place(int value) { return skin::ClampPlace(value); }
// A rectangle's width and height without QRect's own int arithmetic, which
// overflows for a rectangle that reaches across the whole int range.
std::int64_t WidthOf(const QRect& r) { return std::int64_t(r.right()) - r.left() + 1; }
std::int64_t HeightOf(const QRect& r) { return std::int64_t(r.bottom()) - r.top() + 1; }
std::int64_t SizeOf(std::int64_t value) { return skin::ClampSize(value); }

// Every slot's file name as skin text; none where the name cannot be written
// as Windows-1252. Made once per save: the check before the writer exists and
// the puts both read them.
using TFileNames = std::array<std::optional<std::string>, skin::SlotCount>;

TFileNames FileNames(const std::array<QString, skin::SlotCount>& saved) {
  TFileNames names;
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (key.Source == skin::ValueSource::Bitmap)
      names[static_cast<std::size_t>(key.Slot)] = skin::ToCp1252(saved[static_cast<std::size_t>(key.Slot)]);
  return names;
}

std::array<QString, skin::SlotCount> SavedNames(const SaveInput& input) {
  std::array<QString, skin::SlotCount> saved;
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (key.Source == skin::ValueSource::Bitmap) saved[static_cast<std::size_t>(key.Slot)] = SavedName(input, key.Slot);
  return saved;
}

QString Unwritable(const skin::SkinKey& key, const std::array<QString, skin::SlotCount>& saved) {
  return QStringLiteral("der Dateiname %1 in Abschnitt %2, Schlüssel %3 lässt sich nicht als Windows-1252 schreiben")
      .arg(Quoted(saved[static_cast<std::size_t>(key.Slot)]), QString::fromUtf8(key.Section),
           QString::fromUtf8(key.Key));
}

std::optional<QString> CheckNames(const std::array<QString, skin::SlotCount>& saved, const TFileNames& names) {
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (key.Source == skin::ValueSource::Bitmap && !names[static_cast<std::size_t>(key.Slot)])
      return Unwritable(key, saved);
  return std::nullopt;
}

// Why storing `file` failed, from the writer's status and the target's folder.
QString StoreProblem(const QString& file, const store::TFileStatus& status) {
  using store::TFileStatus;
  const QString folder = QFileInfo(file).absolutePath();
  const int error = status.Error;
  switch (status.Fault) {
    case TFileStatus::Folder:
      return QStringLiteral("das ist ein Ordner, keine Datei");
    case TFileStatus::NotRegular:
      return QStringLiteral("das ist keine gewöhnliche Datei");
    case TFileStatus::HoldsNul:
      return QStringLiteral(
          "die vorhandene Datei enthält ein NUL-Byte; was dahinter steht, ginge beim Speichern "
          "verloren");
    case TFileStatus::Unreadable:
      if (error == ELOOP) return QStringLiteral("das ist eine Schleife symbolischer Verknüpfungen");
      if (error == ENAMETOOLONG) return vk::SystemReason(error);
      if (error == EACCES || error == EPERM) return QStringLiteral("die vorhandene Datei kann nicht gelesen werden");
      return QStringLiteral("die vorhandene Datei kann nicht gelesen werden (%1)").arg(vk::SystemReason(error));
    default:
      break;
  }
  switch (error) {
    case ELOOP:
      return QStringLiteral("das ist eine Schleife symbolischer Verknüpfungen");
    case EACCES:
    case EPERM:
      if (status.Fault == TFileStatus::FileRefused) return QStringLiteral("keine Schreibberechtigung für die Datei");
      return QStringLiteral("keine Schreibberechtigung im Ordner %1").arg(Quoted(folder));
    case EISDIR:
      return QStringLiteral("das ist ein Ordner, keine Datei");
    case ENOENT:
    case ENOTDIR:
      if (!QFileInfo(folder).isDir()) return QStringLiteral("der Ordner %1 existiert nicht").arg(Quoted(folder));
      break;
    default:
      break;
  }
  if (error != 0) return vk::SystemReason(error);
  return QStringLiteral("die Datei kann nicht geschrieben werden");
}

// The value of every key that a save does not copy, by its place in
// SavedKeys(); `end` becomes the place of the first bitmap key whose name
// cannot be written (the keys before it are the ones to put), or the count.
TSavedValues ValuesOf(const SaveInput& input, const TFileNames& names, std::size_t& end) {
  const std::vector<skin::SkinKey>& keys = skin::SavedKeys();
  TSavedValues values(keys.size());
  end = keys.size();
  const QRect& player = input.Now.ListPlayer;
  const QRect& schedule = input.Now.ListSchedule;
  const auto pair = [](std::int64_t first, std::int64_t second) { return Number(first) + "," + Number(second); };
  for (std::size_t i = 0; i < keys.size(); ++i) {
    const skin::SkinKey& key = keys[i];
    std::string& value = values[i];
    if (key.Source == skin::ValueSource::Bitmap) {
      const std::optional<std::string>& name = names[static_cast<std::size_t>(key.Slot)];
      if (!name) {
        end = std::min(end, i);
        continue;
      }
      value = *name;
      continue;
    }
    if (key.Source != skin::ValueSource::Computed) continue;
    switch (key.What) {
      case skin::Computed::PositionM:
        value = pair(Place(player.x()) + 100, Place(player.y()) + 50);
        break;
      case skin::Computed::PositionG:
        value = "100,50";
        break;
      case skin::Computed::SizeM:
        value = pair(SizeOf(WidthOf(schedule)), SizeOf(HeightOf(player)));
        break;
      case skin::Computed::SizeG:
        value = pair(SizeOf(WidthOf(schedule)) + 1, SizeOf(HeightOf(player)) + 36);
        break;
      case skin::Computed::PlayerViewHeight:
        value = Number(SizeOf(HeightOf(player)));
        break;
      case skin::Computed::ElementPosition:
      case skin::Computed::ElementSize: {
        const QRect& lead = input.Now.Lead[static_cast<std::size_t>(key.Element - skin::Elements.data())];
        if (key.What == skin::Computed::ElementPosition)
          value = pair(Place(lead.x()), Place(lead.y())) + std::string(store::PaddedSuffix);
        else
          value = pair(SizeOf(WidthOf(lead)), SizeOf(HeightOf(lead)));
        break;
      }
      case skin::Computed::None:
        break;
    }
  }
  return values;
}

// Puts the header line and the keys before `end` (store/Inifiles1.h).
void PutKeys(TIniFile1& writer, const SaveInput& input, const TSavedValues& values, std::size_t end) {
  const std::string header(skin::HeaderLine);
  // A UTF-8 byte-order mark stays the file's first bytes: the header logic looks
  // past it, and a header put in goes behind it, so that the mark never lands
  // inside the file and the line it hid becomes a line of its own.
  constexpr std::string_view mark = "\xEF\xBB\xBF";
  const bool marked = !writer.Lines.empty() && writer.Lines.front().rfind(mark, 0) == 0;
  bool hasHeader = false;
  for (std::size_t i = 0; i < writer.Lines.size(); ++i)
    if (std::string_view(writer.Lines[i]).substr(i == 0 && marked ? mark.size() : 0) == header) hasHeader = true;
  if (!hasHeader && marked) {
    writer.Lines.front().erase(0, mark.size());
    writer.Lines.insert(writer.Lines.begin(), std::string(mark) + header);
  } else if (!hasHeader) {
    writer.Lines.insert(writer.Lines.begin(), header);
  }

  const std::vector<skin::SkinKey>& keys = skin::SavedKeys();
  for (std::size_t i = 0; i < end; ++i) {
    const skin::SkinKey& key = keys[i];
    if (key.Source == skin::ValueSource::Computed && key.What == skin::Computed::None) continue;
    const std::string section(key.Section);
    const std::string name(key.Key);
    if (key.Source == skin::ValueSource::Copied)
      writer.SetValue(section, name, input.Opened->ReadString(section, name, std::string(key.Default)));
    else
      writer.SetValue(section, name, values[i]);
  }
}

// The opened lines with the keys before `end` put in: through the layout when
// every key is put (`layout` then tells which one), else by the writer.
std::string TextOf(const SaveInput& input, const TSavedValues& values, std::size_t end,
                   std::shared_ptr<const TSaveLayout>& layout) {
  if (end == skin::SavedKeys().size()) {
    layout = input.Memo ? input.Memo->LayoutFor(input) : TSaveLayout::Make(input);
    if (layout) return layout->Fill(values);
  }
  TIniFile1 writer(std::string(), input.Opened->Lines, SavedPuts());
  PutKeys(writer, input, values, end);
  writer.KeepUnstored();
  return store::JoinLines(writer.Lines);
}

// Why `file` cannot be saved onto, where that is plain before anything is
// written: no picture is copied for a save that cannot store the skin.
std::optional<store::TFileStatus> TargetRefused(const QString& file) {
  using store::TFileStatus;
  struct stat st {};
  const QByteArray name = QFile::encodeName(file);
  if (::stat(name.constData(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return TFileStatus{TFileStatus::Folder, EISDIR};
    if (!S_ISREG(st.st_mode)) return TFileStatus{TFileStatus::NotRegular, 0};
    return std::nullopt;
  }
  const int error = errno;
  if (error == ELOOP || error == ENAMETOOLONG) return TFileStatus{TFileStatus::FileRefused, error};
  if (error == ENOTDIR) return TFileStatus{TFileStatus::FolderRefused, error};
  if (error == ENOENT && !QFileInfo(QFileInfo(file).absolutePath()).isDir())
    return TFileStatus{TFileStatus::FolderRefused, ENOENT};
  return std::nullopt;
}

}  // namespace

const store::TPutKeys& SavedPuts() {
  static const store::TPutKeys puts = [] {
    store::TPutKeys keys;
    for (const skin::SkinKey& key : skin::SavedKeys()) keys.AddKey(key.Section, key.Key);
    keys.AddLine(skin::HeaderLine);
    return keys;
  }();
  return puts;
}

std::optional<QString> UnwritableName(const std::array<QString, skin::SlotCount>& saved) {
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (key.Source == skin::ValueSource::Bitmap && !skin::WritableAsCp1252(saved[static_cast<std::size_t>(key.Slot)]))
      return Unwritable(key, saved);
  return std::nullopt;
}

std::optional<QString> PutSkin(TIniFile1& writer, const SaveInput& input) {
  const std::array<QString, skin::SlotCount> saved = SavedNames(input);
  const TFileNames names = FileNames(saved);
  std::size_t end = 0;
  const TSavedValues values = ValuesOf(input, names, end);
  PutKeys(writer, input, values, end);
  if (end < skin::SavedKeys().size()) return Unwritable(skin::SavedKeys()[end], saved);
  return std::nullopt;
}

std::string SkinText(const SaveInput& input) {
  const TFileNames names = FileNames(SavedNames(input));
  std::size_t end = 0;
  const TSavedValues values = ValuesOf(input, names, end);
  std::shared_ptr<const TSaveLayout> layout;
  return TextOf(input, values, end, layout);
}

void PutSkin(TIniFile1& writer, const SaveInput& input, const TSavedValues& values) {
  PutKeys(writer, input, values, skin::SavedKeys().size());
}

std::optional<QString> SaveSkinFile(const QString& file, const SaveInput& input, const TSavePlan& plan,
                                    TSavedSkin* saved) {
  const auto fail = [&](const QString& reason) {
    return QStringLiteral("Der Skin %1 kann nicht gespeichert werden: %2.")
        .arg(Quoted(QFileInfo(file).fileName()), reason);
  };
  if (plan.Problem) return fail(*plan.Problem);
  // A save writes the opened skin's lines, which end at a NUL byte: the rest of
  // that file would be lost.
  if (input.OpenedHoldsNul)
    return fail(
        QStringLiteral("die geöffnete Datei enthält ein NUL-Byte; was dahinter steht, ginge beim Speichern verloren"));
  // Checked before anything is written, so that a refused name leaves no copy
  // and no half put lines behind.
  const TFileNames names = FileNames(plan.Names);
  if (std::optional<QString> problem = CheckNames(plan.Names, names)) return fail(*problem);

  if (const std::optional<store::TFileStatus> refused = TargetRefused(file)) return fail(StoreProblem(file, *refused));

  // The pictures first: a skin that is stored names only pictures that are there.
  std::vector<QString> made;
  if (std::optional<QString> problem = CopyPictures(plan.Copies, made)) {
    RemoveCopies(made);
    return fail(*problem);
  }

  // The text starts from the opened skin's lines, never from the target's: a
  // save writes the same bytes whatever the file held, and replacing another
  // file keeps nothing of it.
  std::shared_ptr<const TSaveLayout> layout;
  std::string text;
  store::TFileStatus stored;
  try {
    std::size_t end = 0;
    const TSavedValues values = ValuesOf(input, names, end);
    text = TextOf(input, values, end, layout);
    if (!KeepsLines(values)) layout.reset();
    stored = store::StoreText(QFile::encodeName(file).toStdString(), text, true);
  } catch (const std::bad_alloc&) {
    stored = {store::TFileStatus::FileRefused, ENOMEM};
  }
  if (!stored) {
    RemoveCopies(made);
    return fail(StoreProblem(file, stored));
  }
  if (saved) {
    saved->Text = std::move(text);
    saved->Layout = std::move(layout);
  }
  return std::nullopt;
}

std::optional<QString> SaveSkinFile(const QString& file, const SaveInput& input) {
  return SaveSkinFile(file, input, PlanSave(file, input));
}

}  // namespace editor
