// An opened skin holds each bitmap file's pixels once: every image that shows
// the same file (an element's copies on the three pages, the menu bar pieces in
// the player view and in ListPlayer, slots that name the same file) shares one
// decoded picture, and different files are different pictures.

#include <QFileInfo>
#include <QHash>
#include <QSet>

#include "SkinFixture.h"
#include "skin/SkinPaths.h"
#include "toolkit/FindControl.h"

using namespace testing_support;

namespace {

class SharedPixels : public SkinTest {};

struct Shown {
  QString Where;
  const vk::TImage* Image;
};

// The images an opening fills, grouped by the file they show.
QHash<QString, std::vector<Shown>> ImagesByFile(const TForm1& form) {
  QHash<QString, std::vector<Shown>> byFile;
  const auto fileOf = [&](int slot) {
    const QString path = skin::ResolveBitmapPath(form.Document().SkinDir(),
                                                 form.Document().BitmapPath()[static_cast<std::size_t>(slot)]);
    const QString canonical = QFileInfo(path).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical;
  };
  for (int slot = 0; slot < skin::FixedSlotCount; ++slot)
    byFile[fileOf(slot)].push_back({QStringLiteral("slot %1").arg(slot), form.FixedImage(slot)});
  const vk::TImage* listCopies[] = {vk::Control<vk::TImage>(form, "Image1"), vk::Control<vk::TImage>(form, "Image2"),
                                    vk::Control<vk::TImage>(form, "Image3")};
  for (int slot = 0; slot < 3; ++slot)
    byFile[fileOf(slot)].push_back({QStringLiteral("Image%1").arg(slot + 1), listCopies[slot]});
  for (const skin::SkinElement& element : skin::Elements) {
    if (element.IsLabel()) continue;
    for (skin::Page page : skin::AllPages)
      if (const vk::TImage* image = form.PageImageAsImage(element, page))
        byFile[fileOf(element.FirstSlot)].push_back(
            {QStringLiteral("%1 page %2").arg(QString::fromUtf8(element.Section)).arg(static_cast<int>(page)), image});
  }
  return byFile;
}

TEST_F(SharedPixels, EachFileIsOnePictureAcrossAllItsImages) {
  // The demo, and random skins whose values differ from the files' names in case
  // and where several slots may name one file.
  std::vector<std::optional<std::uint32_t>> seeds{std::nullopt, 17u, 4711u};
  for (const auto& seed : seeds) {
    SCOPED_TRACE(seed ? *seed : 0u);
    demo::DemoSkinOptions options;
    options.RandomSeed = seed;
    const QString file = WriteSkin(QStringLiteral("s%1").arg(seed ? *seed : 0u), options);
    TForm1 form(Dialogs);
    ASSERT_TRUE(Open(form, file).empty());

    const QHash<QString, std::vector<Shown>> byFile = ImagesByFile(form);
    QSet<qint64> keys;
    for (auto group = byFile.cbegin(); group != byFile.cend(); ++group) {
      const Shown& first = group->front();
      ASSERT_FALSE(first.Image->Picture().isNull()) << first.Where.toStdString();
      for (const Shown& other : *group) {
        EXPECT_EQ(other.Image->Picture().cacheKey(), first.Image->Picture().cacheKey())
            << group.key().toStdString() << ": " << other.Where.toStdString() << " vs " << first.Where.toStdString();
        EXPECT_EQ(other.Image->Picture().constBits(), first.Image->Picture().constBits()) << other.Where.toStdString();
      }
      keys.insert(first.Image->Picture().cacheKey());
    }
    EXPECT_EQ(keys.size(), byFile.size());
  }
}

TEST_F(SharedPixels, PreviewsShareThePagesPicturesAndKeepOnlyWhatIsShown) {
  const QString file = WriteSkin(QStringLiteral("previews"), {});
  TForm1 form(Dialogs);
  ASSERT_TRUE(Open(form, file).empty());
  const skin::SkinElement& play = *skin::ElementByIndex(24);  // btn_play, four states
  form.ElementClick(play, form.LeadImage(play));
  EXPECT_EQ(form.Preview(skin::State::Up)->Picture().constBits(),
            form.PageImageAsImage(play, skin::Page::Player)->Picture().constBits());
  const uchar* down = form.Preview(skin::State::Do)->Picture().constBits();
  ASSERT_NE(down, nullptr);

  // Selecting it again while its pictures show decodes nothing again.
  form.ElementClick(play, form.LeadImage(play));
  EXPECT_EQ(form.Preview(skin::State::Do)->Picture().constBits(), down);
  EXPECT_NE(form.PictureCache().Find(skin::ResolveBitmapPath(
                form.Document().SkinDir(), form.Document().BitmapPath()[static_cast<std::size_t>(play.FirstSlot + 1)])),
            nullptr);

  // Another element's selection lets go of the states nothing shows any more;
  // the up bitmaps stay, the pages show them.
  const skin::SkinElement& stop = *skin::ElementByIndex(25);
  form.ElementClick(stop, form.LeadImage(stop));
  EXPECT_EQ(form.PictureCache().Find(skin::ResolveBitmapPath(
                form.Document().SkinDir(), form.Document().BitmapPath()[static_cast<std::size_t>(play.FirstSlot + 1)])),
            nullptr);
  form.ElementClick(play, form.LeadImage(play));
  EXPECT_EQ(form.Preview(skin::State::Up)->Picture().constBits(),
            form.PageImageAsImage(play, skin::Page::Player)->Picture().constBits());
}

}  // namespace
