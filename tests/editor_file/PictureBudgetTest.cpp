// All pictures of an opening share one memory budget, checked from each file's
// header before it is decoded: a skin that names many huge bitmaps fails at the
// one that crosses it, naming that file, and the editor stays as it was. The
// skin still open counts against the same budget. Every limit on a picture's
// size - its sides, its bytes, the budget - is one rule told in one text, the
// same in the error box, in the status bar and in the skin check.

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdlib>

#include "SkinFixture.h"
#include "check/SkinCheck.h"
#include "editor/files/LoadSkin.h"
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
                                      "Schlüssel bitmap_left: die Datei „riesig4.bmp“ ist zu groß (laut Dateikopf "
                                      "8192 × 8192 Pixel; erlaubt sind höchstens 16384 Pixel je Seite, 256 MiB je "
                                      "Bild und 1024 MiB für alle Bilder einer Öffnung)."));
  EXPECT_EQ(Take(*Form), before);
}

TEST_F(PictureBudget, CountsEveryDecodedPictureOnce) {
  QString error;
  const std::unique_ptr<editor::LoadedSkin> skin = editor::LoadSkin(DemoFile, error);
  ASSERT_TRUE(skin) << error.toStdString();
  const qint64 needed = skin->Pictures.Bytes();
  EXPECT_TRUE(editor::LoadSkin(DemoFile, error, editor::OpeningPictureBudget - needed)) << error.toStdString();
  EXPECT_FALSE(editor::LoadSkin(DemoFile, error, editor::OpeningPictureBudget - needed + 1));
  EXPECT_TRUE(error.contains(QStringLiteral("ist zu groß"))) << error.toStdString();
}

// A run-length bitmap whose header claims `width` x `height` (a negative
// height: stored top-down) and whose codes end the picture at once: decodable
// within the limits, a few hundred bytes on disk whatever it claims.
QByteArray Claiming(int width, int height) {
  constexpr int kRle8 = 1;
  return BitmapBytes(width, height, 8, kRle8, QByteArray("\x00\x01", 2), 256);
}

TEST_F(PictureBudget, EveryPictureOverALimitIsToldOneWayInTheWindowTheStatusBarAndTheCheck) {
  struct Row {
    const char* Name;
    std::vector<std::pair<std::string, std::string>> Keys;  // each names a file of its own with the picture
    int Width, Height;
    bool Fits;
  };
  const std::vector<std::pair<std::string, std::string>> up{{"btn_stop", "bitmap_up"}};
  const std::vector<std::pair<std::string, std::string>> three{
      {"dlg_main", "bitmap0"}, {"dlg_main", "bitmap1"}, {"dlg_main", "bitmap2"}};
  // Behind the menu bar's left and centre pieces, which the budget has counted
  // by then: crossed in the window and in the check alike, whatever the window
  // held before.
  std::vector<std::pair<std::string, std::string>> four = three;
  four.emplace_back("player_view", "bitmap_right");
  const Row rows[] = {
      {"as wide as a side may be", up, 16384, 1, true},
      {"one pixel wider", up, 16385, 1, false},
      {"as high as a side may be", up, 1, 16384, true},
      {"one pixel higher", up, 1, 16385, false},
      {"one pixel higher, stored top-down", up, 1, -16385, false},
      {"wide and low, 200,000 pixels", up, 20000, 10, false},
      {"256 MiB, as much as one picture may take", up, 8192, 8192, true},
      {"one row more", up, 8192, 8193, false},
      {"16384 square, which Qt's reader still reads", up, 16384, 16384, false},
      {"20000 square, past Qt's own bound", up, 20000, 20000, false},
      {"three of 256 MiB with the skin's others, within the opening's budget", three, 8192, 8192, true},
      {"a fourth crosses it", four, 8192, 8192, false},
  };
  const QString folder = QFileInfo(DemoFile).absolutePath();
  const QString skinFile = folder + QStringLiteral("/probe.zrk");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.Name);
    std::string text = ReadBytes(DemoFile);
    QStringList pictures;
    for (const auto& [section, key] : row.Keys) {
      const std::string name = "probe" + std::to_string(pictures.size() + 1) + ".bmp";
      pictures << folder + QLatin1Char('/') + QString::fromStdString(name);
      WriteBmp(pictures.back(), QSize(64, 24), qRgb(200, 10, 10));
      text = SetKey(text, section, key, name);
    }
    WriteBytes(skinFile, text);
    // A window of its own, holding only the small pictures first: what an
    // earlier row held never counts against this row's budget.
    TForm1 form(Dialogs);
    ASSERT_TRUE(Open(form, skinFile).empty());

    for (const QString& picture : pictures) WriteBytes(picture, Claiming(row.Width, row.Height).toStdString());
    const auto& [lastSection, lastKey] = row.Keys.back();
    const QString key = QString::fromStdString(lastKey);

    // The check: the reason it gives names the size the header claims.
    QString problem;
    const std::optional<std::vector<check::TFinding>> findings =
        check::CheckSkinFile(skinFile, QStringLiteral("probe.zrk"), problem);
    ASSERT_TRUE(findings) << problem.toStdString();
    const auto broken = std::find_if(findings->begin(), findings->end(),
                                     [](const check::TFinding& f) { return f.Id == check::Rule::PictureBroken; });
    // Reopening: the error box.
    const std::vector<QString> errors = Open(form, skinFile);
    // A changed picture taken up again: what the status bar shows.
    const std::optional<QString> reloaded =
        row.Keys.size() == 1 ? form.Document().ReloadPicture(pictures.back()) : std::nullopt;

    if (row.Fits) {
      EXPECT_EQ(broken, findings->end()) << broken->Text.toStdString();
      EXPECT_TRUE(errors.empty()) << errors.front().toStdString();
      EXPECT_FALSE(reloaded) << reloaded->toStdString();
      continue;
    }
    ASSERT_NE(broken, findings->end());
    EXPECT_EQ(broken->Section, QString::fromStdString(lastSection));
    EXPECT_EQ(broken->Key, key);
    ASSERT_TRUE(broken->Text.startsWith(key + QStringLiteral(": "))) << broken->Text.toStdString();
    const QString reason = broken->Text.mid(key.size() + 2);
    EXPECT_TRUE(reason.startsWith(QStringLiteral("die Datei „%1“ ist zu groß (laut Dateikopf %2 × %3 Pixel;")
                                      .arg(QFileInfo(pictures.back()).fileName())
                                      .arg(row.Width)
                                      .arg(std::abs(row.Height))))
        << reason.toStdString();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(errors[0].endsWith(QStringLiteral("Schlüssel %1: %2.").arg(key, reason))) << errors[0].toStdString();
    if (row.Keys.size() == 1) {
      ASSERT_TRUE(reloaded);
      EXPECT_TRUE(reloaded->startsWith(QStringLiteral("Das Bild „")) &&
                  reloaded->endsWith(QStringLiteral(" kann nicht geladen werden: %1.").arg(reason)))
          << reloaded->toStdString();
    }
  }
}

}  // namespace
