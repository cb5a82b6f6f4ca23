#include "app/CommandLine.h"

#include <QDir>
#include <algorithm>
#include <array>

#ifndef VELKAR_VERSION
#error "VELKAR_VERSION is set by the build from the project's version"
#endif

namespace velkar {
namespace {

// One option per row. A flag option sets its field; Check() decides afterwards
// which combinations make sense.
struct OptionRow {
  const char* Name;
  bool CommandLine::*Flag;
  const char* Help;  // one line of the usage text
};

constexpr std::array Options{
    OptionRow{"--help", &CommandLine::Help, "zeigt diese Hilfe und beendet das Programm"},
    OptionRow{"--version", &CommandLine::Version, "zeigt die Version und beendet das Programm"},
};

// The rules between options and files; the first broken one is the error.
QString Check(const CommandLine& line) {
  if (line.Help || line.Version) return {};
  if (line.Files.size() > 1)
    return QStringLiteral("Es kann nur eine Skin-Datei geöffnet werden, nicht %1.").arg(line.Files.size());
  return {};
}

}  // namespace

CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingFolder) {
  CommandLine line;
  const QDir folder(workingFolder);
  bool optionsEnded = false;
  for (const QString& argument : arguments) {
    if (!optionsEnded && argument == QStringLiteral("--")) {
      optionsEnded = true;
      continue;
    }
    if (optionsEnded || !argument.startsWith(QLatin1Char('-'))) {
      if (argument.isEmpty()) {
        if (line.Error.isEmpty()) line.Error = QStringLiteral("Ein leerer Dateiname ist keine Skin-Datei.");
        continue;
      }
      line.Files << QDir::cleanPath(folder.absoluteFilePath(argument));
      continue;
    }
    const auto row = std::find_if(Options.begin(), Options.end(),
                                  [&](const OptionRow& option) { return argument == QString::fromUtf8(option.Name); });
    if (row == Options.end()) {
      if (line.Error.isEmpty()) line.Error = QStringLiteral("Unbekannte Option „%1“.").arg(argument);
      continue;
    }
    line.*(row->Flag) = true;
  }
  if (line.Error.isEmpty()) line.Error = Check(line);
  return line;
}

QString UsageText() {
  QString text = QStringLiteral(
      "Aufruf: velkar [SKIN.zrk]\n"
      "Startet den Skin-Editor Velkar für Wellfang. Mit einer Skin-Datei öffnet er\n"
      "diese beim Start wie „Öffnen“; ein relativer Pfad gilt ab dem aktuellen Ordner.\n"
      "\n"
      "Optionen:\n");
  qsizetype width = 0;
  for (const OptionRow& option : Options) width = std::max(width, qsizetype(qstrlen(option.Name)));
  for (const OptionRow& option : Options)
    text += QStringLiteral("  %1  %2\n")
                .arg(QString::fromUtf8(option.Name), -int(width))
                .arg(QString::fromUtf8(option.Help));
  return text;
}

QString VersionText() { return QStringLiteral("Velkar " VELKAR_VERSION); }

int AnswerWithoutWindow(const CommandLine& line, QString& out, QString& err) {
  if (!line.Error.isEmpty()) {
    err = QStringLiteral("velkar: ") + line.Error + QStringLiteral("\n\n") + UsageText();
    return 2;
  }
  if (line.Help) {
    out = UsageText();
    return 0;
  }
  if (line.Version) {
    out = VersionText() + QLatin1Char('\n');
    return 0;
  }
  return -1;
}

}  // namespace velkar
