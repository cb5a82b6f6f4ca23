#pragma once
// A skin document with the demo skin opened into it as the window's opening
// does it (editor::LoadSkin, then TSkinDocument::Open), and nothing else: no
// window, no view follows it, so what a test sees is the document's own rule.

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <memory>
#include <tuple>

#include "editor/document/SkinDocument.h"
#include "editor/files/LoadSkin.h"
#include "tests/support/DemoSkinIn.h"

namespace documenttest {

class OpenedDocument : public ::testing::Test {
 protected:
  // The skin is written once; every test opens it anew.
  static void SetUpTestSuite() {
    folder_ = std::make_unique<QTemporaryDir>();
    ASSERT_TRUE(folder_->isValid());
    file_ = testing_support::WriteDemoSkinIn(folder_->filePath(QStringLiteral("skin")));
  }
  static void TearDownTestSuite() { folder_.reset(); }
  void SetUp() override { Reopen(); }

  // Opens the skin again: geometry and slots as the file says, the history
  // empty and clean; the selection stays, as an opening keeps it.
  void Reopen() {
    ASSERT_FALSE(file_.isEmpty());
    QString error;
    const std::unique_ptr<editor::LoadedSkin> loaded = editor::LoadSkin(file_, error);
    ASSERT_TRUE(loaded) << error.toStdString();
    Document.Open(*loaded);
  }

  editor::TSkinDocument Document;

 private:
  inline static std::unique_ptr<QTemporaryDir> folder_;
  inline static QString file_;
};

// What a snapshot holds, in a form that compares whole.
template <class TNow>
auto Held(const TNow& now) {
  return std::make_tuple(now.ListPlayer, now.ListSchedule, now.Lead, now.BitmapPath);
}

// Two elements with pictures, and the one without (the label c_combo_streams).
inline int ElementA() { return skin::Elements[3].Index; }
inline int ElementB() { return skin::Elements[4].Index; }
inline int Label() {
  for (const skin::SkinElement& element : skin::Elements)
    if (element.IsLabel()) return element.Index;
  return skin::NoSelection;
}

}  // namespace documenttest
