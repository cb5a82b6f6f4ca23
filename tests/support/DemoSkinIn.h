#pragma once
// The demo skin, the full fixture of the editor's tests, written where a test
// wants it. Header only: a program that includes it links velkar_demo.

#include <gtest/gtest.h>

#include <QString>

#include "tools/demo-skin/DemoSkin.h"

namespace testing_support {

// Writes the demo skin (or the skin `options` plan) into `folder`, which it
// makes; returns the skin file, or an empty text after failing the calling test.
inline QString WriteDemoSkinIn(const QString& folder, const demo::DemoSkinOptions& options = {}) {
  QString error;
  if (!demo::WriteDemoSkin(folder, options, &error)) {
    ADD_FAILURE() << "the demo skin cannot be written into " << folder.toStdString() << ": " << error.toStdString();
    return {};
  }
  return folder + QLatin1Char('/') + QString::fromUtf8(demo::DemoSkinFileName);
}

}  // namespace testing_support
