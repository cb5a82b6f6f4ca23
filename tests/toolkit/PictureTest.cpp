// Loading pictures and drawing them in the image control.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

#include "disk/PictureCache.h"
#include "disk/PictureLoader.h"
#include "tests/support/BitmapCorpus.h"
#include "tests/support/Bitmaps.h"
#include "tests/support/Child.h"
#include "tests/support/FileBytes.h"
#include "toolkit/Dialogs.h"
#include "toolkit/ErrorBox.h"
#include "toolkit/TImage.h"
#include "toolkit/TPanel.h"
#include "toolkit/TTabbedNotebook.h"

using namespace testing_support;

namespace {

// A small picture: blue everywhere, with a red bottom-left pixel (the colour an
// image draws transparent) and a red pixel at 1,1.
QImage Sample(int w = 4, int h = 3) {
  QImage img(w, h, QImage::Format_RGB32);
  img.fill(QColor(0, 0, 255));
  img.setPixel(0, h - 1, qRgb(255, 0, 0));
  // Needs a width and height of at least 2, or 1,1 lies outside the picture.
  img.setPixel(1, 1, qRgb(255, 0, 0));
  return img;
}

// Turns the outcome of a load into text that a table can compare: the Reason of the exception, or
// "geladen" when nothing is thrown. Each refusal is also checked for its full sentence, which
// holds the path as it was passed in, and for what() giving that sentence in UTF-8. An exception
// of another type passes through and fails the test.
QString ReasonOf(const QString& path) {
  try {
    vk::LoadPicture(path);
  } catch (const vk::EPictureError& e) {
    EXPECT_EQ(e.Message(), "Das Bild „" + path + "“ kann nicht geladen werden: " + e.Reason + ".");
    EXPECT_EQ(QString::fromUtf8(e.what()), e.Message());
    return e.Reason;
  }
  return "geladen";
}

TEST(PictureLoader, ReasonsNameTheFileAndTheFault) {
  QTemporaryDir dir;
  const QByteArray bmp = BmpBytes(Sample());
  struct Case {
    QString path;
    QString reason;
  };
  // "0" and "bild.txt" hold the bytes of a good bitmap, so the name alone gets them refused;
  // "text.bmp" is the reverse, a good name without a bitmap. "cut.bmp" ends inside the headers and
  // is measured against their 14 + 40 = 54 bytes, while "rows.bmp" has whole headers and is
  // measured against the full file size.
  const Case cases[] = {
      {WriteFile(dir, "ok.bmp", bmp), "geladen"},
      {WriteFile(dir, "UPPER.BMP", bmp), "geladen"},
      {dir.filePath("stop_up.bmp"), "die Datei „stop_up.bmp“ fehlt"},
      {QString(), "die Datei „“ fehlt"},
      {WriteFile(dir, "0", bmp), "die Datei „0“ hat keine bekannte Bilddateiendung"},
      {WriteFile(dir, "bild.txt", bmp), "die Datei „bild.txt“ hat keine bekannte Bilddateiendung"},
      {WriteFile(dir, "text.bmp", "PP_ZRK = Velkar Skin\r\n"), "die Datei „text.bmp“ ist kein lesbares Bild"},
      {WriteFile(dir, "empty.bmp", ""), "die Datei „empty.bmp“ ist kein lesbares Bild"},
      {WriteFile(dir, "cut.bmp", bmp.left(20)), "die Datei „cut.bmp“ ist unvollständig (20 von 54 Bytes)"},
      {WriteFile(dir, "rows.bmp", bmp.left(bmp.size() - 1)),
       QStringLiteral("die Datei „rows.bmp“ ist unvollständig (%1 von %2 Bytes)").arg(bmp.size() - 1).arg(bmp.size())},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path.toStdString());
    EXPECT_EQ(ReasonOf(c.path), c.reason);
  }
  // The folder exists and has a picture's extension, so the reason must be neither "fehlt" nor the
  // extension.
  QDir(dir.path()).mkdir("ordner.bmp");
  EXPECT_EQ(ReasonOf(dir.filePath("ordner.bmp")), "die Datei „ordner.bmp“ kann nicht gelesen werden");
}

// Small files are read whole and decoded from memory, large ones from the file
// as it is read: both give the same picture, the same faults and the stamp of
// the file decoded.
TEST(PictureLoader, SmallAndLargeFilesDecodeAlike) {
  QTemporaryDir dir;
  // Side 40 has rows of 120 bytes, 4800 in all. Side 1700 has rows of 5100 bytes, already a
  // multiple of four, so 8,670,000 bytes against the 8,388,608 of 8 MiB.
  for (const int side : {40, 1700}) {  // 1700 x 1700 at 24 bits is over 8 MiB
    SCOPED_TRACE(side);
    QImage img(side, side, QImage::Format_RGB32);
    // Red follows the column, green the row and blue both, so swapped axes, flipped rows or a
    // shift by anything but a multiple of 256 changes the picture.
    for (int y = 0; y < side; ++y)
      for (int x = 0; x < side; ++x) img.setPixel(x, y, qRgb(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF));
    const QByteArray bmp = BmpBytes(img);
    const QString path = WriteFile(dir, QStringLiteral("bild%1.bmp").arg(side), bmp);
    vk::TFileStamp stamp;
    const QImage loaded = vk::LoadPicture(path, vk::OpeningPictureBudget, &stamp);
    // QImage's comparison includes the format, so the loaded picture is brought to that of `img`
    // first.
    EXPECT_EQ(loaded.convertToFormat(QImage::Format_RGB32), img);
    EXPECT_EQ(stamp, vk::StampOf(path));
    EXPECT_EQ(stamp.Size, bmp.size());
    // One byte short is the smallest possible cut: for side 40 the reason reads 4853 of 4854
    // bytes.
    const QString cut = WriteFile(dir, QStringLiteral("cut%1.bmp").arg(side), bmp.left(bmp.size() - 1));
    EXPECT_EQ(ReasonOf(cut), QStringLiteral("die Datei „cut%1.bmp“ ist unvollständig (%2 von %3 Bytes)")
                                 .arg(side)
                                 .arg(bmp.size() - 1)
                                 .arg(bmp.size()));
  }
}

TEST(PictureLoader, UnreadableFile) {
  QTemporaryDir dir;
  const QString path = WriteFile(dir, "locked.bmp", BmpBytes(Sample()));
  QFile::setPermissions(path, QFileDevice::Permissions());
  // Root reads every file: the loader meets the lock as an ordinary user, who
  // reaches the folder but may not read the file.
  QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
  const TChildResult child = RunAsOrdinaryUser([&] { return ReasonOf(path).toStdString(); });
  ASSERT_TRUE(WIFEXITED(child.Status) && WEXITSTATUS(child.Status) == 0) << child.Status;
  EXPECT_EQ(QString::fromStdString(child.Text), "die Datei „locked.bmp“ kann nicht gelesen werden");
}

TEST(PictureLoader, HugeClaimedSizeIsRefusedBeforeDecoding) {
  // A valid 40-byte header that claims 100000 x 100000 pixels at 24 bits.
  const QByteArray bmp = BitmapBytes(100000, 100000, 24);
  QTemporaryDir dir;
  // Only the start is compared; what follows the semicolon is left open. At three bytes a pixel
  // the claim comes to 30,000,000,000 bytes.
  EXPECT_TRUE(ReasonOf(WriteFile(dir, "huge.bmp", bmp))
                  .startsWith("die Datei „huge.bmp“ ist zu groß (laut Dateikopf 100000 × 100000 Pixel;"));
}

// The size a bitmap's header states: 16-bit fields in the old 12-byte header,
// 32-bit ones (height negative for top-down rows) in the later ones.
QSize HeaderSize(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  // 26 bytes reach to the end of the height in both layouts: the header's own size is at 14, the
  // width at 18, and the height at 20 (two bytes) or 22 (four bytes). u() does not check the
  // length, so the file must hold them all.
  const QByteArray h = f.read(26);
  // Reads n bytes as a little-endian number, highest byte first: 00 FF gives 0xFF, then 0xFF00 =
  // 65280.
  auto u = [&](int at, int n) {
    quint32 v = 0;
    for (int i = n - 1; i >= 0; --i) v = (v << 8) | quint8(h[at + i]);
    return v;
  };
  if (u(14, 4) == 12) return QSize(int(u(18, 2)), int(u(20, 2)));
  // The height is made signed before abs(): 0xFFFFFFC0 is -64, which gives 64 rows.
  return QSize(int(u(18, 4)), std::abs(qint32(u(22, 4))));
}

TEST(PictureLoader, Corpus) {
  const QDir good = VELKAR_CORPUS_FOLDER("g");
  const QDir bad = VELKAR_CORPUS_FOLDER("b");
  // A missing or empty folder would let the loops below pass without testing anything.
  ASSERT_FALSE(good.entryList({"*.bmp"}, QDir::Files).isEmpty());
  ASSERT_FALSE(bad.entryList({"*.bmp"}, QDir::Files).isEmpty());
  for (const QFileInfo& f : good.entryInfoList({"*.bmp"}, QDir::Files)) {
    SCOPED_TRACE(f.fileName().toStdString());
    // Stays null when the load throws, so the size check fails as well.
    QImage img;
    EXPECT_NO_THROW(img = vk::LoadPicture(f.filePath()));
    EXPECT_EQ(img.size(), HeaderSize(f.filePath()));
  }
  for (const QFileInfo& f : bad.entryInfoList({"*.bmp"}, QDir::Files)) {
    SCOPED_TRACE(f.fileName().toStdString());
    // Either outcome is accepted for a bad file: a picture that is not null, or an EPictureError
    // that names the file. Any other exception fails the test.
    try {
      const QImage first = vk::LoadPicture(f.filePath());
      EXPECT_FALSE(first.isNull());
      // A damaged bitmap that loads must still show the same picture each time
      // (no leftover memory in skipped pixels, no colours past a short palette).
      const QImage second = vk::LoadPicture(f.filePath());
      EXPECT_EQ(first.convertToFormat(QImage::Format_ARGB32), second.convertToFormat(QImage::Format_ARGB32));
    } catch (const vk::EPictureError& e) {
      EXPECT_TRUE(e.Reason.contains(f.fileName()));
    }
  }
}

TEST(PictureLoader, KnownExtensionsIncludeBitmaps) {
  EXPECT_TRUE(vk::KnownPictureExtensions().contains("bmp"));
  // contains() is case-sensitive, so the list has to stay in one case.
  for (const QString& e : vk::KnownPictureExtensions()) EXPECT_EQ(e, e.toLower());
}

// An image on a green parent, grabbed as the screen would show it.
class ImageDrawTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host.resize(100, 100);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, Qt::green);
    host.setPalette(pal);
    // Without the filled background there would be no green to show where the image draws nothing.
    host.setAutoFillBackground(true);
    image = new vk::TImage(&host);
    image->setGeometry(10, 10, 8, 6);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
  }
  // Takes image coordinates but reads the host's picture, so a point past the control, such as
  // 8,5, shows what lies beside it. The mask drops the alpha byte. Reads the last Grab(), so each
  // change to the image needs a new one.
  QRgb At(int x, int y) { return shot.pixel(image->x() + x, image->y() + y) & RGB_MASK; }
  void Grab() { shot = host.grab().toImage().convertToFormat(QImage::Format_RGB32); }

  QWidget host;
  vk::TImage* image = nullptr;
  QImage shot;
  const QRgb red = qRgb(255, 0, 0) & RGB_MASK, blue = qRgb(0, 0, 255) & RGB_MASK, green = qRgb(0, 255, 0) & RGB_MASK;
};

TEST_F(ImageDrawTest, DrawsAtOwnSizeFromTopLeftAndClips) {
  image->SetPicture(Sample(4, 3));
  Grab();
  EXPECT_EQ(At(0, 0), blue);
  EXPECT_EQ(At(1, 1), red);
  EXPECT_EQ(At(0, 2), red);
  EXPECT_EQ(At(4, 0), green);  // beyond the picture
  EXPECT_EQ(At(0, 3), green);
  image->SetPicture(Sample(30, 30));
  Grab();
  EXPECT_EQ(At(7, 5), blue);
  EXPECT_EQ(At(8, 5), green);  // clipped at the control's edge
}

TEST_F(ImageDrawTest, StretchFillsTheControl) {
  image->SetStretch(true);
  image->SetPicture(Sample(4, 3));
  // Exactly twice the picture's size: picture pixel x,y covers columns 2x to 2x+1 and rows 2y to
  // 2y+1. The red corner 0,2 therefore covers rows 4 and 5 of columns 0 and 1.
  image->resize(8, 6);
  Grab();
  EXPECT_EQ(At(7, 5), blue);
  EXPECT_EQ(At(2, 2), red);  // pixel 1,1 doubled
  EXPECT_EQ(At(3, 3), red);
  EXPECT_EQ(At(0, 5), red);
  EXPECT_EQ(At(8, 5), green);
}

TEST_F(ImageDrawTest, TransparentDropsTheBottomLeftColour) {
  image->SetPicture(Sample(4, 3));
  image->SetTransparent(true);
  Grab();
  EXPECT_EQ(At(0, 2), green);
  // The colour decides, not the place: 1,1 has the same red as the corner.
  EXPECT_EQ(At(1, 1), green);
  EXPECT_EQ(At(0, 0), blue);
  image->SetStretch(true);
  Grab();
  EXPECT_EQ(At(0, 5), green);
  EXPECT_EQ(At(7, 0), blue);
  // The red must come back, so dropping a colour may not alter the stored picture. Stretching is
  // still on, hence row 5 for the corner.
  image->SetTransparent(false);
  Grab();
  EXPECT_EQ(At(0, 5), red);
}

TEST_F(ImageDrawTest, HiddenOrEmptyImageDrawsNothing) {
  Grab();
  EXPECT_EQ(At(0, 0), green);
  image->SetPicture(Sample());
  image->hide();
  Grab();
  EXPECT_EQ(At(0, 0), green);
}

// A repaint of an image that another control partly covers gets a region of
// several rectangles; each part must show the same pixels as a whole repaint.
// The window's own pixels (its backing store) are read, as a grab would paint
// the image anew in one piece.
TEST(ImageRepaint, PartsOfACoveredImageShowTheWholePicture) {
  struct Case {
    bool Stretch, Transparent;
  };
  for (const Case c : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    SCOPED_TRACE(testing::Message() << "stretch " << c.Stretch << ", transparent " << c.Transparent);
    QWidget host;
    host.resize(120, 100);
    QPalette green = host.palette();
    green.setColor(QPalette::Window, Qt::green);
    host.setPalette(green);
    host.setAutoFillBackground(true);
    auto* image = new vk::TImage(&host);
    image->setGeometry(10, 10, 70, 50);
    image->SetStretch(c.Stretch);
    image->SetTransparent(c.Transparent);
    // Every pixel of the picture differs, so a part drawn from the wrong place shows.
    QImage picture(23, 17, QImage::Format_RGB32);
    // The largest values are 10 * 22 = 220 and 15 * 16 = 240, so no channel overflows and no two
    // pixels get the same colour.
    for (int y = 0; y < picture.height(); ++y)
      for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(10 * x, 15 * y, 200));
    picture.setPixel(5, 16, picture.pixel(0, 16));  // a second pixel in the transparent colour
    auto* cover = new QWidget(&host);               // opaque, above the image's middle
    // In image coordinates this hides columns 20 to 39 and rows 15 to 29, leaving strips on all
    // four sides. It also overlaps the unstretched 23 x 17 picture at columns 20 to 22 and rows 15
    // to 16. Stretched, the scale is 70/23 by 50/17, so the edges of the strips fall between whole
    // picture pixels.
    cover->setGeometry(30, 25, 20, 15);
    cover->setAutoFillBackground(true);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));

    // Set only after the window is up, so that the image is repainted under the cover;
    // processEvents() lets that repaint happen before the window is read.
    image->SetPicture(picture);
    QCoreApplication::processEvents();
    const QImage shown = host.screen()->grabWindow(host.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(shown.isNull());

    // What the image draws in one piece, over the host's colour.
    QImage expected(image->size(), QImage::Format_RGB32);
    expected.fill(Qt::green);
    {
      // The block ends the painter before `expected` is read.
      QPainter painter(&expected);
      // ARGB32 can hold the alpha of 0 that marks a dropped pixel. The colour to drop is read from
      // `picture`, not from `drawn`: in the last row the corner is cleared first, and 5,16 would
      // no longer match it.
      QImage drawn = picture.convertToFormat(QImage::Format_ARGB32);
      if (c.Transparent)
        for (int y = 0; y < drawn.height(); ++y)
          for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) == picture.pixel(0, picture.height() - 1)) drawn.setPixel(x, y, 0);
      if (c.Stretch)
        painter.drawImage(expected.rect(), drawn);
      else
        painter.drawImage(0, 0, drawn);
    }
    // Counted, so that a wrong strip gives one failure instead of up to 3200 (70 x 50 less the 20
    // x 15 covered).
    int differing = 0;
    for (int y = 0; y < image->height(); ++y)
      for (int x = 0; x < image->width(); ++x) {
        // `shown` is in window coordinates, `expected` in those of the image.
        const QPoint at = image->geometry().topLeft() + QPoint(x, y);
        if (cover->geometry().contains(at)) continue;
        if ((shown.pixel(at) & RGB_MASK) != (expected.pixel(x, y) & RGB_MASK)) ++differing;
      }
    EXPECT_EQ(differing, 0);
  }
}

TEST(Image, AutoSizeTakesThePicturesSize) {
  vk::TImage image;
  image.resize(17, 17);
  image.SetPicture(Sample(4, 3));
  EXPECT_EQ(image.size(), QSize(17, 17));
  // Switching it on takes the size of the picture already set; switching it off later keeps the
  // last size.
  image.SetAutoSize(true);
  EXPECT_EQ(image.size(), QSize(4, 3));
  image.SetPicture(Sample(9, 5));
  EXPECT_EQ(image.size(), QSize(9, 5));
  image.SetAutoSize(false);
  image.SetPicture(Sample(2, 2));
  EXPECT_EQ(image.size(), QSize(9, 5));
}

TEST(Image, SetPictureSharesThePixels) {
  const QImage picture = Sample();
  vk::TImage image;
  image.SetPicture(picture);
  // The same address proves that the pixels were neither copied nor converted. bits() would detach
  // and spoil the comparison.
  EXPECT_EQ(image.Picture().constBits(), picture.constBits());
}

TEST(Image, FailedLoadKeepsTheOldPicture) {
  QTemporaryDir dir;
  const QString good = WriteFile(dir, "a.bmp", BmpBytes(Sample(4, 3)));
  vk::TImage image;
  image.SetAutoSize(true);
  image.LoadFromFile(good);
  EXPECT_EQ(image.size(), QSize(4, 3));
  // The load has to fail before the old picture is given up.
  EXPECT_THROW(image.LoadFromFile(dir.filePath("fehlt.bmp")), vk::EPictureError);
  EXPECT_EQ(image.Picture().size(), QSize(4, 3));
}

TEST(Image, ClassicGeometry) {
  vk::TImage image;
  image.setGeometry(1, 2, 3, 4);
  image.SetLeft(-10);
  image.SetTop(20);
  image.SetWidth(30);
  image.SetHeight(40);
  EXPECT_EQ(QRect(image.Left(), image.Top(), image.Width(), image.Height()), QRect(-10, 20, 30, 40));
}

// The handler names read as any named property: none until one is bound (the
// window takes a named handler for a control that reacts), each kept apart.
TEST(Image, HandlerNamesReadAsPropertiesAndNoneUntilBound) {
  vk::TImage image;
  for (const char* event : {"OnClick", "OnDblClick", "OnMouseDown", "OnMouseMove", "OnMouseUp"})
    EXPECT_FALSE(image.property(event).isValid()) << event;
  EXPECT_TRUE(image.setProperty("OnMouseDown", QStringLiteral("Image05pMouseDown")));
  image.setProperty("OnDblClick", QStringLiteral("Image05pClick"));
  EXPECT_EQ(image.property("OnMouseDown").toString(), QStringLiteral("Image05pMouseDown"));
  EXPECT_EQ(image.property("OnDblClick").toString(), QStringLiteral("Image05pClick"));
  EXPECT_FALSE(image.property("OnClick").isValid());
  // Another event's name is still taken, as a name of its own.
  image.setProperty("OnChange", QStringLiteral("Image05pChange"));
  EXPECT_EQ(image.property("OnChange").toString(), QStringLiteral("Image05pChange"));
}

TEST(Panel, AlignedChildrenFillTheContents) {
  // Hidden widgets learn of their new size only when shown, as on screen.
  vk::TPanel panel(nullptr, vk::TBevel::bvLowered);  // a one-pixel frame
  panel.resize(633, 217);
  panel.show();
  auto* left = new vk::TImage(&panel);
  auto* client = new vk::TImage(&panel);
  auto* right = new vk::TImage(&panel);
  auto* free = new vk::TImage(&panel);
  left->setGeometry(5, 5, 49, 10);
  right->setGeometry(5, 5, 65, 10);
  free->setGeometry(72, 6, 152, 159);
  left->SetAlign(vk::TAlign::alLeft);
  // Aligned before `right`, so it must give up 65 pixels again when `right` takes its edge.
  client->SetAlign(vk::TAlign::alClient);
  right->SetAlign(vk::TAlign::alRight);
  // Inside the frame 631 x 215 pixels remain. The side images keep their widths but lose their own
  // positions and heights: `left` covers 1 to 49, `client` starts at 50 and is 517 wide, `right`
  // starts at 567. `free` has no alignment and stays put.
  EXPECT_EQ(left->geometry(), QRect(1, 1, 49, 215));
  EXPECT_EQ(right->geometry(), QRect(633 - 1 - 65, 1, 65, 215));
  EXPECT_EQ(client->geometry(), QRect(50, 1, 633 - 2 - 49 - 65, 215));
  EXPECT_EQ(free->geometry(), QRect(72, 6, 152, 159));
  // The layout must follow a resize without another SetAlign(): `right` moves to 234 and `client`
  // shrinks to 184.
  panel.resize(300, 100);
  EXPECT_EQ(right->geometry(), QRect(300 - 1 - 65, 1, 65, 98));
  EXPECT_EQ(client->geometry(), QRect(50, 1, 300 - 2 - 49 - 65, 98));

  // In a parent that is no panel the alignment holds as well.
  QWidget frame;
  frame.resize(305, 169);
  frame.show();
  auto* bar = new vk::TImage(&frame);
  bar->resize(61, 10);
  bar->SetAlign(vk::TAlign::alLeft);
  // A plain widget has no frame, so the bar starts at 0,0 and takes the full height.
  frame.resize(200, 150);
  EXPECT_EQ(bar->geometry(), QRect(0, 0, 61, 150));
}

TEST(Dialogs, ClassicFiltersInQtForm) {
  struct Case {
    const char* classic;
    const char* qt;
  };
  // Names and patterns alternate, separated by "|". Patterns split by ";" become a list with
  // spaces, and entries are joined by ";;". A name that already ends in its own pattern in
  // brackets does not get it twice, while other brackets, as in the first case, do not count.
  const Case cases[] = {
      {"*.zrk (Zierrahmenkartei)|*.zrk", "*.zrk (Zierrahmenkartei) (*.zrk)"},
      {"Zierrahmenkartei|*.zrk", "Zierrahmenkartei (*.zrk)"},
      {"Bitmaps (*.bmp)|*.bmp", "Bitmaps (*.bmp)"},
      {"Bilder|*.bmp;*.dib|Alle|*.*", "Bilder (*.bmp *.dib);;Alle (*.*)"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(vk::QtFilter(c.classic), QString(c.qt)) << c.classic;
}

TEST(ErrorBox, GuardedReportsEveryKindOfException) {
  QStringList shown;
  vk::SetErrorHandler([&](const QString& m) { shown << m; });
  vk::Guarded([] { vk::LoadPicture("/nirgends/x.bmp"); });
  vk::Guarded([] { throw std::logic_error("logik"); });
  // An int carries no message, so the general sentence stands in for it.
  vk::Guarded([] { throw 42; });
  vk::Guarded([] {});
  // The handler refers to the local `shown` and must not outlive it.
  vk::SetErrorHandler(nullptr);
  // Three texts for four calls: the one that throws nothing reports nothing.
  EXPECT_EQ(shown, (QStringList{"Das Bild „/nirgends/x.bmp“ kann nicht geladen werden: die Datei „x.bmp“ fehlt.",
                                "logik", "Ein unbekannter Fehler ist aufgetreten."}));
}

}  // namespace

namespace {

TEST(Notebook, PagesSitInsideTheFrameAndOnlyTheCurrentIsShown) {
  vk::TTabbedNotebook book;
  book.resize(997, 526);
  for (const char* caption : {"Player", "Schedule", "Description", "Player-Sicht"}) book.AddPage(caption);
  book.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&book));
  // In its scroll area, which fills the page area.
  EXPECT_EQ(QRect(book.Page(0)->mapTo(&book, QPoint(0, 0)), book.Page(0)->size()), QRect(4, 24, 989, 498));
  // The first page is current without a call to SetPageIndex().
  EXPECT_EQ(book.PageIndex(), 0);
  EXPECT_TRUE(book.Page(0)->isVisible());
  EXPECT_FALSE(book.Page(3)->isVisible());
  book.SetPageIndex(3);
  EXPECT_FALSE(book.Page(0)->isVisible());
  EXPECT_TRUE(book.Page(3)->isVisible());
  EXPECT_EQ(book.Tabs()->accessibleTabName(1), "Schedule");
}

}  // namespace
