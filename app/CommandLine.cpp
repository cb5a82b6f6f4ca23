#include "app/CommandLine.h"

#include <QDir>
#include <algorithm>
#include <array>
#include <utility>

#ifndef VELKAR_VERSION
#error "VELKAR_VERSION is set by the build from the project's version"
#endif

namespace velkar {
namespace {

// One option per row. A flag option sets its field; Check() decides afterwards
// which combinations make sense.
constexpr std::array OptionTable{
    TOption{"--check", &CommandLine::Check, "--check [--json] SKIN.zrk…",
            "prüft jeden Skin ohne Fenster: je Befund eine Zeile, dann die Summe"},
    TOption{"--json", &CommandLine::Json, nullptr, "gibt mit --check die Befunde als JSON-Liste aus"},
    TOption{"--render", &CommandLine::Render, "--render SKIN.zrk --out ORDNER [--state up|do|mo|da|all] [--scale 1-4]",
            "schreibt ohne Anzeige PNG-Bilder der Seiten, wie die Bearbeitungsansicht sie bei 100 % zeigt"},
    TOption{"--out", &CommandLine::HasOut, nullptr, "der Ordner, in den --render die Bilder schreibt", "ORDNER",
            &CommandLine::OutFolder},
    TOption{"--state", &CommandLine::HasState, nullptr,
            "der Zustand der Elemente in den Bildern von --render (up, wenn nicht genannt; all: je Zustand ein Bild)",
            "up|do|mo|da|all", &CommandLine::State},
    TOption{"--scale", &CommandLine::HasScale, nullptr,
            "jedes Seitenpixel als Block von 1 × 1 bis 4 × 4 Bildpixeln, ohne Glättung (1, wenn nicht genannt)", "1-4",
            &CommandLine::ScaleText},
    TOption{"--help", &CommandLine::Help, "--help", "zeigt diese Hilfe und beendet das Programm"},
    TOption{"--version", &CommandLine::Version, "--version", "zeigt die Version und beendet das Programm"},
};

// UsageText() and ManPage() cut off the first and last character by position, so the brackets have
// to stay.
constexpr TPlainCall Plain{"[SKIN.zrk]", "öffnet diese Skin-Datei beim Start wie „Öffnen“"};

// The rules between options and files; the first broken one is the error.
QString Check(const CommandLine& line) {
  if (line.Help || line.Version) return {};
  if (line.Json && !line.Check) return QStringLiteral("Die Option „--json“ gilt nur mit „--check“.");
  if (line.Render && line.Check) return QStringLiteral("Die Optionen „--render“ und „--check“ gelten nicht zusammen.");
  for (const auto& [given, name] :
       {std::pair{line.HasOut, "--out"}, std::pair{line.HasState, "--state"}, std::pair{line.HasScale, "--scale"}})
    if (given && !line.Render)
      return QStringLiteral("Die Option „%1“ gilt nur mit „--render“.").arg(QString::fromUtf8(name));
  if (line.Render) {
    if (line.Files.size() != 1)
      return QStringLiteral("„--render“ braucht genau eine Skin-Datei, nicht %1.").arg(line.Files.size());
    if (!line.HasOut) return QStringLiteral("„--render“ braucht mit „--out ORDNER“ einen Ordner für die Bilder.");
    static const QStringList states{QStringLiteral("up"), QStringLiteral("do"), QStringLiteral("mo"),
                                    QStringLiteral("da"), QStringLiteral("all")};
    if (!states.contains(line.State))
      return QStringLiteral("„--state“ nimmt up, do, mo, da oder all, nicht „%1“.").arg(line.State);
    if (line.HasScale && (line.Scale < 1 || line.Scale > 4))
      return QStringLiteral("„--scale“ nimmt eine ganze Zahl von 1 bis 4, nicht „%1“.").arg(line.ScaleText);
    return {};
  }
  if (line.Check) {
    if (line.Files.isEmpty()) return QStringLiteral("„--check“ braucht mindestens eine Skin-Datei.");
    return {};
  }
  if (line.Files.size() > 1)
    return QStringLiteral("Es kann nur eine Skin-Datei geöffnet werden, nicht %1.").arg(line.Files.size());
  return {};
}

}  // namespace

std::span<const TOption> Options() { return OptionTable; }

QString Shown(const TOption& option) {
  QString shown = QString::fromUtf8(option.Name);
  if (option.Argument) shown += QLatin1Char(' ') + QString::fromUtf8(option.Argument);
  return shown;
}

TPlainCall PlainCall() { return Plain; }

QStringList Calls() {
  QStringList calls{QStringLiteral("velkar ") + QString::fromUtf8(Plain.Call)};
  for (const TOption& option : OptionTable)
    if (option.Call) calls << QStringLiteral("velkar ") + QString::fromUtf8(option.Call);
  return calls;
}

CommandLine ParseCommandLine(const QStringList& arguments, const QString& workingFolder) {
  CommandLine line;
  const QDir folder(workingFolder);
  bool optionsEnded = false;
  // The option whose value the next argument is.
  const TOption* awaiting = nullptr;
  for (const QString& argument : arguments) {
    if (awaiting) {
      line.*(awaiting->Value) = argument;
      awaiting = nullptr;
      continue;
    }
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
      line.Named << argument;
      continue;
    }
    const auto row = std::find_if(OptionTable.begin(), OptionTable.end(),
                                  [&](const TOption& option) { return argument == QString::fromUtf8(option.Name); });
    if (row == OptionTable.end()) {
      if (line.Error.isEmpty()) line.Error = QStringLiteral("Unbekannte Option „%1“.").arg(argument);
      continue;
    }
    line.*(row->Flag) = true;
    if (row->Value) awaiting = &*row;
  }
  if (awaiting && line.Error.isEmpty())
    line.Error = QStringLiteral("Die Option „%1“ braucht einen Wert (%2).")
                     .arg(QString::fromUtf8(awaiting->Name), QString::fromUtf8(awaiting->Argument));
  if (line.HasOut && line.Error.isEmpty()) {
    if (line.OutFolder.isEmpty())
      line.Error = QStringLiteral("Ein leerer Ordnername ist kein Ordner für „--out“.");
    else
      line.OutFolder = QDir::cleanPath(folder.absoluteFilePath(line.OutFolder));
  }
  if (line.HasScale) {
    bool number = false;
    const int scale = line.ScaleText.toInt(&number);
    line.Scale = number ? scale : 0;
  }
  if (line.Error.isEmpty()) line.Error = Check(line);
  return line;
}

QString UsageText() {
  const QStringList calls = Calls();
  QString text = QStringLiteral("Aufruf: ") + calls.join(QStringLiteral("\n        ")) +
                 QStringLiteral(
                     "\n\n"
                     "Startet den Skin-Editor Velkar für Wellfang; ohne Anzeige prüft „--check“ Skins\n"
                     "und zeichnet „--render“ die Seiten eines Skins als Bilder.\n"
                     "Ein relativer Pfad gilt ab dem aktuellen Ordner; nach „--“ ist jedes Argument\n"
                     "eine Datei.\n"
                     "\n");
  qsizetype width = qstrlen(Plain.Call) - 2;  // the argument without its brackets
  for (const TOption& option : OptionTable) width = std::max(width, Shown(option).size());
  const auto row = [&](const QString& name, const char* help) {
    return QStringLiteral("  %1  %2\n").arg(name, -int(width)).arg(QString::fromUtf8(help));
  };
  text += row(QString::fromUtf8(Plain.Call).mid(1).chopped(1), Plain.Help);
  text += QStringLiteral("\nOptionen:\n");
  for (const TOption& option : OptionTable) text += row(Shown(option), option.Help);
  return text;
}

// VELKAR_VERSION must be a string literal, as the compiler joins it to the text before it.
QString VersionText() { return QStringLiteral("Velkar " VELKAR_VERSION); }

int AnswerWithoutWindow(const CommandLine& line, QString& out, QString& err) {
  // An error outranks help: “--help --foo” puts the usage into `err` and returns 2.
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

QString NoDisplayText() {
  return QStringLiteral(
      "velkar: keine grafische Anzeige gefunden; ohne Anzeige prüft `velkar --check SKIN` einen Skin.");
}

}  // namespace velkar
