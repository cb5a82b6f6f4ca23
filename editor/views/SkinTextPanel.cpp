#include "editor/views/SkinTextPanel.h"

#include <QHBoxLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include "editor/files/SaveInput.h"
#include "editor/files/SaveLayout.h"
#include "editor/files/TakeText.h"
#include "editor/views/ThingSections.h"
#include "skin/Cp1252.h"
#include "store/LineModel.h"

namespace editor {
namespace {

constexpr int LineRole = Qt::UserRole;

// The sections of `text` (lines ending in LF) by their first header: where the
// header stands and where its block ends.
template <typename Section>
std::vector<Section> SectionsIn(std::string_view text) {
  std::vector<Section> sections;
  int line = 0;
  for (std::size_t from = 0; from <= text.size(); ++line) {
    std::size_t end = text.find('\n', from);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view stripped = store::Strip(text.substr(from, end - from));
    if (store::IsHeader(stripped)) {
      if (!sections.empty()) sections.back().Last = line - 1;
      sections.push_back({std::string(store::HeaderName(stripped)), line, line});
    } else if (!sections.empty()) {
      sections.back().Last = line;
    }
    if (end == text.size()) break;
    from = end + 1;
  }
  return sections;
}

}  // namespace

TSkinTextPanel::TSkinTextPanel(TSkinDocument& document, QWidget* parent) : TLazyPanel(parent), document_(document) {
  setObjectName("SkinTextPanel");
  setAccessibleName(QStringLiteral("Skin-Text"));
  apply_ = new QAction(QStringLiteral("Übernehmen"), this);
  apply_->setObjectName("ApplyTextAction");
  apply_->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});
  apply_->setShortcutContext(Qt::WidgetWithChildrenShortcut);
  addAction(apply_);
  connect(apply_, &QAction::triggered, this, &TSkinTextPanel::Apply);
  discard_ = new QAction(QStringLiteral("Verwerfen"), this);
  discard_->setObjectName("DiscardTextAction");
  connect(discard_, &QAction::triggered, this, &TSkinTextPanel::Discard);
  // Nothing to take or discard before the view is made.
  apply_->setEnabled(false);
  discard_->setEnabled(false);

  refresh_.setSingleShot(true);
  refresh_.setInterval(Delay);
  connect(&refresh_, &QTimer::timeout, this, &TSkinTextPanel::Update);
  for (auto signal : {&TSkinDocument::Opened, &TSkinDocument::TextChanged, &TSkinDocument::FileChanged})
    connect(&document_, signal, this, &TSkinTextPanel::Schedule);
  connect(&document_, &TSkinDocument::GeometryChanged, this, &TSkinTextPanel::Schedule);
  connect(&document_, &TSkinDocument::SlotChanged, this, &TSkinTextPanel::Schedule);
  connect(&document_, &TSkinDocument::SelectionChanged, this, [this] {
    if (Built()) Highlight(true);
  });
}

void TSkinTextPanel::Build() {
  editor_ = new vk::TLineNumberedEdit(this);
  editor_->setObjectName("SkinText");
  editor_->setAccessibleName(QStringLiteral("Skin-Text"));
  setFocusProxy(editor_);

  note_ = new QLabel(this);
  note_->setObjectName("SkinTextNote");
  note_->setAccessibleName(QStringLiteral("Hinweis zum Skin-Text"));
  note_->setWordWrap(true);
  note_->hide();

  problems_ = new QListWidget(this);
  problems_->setObjectName("SkinTextProblems");
  problems_->setAccessibleName(QStringLiteral("Probleme im Text"));
  problems_->setWordWrap(true);
  problems_->hide();
  connect(problems_, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
    if (const int line = item->data(LineRole).toInt(); line > 0) ShowLine(line);
  });

  auto* applyButton = new QToolButton(this);
  applyButton->setObjectName("ApplyText");
  applyButton->setDefaultAction(apply_);
  applyButton->setAccessibleName(apply_->text());
  auto* discardButton = new QToolButton(this);
  discardButton->setObjectName("DiscardText");
  discardButton->setDefaultAction(discard_);
  discardButton->setAccessibleName(discard_->text());

  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(applyButton);
  buttons->addWidget(discardButton);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->addWidget(editor_, 3);
  layout->addWidget(note_);
  layout->addWidget(problems_, 1);
  layout->addLayout(buttons);
  for (QWidget* view : {static_cast<QWidget*>(editor_), static_cast<QWidget*>(problems_)})
    for (QWidget* part : view->findChildren<QWidget*>())
      if (part->accessibleName().isEmpty()) part->setAccessibleName(view->accessibleName());

  const auto enable = [this] {
    apply_->setEnabled(Edited());
    discard_->setEnabled(Edited() || !problems_->isHidden());
  };
  connect(editor_->document(), &QTextDocument::modificationChanged, this, enable);
  enable();
}

bool TSkinTextPanel::Edited() const { return Built() && editor_->document()->isModified(); }

QString TSkinTextPanel::ViewText() const {
  // The raw text keeps a no-break space as it is; paragraphs end in U+2029.
  QString text = editor_->document()->toRawText();
  text.replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
  return text;
}

void TSkinTextPanel::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (stale_) Update();
  // Shown, the view is at the selected thing's section, unless the author works in it.
  if (!Edited()) Highlight(true);
}

void TSkinTextPanel::Schedule() {
  stale_ = true;
  if (isVisible()) refresh_.start();
}

void TSkinTextPanel::Update() {
  EnsureBuilt();
  refresh_.stop();
  if (Edited()) {
    // The author's edit stays; the note says the skin moved on.
    if (stale_) {
      note_->setText(QStringLiteral("Der Skin hat sich geändert. „Verwerfen“ zeigt ihn, wie er jetzt ist."));
      note_->show();
    }
    return;
  }
  stale_ = false;
  std::string text = document_.IsOpen() ? SkinText(SaveInputOf(document_)) : std::string();
  // Lines end in LF in the view.
  std::size_t to = 0;
  for (std::size_t from = 0; from < text.size(); ++from)
    if (!(text[from] == '\r' && from + 1 < text.size() && text[from + 1] == '\n')) text[to++] = text[from];
  text.resize(to);
  if (shownAny_ && text == shown_) return;
  note_->hide();
  sections_ = SectionsIn<TShownSection>(text);
  if (!shownAny_) {
    editor_->setPlainText(skin::FromCp1252(text));
  } else {
    // Only what differs is put in: an edit changes a few lines of the text,
    // and laying out a large text anew would hold the window for seconds. A
    // byte is one character, and a line's end one position, so the text's
    // offsets are the view's positions.
    const std::size_t most = std::min(shown_.size(), text.size());
    std::size_t head = 0;
    while (head < most && shown_[head] == text[head]) ++head;
    std::size_t tail = 0;
    while (tail < most - head && shown_[shown_.size() - 1 - tail] == text[text.size() - 1 - tail]) ++tail;
    QTextDocument* view = editor_->document();
    const int scrolled = editor_->verticalScrollBar()->value();
    view->setUndoRedoEnabled(false);
    QTextCursor change(view);
    change.setPosition(static_cast<int>(head));
    change.setPosition(static_cast<int>(shown_.size() - tail), QTextCursor::KeepAnchor);
    change.insertText(skin::FromCp1252(text.substr(head, text.size() - tail - head)));
    view->setUndoRedoEnabled(true);
    view->setModified(false);
    editor_->verticalScrollBar()->setValue(scrolled);
  }
  shown_ = std::move(text);
  shownAny_ = true;
  Highlight(false);
}

void TSkinTextPanel::Highlight(bool scroll) {
  const std::vector<int>& selection = document_.Selection();
  if (selection.empty()) {
    editor_->SetLitLines(-1, -1);
    return;
  }
  const std::string wanted = SectionsOf(selection.front()).front();
  for (const TShownSection& section : sections_) {
    if (!store::EqualFolded(section.Name, wanted)) continue;
    editor_->SetLitLines(section.First, section.Last);
    if (scroll && isVisible()) editor_->GoToLine(section.First);
    return;
  }
  editor_->SetLitLines(-1, -1);
}

void TSkinTextPanel::ShowLine(int line) {
  EnsureBuilt();
  editor_->GoToLine(line - 1);
  editor_->setFocus();
}

void TSkinTextPanel::ShowKey(const std::string& section, const std::string& key, int line) {
  EnsureBuilt();
  if (isVisible() && stale_) Update();
  for (const TShownSection& shown : sections_) {
    if (!store::EqualFolded(shown.Name, section)) continue;
    for (int at = shown.First; !key.empty() && at <= shown.Last; ++at) {
      const std::string text =
          skin::ToCp1252(editor_->document()->findBlockByNumber(at).text()).value_or(std::string());
      const std::string_view stripped = store::Strip(text);
      if (!store::IsHeader(stripped) && store::EqualFolded(store::KeyOf(stripped), key)) return ShowLine(at + 1);
    }
    return ShowLine(shown.First + 1);
  }
  if (line > 0) ShowLine(line);
}

bool TSkinTextPanel::Apply() {
  if (!Edited()) return true;
  const std::optional<TTextRefused> refused = TakeSkinText(document_, ViewText());
  problems_->clear();
  if (!refused) {
    editor_->SetProblemLines({});
    problems_->hide();
    // The view holds the text taken; what a save writes of it is put in from there.
    if (const std::optional<std::string> taken = skin::ToCp1252(ViewText()))
      shown_ = *taken;
    else
      shownAny_ = false;
    editor_->document()->setModified(false);
    stale_ = true;
    Update();
    return true;
  }
  // Not taken: the edit stays, its problems at their lines.
  std::vector<int> lines;
  auto* reason = new QListWidgetItem(refused->Reason, problems_);
  reason->setData(LineRole, refused->Line);
  if (refused->Line > 0) lines.push_back(refused->Line - 1);
  for (const check::TFinding& finding : refused->Findings) {
    const QString where =
        finding.Line > 0 ? QStringLiteral("Zeile %1").arg(finding.Line) : QStringLiteral("ohne Zeile");
    auto* item = new QListWidgetItem(
        QStringLiteral("%1, %2: %3").arg(check::LevelText(finding.Severity()), where, finding.Text), problems_);
    item->setData(LineRole, finding.Line);
    if (finding.Line > 0) lines.push_back(finding.Line - 1);
  }
  editor_->SetProblemLines(std::move(lines));
  problems_->show();
  discard_->setEnabled(true);
  return false;
}

void TSkinTextPanel::Discard() {
  EnsureBuilt();
  problems_->clear();
  problems_->hide();
  editor_->SetProblemLines({});
  editor_->document()->setModified(false);
  // Shown anew even when the skin did not change meanwhile.
  shownAny_ = false;
  stale_ = true;
  Update();
  discard_->setEnabled(false);
}

}  // namespace editor
