#include "disk/FileCheck.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QFile>
#include <cerrno>
#include <cstring>

namespace vk {

TOpenedFile OpenRegularFile(const QString& path) {
  TOpenedFile opened;
  const auto refuse = [&](TFileProblem problem, int error = 0) {
    opened.Problem = problem;
    opened.Error = error;
    return opened;
  };
  const auto failed = [&](int error) {
    if (error == ENOENT || error == ENOTDIR) return refuse(TFileProblem::Missing, error);
    if (error == ELOOP) return refuse(TFileProblem::LinkLoop, error);
    return refuse(TFileProblem::Unreadable, error);
  };
  const auto kind = [&](const struct stat& st) {
    return refuse(S_ISDIR(st.st_mode) ? TFileProblem::Folder : TFileProblem::NotRegular);
  };
  if (path.isEmpty()) return refuse(TFileProblem::Missing, ENOENT);
  const QByteArray name = QFile::encodeName(path);
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) return failed(errno);
  if (!S_ISREG(st.st_mode)) return kind(st);
  // Without waiting: a pipe put in the file's place meanwhile does not block.
  const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return failed(errno);
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return kind(st);
  }
  // Reads block again. Opened read-only with no other status flag, so clearing
  // them all clears exactly O_NONBLOCK.
  ::fcntl(fd, F_SETFL, 0);
  opened.Fd = fd;
  opened.Stamp = StampOfStatus(st);
  return opened;
}

TOpenedFile OpenListedRegularFile(int folderFd, const QByteArray& name) {
  TOpenedFile opened;
  opened.Problem = TFileProblem::Unreadable;
  const int fd = ::openat(folderFd, name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    opened.Error = errno;
    return opened;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return opened;
  }
  ::fcntl(fd, F_SETFL, 0);  // as OpenRegularFile: reads block again
  opened.Problem = TFileProblem::None;
  opened.Fd = fd;
  opened.Stamp = StampOfStatus(st);
  return opened;
}

QString RegularFileProblem(const QString& path, quint64 maxBytes) {
  const TOpenedFile opened = OpenRegularFile(path);
  switch (opened.Problem) {
    case TFileProblem::None: {
      // The size is looked at before a reader loads the file whole.
      struct stat st {};
      const bool tooLarge = ::fstat(opened.Fd, &st) == 0 && static_cast<quint64>(st.st_size) > maxBytes;
      ::close(opened.Fd);
      if (tooLarge) return TooLargeReason(st.st_size, maxBytes);
      return {};
    }
    case TFileProblem::Missing:
      return MissingFileReason(path);
    case TFileProblem::Folder:
      return QStringLiteral("das ist ein Ordner, keine Datei");
    case TFileProblem::NotRegular:
      return QStringLiteral("das ist keine gewöhnliche Datei");
    case TFileProblem::LinkLoop:
      return QStringLiteral("das ist eine Schleife symbolischer Verknüpfungen");
    case TFileProblem::Unreadable:
      break;
  }
  if (opened.Error == EACCES || opened.Error == EPERM) return QStringLiteral("die Datei kann nicht gelesen werden");
  return QStringLiteral("die Datei kann nicht gelesen werden (%1)").arg(SystemReason(opened.Error));
}

QString SystemReason(int error) {
  switch (error) {
    case ENAMETOOLONG:
      return QStringLiteral("der Name ist zu lang");
    case ENOSPC:
    case EFBIG:
#ifdef EDQUOT
    case EDQUOT:
#endif
      return QStringLiteral("der Datenträger ist voll");
    case EROFS:
      return QStringLiteral("der Datenträger ist schreibgeschützt");
    case EACCES:
    case EPERM:
      return QStringLiteral("keine Berechtigung");
    case EIO:
      return QStringLiteral("Ein-/Ausgabefehler beim Zugriff auf den Datenträger");
    case EMLINK:
      return QStringLiteral("zu viele Verknüpfungen");
    case ELOOP:
      return QStringLiteral("eine Schleife symbolischer Verknüpfungen");
    case ENOENT:
      return QStringLiteral("die Datei oder ihr Ordner fehlt");
    case ENOTDIR:
      return QStringLiteral("ein Teil des Pfades ist kein Ordner");
    case EISDIR:
      return QStringLiteral("das ist ein Ordner, keine Datei");
    case ENOMEM:
      return QStringLiteral("nicht genug Arbeitsspeicher");
    case EBUSY:
    case ETXTBSY:
      return QStringLiteral("die Datei ist belegt");
    default:
      return QString::fromLocal8Bit(std::strerror(error));
  }
}

QString MissingFileReason(const QString& path) {
  // A name that is no UTF-8 comes to us with its bad bytes replaced, so the
  // name as written does not reach the file: it is no use saying it is missing.
  if (path.contains(QChar::ReplacementCharacter))
    return QStringLiteral(
        "der Dateiname enthält Bytes, die kein gültiges UTF-8 sind; er lässt sich nicht darstellen und die Datei "
        "so nicht öffnen");
  return QStringLiteral("die Datei fehlt");
}

QString TooLargeReason(qint64 size, quint64 limit) {
  // Whole MiB, rounded up, so that a file just over the limit does not read as of its size.
  const qint64 mib = (size + (qint64(1) << 20) - 1) >> 20;
  return QStringLiteral("die Datei ist %1 MiB groß, Skin-Dateien dürfen höchstens %2 MiB groß sein")
      .arg(mib)
      .arg(limit >> 20);
}

}  // namespace vk
