// "Im Bildprogramm öffnen" hands a file to the desktop's opener, which may run
// what is no picture: a desktop entry or a script that a downloaded skin names
// in a slot. Only a file that is a bitmap by its content and decodes as one is
// handed on; anything else is named in a message and nothing is started.

#include <QFileInfo>
#include <QMenu>
#include <QTest>

#include "SkinFixture.h"
#include "tests/support/Bitmaps.h"

using namespace testing_support;

namespace {

class ImageProgram : public SkinTest {
 protected:
  // Opens the demo skin with btn_stop's mo picture named `name`, then chooses
  // "Im Bildprogramm öffnen" in the context menu of the mo preview.
  void OpenStopMoInImageProgram(const std::string& name) {
    const QString skin = QFileInfo(DemoFile).absolutePath() + QStringLiteral("/probe.zrk");
    WriteBytes(skin, SetKey(ReadBytes(DemoFile), "btn_stop", "bitmap_mo", name));
    ASSERT_TRUE(Open(*Form, skin).empty());
    Form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(Form.get()));
    Form->Document().SelectOnly(ElementNamed("btn_stop").Index);
    QWidget* preview = Form->Preview(skin::State::Mo);
    QTest::mouseClick(Form->windowHandle(), Qt::RightButton, {}, preview->mapTo(Form.get(), preview->rect().center()));
    QMenu* menu = Form->ContextMenu();
    ASSERT_TRUE(menu);
    QAction* open = menu->findChild<QAction*>(QStringLiteral("OpenInImageProgram"));
    ASSERT_TRUE(open && open->isEnabled());
    open->trigger();
    menu->close();
  }
};

TEST_F(ImageProgram, OnlyABitmapByItsContentGoesToTheDesktop) {
  const QByteArray bitmap = BmpBytes(PlainImage(QSize(12, 10), qRgb(10, 200, 10)));
  const struct {
    const char* Name;
    const char* File;
    QByteArray Content;
    const char* Reason;  // what the message says after the file's name; none: handed on
  } rows[] = {
      {"a desktop entry", "start.desktop", "[Desktop Entry]\nType=Application\nExec=sh -c 'touch gelaufen'\n",
       "ist keine Windows-Bitmap"},
      {"a script", "start.sh", "#!/bin/sh\ntouch gelaufen\n", "ist keine Windows-Bitmap"},
      {"a script named as a bitmap", "script.bmp", "#!/bin/sh\ntouch gelaufen\n", "ist keine Windows-Bitmap"},
      {"a bitmap named as a desktop entry", "bild.desktop", bitmap, "hat keine bekannte Bilddateiendung"},
      {"a bitmap's header without its pixels", "kopf.bmp", bitmap.left(54), "ist unvollständig"},
      {"a bitmap", "echt.bmp", bitmap, nullptr},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.Name);
    const QString file = QFileInfo(DemoFile).absolutePath() + QLatin1Char('/') + QString::fromUtf8(row.File);
    WriteBytes(file, row.Content.toStdString());
    Dialogs.Errors.clear();
    Dialogs.OpenedWithDesktop.clear();
    OpenStopMoInImageProgram(row.File);
    if (!row.Reason) {
      EXPECT_EQ(Dialogs.OpenedWithDesktop, QStringList{file});
      EXPECT_TRUE(Dialogs.Errors.isEmpty()) << Dialogs.Errors.join('\n').toStdString();
      continue;
    }
    EXPECT_TRUE(Dialogs.OpenedWithDesktop.isEmpty());
    ASSERT_EQ(Dialogs.Errors.size(), 1);
    EXPECT_TRUE(
        Dialogs.Errors[0].startsWith(QStringLiteral("Das Bild „%1“ kann nicht im Bildprogramm geöffnet werden: "
                                                    "die Datei „%2“ %3")
                                         .arg(file, QString::fromUtf8(row.File), QString::fromUtf8(row.Reason))))
        << Dialogs.Errors[0].toStdString();
  }
}

}  // namespace
