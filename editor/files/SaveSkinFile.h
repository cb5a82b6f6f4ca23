#pragma once
// Writing the edited skin: every key of a saved skin is put into the writer's
// lines in file order, and the file is then stored once. The file holds what
// one store after every key would have left, but a failed store is noticed and
// the target keeps its earlier content.

#include <QRect>
#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "check/SkinCheck.h"
#include "editor/files/SaveLayout.h"
#include "skin/Catalogue.h"
#include "store/Inifiles1.h"
#include "store/MyIniFile.h"

namespace editor {

class TSkinDocument;
class TEditorWindow;

// What a save reads from the document: the geometry and bitmap slots as they
// now stand (the same snapshot a check reads) and the reader on the opened skin
// for the carried-over values.
struct SaveInput {
  check::TSkinNow Now;
  const TIniFile* Opened = nullptr;
  // The opened file's text went on behind a NUL byte, where its lines end.
  bool OpenedHoldsNul = false;
  // The opened skin's folder, which the element slots filled from it begin with.
  QString SkinDir;
  // What the document's saves keep between them; none for a save on its own.
  std::shared_ptr<TSaveMemo> Memo;
};

// The save's input as the document now stands.
SaveInput SaveInputOf(const TSkinDocument& document);
SaveInput SaveInputOf(const TEditorWindow& window);

// The file name of a bitmap slot as a save writes it before any picture is
// copied: a slot that still holds what the opened skin's value gave it keeps
// that value's name (with a folder part such as "sub/"), a chosen file its own.
QString SavedName(const SaveInput& input, int slot);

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
// Why a bitmap name cannot be written as Windows-1252 text, or nothing.
std::optional<QString> UnwritableName(const std::array<QString, skin::SlotCount>& saved);

// Makes the copies, each as a new file flushed and renamed into place, and the
// folders they need; `made` lists what was made, folders ending with "/". On a
// failure returns why, naming the picture.
std::optional<QString> CopyPictures(const std::vector<TPictureCopy>& copies, std::vector<QString>& made);
// Takes away what CopyPictures made.
void RemoveCopies(const std::vector<QString>& made);

// Puts the header line (first, behind a UTF-8 byte-order mark that begins the
// file, unless a line of the file is that line already) and all keys into `writer`'s lines; stores nothing. Returns the
// reason when a bitmap file name cannot be written as Windows-1252.
std::optional<QString> PutSkin(TIniFile1& writer, const SaveInput& input);
// The text PutSkin leaves in a writer made from the opened lines, without
// storing it: what a save onto the opened skin writes, as far as its names can
// be written.
std::string SkinText(const SaveInput& input);
// PutSkin with the values given (editor/files/SaveLayout.h), all of them put.
void PutSkin(TIniFile1& writer, const SaveInput& input, const TSavedValues& values);
// What PutSkin puts and looks for, for a writer made from the opened skin's
// lines that holds only the lines those puts need one by one.
const store::TPutKeys& SavedPuts();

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

}  // namespace editor
