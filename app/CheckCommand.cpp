#include "app/CheckCommand.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cstring>

#include "check/Report.h"
#include "check/SkinCheck.h"

namespace velkar {
namespace {

const QString CheckOption = QStringLiteral("--check");
const QString JsonOption = QStringLiteral("--json");
const QString EndOfOptions = QStringLiteral("--");

int Usage(QTextStream& err, const QString& problem) {
  err << "velkar: " << problem << "\n"
      << "Aufruf: velkar --check [--json] SKIN.zrk...\n";
  err.flush();
  return 2;
}

}  // namespace

int RunSkinCheck(const QStringList& args, QTextStream& out, QTextStream& err) {
  bool json = false;
  bool options = true;
  QStringList skins;
  for (const QString& arg : args) {
    if (options && arg == EndOfOptions) {
      options = false;
    } else if (options && arg == CheckOption) {
    } else if (options && arg == JsonOption) {
      json = true;
    } else if (options && arg.startsWith(QLatin1Char('-')) && arg.size() > 1) {
      return Usage(err, QStringLiteral("unbekannte Option %1").arg(arg));
    } else {
      skins << arg;
    }
  }
  if (skins.isEmpty()) return Usage(err, QStringLiteral("keine Skin-Datei angegeben"));

  int code = 0;
  std::vector<check::TFinding> all;
  for (const QString& skin : skins) {
    QString problem;
    const std::optional<std::vector<check::TFinding>> findings = check::CheckSkinFile(skin, skin, problem);
    if (!findings) {
      err << QStringLiteral("velkar: Der Skin „%1“ kann nicht geprüft werden: %2.\n").arg(skin, problem);
      code = 2;
      continue;
    }
    if (!json)
      for (const check::TFinding& finding : *findings) out << check::FindingLine(finding) << "\n";
    all.insert(all.end(), findings->begin(), findings->end());
  }
  const check::TCounts counts = check::CountOf(all);
  if (json)
    out << QJsonDocument(check::FindingsJson(all)).toJson(QJsonDocument::Indented);
  else
    out << check::SummaryLine(counts.Errors, counts.Warnings) << "\n";
  out.flush();
  err.flush();
  if (code == 0 && counts.Errors > 0) code = 1;
  return code;
}

std::optional<int> RunSkinCheckIfAsked(int argc, char* argv[]) {
  const auto end = argv + argc;
  const auto asked = std::find_if(argv + std::min(argc, 1), end, [](const char* arg) {
    return std::strcmp(arg, "--check") == 0 || std::strcmp(arg, "--") == 0;
  });
  if (asked == end || std::strcmp(*asked, "--check") != 0) return std::nullopt;
  // A core application, not a window system: the check works without a display.
  QCoreApplication application(argc, argv);
  QTextStream out(stdout);
  QTextStream err(stderr);
  return RunSkinCheck(QCoreApplication::arguments().mid(1), out, err);
}

}  // namespace velkar
