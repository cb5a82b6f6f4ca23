/*
 * Moves whole files between disk and memory in QFile's binary mode, without QIODevice::Text, so
 * line ends such as \r\n pass unchanged.
 */
#include "FileBytes.h"

#include <gtest/gtest.h>

#include <QFile>

namespace testing_support {

QByteArray ReadFile(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}

QString WriteFile(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
  f.write(bytes);
  return file;
}

}  // namespace testing_support
