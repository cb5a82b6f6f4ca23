// The check on skins made to hurt: a value of megabytes, a file over the size
// limit, pictures over the opening's budget, a name that is no UTF-8. Each
// gives a bounded finding, or the reason the opening gives.

#include <gtest/gtest.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QTest>

#include "BrokenSkins.h"
#include "app/Unit1.h"
#include "check/Report.h"
#include "check/SkinCheck.h"
#include "disk/ShownText.h"
#include "skin/Geometry.h"
#include "store/FileLoad.h"
#include "support/ScriptedDialogs.h"
#include "tests/support/Bitmaps.h"
#include "toolkit/FindControl.h"

namespace checktest {
namespace {

TEST(HostileCheck, AValueOfTenMegabytesIsPrintedWholeUpToABound) {
  Lines lines = Demo().Text;
  const std::string value = "a" + std::string(10 << 20, 'x') + "z.bmp";
  SetKey(lines, "btn_stop", "bitmap_up", value);
  SetKey(lines, "btn_stop", "size", value);  // a number that does not convert
  const auto findings = Check(WriteSkin(QStringLiteral("lang.zrk"), lines));
  ASSERT_FALSE(findings.empty());
  for (const check::TFinding& finding : findings) {
    SCOPED_TRACE(finding.Text.left(200).toStdString());
    EXPECT_TRUE(finding.Text.contains(QStringLiteral("axxxx")));
    EXPECT_LT(check::FindingLine(finding).toUtf8().size(), 2 * vk::BoundedBytes);
    // The list shows a few lines of it.
    EXPECT_LT(vk::ShortenedQuotes(finding.Text).size(), 700);
  }
  // The number's finding prints the value's beginning up to the bound.
  const auto size = std::find_if(findings.begin(), findings.end(),
                                 [](const check::TFinding& f) { return f.Key == QStringLiteral("size"); });
  ASSERT_NE(size, findings.end());
  EXPECT_GT(check::FindingLine(*size).toUtf8().size(), 4000);
  EXPECT_TRUE(size->Text.contains(QStringLiteral("x…“")));
  const QByteArray json = QJsonDocument(check::FindingsJson(findings)).toJson();
  EXPECT_LT(json.size(), qsizetype(findings.size()) * 3 * vk::BoundedBytes);
}

TEST(HostileCheck, UnreadableSkinsSayWhy) {
  const QString large = Demo().Folder + QStringLiteral("/gross.zrk");
  {
    QFile file(large);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.resize(qint64(store::MaxSkinFileBytes) + 1));  // sparse: nothing is written
  }
  const QByteArray badName = QFile::encodeName(Demo().Folder) + "/sk\xFFin.zrk";
  const struct {
    const char* What;
    QString File;
    QString Problem;
  } cases[] = {
      {"one byte over the limit", large,
       QStringLiteral("die Datei ist 65 MiB groß, Skin-Dateien dürfen höchstens 64 MiB groß sein")},
      {"a name that is no UTF-8", QFile::decodeName(badName),
       QStringLiteral("der Dateiname enthält Bytes, die kein gültiges UTF-8 sind; er lässt sich nicht darstellen und "
                      "die Datei so nicht öffnen")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    QString problem;
    EXPECT_FALSE(check::CheckSkinFile(c.File, c.File, problem));
    EXPECT_EQ(problem, c.Problem);
  }
  QFile::remove(large);
}

// A run-length coded bitmap whose header claims 16384 x 16384 pixels: a
// gigabyte, the whole budget of an opening, in a file of a few bytes.
QString WriteHugeHeader(const QString& name) {
  const QString path = Demo().Folder + QLatin1Char('/') + name;
  QFile file(path);
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(testing_support::BitmapBytes(16384, 16384, 8, 1, QByteArray("\0\1", 2), 2));
  return path;
}

TEST(HostileCheck, TheOpeningsPictureBudgetIsAFehlerWithTheOpeningsReason) {
  WriteHugeHeader(QStringLiteral("riesig_rle.bmp"));
  Lines lines = Demo().Text;
  // Decoded after the fixed bitmaps, so the budget is already in part spent.
  SetKey(lines, "btn_stop", "bitmap_up", "riesig_rle.bmp");
  const QString skin = WriteSkin(QStringLiteral("budget.zrk"), lines);

  testing_support::TScriptedDialogs dialogs;
  TForm1 form(dialogs);
  dialogs.Skins.push_back(skin);
  form.OpenClick(vk::Control<QPushButton>(form, "Open"));
  ASSERT_EQ(dialogs.Errors.size(), 1);
  const QString opening = dialogs.Errors.front();
  ASSERT_TRUE(opening.contains(QStringLiteral("ist zu groß (laut Dateikopf 16384 × 16384 Pixel;")))
      << opening.toStdString();

  const auto findings = Check(skin);
  const auto budget = std::find_if(findings.begin(), findings.end(),
                                   [](const check::TFinding& f) { return f.Key == QStringLiteral("bitmap_up"); });
  ASSERT_NE(budget, findings.end());
  EXPECT_EQ(budget->Severity(), check::Level::Fehler);
  EXPECT_EQ(budget->Section, QStringLiteral("btn_stop"));
  // The same reason, word for word.
  const QString reason = budget->Text.mid(budget->Text.indexOf(QStringLiteral(": ")) + 2);
  EXPECT_TRUE(opening.endsWith(reason + QLatin1Char('.'))) << opening.toStdString() << "\n" << reason.toStdString();
}

// Extreme coordinates: the check places the lists where the opening does
// (brought into the window's bounds, not wrapped round to -1,-1 over the
// elements), so it finds no element under a list that the window shows far
// off the page; and a place at the window's bound is as far as a field goes.
TEST(HostileCheck, ExtremePlacesStandWhereTheOpeningPutsThem) {
  Lines lines = Demo().Text;
  SetKey(lines, "dlg_main", "position_m", "2147483647,2147483647");
  SetKey(lines, "dlg_main", "position_g", "-2147483648,-2147483648");
  SetKey(lines, "btn_exit", "position", "2147483647,-2147483648, 0, 0");
  const QString skin = WriteSkin(QStringLiteral("weit.zrk"), lines);
  for (const check::TFinding& finding : Check(skin))
    EXPECT_NE(finding.Id, check::Rule::UnderList) << finding.Section.toStdString();

  testing_support::TScriptedDialogs dialogs;
  TForm1 form(dialogs);
  ASSERT_TRUE(form.LoadSkinFile(skin)) << dialogs.Errors.join(QLatin1Char('\n')).toStdString();
  for (skin::Page page : skin::AllPages) EXPECT_EQ(form.ListPanel(page)->pos(), QPoint(skin::MaxPlace, skin::MaxPlace));
  const skin::SkinElement& element = *skin::ElementByIndex(4);  // btn_exit
  form.ElementClick(element, form.LeadImage(element));
  vk::TSpinEdit* x = form.Field(editor::TField::PositionX);
  vk::TSpinEdit* y = form.Field(editor::TField::PositionY);
  EXPECT_EQ(x->Value(), skin::MaxPlace);
  EXPECT_EQ(y->Value(), -skin::MaxPlace);
  QTest::mouseClick(x->UpButton(), Qt::LeftButton);
  QTest::mouseClick(y->DownButton(), Qt::LeftButton);
  EXPECT_EQ(x->Text(), QString::number(skin::MaxPlace));
  EXPECT_EQ(y->Text(), QString::number(-skin::MaxPlace));
  for (QWidget* copy : form.PageImages(element)) EXPECT_EQ(copy->pos(), QPoint(skin::MaxPlace, -skin::MaxPlace));
}

}  // namespace
}  // namespace checktest
