#pragma once
// The program's own picture, drawn in code so that no image file has to travel
// with the program: a dark skin frame with a player bar and a large "V".

#include <QIcon>
#include <QImage>

namespace velkar {

// The picture at `size` x `size` pixels, transparent around its rounded corners.
QImage ProgramPicture(int size);
// The picture as the build rendered it (drawn only when the build did not).
QImage RenderedPicture(int size);
// The window icon, with the picture at the sizes a desktop asks for, from the
// files the build rendered, each read when first asked for.
QIcon ProgramIcon();

}  // namespace velkar
