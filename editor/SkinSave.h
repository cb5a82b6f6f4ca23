#pragma once
// Writing the edited skin: every key of a saved skin is put into the writer's
// lines in file order, and the file is then stored once. The file holds what
// one store after every key would have left, but a failed store is noticed and
// the target keeps its earlier content.

#include <QRect>
#include <QString>
#include <array>
#include <optional>

#include "skin/Catalogue.h"
#include "store/Inifiles1.h"
#include "store/MyIniFile.h"

class TForm1;

namespace editor {

// What a save reads from the editor: the geometry as it now stands, the bitmap
// path table and the reader on the opened skin for the carried-over values.
struct SaveInput {
  QRect ListPlayer;
  QRect ListSchedule;
  std::array<QRect, skin::ElementCount> Lead;  // each element's lead image, by catalogue row
  const std::array<QString, skin::SlotCount>* BitmapPath = nullptr;
  const TIniFile* Opened = nullptr;
  // The opened skin's folder, which the element slots filled from it begin with.
  QString SkinDir;
};

// The save's input as the window now stands.
SaveInput SaveInputOf(const TForm1& form);

// Puts the header line (first, behind a UTF-8 byte-order mark that begins the
// file, unless a line of the file is that line already) and all keys into `writer`'s lines; stores nothing. Returns the
// reason when a bitmap file name cannot be written as Windows-1252 text.
std::optional<QString> PutSkin(TIniFile1& writer, const SaveInput& input);

// The whole save onto `file`: reads the file's lines if it exists, puts every
// key, stores once. Returns the message for the error box when it failed.
std::optional<QString> SaveSkinFile(const QString& file, const SaveInput& input);

}  // namespace editor
