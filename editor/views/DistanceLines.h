#pragma once
// The gaps a drag shows on its page: a line for each with its length in page
// pixels, a gap as long as another one drawn in another colour and marked "=".
// One widget over the page that takes no mouse input, shown while there are
// gaps to show.

#include <QHash>
#include <QPointer>
#include <QStaticText>
#include <QWidget>
#include <vector>

#include "editor/document/Distances.h"
#include "toolkit/DrawnTexts.h"

namespace editor {

class TDistanceLines : public QWidget {
  Q_OBJECT
 public:
  explicit TDistanceLines(QWidget* page);
  // Shows `gaps` on `page` (moving there when it is another); none hides.
  void Show(QWidget* page, std::vector<TDistance> gaps);
  const std::vector<TDistance>& Gaps() const { return gaps_; }
  // The label of a gap: "24", "= 24" for a gap as long as another.
  static QString Label(const TDistance& gap);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // The layout of a gap's number (the numbers of a drag recur: kept by text).
  const QStaticText& LaidOut(const QString& text);
  QFont NumberFont() const;
  // A gap with what it covers on the page: its line with the end bars, and its number.
  struct TShown {
    TDistance Gap;
    QString Label;
    QRect Line, Number;
    bool operator==(const TShown& other) const;
  };
  TShown Shape(const TDistance& gap);
  std::vector<TDistance> gaps_;
  std::vector<TShown> shown_;
  QHash<QString, QStaticText> laidOut_;
  vk::TDrawnTexts drawn_;
};

}  // namespace editor
