#ifdef VELKAR_HAVE_DEMO_SKIN
// Random sequences of edits through the real widgets: presses with either
// button, drags, keys, field arrows, typing, chosen pictures, undo, redo,
// openings (one of them failing) and pictures changed on disk. After every step
// every view must show what the skin document holds, and at the end the saved
// skin, opened again, must hold what the document held.

#include <QFileInfo>
#include <random>
#include <set>

#include "UndoFixture.h"
#include "editor/views/SelectionOutline.h"
#include "editor/views/StatusBar.h"
#include "skin/SkinPaths.h"
#include "toolkit/FindControl.h"

namespace {

using skin::Page;

QString StatusFor(const TForm1& form) {
  const editor::TSkinDocument& document = form.Document();
  const int thing = document.Selected();
  const QRect r = document.Selection().size() > 1 ? document.SelectionBounds() : document.ThingRect(thing);
  const QString where = QStringLiteral(" — %1 × %2 bei %3, %4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
  if (document.Selection().size() > 1)
    return QStringLiteral("%1 Elemente ausgewählt").arg(document.Selection().size()) + where;
  if (const skin::SkinElement* element = document.SelectedElement()) return QString::fromUtf8(element->Section) + where;
  if (thing == skin::SelPlayerList) return QStringLiteral("Player-Liste") + where;
  if (thing == skin::SelScheduleLists) return QStringLiteral("Schedule-/Description-Liste") + where;
  if (const vk::TImage* background = form.PageBackground(thing)) return background->accessibleName() + where;
  return QStringLiteral("Nichts ausgewählt");
}

// What a control that shows `file` must show: the picture the document's one
// cache holds for it, or none when the file could not be had.
void ExpectShows(const editor::TSkinDocument& document, const vk::TImage* image, const QString& file) {
  EXPECT_EQ(image->PictureFile(), file) << image->objectName().toStdString();
  const QImage* held = document.Pictures().Find(file);
  if (held) {
    EXPECT_EQ(image->Picture().cacheKey(), held->cacheKey()) << image->objectName().toStdString();
  } else {
    EXPECT_TRUE(image->Picture().isNull()) << image->objectName().toStdString();
  }
}

void ExpectViewsFollow(const TForm1& form) {
  const editor::TSkinDocument& document = form.Document();
  // Every copy of every element, the lists and the page backgrounds.
  for (const skin::SkinElement& element : skin::Elements) {
    for (QWidget* copy : form.PageImages(element))
      EXPECT_EQ(copy->geometry(), document.ElementRect(element)) << copy->objectName().toStdString();
    if (element.IsLabel()) continue;
    for (Page page : skin::AllPages)
      if (const vk::TImage* image = form.PageImageAsImage(element, page))
        ExpectShows(document, image, document.SlotFile(element.FirstSlot));
  }
  EXPECT_EQ(form.ListPanel(Page::Player)->geometry(), document.ThingRect(skin::SelPlayerList));
  EXPECT_EQ(form.ListPanel(Page::Schedule)->geometry(), document.ThingRect(skin::SelScheduleLists));
  EXPECT_EQ(form.ListPanel(Page::Description)->geometry(), document.ThingRect(skin::SelScheduleLists));
  for (int thing : {skin::SelPlayerBackground, skin::SelScheduleBackground, skin::SelDescriptionBackground})
    EXPECT_EQ(form.PageBackground(thing)->geometry(), document.ThingRect(thing));
  for (const skin::FixedSlot& fixed : skin::FixedSlots)
    ExpectShows(document, form.FixedImage(fixed.Slot), document.SlotFile(fixed.Slot));

  // The fields show the selected things' shared value, as far as their limits
  // reach, or nothing where they differ; a page background's place is 0.
  const std::vector<int>& selection = document.Selection();
  for (const editor::TField field :
       {editor::TField::PositionX, editor::TField::PositionY, editor::TField::grossX, editor::TField::grossY}) {
    std::set<int> values;
    for (int thing : selection) {
      const QRect r = document.ThingRect(thing);
      const bool place = field == editor::TField::PositionX || field == editor::TField::PositionY;
      values.insert(place && !document.HasPlace(thing)   ? 0
                    : field == editor::TField::PositionX ? r.x()
                    : field == editor::TField::PositionY ? r.y()
                    : field == editor::TField::grossX    ? r.width()
                                                         : r.height());
    }
    if (values.empty()) values.insert(0);
    const vk::TSpinEdit* control = form.Field(field);
    if (values.size() > 1) {
      EXPECT_TRUE(control->Text().isEmpty()) << control->objectName().toStdString();
    } else {
      EXPECT_EQ(control->Value(), std::clamp(*values.begin(), control->MinValue(), control->MaxValue()))
          << control->objectName().toStdString();
    }
  }

  // The outlines frame the selected things' controls on each page, the first selected first.
  for (int page = 0; page < 3; ++page) {
    std::vector<QWidget*> expected;
    for (int thing : selection)
      for (QWidget* control : form.ThingControls(thing))
        if (control->parentWidget() == form.Pages()[static_cast<std::size_t>(page)]) expected.push_back(control);
    std::vector<QWidget*> framed;
    for (const vk::TOutline* outline : form.Outline()->Framing(page)) framed.push_back(outline->Target());
    EXPECT_EQ(framed, expected) << "page " << page;
  }
  EXPECT_EQ(form.StatusBar()->SelectionLabel()->text(), StatusFor(form));

  // The previews show the last selected element's states; da only for a
  // selected element that has one.
  if (const skin::SkinElement* shownElement = document.PreviewElement())
    for (skin::State state : skin::AllStates)
      if (const std::optional<int> slot = shownElement->SlotOf(state))
        ExpectShows(document, form.Preview(state), document.SlotFile(*slot));
  const skin::SkinElement* selected = document.SelectedElement();
  EXPECT_EQ(!form.Preview(skin::State::Da)->isHidden(), selected && selected->StateCount == 4);
  const editor::TNamed& named = document.Named();
  if (named.What == editor::TNamed::Kind::Slot) {
    EXPECT_EQ(form.BitmapName()->text(), skin::FileNamePart(document.Slot(named.Index)));
  }

  // The caption and the history's buttons.
  EXPECT_TRUE(form.windowTitle().startsWith(QFileInfo(document.SkinFile()).fileName()));
  EXPECT_EQ(form.isWindowModified(), !document.UndoStack().isClean());
  EXPECT_EQ(vk::Control<QPushButton>(form, "Rueckgaengig")->isEnabled(), document.UndoStack().canUndo());
  EXPECT_EQ(vk::Control<QPushButton>(form, "Wiederholen")->isEnabled(), document.UndoStack().canRedo());
}

class ViewConsistency : public DemoSkinTest, public ::testing::WithParamInterface<unsigned> {
 protected:
  std::mt19937 random{GetParam()};

  int Pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(random); }
  QWindow* Window() const { return form->windowHandle(); }
  QPoint At(QWidget* control, QPoint local) const { return control->mapTo(form.get(), local); }

  // A control of a random element on a page that shows it, its page shown.
  QWidget* SomeElementControl() {
    const skin::SkinElement& element = skin::Elements[static_cast<std::size_t>(Pick(skin::ElementCount))];
    const std::vector<QWidget*> copies = form->PageImages(element);
    QWidget* copy = copies[static_cast<std::size_t>(Pick(static_cast<int>(copies.size())))];
    for (int page = 0; page < 3; ++page)
      if (form->Pages()[static_cast<std::size_t>(page)] == copy->parentWidget()) form->Notebook()->SetPageIndex(page);
    return copy;
  }
  // A point inside the control that lies on its page, or nothing.
  // A point of a page scrolled out of sight lies on other controls of the
  // window (a spin box there would open its own context menu and wait).
  std::optional<QPoint> PointOn(QWidget* control) {
    const QRect onPage = control->geometry().intersected(control->parentWidget()->rect().adjusted(0, 0, -30, -30));
    if (onPage.width() < 1 || onPage.height() < 1) return std::nullopt;
    const QPoint at = At(control->parentWidget(), onPage.center());
    const QWidget* hit = form->childAt(at);
    if (!hit || (!control->parentWidget()->isAncestorOf(hit) && hit != control->parentWidget())) return std::nullopt;
    return at;
  }

  std::string Step(int n) {
    switch (Pick(12)) {
      case 0: {  // a click or a press with either button
        QWidget* control = SomeElementControl();
        const Qt::MouseButton button = Pick(2) ? Qt::LeftButton : Qt::RightButton;
        if (const std::optional<QPoint> at = PointOn(control)) QTest::mouseClick(Window(), button, {}, *at);
        return "click " + control->objectName().toStdString() + (button == Qt::RightButton ? " right" : "");
      }
      case 1: {  // a drag in a few moves
        QWidget* control = Pick(4) ? SomeElementControl() : form->ListPanel(Page::Schedule);
        if (control == form->ListPanel(Page::Schedule)) form->Notebook()->SetPageIndex(1);
        const std::optional<QPoint> at = PointOn(control);
        if (!at) return "no drag";
        const Qt::MouseButton button = Pick(5) ? Qt::LeftButton : Qt::RightButton;
        const QPoint by(Pick(61) - 30, Pick(41) - 20);
        QTest::mousePress(Window(), button, {}, *at);
        for (int i = 1; i <= 3; ++i) QTest::mouseMove(Window(), *at + by * i / 3);
        QTest::mouseRelease(Window(), button, {}, *at + by);
        return "drag " + control->objectName().toStdString();
      }
      case 2: {  // a key on the page
        QWidget* page = form->Notebook()->Page(form->Notebook()->PageIndex());
        const std::array<Qt::Key, 4> keys{Qt::Key_Left, Qt::Key_Right, Qt::Key_Up, Qt::Key_Down};
        const std::array<Qt::KeyboardModifiers, 4> modifiers{Qt::NoModifier, Qt::ShiftModifier, Qt::AltModifier,
                                                             Qt::ShiftModifier | Qt::AltModifier};
        page->setFocus();
        QTest::keyClick(page, keys[static_cast<std::size_t>(Pick(4))], modifiers[static_cast<std::size_t>(Pick(4))]);
        return "key";
      }
      case 3: {  // a field's arrow
        vk::TSpinEdit* field = form->Field(static_cast<editor::TField>(Pick(4)));
        QTest::mouseClick(Pick(2) ? field->UpButton() : field->DownButton(), Qt::LeftButton);
        return "arrow " + field->objectName().toStdString();
      }
      case 4: {  // typing a size, then leaving the field
        vk::TSpinEdit* field = form->Field(Pick(2) ? editor::TField::grossX : editor::TField::grossY);
        field->Edit()->setFocus();
        field->Edit()->selectAll();
        QTest::keyClicks(field->Edit(), QString::number(Pick(1500)));
        vk::Control<QPushButton>(*form, "Open")->setFocus();
        return "type into " + field->objectName().toStdString();
      }
      case 5: {  // a new picture for a state of the selected element
        const skin::State state = skin::AllStates[static_cast<std::size_t>(Pick(4))];
        dialogs.Pictures.push_back(NewBitmap(QStringLiteral("bild%1.bmp").arg(n), QSize(8 + Pick(60), 8 + Pick(30)),
                                             qRgb(Pick(256), Pick(256), Pick(256))));
        QTest::mouseDClick(form->Preview(state), Qt::LeftButton);
        dialogs.Pictures.clear();
        return "picture for a state";
      }
      case 6: {  // a new fixed bitmap
        const int slot = Pick(skin::FixedSlotCount);
        dialogs.Pictures.push_back(NewBitmap(QStringLiteral("fest%1.bmp").arg(n), QSize(8 + Pick(60), 8 + Pick(30)),
                                             qRgb(Pick(256), Pick(256), Pick(256))));
        form->FixedBitmapDblClick(slot, form->FixedImage(slot));
        return "fixed picture " + std::to_string(slot);
      }
      case 7:
        QTest::mouseClick(vk::Control<QPushButton>(*form, "Rueckgaengig"), Qt::LeftButton);
        return "undo";
      case 8:
        QTest::mouseClick(vk::Control<QPushButton>(*form, "Wiederholen"), Qt::LeftButton);
        return "redo";
      case 9:
        if (Pick(2)) {
          form->LoadSkinFile(dir.path() + "/fehlt.zrk");
          dialogs.Errors.clear();
          return "failed opening";
        }
        form->LoadSkinFile(SkinFile());
        return "opening";
      case 10: {  // the selected element's up bitmap changed on disk
        const skin::SkinElement* element = form->Document().SelectedElement();
        if (!element || element->IsLabel()) return "nothing to change on disk";
        const QString file = form->Document().SlotFile(element->FirstSlot);
        WriteBmp(file, QSize(5 + Pick(40), 5 + Pick(40)), qRgb(Pick(256), Pick(256), Pick(256)));
        // Pressed again, the element shows the new picture on its pages and in the previews alike.
        QWidget* lead = form->LeadImage(*element);
        form->Notebook()->SetPageIndex(static_cast<int>(element->LeadPage));
        if (const std::optional<QPoint> at = PointOn(lead)) QTest::mouseClick(Window(), Qt::LeftButton, {}, *at);
        return "changed on disk " + file.toStdString();
      }
      default: {  // whatever lies near a page's lower left corner: mostly its background
        const int page = Pick(3);
        form->Notebook()->SetPageIndex(page);
        QTest::mouseClick(Window(), Qt::LeftButton, {},
                          At(form->Pages()[static_cast<std::size_t>(page)], QPoint(3 + Pick(20), 480)));
        return "click near the corner of page " + std::to_string(page);
      }
    }
  }
};

TEST_P(ViewConsistency, EveryViewShowsTheDocumentAfterEveryStep) {
  // Focus moves only in the active window: leaving a field clamps what was typed.
  form->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  for (int n = 0; n < 250; ++n) {
    const std::string step = Step(n);
    SCOPED_TRACE("step " + std::to_string(n) + ": " + step);
    ExpectViewsFollow(*form);
    if (HasFailure()) return;
  }

  // The saved skin, opened again, holds what the document held.
  dialogs.UnopenableOtherwise = true;
  const QString saved = dir.path() + "/skin/zufall.zrk";
  ASSERT_TRUE(form->SaveOnto(saved)) << dialogs.Errors.join("\n").toStdString();
  const editor::TSkinDocument& held = form->Document();
  TForm1 again(dialogs);
  ASSERT_TRUE(again.LoadSkinFile(saved)) << dialogs.Errors.join("\n").toStdString();
  const editor::TSkinDocument& opened = again.Document();
  for (const skin::SkinElement& element : skin::Elements)
    EXPECT_EQ(opened.ElementRect(element), held.ElementRect(element)) << element.Section;
  // The list panels as the format stores them: one place, the schedule lists'
  // width and the player list's height.
  EXPECT_EQ(opened.ThingRect(skin::SelScheduleLists).topLeft(), held.ThingRect(skin::SelScheduleLists).topLeft());
  EXPECT_EQ(opened.ThingRect(skin::SelScheduleLists).width(), held.ThingRect(skin::SelScheduleLists).width());
  EXPECT_EQ(opened.ThingRect(skin::SelPlayerList).height(), held.ThingRect(skin::SelPlayerList).height());
  for (int slot = 0; slot < skin::SlotCount; ++slot)
    EXPECT_EQ(QImage(opened.SlotFile(slot)), QImage(held.SlotFile(slot))) << "slot " << slot;
}

INSTANTIATE_TEST_SUITE_P(Seeds, ViewConsistency, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

}  // namespace

#endif
