#pragma once
// The skins opened or saved last, newest first, at most eight: what "Öffnen"'s
// arrow lists and the open dialog offers in its history. Kept in the desktop's
// configuration folder (the program's only setting); a list that cannot be read
// or written is left aside without a word: it is a convenience, not work.

#include <QString>
#include <QStringList>

namespace editor {

class TRecentSkins {
 public:
  static constexpr int Limit = 8;
  // `settingsFile` empty: velkar/velkar.conf in the desktop's configuration folder.
  explicit TRecentSkins(QString settingsFile = {});
  // Newest first.
  QStringList Files() const;
  // `file` comes first; a file already listed moves up, the oldest beyond the
  // limit go. Returns the list as it now stands, newest first.
  QStringList Add(const QString& file);
  // From now on nothing is added: a skin opened only to draw its pages
  // (`velkar --render`) is not one the author opened.
  void KeepNone() { keeping_ = false; }

 private:
  QString settingsFile_;
  bool keeping_ = true;
};

}  // namespace editor
