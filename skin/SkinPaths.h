#pragma once
// How skin values name files on this system.

#include <QHash>
#include <QString>
#include <optional>

namespace skin {

// The text after the last "/", "\" or ":", or the whole text when it has none.
QString FileNamePart(const QString& path);

// The file-name part of a skin value: the text after its last "\" or ":", or the
// whole value when it has neither. A "/" belongs to the name, as where skins are
// made: "sub/bg.bmp" stays "sub/bg.bmp", "sub\bg.bmp" gives "bg.bmp".
QString ValueFileNamePart(const QString& value);

// Why a chosen file's own name cannot stand in a skin as it is, as a German
// phrase about the name, or nothing: a "\" or ":" would cut it when it is saved,
// a line break would split the skin's line, and blanks at either end would be
// lost when the skin is read.
std::optional<QString> UnkeepableName(const QString& name);

// The folder of a skin file, ending with "/".
QString FolderOf(const QString& skinFile);

// The path that a bitmap value names as it is spelled: relative to the skin's
// folder, a "\" taken as "/".
QString BitmapPathOf(const QString& skinDir, const QString& value);

// The file that a bitmap value names. A relative value names a file relative to
// the skin's folder, never to the process's working folder; a "\" counts as a
// folder separator, since skins come from Windows. When the exact file does not
// exist but exactly one file in its folder has the same name without regard to
// case, that file is taken, so skins written on Windows open here.
QString ResolveBitmapPath(const QString& skinDir, const QString& value);

// The file names of folders, each folder listed once, for the names that differ
// in case from their files: the document lists the skin's folder at its first
// such name after an opening (the opening resolves its own names from a
// listing of its own), and the previews keep using that listing until the next
// opening.
class TFolderNames {
 public:
  // The name of the one file in `folder` whose name equals `name` without
  // regard to case; empty when none or more than one does.
  QString Match(const QString& folder, const QString& name);

 private:
  // By folder: every file's case-folded name and its name, or an empty name
  // where two files share the folded name.
  QHash<QString, QHash<QString, QString>> Folders;
};

// ResolveBitmapPath, with the folder listings taken from and kept in `names`.
QString ResolveBitmapPath(const QString& skinDir, const QString& value, TFolderNames& names);

}  // namespace skin
