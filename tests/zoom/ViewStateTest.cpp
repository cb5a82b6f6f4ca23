// The view of a skin is kept per skin file in the state folder: zoom, page,
// guides, grid, locked and hidden elements come back when that skin opens
// again, in a new window; another skin opens without them; a view file that
// cannot be read is ignored. Nothing of it reaches the skin or its folder.

#include <gtest/gtest.h>
#include <QAction>
#include <QDir>
#include <QFile>
#include <QSignalSpy>

#include "editor/files/ViewKeeper.h"
#include "editor/views/PageZoom.h"
#include "tests/zoom/ShownDemoSkin.h"

namespace {

class ViewState : public TShownDemoSkin {
 protected:
  ViewState() : TShownDemoSkin({1100, 800}) {}

  QString Skin() const { return dir.filePath(demo::DemoSkinFileName); }
  editor::TWorkingState& Working() const { return form->Document().Working(); }
  editor::TPageZoom* PageZoom() const { return form->findChild<editor::TPageZoom*>(QStringLiteral("PageZoom")); }
  static int Thing(const char* section) {
    for (const skin::SkinElement& element : skin::Elements)
      if (std::string_view(element.Section) == section) return element.Index;
    return -1;
  }
  // A new window on the skin `file`, as after a restart.
  void Reopen(const QString& file) {
    form.reset();
    form = std::make_unique<TForm1>(dialogs);
    form->setGeometry(0, 0, 1100, 800);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Open(file);
  }
  // The author's working state, set by hand as the commands set it.
  void Arrange() {
    form->Document().SetSelection({Thing("btn_exit")});
    form->findChild<QAction*>(QStringLiteral("ActionLockSelection"))->trigger();
    form->Document().SetSelection({Thing("btn_play")});
    form->findChild<QAction*>(QStringLiteral("ActionHideSelection"))->trigger();
    Working().AddGuide({1, true, 120});
    Working().AddGuide({1, false, -4});
    Working().SetGridStep(16);
    Working().SetGridOn(true);
    form->Notebook()->SetPageIndex(1);
    PageZoom()->SetPercent(200, {0, 0});
  }
};

TEST_F(ViewState, TheViewComesBackWithItsSkinAndAnotherSkinOpensWithoutIt) {
  const QStringList skinFolder = QDir(dir.path()).entryList(QDir::Files);
  Arrange();
  // Written a moment after the change.
  auto* keeper = form->findChild<editor::TViewKeeper*>(QStringLiteral("ViewKeeper"));
  QSignalSpy written(keeper, &editor::TViewKeeper::Written);
  ASSERT_TRUE(written.wait(5000));
  EXPECT_EQ(written.last().at(0).toString(), editor::ViewFileFor(Skin()));
  EXPECT_TRUE(editor::ViewFileFor(Skin()).startsWith(editor::ViewFolder()));
  EXPECT_TRUE(QFile::exists(editor::ViewFileFor(Skin())));

  Reopen(Skin());
  EXPECT_TRUE(Working().IsLocked(Thing("btn_exit")));
  EXPECT_TRUE(Working().IsHidden(Thing("btn_play")));
  EXPECT_FALSE(Working().IsLocked(Thing("btn_play")));
  EXPECT_EQ(Working().Guides(), (std::vector<editor::TGuide>{{1, true, 120}, {1, false, -4}}));
  EXPECT_TRUE(Working().GridOn());
  EXPECT_EQ(Working().GridStep(), 16);
  EXPECT_EQ(PageZoom()->Percent(), 200);
  EXPECT_EQ(form->Notebook()->PageIndex(), 1);
  EXPECT_FALSE(
      form->PageImage(*skin::ElementByIndex(Thing("btn_play")), skin::Page::Player)->isVisibleTo(form->Pages()[0]));
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), skinFolder) << "nothing is written beside the skin";

  // A copy of the skin elsewhere is another skin: its view is its own.
  QTemporaryDir other;
  QString error;
  ASSERT_TRUE(demo::WriteDemoSkin(other.path(), {}, &error)) << error.toStdString();
  Open(QDir(other.path()).filePath(demo::DemoSkinFileName));
  EXPECT_TRUE(Working().Locked().empty());
  EXPECT_TRUE(Working().Hidden().empty());
  EXPECT_TRUE(Working().Guides().empty());
  EXPECT_FALSE(Working().GridOn());
  EXPECT_EQ(Working().GridStep(), 8);
  // And the first one's view is still there when it is opened again.
  Open(Skin());
  EXPECT_TRUE(Working().IsLocked(Thing("btn_exit")));
}

TEST_F(ViewState, AViewFileThatCannotBeReadIsIgnored) {
  Arrange();
  Reopen(Skin());
  ASSERT_TRUE(Working().IsLocked(Thing("btn_exit")));
  const QString file = editor::ViewFileFor(Skin());
  const QByteArray good = [&] {
    QFile read(file);
    EXPECT_TRUE(read.open(QIODevice::ReadOnly));
    return read.readAll();
  }();
  // Cut short, a line it does not know, an unknown element, a zoom out of range, no text at all.
  const QByteArray damaged[] = {good.left(good.size() - 3), good + "farbe rot\n", good + "gesperrt btn_nothing\n",
                                QByteArray(good).replace("zoom 200", "zoom 9000"), QByteArray("\x01\x02\xff garbage")};
  for (const QByteArray& bytes : damaged) {
    SCOPED_TRACE(bytes.right(30).toStdString());
    form.reset();
    QFile write(file);
    ASSERT_TRUE(write.open(QIODevice::WriteOnly | QIODevice::Truncate));
    write.write(bytes);
    write.close();
    Reopen(Skin());
    EXPECT_TRUE(dialogs.Errors.isEmpty());
    EXPECT_TRUE(Working().Locked().empty());
    EXPECT_TRUE(Working().Guides().empty());
    EXPECT_EQ(PageZoom()->Percent(), 100);
  }
  // A folder in the file's place is passed over as well.
  form.reset();
  QFile::remove(file);
  ASSERT_TRUE(QDir().mkpath(file));
  Reopen(Skin());
  EXPECT_TRUE(Working().Locked().empty());
  QDir(file).removeRecursively();
}

TEST(ViewText, ReadsWhatItWrites) {
  editor::TViewState state;
  state.Percent = 37;
  state.Page = 2;
  state.Locked = {QStringLiteral("btn_exit"), QStringLiteral("btn_play")};
  state.Hidden = {QStringLiteral("c_combo_streams")};
  state.Guides = {{0, true, 0}, {2, false, 999}, {1, true, -30}};
  state.GridOn = true;
  state.GridStep = 64;
  EXPECT_EQ(editor::ReadViewText(editor::ViewText(state)), state);
}

}  // namespace
