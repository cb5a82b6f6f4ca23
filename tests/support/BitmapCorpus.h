#pragma once
// The public bitmap corpus, the one fixture from outside the project. It lies
// at ../shared/corpus/bmp from the project's root; the test build defines that
// place once for every test (VELKAR_BMP_CORPUS). A test that needs the corpus
// fails when it is missing, so a run without it never passes as a full one.

#include <gtest/gtest.h>

#include <QDir>
#include <QString>

namespace testing_support {

inline QString BitmapCorpus() { return QStringLiteral(VELKAR_BMP_CORPUS); }

// The corpus folder `sub` ("b" for bad bitmaps, "g" for good ones); the calling
// test fails there when it is missing.
#define VELKAR_CORPUS_FOLDER(sub)                                                                            \
  [] {                                                                                                       \
    const QDir folder(::testing_support::BitmapCorpus() + QStringLiteral("/" sub));                          \
    EXPECT_TRUE(folder.exists()) << "the bitmap corpus is missing: no folder " << folder.path().toStdString() \
                                 << " (it belongs at ../shared/corpus/bmp from the project's root)";        \
    return folder;                                                                                           \
  }()

}  // namespace testing_support
