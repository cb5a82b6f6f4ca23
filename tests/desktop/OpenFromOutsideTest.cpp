// A skin that comes from outside the window, named on the command line or
// dropped onto it, opens as "Öffnen" opens it; a failure shows the error box
// over the window and leaves it as it was. A drag of anything but one .zrk file
// is refused while it is still over the window.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <functional>
#include <optional>
#include <vector>

#include "QStringPrinter.h"
#include "app/DropSkin.h"
#include "app/OpenSoon.h"
#include "app/StartEditor.h"
#include "app/Unit1.h"
#include "support/ScriptedDialogs.h"
#include "tests/support/DemoSkinIn.h"
#include "toolkit/FindControl.h"
#include "tools/demo-skin/DemoSkin.h"

namespace {

// What an opening changes in a window, in a comparable form: every control's
// place, size and visibility, every bitmap slot, the opened file.
struct Fingerprint {
  QString SkinFile;
  std::vector<QString> Slots;
  std::vector<std::pair<QString, QRect>> Geometry;
  std::vector<bool> Shown;
  bool SaveEnabled = false;
  bool operator==(const Fingerprint&) const = default;
};

Fingerprint Take(const TForm1& form) {
  Fingerprint f;
  f.SkinFile = form.Document().SkinFile();
  f.Slots.assign(form.Document().BitmapPath().begin(), form.Document().BitmapPath().end());
  for (const QWidget* child : form.findChildren<QWidget*>()) {
    // Qt's own parts (the scroll bars' frames of a page's scroll area) are laid
    // out when their page is first shown, not by an opening.
    if (child->objectName().isEmpty() || child->objectName().startsWith(QStringLiteral("qt_"))) continue;
    f.Geometry.emplace_back(child->objectName(), child->geometry());
    f.Shown.push_back(!child->isHidden());
  }
  f.SaveEnabled = vk::Control<QPushButton>(form, "Speichern")->isEnabled();
  return f;
}

class OpenFromOutside : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temp.isValid());
    demoFile = testing_support::WriteDemoSkinIn(temp.filePath("demo"));
    ASSERT_EQ(demoFile, temp.filePath("demo/demo.zrk"));
  }

  // A shown window, as the program has it when it opens a skin.
  std::unique_ptr<TForm1> Window() {
    auto form = std::make_unique<TForm1>(dialogs);
    form->show();
    return form;
  }

  // Lets the queued opening run.
  static void Settle() { QTest::qWait(0); }

  QTemporaryDir temp;
  QString demoFile;
  // Answers "Öffnen" from a script and remembers each error box, with whether
  // the window it stood over was on screen.
  testing_support::TScriptedDialogs dialogs;
};

QMimeData* Files(const QStringList& files) {
  auto* data = new QMimeData;
  QList<QUrl> urls;
  for (const QString& file : files) urls << QUrl::fromLocalFile(file);
  data->setUrls(urls);
  return data;
}

// Sends a drag entering `target` (the window or one of its controls); true
// when the window takes it.
bool DragEnterAccepted(QWidget* target, const QMimeData* data) {
  QDragEnterEvent enter(QPoint(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &enter);
  return enter.isAccepted();
}

// A drag that enters `target` and is let go there. As in a real drag, the drop
// reaches only a widget that took the drag when it entered.
void Drop(QWidget* target, const QMimeData* data) {
  DragEnterAccepted(target, data);
  QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(target, &drop);
}

TEST_F(OpenFromOutside, EveryWayOpensTheSame) {
  auto byButton = Window();
  dialogs.Skins.Always = demoFile;
  byButton->OpenClick(vk::Control<QPushButton>(*byButton, "Open"));

  auto fromCommandLine = Window();
  velkar::OpenSkinSoon(*fromCommandLine, demoFile);
  EXPECT_FALSE(vk::Control<QPushButton>(*fromCommandLine, "Speichern")->isEnabled())
      << "opens only once the event loop runs";
  Settle();

  auto byDrop = Window();
  std::unique_ptr<QMimeData> data(Files({demoFile}));
  Drop(byDrop.get(), data.get());
  Settle();

  EXPECT_TRUE(dialogs.Errors.empty());
  const Fingerprint opened = Take(*byButton);
  EXPECT_TRUE(opened.SaveEnabled);
  EXPECT_EQ(opened.SkinFile, demoFile);
  EXPECT_TRUE(Take(*fromCommandLine) == opened);
  EXPECT_TRUE(Take(*byDrop) == opened);
}

TEST_F(OpenFromOutside, FailureShowsTheErrorOverTheWindowAndChangesNothing) {
  const QString missing = temp.filePath("fehlt.zrk");
  const std::vector<std::pair<const char*, std::function<void(TForm1&)>>> ways{
      {"command line", [&](TForm1& form) { velkar::OpenSkinSoon(form, missing); }},
      {"drop",
       [&](TForm1& form) {
         std::unique_ptr<QMimeData> data(Files({missing}));
         Drop(&form, data.get());
       }},
  };
  for (const auto& [way, open] : ways) {
    SCOPED_TRACE(way);
    dialogs.Errors.clear();
    auto form = Window();
    const Fingerprint empty = Take(*form);
    open(*form);
    Settle();
    ASSERT_EQ(dialogs.Errors.size(), 1);
    EXPECT_TRUE(dialogs.Errors[0].contains(QStringLiteral("„fehlt.zrk“"))) << dialogs.Errors[0].toStdString();
    EXPECT_EQ(dialogs.ErrorParent, form.get());
    EXPECT_TRUE(dialogs.ErrorParentVisible);
    EXPECT_TRUE(Take(*form) == empty);
  }
}

// Whether the editor's window held an open skin when any part of it was first painted.
class FirstPaint : public QObject {
 public:
  std::optional<bool> SkinOpen;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || SkinOpen) return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (auto* form = widget ? qobject_cast<TForm1*>(widget->window()) : nullptr) SkinOpen = form->Document().IsOpen();
    return false;
  }
};

// The program's start with a skin on its command line: the window's first
// paint shows the skin already, never an empty window first; a failed opening
// puts its error box over the shown window, which stays without a skin.
TEST_F(OpenFromOutside, TheStartPaintsTheNamedSkinAtOnce) {
  const struct {
    const char* Way;
    QString File;
    bool Opens;
  } cases[] = {{"opens", demoFile, true}, {"fails", temp.filePath("fehlt.zrk"), false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Way);
    dialogs.Errors.clear();
    FirstPaint watch;
    qApp->installEventFilter(&watch);
    std::optional<bool> openAtEnd;
    const int code = velkar::RunEditor(*qApp, dialogs, c.File, [&](TForm1& form) {
      form.repaint();  // a window not painted yet is painted now
      openAtEnd = form.Document().IsOpen();
      if (!c.Opens) {
        EXPECT_EQ(dialogs.ErrorParent, &form);
      }
      QCoreApplication::exit(0);
    });
    qApp->removeEventFilter(&watch);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(openAtEnd, c.Opens);
    EXPECT_EQ(watch.SkinOpen, c.Opens);
    EXPECT_EQ(dialogs.Errors.size(), c.Opens ? 0U : 1U);
    if (!c.Opens) {
      EXPECT_TRUE(dialogs.ErrorParentVisible);
    }
  }
}

TEST_F(OpenFromOutside, OnlyOneSkinFileIsTakenByADrag) {
  auto form = Window();
  const QString other = temp.filePath("demo/other.zrk");
  const auto text = [] {
    auto* data = new QMimeData;
    data->setText(QStringLiteral("demo.zrk"));
    return data;
  };
  const auto remote = [] {
    auto* data = new QMimeData;
    data->setUrls({QUrl(QStringLiteral("https://example.org/demo.zrk"))});
    return data;
  };
  const struct {
    const char* what;
    std::function<QMimeData*()> data;
    bool taken;
  } cases[] = {
      {"one skin", [&] { return Files({demoFile}); }, true},
      {"one skin, name in capitals", [&] { return Files({temp.filePath("demo/DEMO.ZRK")}); }, true},
      {"two skins",
       [&] {
         return Files({demoFile, other});
       },
       false},
      {"a bitmap", [&] { return Files({temp.filePath("demo/bg_player.bmp")}); }, false},
      {"a skin and a bitmap",
       [&] {
         return Files({demoFile, temp.filePath("demo/bg_player.bmp")});
       },
       false},
      {"a folder", [&] { return Files({temp.filePath("demo")}); }, false},
      {"a folder named like a skin",
       [&] {
         QDir(temp.path()).mkpath(QStringLiteral("ordner.zrk"));
         return Files({temp.filePath("ordner.zrk")});
       },
       false},
      {"a name ending in zrk without the dot", [&] { return Files({temp.filePath("demo/zrk")}); }, false},
      {"a remote address", remote, false},
      {"plain text", text, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<QMimeData> data(c.data());
    EXPECT_EQ(velkar::DroppedSkin(data.get()).has_value(), c.taken);
    EXPECT_EQ(DragEnterAccepted(form.get(), data.get()), c.taken);
    // Over a control that takes drops of its own (the name field takes text),
    // the window still decides.
    EXPECT_EQ(DragEnterAccepted(form->BitmapName(), data.get()), c.taken);
    EXPECT_EQ(DragEnterAccepted(vk::Control<vk::TImage>(*form, "ImageP"), data.get()), c.taken);
  }
  // A refused drop opens nothing.
  std::unique_ptr<QMimeData> two(Files({demoFile, demoFile}));
  Drop(form.get(), two.get());
  Settle();
  EXPECT_FALSE(vk::Control<QPushButton>(*form, "Speichern")->isEnabled());
  EXPECT_TRUE(dialogs.Errors.empty());
}

}  // namespace
