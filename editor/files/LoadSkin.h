#pragma once
// Reading a skin and decoding every picture that an opening shows, before the
// window changes at all: an opening either gets all of its skin or leaves the
// editor as it was, so two skins never mix on the pages.

#include <QImage>
#include <QRect>
#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "disk/PictureCache.h"
#include "disk/PictureLoader.h"
#include "editor/document/SkinStamp.h"
#include "skin/Catalogue.h"
#include "skin/SkinPaths.h"
#include "store/Inifiles4.h"
#include "store/MyIniFile.h"

namespace editor {

struct LoadedElement {
  QRect Geometry;  // place from position (padded pair), size from size (pair)
  QImage Up;       // the up bitmap; null for the label c_combo_streams
  // The state slots: the skin's folder followed by the value as read, in the
  // order up, do, mo, da; only the first StateCount are used.
  std::array<QString, 4> Slots;
};

struct LoadedSkin {
  QString File;     // the skin file as chosen
  QString SkinDir;  // its folder, ending with "/"
  // The file as it was before its lines were read: a change after that counts.
  TSkinStamp Stamp;
  std::unique_ptr<TIniFile> Ini;
  std::unique_ptr<TIniFile4> Coords;
  // Slots 0 to 20: the value as read, and its decoded picture.
  std::array<QString, skin::FixedSlotCount> FixedValues;
  std::array<QImage, skin::FixedSlotCount> FixedPictures;
  // The three list panels' place and size from dlg_main; ListPlayer then takes
  // PlayerViewHeight as its height.
  QRect Lists;
  int PlayerViewHeight = 0;
  std::array<LoadedElement, skin::ElementCount> Elements;
  // Every file decoded, each once, in the order of decoding, and the pictures
  // by resolved file; the window keeps them for the previews.
  std::vector<QString> Decoded;
  vk::TPictureCache Pictures;
  // The folders listed while resolving names that differ in case, where the
  // listing of the skin's folder could not answer (names in other folders).
  skin::TFolderNames FolderNames;
  // The file each bitmap slot names, resolved as skin::ResolveBitmapPath
  // resolves it, at the moment of the opening; nothing for a skin put
  // together otherwise, whose files are resolved when asked for.
  std::optional<std::array<QString, skin::SlotCount>> SlotFiles;
};

// What all pictures of one opening may take together (disk/PictureLoader.h).
inline constexpr qint64 kBytesPerPixel = vk::BytesPerPixel;
inline constexpr qint64 OpeningPictureBudget = vk::OpeningPictureBudget;

// Reads the skin `file` and decodes its pictures. On the first failure returns
// nullptr and sets `error` to the complete message for the error box, naming
// the skin file and, for a picture, the section, key and reason. `heldBytes`
// is what the pictures of the skin open so far take: a failed opening keeps
// that skin, so both are held at once and share the budget.
std::unique_ptr<LoadedSkin> LoadSkin(const QString& file, QString& error, qint64 heldBytes = 0);

// The same for `text` read as if the skin file `file` held it (the text of
// "Skin-Text"): the file is not read, its stamp not taken; the pictures are
// read beside it as for an opening. A picture `held` holds (the open skin's)
// is taken from there while its file keeps the stamp it had when decoded, as
// the cache itself reuses it: the text names mostly the files already shown.
std::unique_ptr<LoadedSkin> LoadSkinText(const QString& file, const store::TTextLines& text, QString& error,
                                         qint64 heldBytes = 0, const vk::TPictureCache* held = nullptr);

// "Trotzdem öffnen": the skin with every value that can be read, and nothing
// but a file that cannot be read at all fails (`error` then says why). A
// section or key that is missing takes the opening's default; a picture that
// cannot be had is a placeholder in its place (a crossed box of the element's
// size), its slot keeping the value as read. `text`, when given, is read in
// place of the file's lines.
std::unique_ptr<LoadedSkin> LoadSkinAnyway(const QString& file, const store::TTextLines* text, QString& error,
                                           qint64 heldBytes = 0, const vk::TPictureCache* held = nullptr);

}  // namespace editor
