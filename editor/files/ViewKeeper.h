#pragma once
// The author's view of a skin, kept per skin file beside no skin: the zoom,
// the page shown, the guides, the grid, the locked and hidden elements. It is
// kept in `$XDG_STATE_HOME/velkar/views/` (by default `~/.local/state/velkar/
// views/`), one small file per skin named after the skin and a hash of its
// absolute path, never in the skin's folder and never in the skin. It is
// written a moment after each change (and when the keeper goes), restored when
// that skin opens again; a file there that cannot be read whole is ignored.

#include <QObject>
#include <QString>
#include <QTimer>
#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "editor/document/SkinDocument.h"
#include "editor/document/WorkingState.h"

namespace editor {

// What is kept of one skin's view. Elements by their section names, so that a
// file stays right whatever the catalogue's numbers.
struct TViewState {
  int Percent = 100;
  int Page = 0;  // 0 to 3
  std::set<QString> Locked, Hidden;
  std::vector<TGuide> Guides;
  bool GridOn = false;
  int GridStep = TWorkingState::DefaultGridStep;
  bool operator==(const TViewState&) const = default;
};

// The views' folder, ending with "/" (a relative XDG_STATE_HOME counts as unset).
QString ViewFolder();
// The file that keeps the view of `skinFile` (an absolute path).
QString ViewFileFor(const QString& skinFile);
// The file's text, and back; nothing when the text is not such a file whole.
QByteArray ViewText(const TViewState& state);
std::optional<TViewState> ReadViewText(const QByteArray& text);

class TViewKeeper : public QObject {
  Q_OBJECT
 public:
  // What the keeper reads and sets beyond the document: the zoom in percent and
  // the page shown.
  struct TViewSide {
    std::function<int()> Percent;
    std::function<void(int percent)> SetPercent;
    std::function<int()> Page;
    std::function<void(int page)> SetPage;
  };
  TViewKeeper(TSkinDocument& document, TViewSide side, QObject* parent);
  // Writes what is pending. Touches no document: it may run while the window goes.
  ~TViewKeeper() override;
  // The view changed (the zoom, the page): it is written a moment later.
  void Note();
  // Writes a pending change now.
  void Flush();

 signals:
  // A view file was written (tests wait on it).
  void Written(const QString& file);

 private:
  void Restore();
  TViewState Now() const;
  TSkinDocument& document_;
  TViewSide side_;
  QString skin_;  // the skin whose view this is
  // What is to be written, and where, made at the change.
  QString pendingFile_;
  std::optional<QByteArray> pending_;
  QTimer wait_;
  bool restoring_ = false;
};

}  // namespace editor
