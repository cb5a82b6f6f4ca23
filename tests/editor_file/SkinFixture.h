#pragma once
// What the opening and saving tests share: a demo skin in a fresh folder and a
// window with scripted dialogs, helpers that break a skin's text line by line,
// and a snapshot of everything that an opening may change.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Unit1.h"
#include "skin/Catalogue.h"
#include "support/ScriptedDialogs.h"
#include "tests/support/DemoSkinIn.h"
#include "tests/support/FileBytes.h"
#include "tools/demo-skin/DemoSkin.h"

namespace testing_support {

// The element of a section name ("btn_play"); throws for an unknown one.
const skin::SkinElement& ElementNamed(std::string_view section);

// A file's lines cut at CR LF; the text after the last CR LF is the last entry.
std::vector<std::string> CrLfLines(const std::string& bytes);

// Line edits on skin text as the writer leaves it ("[section]", "key=value").
// Each applies to the first matching section only.
std::string RemoveKey(const std::string& text, const std::string& section, const std::string& key);
std::string SetKey(const std::string& text, const std::string& section, const std::string& key,
                   const std::string& value);
// The value of a key line in a saved file, or nothing.
std::optional<std::string> ValueIn(const std::vector<std::string>& lines, const std::string& section,
                                   const std::string& key);

// A demo skin in a folder of its own and a window that opens it.
class SkinTest : public ::testing::Test {
 protected:
  SkinTest();
  void SetUp() override;

  // Writes a skin (the demo or a random one) into `folder` below the temp dir.
  QString WriteSkin(const QString& folder, const demo::DemoSkinOptions& options = {});
  // Opens `file` through the button's handler; returns the errors it showed.
  std::vector<QString> Open(TForm1& form, const QString& file);
  // Saves through the button's handler into `file`.
  std::vector<QString> Save(TForm1& form, const QString& file);

  QTemporaryDir Temp;
  TScriptedDialogs Dialogs;
  std::unique_ptr<TForm1> Form;
  QString DemoFile;  // the demo skin, written fresh for each test
  demo::DemoSkinPlan Plan;
};

// Everything an opening may touch, in a comparable form.
struct Snapshot {
  QString SkinDir;
  const void* SkinIni = nullptr;
  const void* SkinCoords = nullptr;
  std::vector<QString> Slots;
  std::vector<QRect> Geometry;
  std::vector<bool> Visible;
  std::vector<qint64> Pictures;
  bool SpeichernEnabled = false;
  bool TransparentEnabled = false;
  int Selection = 0;
  QString Edit1;
  std::vector<int> Spins;
  bool operator==(const Snapshot&) const = default;
};
Snapshot Take(const TForm1& form);

}  // namespace testing_support
