#pragma once
// Skin text is Windows-1252. Every byte decodes to one character and encodes back
// to the same byte, so values survive a trip through the editor unchanged; the five
// bytes that Windows-1252 leaves undefined map to the C1 control characters.

#include <QString>
#include <optional>
#include <string>

namespace skin {

QString FromCp1252(const std::string& bytes);
// Nothing when a character has no Windows-1252 byte.
std::optional<std::string> ToCp1252(const QString& text);
// Whether ToCp1252 gives the text's bytes, told without making them.
bool WritableAsCp1252(const QString& text) noexcept;

}  // namespace skin
