// The text edits beneath "Eigenschaften": one line changes, every other stays.

#include <gtest/gtest.h>

#include "editor/document/ValueEdits.h"
#include "store/TextLines.h"

namespace panelstest {
namespace {

std::string Edited(const std::string& text, const std::vector<editor::TValueChange>& changes) {
  return store::JoinLines(editor::WithValues(store::TTextLines::FromText(text), changes));
}

struct ValueCase {
  const char* Name;
  const char* Text;
  std::vector<editor::TValueChange> Changes;
  const char* Expected;
};

TEST(ValueEdits, OneLineChangesAndEveryOtherStays) {
  const ValueCase cases[] = {
      {"replaced, the key as spelled",
       "[a]\r\n  Font = x \r\nb=1\r\n",
       {{"A", "font", "y"}},
       "[a]\r\nFont=y\r\nb=1\r\n"},
      {"the line the readers read: the first of two sections",
       "[a]\r\nk=1\r\n[b]\r\n[a]\r\nk=2\r\n",
       {{"a", "k", "3"}},
       "[a]\r\nk=3\r\n[b]\r\n[a]\r\nk=2\r\n"},
      {"added after the section's last line, before the blank one",
       "[a]\r\nk=1\r\n\r\n[b]\r\n",
       {{"a", "n", "2"}},
       "[a]\r\nk=1\r\nn=2\r\n\r\n[b]\r\n"},
      {"a section that is missing goes at the end", "[a]\r\n", {{"c", "n", ""}}, "[a]\r\n[c]\r\nn=\r\n"},
      {"removed: the later key of the same name is read then",
       "[a]\r\nk=1\r\nk=2\r\n",
       {{"a", "k", std::nullopt}},
       "[a]\r\nk=2\r\n"},
      {"several sections at once",
       "[a]\r\nf=1\r\n[b]\r\nf=1\r\n",
       {{"a", "f", "2"}, {"b", "f", "2"}},
       "[a]\r\nf=2\r\n[b]\r\nf=2\r\n"},
  };
  for (const ValueCase& c : cases) {
    SCOPED_TRACE(c.Name);
    EXPECT_EQ(Edited(c.Text, c.Changes), c.Expected);
  }
}

TEST(ValueEdits, NoChangeKeepsTheSameLines) {
  const store::TTextLines lines = store::TTextLines::FromText("[a]\r\nk = 1\r\n");
  EXPECT_EQ(editor::WithValues(lines, {{"a", "k", "1"}, {"a", "gone", std::nullopt}}).Identity(), lines.Identity());
}

TEST(ValueEdits, KeysOfASectionInFileOrderOnceEach) {
  const auto keys =
      editor::KeysOfSection(store::TTextLines::FromText("[a]\r\nz=1\r\n[b]\r\nq=0\r\n[A]\r\nZ=2\r\nm= 3 \r\n"), "a");
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].Key, "z");
  EXPECT_EQ(keys[0].Value, "1");
  EXPECT_EQ(keys[1].Key, "m");
  EXPECT_EQ(keys[1].Value, "3");
  EXPECT_EQ(keys[1].Line, 6u);
}

}  // namespace
}  // namespace panelstest
