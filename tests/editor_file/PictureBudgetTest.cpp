// All pictures of an opening share one memory budget, checked from each file's
// header before it is decoded: a skin that names many huge bitmaps fails at the
// one that crosses it, naming that file, and the editor stays as it was. The
// skin still open counts against the same budget.

#include <QFile>

#include "SkinFixture.h"
#include "editor/SkinLoad.h"
#include "tests/support/Bitmaps.h"

using namespace testing_support;

namespace {

// A run-length bitmap of 8192 x 8192 pixels whose codes end the picture at
// once: a kilobyte on disk, 256 MiB at four bytes a pixel.
QByteArray HugeBitmap() {
  constexpr int kRle8 = 1;
  return BitmapBytes(8192, 8192, 8, kRle8, QByteArray("\x00\x01", 2), 256);
}

class PictureBudget : public SkinTest {};

TEST_F(PictureBudget, OpeningFailsAtTheFileThatCrossesIt) {
  ASSERT_TRUE(Open(*Form, DemoFile).empty());
  ASSERT_GT(Form->PictureCache().Bytes(), 0);
  const Snapshot before = Take(*Form);

  // Three huge pictures and what the open skin holds fit; the fourth does not.
  const QString folder = Temp.filePath(QStringLiteral("riesig"));
  const QString file = WriteSkin(QStringLiteral("riesig"));
  std::string text = ReadBytes(file);
  const std::pair<const char*, const char*> keys[] = {
      {"dlg_main", "bitmap0"}, {"dlg_main", "bitmap1"}, {"dlg_main", "bitmap2"}, {"player_view", "bitmap_left"}};
  int n = 0;
  for (const auto& [section, key] : keys) {
    const std::string name = "riesig" + std::to_string(++n) + ".bmp";
    WriteBytes(folder + "/" + QString::fromUtf8(name), HugeBitmap().toStdString());
    text = SetKey(text, section, key, name);
  }
  WriteBytes(file, text);

  const std::vector<QString> errors = Open(*Form, file);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], QStringLiteral("Der Skin „demo.zrk“ kann nicht geöffnet werden: Abschnitt player_view, "
                                      "Schlüssel bitmap_left: die Datei „riesig4.bmp“ überschreitet die Grenze von "
                                      "1024 MiB für alle Bilder einer Öffnung."));
  EXPECT_EQ(Take(*Form), before);
}

TEST_F(PictureBudget, CountsEveryDecodedPictureOnce) {
  QString error;
  const std::unique_ptr<editor::LoadedSkin> skin = editor::LoadSkin(DemoFile, error);
  ASSERT_TRUE(skin) << error.toStdString();
  const qint64 needed = skin->Pictures.Bytes();
  EXPECT_TRUE(editor::LoadSkin(DemoFile, error, editor::OpeningPictureBudget - needed)) << error.toStdString();
  EXPECT_FALSE(editor::LoadSkin(DemoFile, error, editor::OpeningPictureBudget - needed + 1));
  EXPECT_TRUE(error.contains(QStringLiteral("überschreitet die Grenze von 1024 MiB"))) << error.toStdString();
}

}  // namespace
