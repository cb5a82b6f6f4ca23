// Opening a skin that names a broken bitmap from the public bitmap corpus:
// either the picture decodes and shows, or the opening shows its message naming
// the skin, section, key and file, and the editor stays exactly as it was.

#include <QDir>
#include <QFile>
#include <iostream>

#include "SkinFixture.h"
#include "disk/PictureLoader.h"
#include "tests/support/BitmapCorpus.h"
#include "toolkit/FindControl.h"

using namespace testing_support;

namespace {

struct Target {
  int Slot;  // the slot whose file the corpus file replaces
  const char* Section;
  const char* Key;
};

// A page background and an element's up bitmap: the two ways an opening uses a
// picture (a fixed image, and the same picture on every page copy).
constexpr Target Targets[] = {{19, "dlg_main", "bitmap1"}, {94, "btn_play", "bitmap_up"}};

class BitmapCorpus : public SkinTest {};

TEST_F(BitmapCorpus, BadBitmapsOpenOrAreReportedWithoutChange) {
  const QDir corpus = VELKAR_CORPUS_FOLDER("b");
  const QStringList files = corpus.entryList({QStringLiteral("*.bmp")}, QDir::Files, QDir::Name);
  ASSERT_FALSE(files.isEmpty());

  const QString folder = QFileInfo(WriteSkin(QStringLiteral("korpus"))).absolutePath();
  const QString skinFile = folder + QStringLiteral("/demo.zrk");
  std::vector<std::string> originals;
  for (const Target& target : Targets)
    originals.push_back(
        ReadBytes(folder + QLatin1Char('/') + Plan.Bitmaps[static_cast<std::size_t>(target.Slot)].FileName));

  const auto play = std::find_if(skin::Elements.begin(), skin::Elements.end(),
                                 [](const skin::SkinElement& e) { return e.Section == "btn_play"; });
  ASSERT_NE(play, skin::Elements.end());
  ASSERT_EQ(play->FirstSlot, 94);
  int opened = 0;
  int refused = 0;
  for (const QString& name : files) {
    for (std::size_t t = 0; t < std::size(Targets); ++t) {
      const Target& target = Targets[t];
      const demo::DemoBitmap& bitmap = Plan.Bitmaps[static_cast<std::size_t>(target.Slot)];
      SCOPED_TRACE(name.toStdString() + " as " + target.Section + " " + target.Key);
      for (std::size_t other = 0; other < std::size(Targets); ++other)
        WriteBytes(folder + QLatin1Char('/') + Plan.Bitmaps[static_cast<std::size_t>(Targets[other].Slot)].FileName,
                   originals[other]);
      const QString path = folder + QLatin1Char('/') + bitmap.FileName;
      WriteBytes(path, ReadBytes(corpus.filePath(name)));

      // What the picture loader makes of the file by itself.
      std::optional<QImage> picture;
      QString reason;
      try {
        picture = vk::LoadPicture(path);
      } catch (const vk::EPictureError& error) {
        reason = error.Reason;
      }

      ASSERT_TRUE(Open(*Form, DemoFile).empty());
      Form->Document().SelectOnly(12);
      const Snapshot before = Take(*Form);
      const std::vector<QString> errors = Open(*Form, skinFile);
      if (picture) {
        ++opened;
        EXPECT_TRUE(errors.empty()) << errors[0].toStdString();
        const vk::TImage* shown = target.Slot == 19 ? vk::Control<vk::TImage>(*Form, "ImageP")
                                                    : qobject_cast<const vk::TImage*>(Form->LeadImage(*play));
        ASSERT_TRUE(shown);
        // Size and format only: Qt leaves the pixels that a broken run-length
        // stream skips undefined, so two decodes of badrle.bmp differ in content.
        EXPECT_EQ(shown->Picture().size(), picture->size());
        EXPECT_EQ(shown->Picture().format(), picture->format());
        EXPECT_EQ(Form->Document().SkinFile(), skinFile);
      } else {
        ++refused;
        EXPECT_TRUE(reason.contains(QStringLiteral("„%1“").arg(bitmap.FileName))) << reason.toStdString();
        EXPECT_EQ(errors, std::vector<QString>{
                              QStringLiteral("Der Skin „demo.zrk“ kann nicht geöffnet werden: "
                                             "Abschnitt %1, Schlüssel %2: %3.")
                                  .arg(QString::fromUtf8(target.Section), QString::fromUtf8(target.Key), reason)});
        EXPECT_EQ(Take(*Form), before);
      }
    }
  }
  std::cout << files.size() << " corpus files, " << opened << " openings, " << refused << " refusals" << std::endl;
}

}  // namespace
