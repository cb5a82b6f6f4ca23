#include "app/OpenSoon.h"

#include <QFileInfo>
#include <QTimer>

#include "app/Unit1.h"
#include "disk/ShownText.h"
#include "editor/views/StatusBar.h"

namespace velkar {
namespace {

// The same file: one path, or two names of one file (a link, "..").
bool SameFile(const QString& a, const QString& b) {
  const QFileInfo one(a), two(b);
  if (one.absoluteFilePath() == two.absoluteFilePath()) return true;
  // canonicalFilePath() is empty for a missing file, so without the exists() checks two missing
  // files would count as the same.
  return one.exists() && two.exists() && one.canonicalFilePath() == two.canonicalFilePath();
}

}  // namespace

void OpenSkinSoon(TForm1& form, const QString& file) {
  TForm1* window = &form;
  // `window` is also the timer's context, so its destruction cancels the call; `file` is captured
  // by copy to outlive the caller's string.
  QTimer::singleShot(0, window, [window, file] { window->OpenSkinFile(file); });
}

void OfferRecoveryThenOpen(TForm1& form, const QString& named, TNamedOpening when) {
  const QString restored = form.OfferRecovery();
  if (named.isEmpty()) return;
  if (restored.isEmpty()) {
    if (when == TNamedOpening::AtOnce)
      form.OpenSkinFile(named);
    else
      OpenSkinSoon(form, named);
    return;
  }
  if (SameFile(restored, named)) return;
  form.StatusBar()->ShowNotice(
      QStringLiteral("Der Skin %1 wurde nicht geöffnet; offen ist der wiederhergestellte Skin %2.")
          .arg(vk::Quoted(QFileInfo(named).fileName()), vk::Quoted(QFileInfo(restored).fileName())));
}

}  // namespace velkar
