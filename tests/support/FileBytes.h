#pragma once
// Files read and written byte for byte, as the tests make and compare them.

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <string>

namespace testing_support {

// The bytes of a file; empty when it cannot be read.
QByteArray ReadFile(const QString& file);
inline std::string ReadBytes(const QString& file) { return ReadFile(file).toStdString(); }

// Writes `bytes` as the whole file; the calling test fails when it cannot.
// Returns the file's path.
QString WriteFile(const QString& file, const QByteArray& bytes);
inline QString WriteFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  return WriteFile(dir.filePath(name), bytes);
}
inline void WriteBytes(const QString& file, const std::string& bytes) {
  WriteFile(file, QByteArray::fromStdString(bytes));
}

}  // namespace testing_support
