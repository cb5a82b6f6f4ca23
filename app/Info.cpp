/*
 * Builds the about dialog, a fixed-size window laid out in pixels: a panel with the icon and three
 * labels, and an OK button below it. Labels may grow beyond their given boxes, but the window does
 * not grow with them. A click on OK runs OKButtonClick(), which closes the dialog as accepted.
 */
#include "app/Info.h"

#include <QFont>
#include <algorithm>

#include "app/ProgramIcon.h"

namespace {

QFont DialogFont() {
  QFont font;
  font.setFamily("Sans Serif");
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  return font;
}

QLabel* MakeLabel(const char* name, const QString& text, QWidget* parent, QRect geometry, bool wrap = false) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  label->setAccessibleName(text);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  // Sized to its text where our sans-serif runs wider than the given size; a
  // wrapped text keeps its width and grows downwards.
  label->setWordWrap(wrap);
  // max() makes the given size a lower bound: a text 60 wide in the 74 wide version box leaves it
  // at 74. Word wrap is set first because heightForWidth() depends on it.
  if (wrap)
    geometry.setHeight(std::max(geometry.height(), label->heightForWidth(geometry.width())));
  else
    geometry.setWidth(std::max(geometry.width(), label->fontMetrics().horizontalAdvance(text)));
  label->setGeometry(geometry);
  return label;
}

}  // namespace

TForm2::TForm2(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint) {
  setObjectName("Form2");
  setWindowTitle("Informationen");
  setAccessibleName("Informationen");
  // Set before the labels are made, because MakeLabel() measures each text just once.
  setFont(DialogFont());
  // A dialog border: the size is fixed, so there is nothing to minimise or maximise.
  move(190, 105);
  setFixedSize(281, 211);
  setSizeGripEnabled(false);

  Panel1 = new vk::TPanel(this, vk::TBevel::bvRaisedInnerLoweredOuter);
  Panel1->setObjectName("Panel1");
  Panel1->setAccessibleName("Programminformationen");
  Panel1->setGeometry(9, 8, 264, 161);

  ProgramIcon = new vk::TImage(Panel1);
  ProgramIcon->setObjectName("ProgramIcon");
  ProgramIcon->setAccessibleName("Programmsymbol");
  ProgramIcon->setGeometry(8, 8, 73, 65);
  ProgramIcon->SetStretch(true);
  // 128 pixels exceed the 73 x 65 box, so stretching shrinks the picture rather than enlarging it.
  ProgramIcon->SetPicture(velkar::RenderedPicture(128));

  ProductName = MakeLabel("ProductName", "Velkar for Wellfang", Panel1, {88, 16, 109, 13});
  Version = MakeLabel("Version", "Version: 1.0.0.0", Panel1, {88, 56, 74, 13});
  Comments =
      MakeLabel("Comments", QStringLiteral("Diese Version ist für die Wellfang Versionen:  1.4.0.1  und andere."),
                Panel1, {8, 112, 209, 26}, true);

  OKButton = new QPushButton("OK", this);
  OKButton->setObjectName("OKButton");
  OKButton->setAccessibleName("OK");
  // Centred in the window: (281 - 75) / 2 = 103.
  OKButton->setGeometry(103, 180, 75, 25);
  OKButton->setDefault(true);
  OKButton->setProperty("OnClick", "OKButtonClick");
  connect(OKButton, &QPushButton::clicked, this, [this] { OKButtonClick(OKButton); });
}

// accept() hides the dialog without deleting it, so the same instance can be shown again.
void TForm2::OKButtonClick(QWidget*) { accept(); }
