// The rules one by one on the demo skin with one fault each, all faults at
// once, and the bitmap header probe that keeps the check fast.

#include <gtest/gtest.h>

#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "BrokenSkins.h"
#include "check/SkinCheck.h"
#include "check/SkinText.h"
#include "disk/PictureLoader.h"
#include "skin/SkinPaths.h"
#include "tests/support/BitmapCorpus.h"
#include "tests/support/Bitmaps.h"

namespace checktest {
namespace {

// Puts each finding on a line of its own: line number, rule code, section, key and message. The
// tests stream it into their assertions, so a wrong count shows what was found instead of just two
// numbers.
std::string Describe(const std::vector<check::TFinding>& findings) {
  std::string text;
  for (const check::TFinding& f : findings)
    text += "  " + std::to_string(f.Line) + " " + std::string(check::InfoOf(f.Id).Code) + " " +
            f.Section.toStdString() + " " + f.Key.toStdString() + ": " + f.Text.toStdString() + "\n";
  return text;
}

// This is the base for the broken cases below: a single finding can be laid to the break only
// because the intact skin gives none.
TEST(SkinCheck, TheDemoSkinHasNoFinding) {
  const auto findings = Check(Demo().SkinFile);
  EXPECT_TRUE(findings.empty()) << Describe(findings);
}

TEST(SkinCheck, EachBrokenSkinGivesExactlyItsOneFindingAtItsLine) {
  for (const BrokenCase& broken : BrokenCases()) {
    SCOPED_TRACE(broken.Name);
    // A fresh copy for each case, so the faults do not pile up from one case to the next.
    Lines lines = Demo().Text;
    broken.Break(lines);
    const auto findings = Check(WriteSkin(QStringLiteral("einzeln.zrk"), lines));
    // Stops the test here on a wrong count, because findings[0] below needs an element.
    ASSERT_EQ(findings.size(), 1u) << Describe(findings);
    const check::TFinding& f = findings[0];
    EXPECT_EQ(f.Id, broken.Rule) << check::InfoOf(f.Id).Code;
    EXPECT_EQ(f.File, QStringLiteral("einzeln.zrk"));
    EXPECT_EQ(f.Section.toStdString(), broken.Section);
    EXPECT_EQ(f.Key.toStdString(), broken.Key);
    // The line is looked up in the changed text, so a break that moves lines moves the expected
    // number with them.
    EXPECT_EQ(f.Line, LineOf(lines, broken.At));
    EXPECT_TRUE(f.Text.contains(QString::fromUtf8(broken.TextPart))) << f.Text.toStdString();
  }
}

TEST(SkinCheck, AllFaultsAtOnceAreListedInFileOrder) {
  Lines lines = Demo().Text;
  std::vector<const BrokenCase*> used;
  for (const BrokenCase& broken : BrokenCases())
    if (broken.InCombination) {
      // Unlike the test above, the breaks go one after the other into the same copy, and so must
      // not get in each other's way.
      broken.Break(lines);
      used.push_back(&broken);
    }
  struct Expected {
    int Line;
    check::Rule Rule;
    std::string Section;
  };
  std::vector<Expected> expected;
  // The line numbers are taken only after the last break, since a later break may shift the line
  // of an earlier one.
  for (const BrokenCase* broken : used) expected.push_back({LineOf(lines, broken->At), broken->Rule, broken->Section});
  std::stable_sort(expected.begin(), expected.end(), [](const Expected& a, const Expected& b) {
    return (a.Line ? a.Line : INT_MAX) < (b.Line ? b.Line : INT_MAX);
  });

  const auto findings = Check(WriteSkin(QStringLiteral("alles.zrk"), lines));
  // Both lists are read with the same index below, so unequal sizes must end the test first.
  ASSERT_EQ(findings.size(), expected.size()) << Describe(findings);
  for (std::size_t i = 0; i < findings.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(findings[i].Line, expected[i].Line);
    EXPECT_EQ(findings[i].Id, expected[i].Rule);
    EXPECT_EQ(findings[i].Section.toStdString(), expected[i].Section);
  }
  // Every rule that can stand beside the others is among them.
  for (const check::RuleInfo& rule : check::Rules) {
    // This rule fires when the file has no skin section at all, which leaves nothing for the other
    // rules to report on; the next test covers it.
    if (rule.Id == check::Rule::NoDlgMain) continue;
    EXPECT_TRUE(std::any_of(findings.begin(), findings.end(), [&](const auto& f) { return f.Id == rule.Id; }))
        << rule.Code;
  }
}

TEST(SkinCheck, AFileWithoutAnySkinSectionIsOneFinding) {
  const auto findings = Check(WriteSkin(QStringLiteral("leer.zrk"), {"PP_ZRK = Velkar Skin", "[etwas]", "a=b"}));
  ASSERT_EQ(findings.size(), 1u) << Describe(findings);
  EXPECT_EQ(findings[0].Id, check::Rule::NoDlgMain);
  // The fault is something absent, with no line to point at, so the number is 0.
  EXPECT_EQ(findings[0].Line, 0);
}

// A failed read gives a false result and its reason in `problem`. The same string serves both
// calls, so the second one has to replace the first reason.
TEST(SkinCheck, ASkinThatCannotBeReadIsNoList) {
  QString problem;
  EXPECT_FALSE(check::CheckSkinFile(Demo().Folder + QStringLiteral("/fehlt.zrk"), "fehlt.zrk", problem));
  EXPECT_EQ(problem, QStringLiteral("die Datei fehlt"));
  EXPECT_FALSE(check::CheckSkinFile(Demo().Folder + QStringLiteral("/sub"), "sub", problem));
  EXPECT_EQ(problem, QStringLiteral("das ist ein Ordner, keine Datei"));
}

TEST(SkinCheck, NamesDifferingByOneOrTwoEditsAreNear) {
  EXPECT_EQ(check::NameDistance("btn_plya", "btn_play", 2), 1);  // two letters swapped
  // Case does not count: only the last letter differs, n against o.
  EXPECT_EQ(check::NameDistance("BITMAP_DN", "bitmap_do", 2), 1);
  // Two edits: q becomes p, and the 2 is dropped.
  EXPECT_EQ(check::NameDistance("bitmap_uq2", "bitmap_up", 2), 2);
  // The third argument is a limit. The lengths 13 and 4 alone need at least nine edits, yet the
  // answer is 3, one more than the limit, which means "too far".
  EXPECT_EQ(check::NameDistance("x_velkar_note", "font", 2), 3);
}

// A run over many skins reads a picture that several skins share once; a
// picture written anew in place, keeping its file, is read anew by the next
// check, in whichever skin it is named.
TEST(SkinCheck, ChecksSharingPicturesSeeAPictureRewrittenBetweenThem) {
  QTemporaryDir temp;
  ASSERT_TRUE(temp.isValid());
  const QStringList names = QDir(Demo().Folder).entryList(QDir::Files);
  QStringList skins;
  for (const QString& folder : {QStringLiteral("a"), QStringLiteral("b")}) {
    ASSERT_TRUE(QDir(temp.path()).mkdir(folder));
    for (const QString& name : names)
      ASSERT_EQ(::link(QFile::encodeName(Demo().Folder + "/" + name).constData(),
                       QFile::encodeName(temp.filePath(folder + "/" + name)).constData()),
                0);
    skins << temp.filePath(folder + "/demo.zrk");
  }
  vk::TSeenHeaders seen;
  const auto check = [&](const QString& file) {
    QString problem;
    const auto findings = check::CheckSkinFile(file, QStringLiteral("demo.zrk"), problem, &seen);
    EXPECT_TRUE(findings) << problem.toStdString();
    return findings.value_or(std::vector<check::TFinding>{});
  };
  EXPECT_TRUE(check(skins[0]).empty());
  EXPECT_TRUE(check(skins[1]).empty());

  // The same file (every folder links it), written anew a pixel wider.
  const QString pressed = temp.filePath(QStringLiteral("b/exit_do.bmp"));
  const QByteArray wider = testing_support::BmpBytes(testing_support::PlainImage(QSize(65, 24), qRgb(1, 2, 3)));
  {
    QFile file(pressed);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(wider), wider.size());
  }
  for (const QString& skin : skins) {
    SCOPED_TRACE(skin.toStdString());
    const auto findings = check(skin);
    ASSERT_EQ(findings.size(), 1u) << Describe(findings);
    EXPECT_EQ(findings[0].Id, check::Rule::StateSize);
    EXPECT_TRUE(findings[0].Text.contains(QStringLiteral("65 x 24"))) << findings[0].Text.toStdString();
  }
  // Every skin's check says what a check of its own says.
  for (const QString& skin : skins) EXPECT_EQ(Describe(check(skin)), Describe(Check(skin)));
}

// The probe may only claim a size where the loader decodes the file with that
// size; where it claims nothing, the check decodes.
TEST(PictureProbe, ASizeFromTheHeaderIsTheDecodedSize) {
  QStringList files;
  for (const QString& name : QDir(Demo().Folder).entryList({"*.bmp"}, QDir::Files)) files << Demo().Folder + "/" + name;
  const QString corpus = testing_support::BitmapCorpus();
  for (const QString& group : {QStringLiteral("/b"), QStringLiteral("/g"), QStringLiteral("/q")}) {
    const QDir dir(corpus + group);
    for (const QString& name : dir.entryList({"*.bmp"}, QDir::Files)) files << dir.filePath(name);
  }
  // Counts the files that were really compared, since the loop skips those without a claimed size
  // and could otherwise pass without testing anything.
  int probed = 0;
  for (const QString& file : files) {
    SCOPED_TRACE(file.toStdString());
    const std::optional<QSize> size = vk::PictureSizeFromHeader(file);
    if (!size) continue;
    ++probed;
    QSize decoded;
    // If loading throws, `decoded` keeps QSize's default of -1 by -1, so the comparison below does
    // not match by chance.
    EXPECT_NO_THROW(decoded = vk::LoadPicture(file).size());
    EXPECT_EQ(decoded, *size);
  }
  // Every bitmap the demo skin draws is told by its header alone.
  for (const QString& name :
       {QStringLiteral("bg_player.bmp"), QStringLiteral("exit_up.bmp"), QStringLiteral("pv_left.bmp")})
    EXPECT_TRUE(vk::PictureSizeFromHeader(Demo().Folder + "/" + name)) << name.toStdString();
  EXPECT_FALSE(vk::PictureSizeFromHeader(Demo().Folder + "/kurz.bmp"));
  EXPECT_FALSE(vk::PictureSizeFromHeader(Demo().Folder + "/riesig.bmp"));
  // The three bitmaps named above can give at most three, so at least one more file must have been
  // compared.
  EXPECT_GT(probed, 3);
}

}  // namespace
}  // namespace checktest
