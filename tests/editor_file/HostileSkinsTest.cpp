// Skins made to hurt: a value of megabytes, a file over the size limit, a NUL
// byte that hides the rest, a name that is no UTF-8. Each opening fails at once
// with a message of readable length that says what is wrong.

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>

#include "SkinFixture.h"
#include "store/FileLoad.h"

using namespace testing_support;

namespace {

class HostileSkins : public SkinTest {
 protected:
  QString Head(const QString& file, const QString& rest) {
    return QStringLiteral("Der Skin „%1“ kann nicht geöffnet werden: %2.").arg(QFileInfo(file).fileName(), rest);
  }
  std::string Demo() { return ReadBytes(DemoFile); }
  QString Dir() { return QFileInfo(DemoFile).absolutePath() + QLatin1Char('/'); }
};

TEST_F(HostileSkins, AValueOfTenMegabytesGivesAShortMessage) {
  // The value names a missing file; it is the message's layout that used to take minutes.
  const std::string value = "a" + std::string(10 << 20, 'x') + "z.bmp";
  WriteBytes(DemoFile, SetKey(Demo(), "dlg_main", "bitmap0", value));
  const std::vector<QString> errors = Open(*Form, DemoFile);
  ASSERT_EQ(errors.size(), 1u);
  const QString& error = errors.front();
  EXPECT_LT(error.size(), 400) << error.left(400).toStdString();
  EXPECT_TRUE(error.startsWith(
      Head(DemoFile, QStringLiteral("Abschnitt dlg_main, Schlüssel bitmap0: die Datei „axxx")).chopped(1)))
      << error.toStdString();
  // Both ends of the name stay, cut in the middle.
  EXPECT_TRUE(error.contains(QStringLiteral("xxx…xxx"))) << error.toStdString();
  EXPECT_TRUE(error.endsWith(QStringLiteral("xz.bmp“ kann nicht gelesen werden (der Name ist zu lang).")))
      << error.toStdString();
}

TEST_F(HostileSkins, OpeningsRefusedForWhatTheFileIs) {
  const std::string demo = Demo();
  struct Case {
    const char* Name;
    std::function<QString()> Make;                   // the file to open
    std::function<bool(const QString&)> ReasonFits;  // the reason in the message
  };
  const auto is = [](const QString& expected) {
    return [expected](const QString& reason) { return reason == expected; };
  };
  const std::vector<Case> cases = {
      {"one byte over the size limit",
       [&] {
         // A sparse file: the limit is looked at before anything is read.
         const QString file = Dir() + "gross.zrk";
         WriteBytes(file, demo);
         EXPECT_EQ(::truncate(QFile::encodeName(file).constData(), off_t(store::MaxSkinFileBytes) + 1), 0);
         return file;
       },
       is(QStringLiteral("die Datei ist 65 MiB groß, Skin-Dateien dürfen höchstens 64 MiB groß sein"))},
      {"a NUL byte hides the elements",
       [&] {
         const std::size_t at = demo.find("[btn_");
         std::string bytes = demo;
         bytes.insert(at, 1, '\0');
         WriteBytes(Dir() + "nul.zrk", bytes);
         return Dir() + "nul.zrk";
       },
       [&](const QString& reason) {
         const std::size_t at = demo.find("[btn_");
         const auto line = std::count(demo.begin(), demo.begin() + static_cast<std::ptrdiff_t>(at), '\n') + 1;
         return reason.startsWith(QStringLiteral("die Datei enthält in Zeile %1 ein NUL-Byte, hinter dem nichts mehr "
                                                 "gelesen wird; dahinter verborgen: ")
                                      .arg(line)) &&
                reason.contains(QStringLiteral("Abschnitten (btn_"));
       }},
      {"a name that is no UTF-8",
       [&] {
         const QByteArray name = QFile::encodeName(Dir()) + "sk\xFFin.zrk";
         const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
         EXPECT_GE(fd, 0);
         EXPECT_EQ(::write(fd, demo.data(), demo.size()), static_cast<ssize_t>(demo.size()));
         ::close(fd);
         return QFile::decodeName(name);
       },
       is(QStringLiteral(
           "der Dateiname enthält Bytes, die kein gültiges UTF-8 sind; er lässt sich nicht darstellen und "
           "die Datei so nicht öffnen"))},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const QString file = c.Make();
    const Snapshot before = Take(*Form);
    const std::vector<QString> errors = Open(*Form, file);
    ASSERT_EQ(errors.size(), 1u);
    const QString head = Head(file, QString());
    ASSERT_TRUE(errors.front().startsWith(head.chopped(1))) << errors.front().toStdString();
    const QString reason = errors.front().mid(head.size() - 1).chopped(1);
    EXPECT_TRUE(c.ReasonFits(reason)) << reason.toStdString();
    EXPECT_EQ(Take(*Form), before);
  }
  // A name Qt cannot spell is removed by its bytes: the test's folder could not be removed with it in it.
  EXPECT_EQ(::unlink((QFile::encodeName(Dir()) + "sk\xFFin.zrk").constData()), 0);
}

TEST_F(HostileSkins, ANulByteBehindEverythingTheOpeningReadsStillOpens) {
  // The player reads up to the NUL byte too; what it needs stands before it.
  WriteBytes(DemoFile, Demo() + std::string("\0", 1) + "[other]\r\nkey=1\r\n");
  EXPECT_TRUE(Open(*Form, DemoFile).empty());
}

}  // namespace
