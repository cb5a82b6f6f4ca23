#pragma once
// The preview of the picture dialog: it shows a file as the editor would load
// it, through the same picture loader, and the loader's reason when it would
// refuse the file, so that the preview never promises a picture that the
// editor then rejects or shows differently.

#include <QString>

class QLabel;

namespace vk {

// Fills `preview` for the file `path`: the picture scaled into `side` pixels
// square, or the loader's reason; empty for anything that is no file.
void ShowPicturePreview(QLabel* preview, const QString& path, int side);

}  // namespace vk
