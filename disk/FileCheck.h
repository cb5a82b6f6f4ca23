#pragma once
// Opening a file that is to be read without ever waiting on it: only a regular
// file, or a link to one, is opened; a pipe, device or socket is refused before
// it is opened, so that choosing one cannot block the window. And the German
// words for the system's usual reasons.

#include <QString>

#include "disk/FileStamp.h"
#include "disk/ShownText.h"  // the messages about files quote their names

namespace vk {

enum class TFileProblem { None, Missing, Folder, NotRegular, LinkLoop, Unreadable };

struct TOpenedFile {
  int Fd = -1;  // open for reading (reads block as usual); -1 when refused
  TFileProblem Problem = TFileProblem::None;
  int Error = 0;     // the system's error number for Unreadable
  TFileStamp Stamp;  // of the file opened, from its descriptor
};

// The caller owns and closes Fd.
TOpenedFile OpenRegularFile(const QString& path);

// The same for `name` in the folder open as `folderFd`, whose listing has just
// shown it as a regular file: opened relative to the folder without a status
// call first (the descriptor's status still refuses whatever else stands there
// by now, without waiting on it). Any problem is Unreadable with the system's
// error; the caller then asks OpenRegularFile, which tells what is wrong.
TOpenedFile OpenListedRegularFile(int folderFd, const QByteArray& name);

// Why `path` cannot be read whole, tested as OpenRegularFile opens it (a pipe,
// device or socket is refused without waiting on it), or an empty text when it
// can: "die Datei fehlt", "das ist ein Ordner, keine Datei", "das ist keine
// gewöhnliche Datei", a loop of links, larger than `maxBytes`, unreadable (with
// the system's reason unless it is a want of permission).
QString RegularFileProblem(const QString& path, quint64 maxBytes);

// The system's reason in German words for the usual error numbers (name too
// long, disk full, read-only file system, permission denied, input/output error,
// too many links, a loop of symbolic links), and the system's own text only for
// the rest.
QString SystemReason(int error);

// Why `path` is not there: "die Datei fehlt", or, when its name holds bytes that
// are no UTF-8 and so cannot be written as text, that the name cannot be represented.
QString MissingFileReason(const QString& path);

// "die Datei ist 65 MiB groß, Skin-Dateien dürfen höchstens 64 MiB groß sein".
QString TooLargeReason(qint64 size, quint64 limit);

}  // namespace vk
