#include "editor/window/QuickFixes.h"

#include <QFileInfo>

#include "check/SkinCheck.h"
#include "disk/PictureLoader.h"
#include "disk/ShownText.h"
#include "editor/document/PushEdit.h"
#include "editor/document/ValueEdits.h"
#include "editor/files/TakeText.h"
#include "editor/views/ProblemsPanel.h"
#include "editor/views/SidePanels.h"
#include "editor/views/SkinTextPanel.h"
#include "editor/window/BitmapChoice.h"
#include "editor/window/EditorWindow.h"
#include "skin/Cp1252.h"
#include "skin/SkinFormat.h"
#include "skin/SkinPaths.h"
#include "store/LineModel.h"

namespace editor {
namespace {

std::string Bytes(const QString& text) { return skin::ToCp1252(text).value_or(std::string()); }

const skin::SkinElement* ElementOf(const QString& section) {
  for (const skin::SkinElement& element : skin::Elements)
    if (store::EqualFolded(Bytes(section), element.Section)) return &element;
  return nullptr;
}

// The bitmap slot a finding's section and key name, or -1.
int SlotOf(const check::TFinding& finding) {
  if (finding.Key.isEmpty()) return -1;
  for (const skin::SkinKey& key : skin::SavedKeys())
    if (key.Source == skin::ValueSource::Bitmap && store::EqualFolded(key.Section, Bytes(finding.Section)) &&
        store::EqualFolded(key.Key, Bytes(finding.Key)))
      return key.Slot;
  return -1;
}

enum class TFix { None, RenameSection, StateSize, ChoosePicture };

TFix FixOf(const check::TFinding& finding) {
  switch (finding.Id) {
    case check::Rule::NearName:
      if (finding.Key.isEmpty() && finding.Line > 0 && check::MeantSection(Bytes(finding.Section)))
        return TFix::RenameSection;
      return TFix::None;
    case check::Rule::StateSize:
      return SlotOf(finding) >= skin::FixedSlotCount ? TFix::StateSize : TFix::None;
    case check::Rule::PictureBroken:
    case check::Rule::PictureKeyMissing:
    case check::Rule::PictureNameEmpty:
      return SlotOf(finding) >= 0 ? TFix::ChoosePicture : TFix::None;
    default:
      return TFix::None;
  }
}

QString Meant(const check::TFinding& finding) {
  return skin::FromCp1252(std::string(check::MeantSection(Bytes(finding.Section)).value_or(std::string_view())));
}

bool RenameSection(TEditorWindow& form, const check::TFinding& finding) {
  TSkinDocument& document = form.Document();
  const store::TTextLines& lines = document.SkinIni()->Lines;
  const auto line = static_cast<std::size_t>(finding.Line - 1);
  // The finding is of the text it was found in: the header must still stand there.
  if (line >= lines.size()) return false;
  const std::string_view stripped = store::Strip(lines[line]);
  if (!store::IsHeader(stripped) || !store::EqualFolded(store::HeaderName(stripped), Bytes(finding.Section)))
    return false;
  const QString meant = Meant(finding);
  return TakeSkinLines(document, WithLine(lines, line, "[" + Bytes(meant) + "]"),
                       QStringLiteral("Abschnitt in %1 umbenennen").arg(meant));
}

// A free name beside the skin for `base` ("exit_do-24x18.bmp", then "-2" ...).
QString FreeName(const QString& folder, const QString& base) {
  QString name = base + QStringLiteral(".bmp");
  for (int n = 2; QFileInfo::exists(folder + name); ++n) name = QStringLiteral("%1-%2.bmp").arg(base).arg(n);
  return name;
}

bool FitStateSize(TEditorWindow& form, const check::TFinding& finding) {
  TSkinDocument& document = form.Document();
  const int slot = SlotOf(finding);
  const skin::SkinElement* element = skin::ElementBySlot(slot);
  if (!element) return false;
  QImage up, state;
  try {
    up = document.Picture(document.SlotFile(element->FirstSlot));
    state = document.Picture(document.SlotFile(slot));
  } catch (const vk::EPictureError& error) {
    form.UserDialogs().ShowError(&form, error.Message());
    return false;
  }
  if (up.size() == state.size()) return false;
  const QImage fitted = state.scaled(up.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  const QString base = QStringLiteral("%1-%2x%3")
                           .arg(QFileInfo(document.SlotFile(slot)).completeBaseName())
                           .arg(up.width())
                           .arg(up.height());
  const QString name = FreeName(document.SkinDir(), base);
  if (!skin::ToCp1252(name) || !fitted.save(document.SkinDir() + name, "BMP")) {
    form.UserDialogs().ShowError(
        &form,
        QStringLiteral("Das angepasste Bild %1 kann nicht neben den Skin geschrieben werden.").arg(vk::Quoted(name)));
    return false;
  }
  return PushEdit(document, QStringLiteral("%1 von %2 an das up-Bild anpassen").arg(finding.Key, finding.Section), {},
                  {slot}, [&] { document.SetSlot(slot, document.SkinDir() + name); });
}

bool ChoosePicture(TEditorWindow& form, const check::TFinding& finding) {
  TSkinDocument& document = form.Document();
  const int slot = SlotOf(finding);
  const std::optional<BitmapChoice> choice = ChooseBitmap(form, slot);
  if (!choice) return false;
  const skin::SkinElement* element = skin::ElementBySlot(slot);
  const QString text = element ? ReplaceStateText(element->Index, finding.Key.mid(QStringLiteral("bitmap_").size()))
                               : ReplaceFixedText(slot);
  return PushEdit(document, text, {}, {slot}, [&] { document.SetSlot(slot, choice->Path); });
}

}  // namespace

bool SelectFinding(TEditorWindow& form, const check::TFinding& finding) {
  const skin::SkinElement* element = ElementOf(finding.Section);
  if (!element) return false;
  skin::Page page = element->LeadPage;
  if (finding.Page && element->HasPage(*finding.Page)) page = *finding.Page;
  form.Notebook()->SetPageIndex(static_cast<int>(page));
  form.ElementClick(*element, form.PageImage(*element, page));
  form.RevealSelection();
  return true;
}

QString QuickFixName(const TEditorWindow&, const check::TFinding& finding) {
  switch (FixOf(finding)) {
    case TFix::RenameSection:
      return QStringLiteral("Abschnitt in %1 umbenennen").arg(Meant(finding));
    case TFix::StateSize:
      return QStringLiteral("Größe an das up-Bild anpassen");
    case TFix::ChoosePicture:
      return QStringLiteral("Bild wählen …");
    case TFix::None:
      break;
  }
  return QString();
}

bool QuickFix(TEditorWindow& form, const check::TFinding& finding) {
  if (!form.Document().IsOpen() || !form.MayEdit()) return false;
  switch (FixOf(finding)) {
    case TFix::RenameSection:
      return RenameSection(form, finding);
    case TFix::StateSize:
      return FitStateSize(form, finding);
    case TFix::ChoosePicture:
      return ChoosePicture(form, finding);
    case TFix::None:
      break;
  }
  return false;
}

void BindProblems(TEditorWindow& form, TSidePanels& panels) {
  TProblemsPanel* problems = panels.Problems();
  problems->OnSelect = [&form, &panels](const check::TFinding& finding) {
    if (SelectFinding(form, finding)) return;
    panels.ShowPanel(panels.SkinText());
    panels.SkinText()->ShowKey(Bytes(finding.Section), Bytes(finding.Key), finding.Line);
  };
  problems->FixName = [&form](const check::TFinding& finding) { return QuickFixName(form, finding); };
  problems->OnFix = [&form](const check::TFinding& finding) { return QuickFix(form, finding); };
}

}  // namespace editor
