#include "check/Report.h"

#include <QJsonObject>
#include <QJsonValue>

#include "disk/ShownText.h"

namespace check {

QString FindingLine(const TFinding& finding) {
  QString line = finding.File;
  if (finding.Line > 0) line += QLatin1Char(':') + QString::number(finding.Line);
  line += QStringLiteral(": ") + LevelText(finding.Severity()) + QStringLiteral(": ");
  if (!finding.Section.isEmpty()) line += finding.Section + QStringLiteral(": ");
  // Escaping comes after joining, so the file name and the section are covered as well as the
  // text.
  return vk::EscapedControls(line + finding.Text);
}

QString SummaryLine(int errors, int warnings) {
  // Only the second word needs a plural form: 1 gives Warnung, 0 and 2 give Warnungen.
  return QStringLiteral("%1 Fehler, %2 %3")
      .arg(errors)
      .arg(warnings)
      .arg(warnings == 1 ? QStringLiteral("Warnung") : QStringLiteral("Warnungen"));
}

QJsonArray FindingsJson(const std::vector<TFinding>& findings) {
  QJsonArray array;
  for (const TFinding& finding : findings) {
    QJsonObject object;
    object.insert(QStringLiteral("file"), finding.File);
    object.insert(QStringLiteral("line"), finding.Line > 0 ? QJsonValue(finding.Line) : QJsonValue(QJsonValue::Null));
    object.insert(QStringLiteral("level"), LevelText(finding.Severity()));
    object.insert(QStringLiteral("section"), finding.Section);
    object.insert(QStringLiteral("key"), finding.Key);
    object.insert(QStringLiteral("text"), finding.Text);
    const std::string_view code = InfoOf(finding.Id).Code;
    object.insert(QStringLiteral("rule"), QString::fromUtf8(code));
    array.append(object);
  }
  return array;
}

}  // namespace check
