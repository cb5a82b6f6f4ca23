#pragma once
// Writing the edited skin, a save's last step: the plan's pictures copied
// (editor/files/PictureCopies.h), the text made (editor/files/SaveLayout.h) and
// the file then stored once. The file holds what one store after every key
// would have left, but a failed store is noticed and the target keeps its
// earlier content.

#include <QString>
#include <memory>
#include <optional>
#include <string>

#include "editor/files/PictureCopies.h"
#include "editor/files/SaveInput.h"
#include "editor/files/SaveLayout.h"
#include "store/FileStatus.h"

namespace editor {

// What a successful save wrote: the file's text.
struct TSavedSkin {
  std::string Text;
  // The layout that made Text and makes the text of every later save onto it,
  // when Text's lines read back as the layout's own.
  std::shared_ptr<const TSaveLayout> Layout;
};

// The whole save onto `file`: the opened skin's lines as they were read, with
// every key put in, whatever the file held before; the plan's pictures copied
// first, then the skin stored once. A failure takes the copies away again and
// returns the message for the error box; the file is then as it was.
std::optional<QString> SaveSkinFile(const QString& file, const SaveInput& input, const TSavePlan& plan,
                                    TSavedSkin* saved = nullptr);
// The same with the plan made here, missing pictures left as they are.
std::optional<QString> SaveSkinFile(const QString& file, const SaveInput& input);

// Why storing `file` failed, from the store's status and the file's folder, in
// the words of the save's message ("keine Schreibberechtigung im Ordner „…“").
QString StoreProblem(const QString& file, const store::TFileStatus& status);

}  // namespace editor
