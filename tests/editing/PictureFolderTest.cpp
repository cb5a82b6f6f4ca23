// Where the picture dialog starts: in the folder of the picture being
// replaced, else in the open skin's folder; never where the dialog was used
// last, which after "Neu" or another skin is another skin's folder.

#include <QDir>

#include "EditingFixture.h"
#include "skin/Catalogue.h"
#include "toolkit/FindControl.h"

namespace {

TEST_F(EditingTest, ThePictureDialogStartsWhereTheReplacedPictureIs) {
  const QString skinFolder = QDir(dir.path()).absolutePath();
  QDir(dir.path()).mkdir("elsewhere");
  const QString elsewhere = skinFolder + "/elsewhere";
  const QString chosen = WriteBmp(elsewhere + "/neu.bmp", {20, 10}, qRgb(1, 2, 3));
  Click(Image(9, skin::Page::Player));

  // The up picture lies in the skin's folder; another folder is chosen for it.
  dialogs.Pictures.push_back(chosen);
  DoubleClick(form->Preview(skin::State::Up));
  ASSERT_EQ(Slot(*Element(9).SlotOf(skin::State::Up)), chosen);
  // The do picture: in the skin's folder, not where the last dialog ended.
  DoubleClick(form->Preview(skin::State::Do));
  // The up picture again: where it lies now.
  DoubleClick(form->Preview(skin::State::Up));
  // Its folder gone: the skin's folder.
  ASSERT_TRUE(QDir(elsewhere).removeRecursively());
  DoubleClick(form->Preview(skin::State::Up));
  // A fixed picture ("Player-Sicht") alike.
  DoubleClick(vk::Control<vk::TImage>(*form, "ImageLeft"));

  EXPECT_EQ(dialogs.PictureFolders, QStringList({skinFolder, skinFolder, elsewhere, skinFolder, skinFolder}));
  EXPECT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
}

}  // namespace
