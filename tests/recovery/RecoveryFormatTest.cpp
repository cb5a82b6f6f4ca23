// The recovery copy's text: what is written comes back, and a copy cut short
// anywhere or filled with anything gives what stands before the damage, never
// more, and never stops the reader.

#include <gtest/gtest.h>

#include <QRandomGenerator>
#include <QTimeZone>

#include "editor/files/Recovery.h"
#include "skin/Catalogue.h"

namespace {

editor::TRecoveryCopy SampleCopy() {
  editor::TRecoveryCopy copy;
  copy.Skin = QStringLiteral("/home/autor/Skins/Grün 1/demo\nzwei.zrk");  // a line break in a name stays one line
  copy.Written = QDateTime(QDate(2026, 3, 4), QTime(14, 32, 5, 120), QTimeZone::utc());
  copy.Stamp = {true, 2049, 123456, 5000, 1700000000123456789, 0xFEDCBA9876543210ULL, false};
  for (int thing : {5, 6, 40, skin::SelScheduleLists, skin::SelPlayerList})
    copy.Geometry.emplace_back(thing, QRect(thing, -thing, 10 + thing, 3));
  copy.Slots = {
      {0, QStringLiteral("links.bmp")}, {21, QStringLiteral("/home/autor/Skins/Grün 1/b 5%_up.bmp")}, {22, QString()}};
  copy.Text = "[dlg_main]\r\nsize=1,2\r\nEnde\r\n";  // the text may hold the last line's word
  copy.Complete = true;
  return copy;
}

void ExpectSame(const editor::TRecoveryCopy& read, const editor::TRecoveryCopy& written) {
  EXPECT_EQ(read.Skin, written.Skin);
  EXPECT_EQ(read.Written, written.Written);
  EXPECT_EQ(read.Stamp.Device, written.Stamp.Device);
  EXPECT_EQ(read.Stamp.Inode, written.Stamp.Inode);
  EXPECT_EQ(read.Stamp.Size, written.Stamp.Size);
  EXPECT_EQ(read.Stamp.ModifiedNs, written.Stamp.ModifiedNs);
  EXPECT_EQ(read.Stamp.Hash, written.Stamp.Hash);
  EXPECT_EQ(read.Geometry, written.Geometry);
  EXPECT_EQ(read.Slots, written.Slots);
  EXPECT_EQ(read.Text, written.Text);
}

TEST(RecoveryFormat, WhatIsWrittenComesBack) {
  const editor::TRecoveryCopy copy = SampleCopy();
  const std::optional<editor::TRecoveryCopy> read = editor::ReadRecoveryText(editor::RecoveryText(copy));
  ASSERT_TRUE(read);
  EXPECT_TRUE(read->Complete);
  ExpectSame(*read, copy);
}

// Every cut: nothing at all before the skin's line, afterwards a copy that is
// incomplete and holds a prefix of the geometry and slots; a whole copy only uncut.
TEST(RecoveryFormat, ACopyCutShortGivesWhatStandsBeforeTheCut) {
  const editor::TRecoveryCopy copy = SampleCopy();
  const std::string text = editor::RecoveryText(copy);
  const std::size_t skinLineEnd = text.find('\n', text.find("Skin: "));
  for (std::size_t cut = 0; cut < text.size(); ++cut) {
    SCOPED_TRACE(cut);
    const std::optional<editor::TRecoveryCopy> read = editor::ReadRecoveryText(std::string_view(text).substr(0, cut));
    if (cut <= skinLineEnd) {
      EXPECT_FALSE(read);
      continue;
    }
    ASSERT_TRUE(read);
    EXPECT_FALSE(read->Complete);
    EXPECT_EQ(read->Skin, copy.Skin);
    EXPECT_TRUE(read->Text.empty());
    ASSERT_LE(read->Geometry.size(), copy.Geometry.size());
    EXPECT_TRUE(std::equal(read->Geometry.begin(), read->Geometry.end(), copy.Geometry.begin()));
    ASSERT_LE(read->Slots.size(), copy.Slots.size());
    EXPECT_TRUE(std::equal(read->Slots.begin(), read->Slots.end(), copy.Slots.begin()));
  }
}

TEST(RecoveryFormat, DamagedCopies) {
  const std::string whole = editor::RecoveryText(SampleCopy());
  std::string noise(4096, '\0');
  QRandomGenerator random(27);
  for (char& c : noise) c = static_cast<char>(random.bounded(256));
  std::string badLines = whole;
  badLines.replace(badLines.find("Geometrie: 5 "), 13, "Geometrie: x ");  // one unreadable line is passed over
  badLines.replace(badLines.find("Bild: 21 "), 9, "Bild: 999 ");          // no such slot
  std::string longerText = whole;
  longerText.replace(longerText.find("Text: "), 8, "Text: 9999");  // the text's length beyond the end

  struct Case {
    const char* Name;
    std::string Bytes;
    bool Read;
    std::size_t Geometry, Slots;
    bool Complete;
  };
  const Case cases[] = {
      {"empty", "", false, 0, 0, false},
      {"noise", noise, false, 0, 0, false},
      {"noise after the first line", "Velkar-Wiederherstellungskopie 1\n" + noise, false, 0, 0, false},
      {"another format's first line", "Velkar-Wiederherstellungskopie 2\n" + whole.substr(whole.find('\n') + 1), false,
       0, 0, false},
      {"unreadable lines", badLines, true, 4, 2, true},
      {"text longer than the file", longerText, true, 5, 3, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const std::optional<editor::TRecoveryCopy> read = editor::ReadRecoveryText(c.Bytes);
    ASSERT_EQ(bool(read), c.Read);
    if (!read) continue;
    EXPECT_EQ(read->Geometry.size(), c.Geometry);
    EXPECT_EQ(read->Slots.size(), c.Slots);
    EXPECT_EQ(read->Complete, c.Complete);
  }
}

}  // namespace
