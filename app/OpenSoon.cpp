#include "app/OpenSoon.h"

#include <QTimer>

#include "app/Unit1.h"

namespace velkar {

void OpenSkinSoon(TForm1& form, const QString& file) {
  TForm1* window = &form;
  QTimer::singleShot(0, window, [window, file] { window->OpenSkinFile(file); });
}

}  // namespace velkar
