#pragma once
// The demo skin open in a shown, active window of a given size, with
// "Einrasten" off so that a drag moves by the pointer's way exactly: the
// ground of the zoom tests.

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QPushButton>
#include <QSize>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <memory>
#include <string>

#include "app/Unit1.h"
#include "editor/views/PageZoom.h"
#include "support/ScriptedDialogs.h"
#include "toolkit/FindControl.h"
#include "toolkit/TZoomView.h"
#include "tools/demo-skin/DemoSkin.h"

class TShownDemoSkin : public ::testing::Test {
 protected:
  explicit TShownDemoSkin(QSize window) : window_(window) {}

  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    QString error;
    ASSERT_TRUE(demo::WriteDemoSkin(dir.path(), {}, &error)) << error.toStdString();
    form = std::make_unique<TForm1>(dialogs);
    form->setGeometry(QRect(QPoint(0, 0), window_));
    vk::Control<QCheckBox>(*form, "Einrasten")->setChecked(false);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    Open(dir.filePath(demo::DemoSkinFileName));
  }

  void Open(const QString& file) {
    dialogs.Skins.push_back(file);
    vk::Control<QPushButton>(*form, "Open")->click();
    QApplication::processEvents();
    ASSERT_TRUE(dialogs.Errors.isEmpty()) << dialogs.Errors.join("\n").toStdString();
  }
  QWindow* Window() const { return form->windowHandle(); }
  // A control of the window by its object name; a test fails without it.
  template <typename T = QWidget>
  T* Named(const char* name) const {
    T* found = form->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
  }
  editor::TPageZoom* PageZoom() const { return Named<editor::TPageZoom>("PageZoom"); }
  // The zoom view of a page by the end of its name ("Player", "Schedule", ...).
  vk::TZoomView* View(const char* page) const { return Named<vk::TZoomView>(("ZoomView" + std::string(page)).c_str()); }
  void ShowPage(int index) {
    Named<QTabBar>("tabs")->setCurrentIndex(index);
    QApplication::processEvents();
  }

  QTemporaryDir dir;
  testing_support::TScriptedDialogs dialogs;
  std::unique_ptr<TForm1> form;

 private:
  QSize window_;
};
