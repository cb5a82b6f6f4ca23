#pragma once
// How skin values name files on this system.

#include <QString>

namespace skin {

// The text after the last "/", "\" or ":", or the whole text when it has none.
QString FileNamePart(const QString& path);

// The folder of a skin file, ending with "/".
QString FolderOf(const QString& skinFile);

// The file that a bitmap value names. A relative value names a file relative to
// the skin's folder, never to the process's working folder; a "\" counts as a
// folder separator, since skins come from Windows. When the exact file does not
// exist but exactly one file in its folder has the same name without regard to
// case, that file is taken, so skins written on Windows open here.
QString ResolveBitmapPath(const QString& skinDir, const QString& value);

}  // namespace skin
