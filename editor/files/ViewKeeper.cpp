#include "editor/files/ViewKeeper.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <utility>

#include "editor/files/UserFolders.h"
#include "skin/Catalogue.h"
#include "store/FileLoad.h"
#include "store/FileStore.h"
#include "store/Folders.h"

namespace editor {
namespace {

constexpr char Header[] = "velkar-ansicht 1";
// A view file is a few lines; anything larger is not one.
constexpr std::uint64_t MaxViewBytes = 256 * 1024;
constexpr int MostGuides = 1000;

const skin::SkinElement* ElementBySection(const QString& section) {
  for (const skin::SkinElement& element : skin::Elements)
    if (section == QLatin1String(element.Section)) return &element;
  return nullptr;
}

std::optional<int> Number(const QByteArray& word) {
  bool ok = false;
  const int value = word.toInt(&ok);
  return ok ? std::optional<int>(value) : std::nullopt;
}

}  // namespace

QString ViewFolder() { return UserStateFolder(QStringLiteral("views")); }

QString ViewFileFor(const QString& skinFile) {
  // The skin's name first, so that a person finds it; plain characters only.
  QString shown = QFileInfo(skinFile).fileName().left(40);
  for (QChar& c : shown)
    if (!(c.isLetterOrNumber() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('-'))
      c = QLatin1Char('_');
  const QString hash = QString::fromLatin1(
      QCryptographicHash::hash(QFile::encodeName(QFileInfo(skinFile).absoluteFilePath()), QCryptographicHash::Sha1)
          .toHex()
          .left(16));
  return ViewFolder() + shown + QLatin1Char('-') + hash + QStringLiteral(".ansicht");
}

QByteArray ViewText(const TViewState& state) {
  QByteArray text = QByteArray(Header) + '\n';
  text += "zoom " + QByteArray::number(state.Percent) + '\n';
  text += "seite " + QByteArray::number(state.Page) + '\n';
  text += "raster " + QByteArray(state.GridOn ? "an " : "aus ") + QByteArray::number(state.GridStep) + '\n';
  for (const TGuide& guide : state.Guides)
    text += "hilfslinie " + QByteArray::number(guide.Page) + (guide.Vertical ? " senkrecht " : " waagerecht ") +
            QByteArray::number(guide.At) + '\n';
  for (const QString& section : state.Locked) text += "gesperrt " + section.toLatin1() + '\n';
  for (const QString& section : state.Hidden) text += "ausgeblendet " + section.toLatin1() + '\n';
  return text;
}

std::optional<TViewState> ReadViewText(const QByteArray& text) {
  QList<QByteArray> lines = text.split('\n');
  if (lines.isEmpty() || lines.front() != Header) return std::nullopt;
  if (!lines.back().isEmpty()) return std::nullopt;  // cut short: the last line has no end
  lines.removeLast();
  TViewState state;
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const QList<QByteArray> words = lines[i].split(' ');
    const QByteArray& key = words.front();
    if (key == "zoom" && words.size() == 2) {
      const std::optional<int> percent = Number(words[1]);
      if (!percent || *percent < 5 || *percent > 400) return std::nullopt;
      state.Percent = *percent;
    } else if (key == "seite" && words.size() == 2) {
      const std::optional<int> page = Number(words[1]);
      if (!page || *page < 0 || *page > 3) return std::nullopt;
      state.Page = *page;
    } else if (key == "raster" && words.size() == 3 && (words[1] == "an" || words[1] == "aus")) {
      const std::optional<int> step = Number(words[2]);
      if (!step || *step < TWorkingState::LeastGridStep || *step > TWorkingState::MostGridStep) return std::nullopt;
      state.GridOn = words[1] == "an";
      state.GridStep = *step;
    } else if (key == "hilfslinie" && words.size() == 4 && (words[2] == "senkrecht" || words[2] == "waagerecht")) {
      const std::optional<int> page = Number(words[1]);
      const std::optional<int> at = Number(words[3]);
      if (!page || *page < 0 || *page > 2 || !at || state.Guides.size() >= MostGuides) return std::nullopt;
      state.Guides.push_back({*page, words[2] == "senkrecht", *at});
    } else if ((key == "gesperrt" || key == "ausgeblendet") && words.size() == 2) {
      const QString section = QString::fromLatin1(words[1]);
      if (!ElementBySection(section)) return std::nullopt;
      (key == "gesperrt" ? state.Locked : state.Hidden).insert(section);
    } else {
      return std::nullopt;
    }
  }
  return state;
}

TViewKeeper::TViewKeeper(TSkinDocument& document, TViewSide side, QObject* parent)
    : QObject(parent), document_(document), side_(std::move(side)) {
  setObjectName(QStringLiteral("ViewKeeper"));
  wait_.setSingleShot(true);
  wait_.setInterval(400);
  connect(&wait_, &QTimer::timeout, this, &TViewKeeper::Flush);
  connect(&document, &TSkinDocument::Opened, this, &TViewKeeper::Restore);
  // A save under another name makes that file the open skin: the view goes with it.
  connect(&document, &TSkinDocument::FileChanged, this, [this] {
    skin_ = document_.SkinFile();
    Note();
  });
  const TWorkingState& working = document.Working();
  for (auto changed : {&TWorkingState::LocksChanged, &TWorkingState::HiddenChanged, &TWorkingState::GuidesChanged,
                       &TWorkingState::GridChanged})
    connect(&working, changed, this, &TViewKeeper::Note);
}

TViewKeeper::~TViewKeeper() { Flush(); }

TViewState TViewKeeper::Now() const {
  const TWorkingState& working = document_.Working();
  TViewState state;
  state.Percent = side_.Percent();
  state.Page = side_.Page();
  for (int thing : working.Locked()) state.Locked.insert(QString::fromLatin1(skin::ElementByIndex(thing)->Section));
  for (int thing : working.Hidden()) state.Hidden.insert(QString::fromLatin1(skin::ElementByIndex(thing)->Section));
  state.Guides = working.Guides();
  state.GridOn = working.GridOn();
  state.GridStep = working.GridStep();
  return state;
}

void TViewKeeper::Note() {
  if (restoring_ || skin_.isEmpty()) return;
  pendingFile_ = ViewFileFor(skin_);
  pending_ = ViewText(Now());
  wait_.start();
}

void TViewKeeper::Flush() {
  wait_.stop();
  if (!pending_) return;
  const QByteArray text = *std::exchange(pending_, std::nullopt);
  // A view that cannot be kept is no loss to the skin: nothing is said.
  const QString folder = QFileInfo(pendingFile_).absolutePath();
  if (!store::MakeFolders(QFile::encodeName(folder).toStdString(), true)) return;
  if (!store::StoreText(QFile::encodeName(pendingFile_).toStdString(),
                        std::string_view(text.constData(), static_cast<std::size_t>(text.size())), false))
    return;
  emit Written(pendingFile_);
}

void TViewKeeper::Restore() {
  // The same skin opened again (changed on disk): the view stays as it is.
  if (document_.SkinFile() == skin_) return;
  Flush();
  skin_ = document_.SkinFile();
  std::string bytes;
  const store::TFileStatus read =
      store::ReadPlainFile(QFile::encodeName(ViewFileFor(skin_)).toStdString(), bytes, MaxViewBytes);
  const std::optional<TViewState> kept =
      read ? ReadViewText(QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()))) : std::nullopt;
  restoring_ = true;
  const TViewState state = kept.value_or(TViewState{});
  std::set<int> locked, hidden;
  for (const QString& section : state.Locked) locked.insert(ElementBySection(section)->Index);
  for (const QString& section : state.Hidden) hidden.insert(ElementBySection(section)->Index);
  document_.Working().Restore(std::move(locked), std::move(hidden), state.Guides, state.GridOn, state.GridStep);
  // A skin seen the first time keeps the zoom and the page it opens on.
  if (kept) {
    side_.SetPage(kept->Page);
    side_.SetPercent(kept->Percent);
  }
  restoring_ = false;
}

}  // namespace editor
