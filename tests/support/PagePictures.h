#pragma once
// What the render and export tests share: the skin opened in a window large
// enough for every page, pictures as plain RGB, what the window shows of a page
// from its corner, and whether a picture is another one scaled up in whole blocks.

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QWidget>
#include <memory>

#include "app/Unit1.h"
#include "support/ScriptedDialogs.h"
#include "toolkit/FindControl.h"

namespace testing_support {

// `skin` opened by "Öffnen" in a new shown window large enough for every page.
inline void OpenInLargeWindow(std::unique_ptr<TForm1>& form, TScriptedDialogs& dialogs, const QString& skin) {
  form = std::make_unique<TForm1>(dialogs);
  form->setGeometry(0, 0, 2400, 1400);
  form->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
  dialogs.Skins.push_back(skin);
  vk::Control<QPushButton>(*form, "Open")->click();
  QApplication::processEvents();
}

inline QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }

// What `form` shows of page `index` at 100 %, `size` from the page's corner.
inline QImage ShownPage(TForm1& form, int index, QSize size) {
  form.Notebook()->SetPageIndex(index);
  QApplication::processEvents();
  QWidget* page = form.Notebook()->Page(index);
  return Rgb(form.grab(QRect(page->mapTo(&form, QPoint(0, 0)), size)).toImage());
}

// Whether every pixel of `large` is the pixel of `small` it covers, `small`
// scaled by `times` without smoothing.
inline bool Blocks(const QImage& large, const QImage& small, int times) {
  if (large.size() != small.size() * times) return false;
  for (int y = 0; y < large.height(); ++y)
    for (int x = 0; x < large.width(); ++x)
      if (large.pixel(x, y) != small.pixel(x / times, y / times)) return false;
  return true;
}

}  // namespace testing_support
