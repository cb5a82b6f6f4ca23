#pragma once
// A picture of a page stored as a PNG file the way a skin is stored: a new
// file beside the target, flushed, then renamed over it, so that no picture is
// ever left half written under its own name.

#include <QImage>
#include <QString>
#include <optional>

namespace editor {

// Stores `picture` as PNG in `file`; the German message on failure ("Das Bild
// „player-up.png“ kann nicht gespeichert werden: keine Schreibberechtigung im
// Ordner „…“."), and then `file` is as it was. With `flushFolder` false the
// rename reaches the disk with the next flush of the folder, which the caller
// storing several pictures there does once at the end (store::FlushFolder).
std::optional<QString> StorePicture(const QString& file, const QImage& picture, bool flushFolder = true);

}  // namespace editor
