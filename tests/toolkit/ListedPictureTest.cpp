// A picture opened relative to its listed folder (as an opening opens the
// files its listing shows as regular) reads as through its path, and whatever
// stands there by the time it is opened is told exactly as LoadPicture tells it.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "disk/PictureLoader.h"
#include "tests/support/Bitmaps.h"

using namespace testing_support;

namespace {

// What the loader makes of `name` in `folder`: the picture's size, or its reason.
template <typename Load>
QString Outcome(Load load) {
  try {
    const QImage picture = load();
    return QStringLiteral("%1x%2").arg(picture.width()).arg(picture.height());
  } catch (const vk::EPictureError& error) {
    return error.Message();
  }
}

}  // namespace

TEST(ListedPicture, ReadsAndFailsAsThroughItsPath) {
  QTemporaryDir dir;
  WriteBmp(dir.filePath(QStringLiteral("knopf.bmp")), QSize(7, 5), qRgb(1, 2, 3));
  ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("rohr.bmp"))).constData(), 0600), 0);
  ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("ordner.bmp")));
  const int folder = ::open(QFile::encodeName(dir.path()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(folder, 0);
  // A picture, and what may stand at a listed name by the time it is opened:
  // nothing, a pipe (never waited on), a folder.
  for (const char* name : {"knopf.bmp", "weg.bmp", "rohr.bmp", "ordner.bmp"}) {
    SCOPED_TRACE(name);
    const QString path = dir.filePath(QString::fromUtf8(name));
    EXPECT_EQ(Outcome([&] { return vk::LoadListedPicture(path, folder, name, vk::OpeningPictureBudget); }),
              Outcome([&] { return vk::LoadPicture(path); }));
  }
  ::close(folder);
}
