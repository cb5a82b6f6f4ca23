#pragma once
// The public bitmap corpus, the one fixture from outside the project. It lies
// at ../shared/corpus/bmp from the project's root; tests/support/CMakeLists.txt
// names that place, for every test, in BitmapCorpus.cpp alone. A test that needs
// the corpus fails when it is missing, so a run without it never passes as a
// full one.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

namespace testing_support {

// The corpus folder's path.
QString BitmapCorpus();

// The corpus folder `sub` ("b" for bad bitmaps, "g" for good ones); the calling
// test fails there when it is missing.
#define VELKAR_CORPUS_FOLDER(sub)                                                                             \
  [] {                                                                                                        \
    const QDir folder(::testing_support::BitmapCorpus() + QStringLiteral("/" sub));                           \
    EXPECT_TRUE(folder.exists()) << "the bitmap corpus is missing: no folder " << folder.path().toStdString() \
                                 << " (it belongs at ../shared/corpus/bmp from the project's root)";          \
    return folder;                                                                                            \
  }()

}  // namespace testing_support
