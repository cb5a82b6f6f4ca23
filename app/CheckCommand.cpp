#include "app/CheckCommand.h"

#include <QJsonArray>
#include <QJsonDocument>

#include "check/Report.h"
#include "check/SkinCheck.h"
#include "disk/ShownText.h"

namespace velkar {

int RunSkinCheck(const CommandLine& line, QTextStream& out, QTextStream& err) {
  int code = 0;
  qsizetype checked = 0;
  std::vector<check::TFinding> all;
  // Skins that share pictures (linked copies of one folder) have each header read once.
  vk::TSeenHeaders seen;
  for (qsizetype i = 0; i < line.Files.size(); ++i) {
    const QString& skin = line.Named[i];
    QString problem;
    const std::optional<std::vector<check::TFinding>> findings =
        check::CheckSkinFile(line.Files[i], skin, problem, &seen);
    if (!findings) {
      // The name as given may come from a folder of downloads: printed escaped as well.
      err << vk::EscapedControls(
                 QStringLiteral("velkar: Der Skin „%1“ kann nicht geprüft werden: %2.").arg(skin, problem))
          << "\n";
      code = 2;
      continue;
    }
    ++checked;
    if (!line.Json)
      for (const check::TFinding& finding : *findings) out << check::FindingLine(finding) << "\n";
    all.insert(all.end(), findings->begin(), findings->end());
  }
  // A summary of nothing would read as a clean skin: without any skin read,
  // only the errors speak.
  if (checked > 0) {
    const check::TCounts counts = check::CountOf(all);
    if (line.Json)
      out << QJsonDocument(check::FindingsJson(all)).toJson(QJsonDocument::Indented);
    else
      out << check::SummaryLine(counts.Errors, counts.Warnings) << "\n";
    if (code == 0 && counts.Errors > 0) code = 1;
  }
  out.flush();
  err.flush();
  return code;
}

}  // namespace velkar
