// A folder that disappears between opening and saving: the save names the file
// and the missing folder, creates nothing, and the editor goes on with the skin
// it holds, so that a save elsewhere still writes all of it.

#include <QDir>
#include <QFile>

#include "SkinFixture.h"
#include "toolkit/FindControl.h"

using namespace testing_support;

namespace {

class VanishedFolder : public SkinTest {
 protected:
  void SetUp() override {
    SkinTest::SetUp();
    ASSERT_TRUE(Open(*Form, DemoFile).empty());
    QDir(Temp.path()).mkpath(QStringLiteral("out"));
    // What a save of the opened skin writes while every folder is there.
    ASSERT_TRUE(Save(*Form, Temp.filePath(QStringLiteral("out/vorher.zrk"))).empty());
    Saved = ReadBytes(Temp.filePath(QStringLiteral("out/vorher.zrk")));
    ASSERT_FALSE(Saved.empty());
  }

  // Saves into `file` after its folder is gone; expects the one message and an
  // editor that still saves the whole skin elsewhere.
  void ExpectReported(const QString& file) {
    const QString folder = QFileInfo(file).absolutePath();
    ASSERT_FALSE(QFileInfo::exists(folder));
    const Snapshot before = Take(*Form);
    EXPECT_EQ(Save(*Form, file),
              std::vector<QString>{
                  QStringLiteral("Der Skin „%1“ kann nicht gespeichert werden: der Ordner „%2“ existiert nicht.")
                      .arg(QFileInfo(file).fileName(), folder)});
    EXPECT_FALSE(QFileInfo::exists(folder));
    EXPECT_EQ(Take(*Form), before);
    EXPECT_TRUE(vk::Control<QPushButton>(*Form, "Speichern")->isEnabled());

    const QString elsewhere = Temp.filePath(QStringLiteral("out/nachher.zrk"));
    ASSERT_TRUE(Save(*Form, elsewhere).empty());
    EXPECT_EQ(ReadBytes(elsewhere), Saved);
  }

  std::string Saved;
};

TEST_F(VanishedFolder, TargetFolderRemovedAfterOpening) {
  // The target is a copy of the opened skin in a folder of its own.
  const QString folder = Temp.filePath(QStringLiteral("ziel"));
  ASSERT_TRUE(QDir().mkpath(folder));
  const QString target = folder + QStringLiteral("/ziel.zrk");
  ASSERT_TRUE(QFile::copy(DemoFile, target));
  ASSERT_TRUE(QDir(folder).removeRecursively());
  ExpectReported(target);
}

TEST_F(VanishedFolder, OpenedSkinsOwnFolderRemoved) {
  // The readers hold the opened skin's text, so nothing of it needs the folder.
  ASSERT_TRUE(QDir(QFileInfo(DemoFile).absolutePath()).removeRecursively());
  ExpectReported(DemoFile);
}

}  // namespace
