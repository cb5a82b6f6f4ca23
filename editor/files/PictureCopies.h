#pragma once
// A save's first step: the name each bitmap slot is saved with, and where every
// picture of the saved skin comes to lie, worked out before anything is
// written; then the copies made, or taken away again.

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "editor/files/SaveInput.h"
#include "skin/Catalogue.h"

namespace editor {

// The file name of a bitmap slot as a save writes it before any picture is
// copied: a slot that still holds what the opened skin's value gave it keeps
// that value's name (with a folder part such as "sub/"), a chosen file its own.
QString SavedName(const SaveInput& input, int slot);
// SavedName of every slot.
std::array<QString, skin::SlotCount> SavedNames(const SaveInput& input);

// A picture that a save copies beside the saved skin.
struct TPictureCopy {
  QString From;
  QString To;
};

// Where every picture of a save onto `file` comes to lie, worked out before
// anything is written. A picture that the saved skin would not find is copied
// beside it under its own name (a subfolder that the value names stays); an
// identical file there is used as it is, a different one is never replaced:
// the copy takes the first free name "fresh_up-2.bmp", "-3", ...
struct TSavePlan {
  std::array<QString, skin::SlotCount> Names;  // the value each bitmap slot is saved with
  std::vector<TPictureCopy> Copies;
  // The names of pictures that are not there as files, each once, in file
  // order; a key that the opened text lacks names none.
  QStringList Missing;
  // Those of them that an opening needs (OpeningNeeds): the saved skin would
  // not open. A missing state picture leaves it opening.
  QStringList Unopenable;
  // Why the save cannot go on, when it cannot.
  std::optional<QString> Problem;
};
TSavePlan PlanSave(const QString& file, const SaveInput& input);

// Every slot's saved name as skin text, Windows-1252; none where the name cannot
// be written so. Made once per save: the check before anything is written and
// the layout's values both read them.
using TFileNames = std::array<std::optional<std::string>, skin::SlotCount>;
TFileNames FileNames(const std::array<QString, skin::SlotCount>& saved);
// Why a bitmap name cannot be written as Windows-1252 text, or nothing; the
// second from the names as FileNames made them.
std::optional<QString> UnwritableName(const std::array<QString, skin::SlotCount>& saved);
std::optional<QString> UnwritableName(const std::array<QString, skin::SlotCount>& saved, const TFileNames& names);

// Makes the copies, each as a new file flushed and renamed into place, and the
// folders they need; `made` lists what was made, folders ending with "/". On a
// failure returns why, naming the picture.
std::optional<QString> CopyPictures(const std::vector<TPictureCopy>& copies, std::vector<QString>& made);
// Takes away what CopyPictures made.
void RemoveCopies(const std::vector<QString>& made);

}  // namespace editor
