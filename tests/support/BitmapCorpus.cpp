/*
 * Turns the build's VELKAR_BMP_CORPUS string literal into the path tests use.
 */
#include "BitmapCorpus.h"

namespace testing_support {

QString BitmapCorpus() { return QStringLiteral(VELKAR_BMP_CORPUS); }

}  // namespace testing_support
