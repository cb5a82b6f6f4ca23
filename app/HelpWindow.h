#pragma once
// Help in the program, offline: "Velkar – Hilfe" shows the README's guide for
// skin authors with its pictures, both built into the program as a Qt
// resource, with a search field; "Velkar – Tastenkürzel" lists every shortcut
// of the window, made from the action table (editor/window/ActionTable.h).
// Each window is made on first use, belongs to the main window and stays
// beside it; asking again brings it to the front.

#include <QString>
#include <QWidget>

class QLabel;
class QLineEdit;
class QTableWidget;
class QTextBrowser;

namespace velkar {

// The guide for skin authors of the README built into the program: from its
// heading to the next heading of the same level, in Markdown.
QString GuideText();

class THelpWindow : public QWidget {
  Q_OBJECT
 public:
  explicit THelpWindow(QWidget* owner);
  QTextBrowser* Browser() const { return browser_; }
  QLineEdit* SearchField() const { return search_; }
  // Selects the next place that holds the search field's text (from the top
  // again after the last), or the one before it; false when there is none.
  bool FindNext(bool backwards = false);
  // Scrolls to the heading a guide's link names ("#the-menu-bar").
  bool ShowHeading(const QString& anchor);

 private:
  QTextBrowser* browser_;
  QLineEdit* search_;
  QLabel* found_;
};

class TShortcutsWindow : public QWidget {
  Q_OBJECT
 public:
  explicit TShortcutsWindow(QWidget* owner);
  QTableWidget* Table() const { return table_; }

 private:
  QTableWidget* table_;
};

// The help window of `owner`, made on first use, shown and in front.
THelpWindow* ShowHelp(QWidget* owner);
TShortcutsWindow* ShowShortcuts(QWidget* owner);

}  // namespace velkar
