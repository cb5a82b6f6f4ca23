// Names of any length shown to a person: cut in the middle to a readable
// length, or bounded at the end for the check's printed forms.

#include "disk/ShownText.h"

#include <gtest/gtest.h>

namespace {

TEST(ShownText, LongNamesAreCutInTheMiddle) {
  const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");  // one character, two UTF-16 halves
  const struct {
    const char* What;
    QString Text;
    QString Shown;
  } cases[] = {
      {"short stays", QStringLiteral("stop_up.bmp"), QStringLiteral("stop_up.bmp")},
      {"at the limit stays", QString(120, QLatin1Char('a')), QString(120, QLatin1Char('a'))},
      {"one over is cut", QString(60, QLatin1Char('a')) + QLatin1Char('m') + QString(60, QLatin1Char('z')),
       QString(60, QLatin1Char('a')) + QChar(0x2026) + QString(59, QLatin1Char('z'))},
      {"ten megabytes", QStringLiteral("a") + QString(10 << 20, QLatin1Char('x')) + QStringLiteral("z.bmp"),
       QStringLiteral("a") + QString(59, QLatin1Char('x')) + QChar(0x2026) + QString(54, QLatin1Char('x')) +
           QStringLiteral("z.bmp")},
      {"a pair of halves is not split", QString(59, QLatin1Char('a')) + face + QString(100, QLatin1Char('z')),
       QString(59, QLatin1Char('a')) + QChar(0x2026) + QString(59, QLatin1Char('z'))},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    EXPECT_EQ(vk::Shortened(c.Text), c.Shown);
  }
  EXPECT_EQ(vk::Quoted(QStringLiteral("x.bmp")), QStringLiteral("„x.bmp“"));
}

TEST(ShownText, BoundedTextsKeepTheirBeginningWithinTheBytes) {
  const QString umlauts = QString(3000, QChar(0x00FC));  // two bytes each in UTF-8
  const struct {
    const char* What;
    QString Text;
    int Bytes;  // of the result in UTF-8
  } cases[] = {
      {"short stays", QStringLiteral("abc"), 3},
      {"exactly the bound stays", QString(4096, QLatin1Char('a')), 4096},
      {"one byte over", QString(4097, QLatin1Char('a')), 4096},
      {"two-byte characters", umlauts, 4095},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.What);
    const QString bounded = vk::Bounded(c.Text);
    EXPECT_EQ(bounded.toUtf8().size(), c.Bytes);
    EXPECT_TRUE(c.Text.startsWith(bounded.chopped(bounded.size() < c.Text.size() ? 1 : 0)));
  }
}

TEST(ShownText, AFindingShowsEachQuotedNameCut) {
  const QString name = QString(5000, QLatin1Char('n'));
  const QString text = QStringLiteral("bitmap_mo „") + name + QStringLiteral("“ ist 3 x 3 Pixel groß, bitmap_up „") +
                       name + QStringLiteral("“ 4 x 4");
  const QString cut = vk::Shortened(name);
  EXPECT_EQ(vk::ShortenedQuotes(text), QStringLiteral("bitmap_mo „") + cut +
                                           QStringLiteral("“ ist 3 x 3 Pixel groß, bitmap_up „") + cut +
                                           QStringLiteral("“ 4 x 4"));
  // A quote that is never closed still leaves a text of a few lines.
  EXPECT_LE(vk::ShortenedQuotes(QStringLiteral("„") + name).size(), 600);
}

}  // namespace
