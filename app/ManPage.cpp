#include "app/ManPage.h"

#include <QRegularExpression>

#include "app/CommandLine.h"

namespace velkar {
namespace {

// A call as the synopsis shows it: options in bold, arguments in italics,
// brackets and the ellipsis upright.
QString RoffCall(const QString& call) {
  QStringList words;
  for (const QString& word : call.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
    // Splits a word into opening bracket, name, closing bracket and ellipsis. “[--json]” gives
    // “[”, “--json”, “]” and nothing; “SKIN.zrk…” gives nothing, “SKIN.zrk”, nothing and “…”. The
    // name is matched lazily, otherwise it would swallow the bracket and ellipsis behind it.
    static const QRegularExpression parts(QStringLiteral("^(\\[?)(.*?)(\\]?)(…?)$"));
    const QRegularExpressionMatch match = parts.match(word);
    const QString name = match.captured(2);
    // The conditional binds looser than ||, so the program name and the options share the bold
    // branch. The \fR added below ends the font before a closing bracket or ellipsis.
    const QString font = name == QStringLiteral("velkar") || name.startsWith(QLatin1Char('-')) ? QStringLiteral("\\fB")
                                                                                               : QStringLiteral("\\fI");
    words << match.captured(1) + font + RoffText(name) + QStringLiteral("\\fR") + match.captured(3) + match.captured(4);
  }
  return words.join(QLatin1Char(' '));
}

// ".B --json", or for an option with a value "\fB--out\fR \fIORDNER\fR".
QString OptionTag(const TOption& option) {
  const QString name = RoffText(QString::fromUtf8(option.Name));
  if (!option.Argument) return QStringLiteral(".B ") + name;
  return QStringLiteral("\\fB") + name + QStringLiteral("\\fR \\fI") + RoffText(QString::fromUtf8(option.Argument)) +
         QStringLiteral("\\fR");
}

// .TP takes the next line as the tag and what follows as its indented body. `tag` must be finished
// roff, as the callers pass it with its font request; `text` is plain and is escaped here.
QString Paragraph(const QString& tag, const QString& text) {
  return QStringLiteral(".TP\n") + tag + QLatin1Char('\n') + RoffText(text) + QLatin1Char('\n');
}

}  // namespace

QString RoffText(const QString& text) {
  QString roff = text;
  // Backslashes go first, because the later steps insert some of their own. With hyphens first,
  // “-” would become “\-” and then “\e-”, which prints a backslash.
  roff.replace(QLatin1Char('\\'), QStringLiteral("\\e"));
  roff.replace(QLatin1Char('-'), QStringLiteral("\\-"));
  // A dot or apostrophe at the start of a line would make roff read it as a request; \& has no
  // width and only moves it off the first place.
  roff.replace(QStringLiteral("\n."), QStringLiteral("\n\\&."));
  roff.replace(QStringLiteral("\n'"), QStringLiteral("\n\\&'"));
  // The first line has no newline before it, so the two replacements above miss it.
  if (roff.startsWith(QLatin1Char('.')) || roff.startsWith(QLatin1Char('\''))) roff.prepend(QStringLiteral("\\&"));
  return roff;
}

QString ManPage(const QString& date, const QString& appId) {
  const QString version = VersionText();
  QString page = QStringLiteral(
                     ".\\\" The man page of Velkar, written by the build from the program's options table.\n"
                     ".TH VELKAR 1 \"%1\" \"%2\" \"Benutzerbefehle\"\n"
                     ".nh\n"
                     ".SH NAME\n"
                     "velkar \\- Skin\\-Editor für den Player Wellfang\n"
                     ".SH SYNOPSIS\n"
                     ".nf\n")
                     .arg(date, version);
  for (const QString& call : Calls()) page += RoffCall(call) + QLatin1Char('\n');
  page += QStringLiteral(
      ".fi\n"
      ".SH DESCRIPTION\n"
      "Velkar bearbeitet die Skins des Recorders und Players Wellfang.\n"
      "Ein Skin ist eine Textdatei \\fI.zrk\\fR und die \\fI.bmp\\fR\\-Dateien, die sie nennt.\n"
      "Velkar zeigt die drei Seiten des Players so, wie er sie aus den Bildern aufbaut,\n"
      "verschiebt und skaliert jedes Element mit der Maus oder über vier Zahlenfelder,\n"
      "ersetzt seine Bilder und speichert den Skin mit allen Werten, die es nicht bearbeitet.\n"
      ".PP\n"
      "Ohne Argument öffnet Velkar ein leeres Fenster; mit einer Skin\\-Datei öffnet es\n"
      "diese, sobald das Fenster steht, wie die Schaltfläche \\(BqÖffnen\\(lq.\n"
      "Ein relativer Pfad gilt ab dem aktuellen Ordner; nach \\fB\\-\\-\\fR ist jedes Argument\n"
      "eine Datei, auch wenn es mit \\fB\\-\\fR beginnt.\n"
      ".PP\n"
      "Mit \\fB\\-\\-check\\fR öffnet Velkar kein Fenster und braucht keine Anzeige:\n"
      "es prüft jeden genannten Skin und gibt je Befund eine Zeile aus\n"
      "(Datei, Zeile, Stufe \\(BqFehler\\(lq oder \\(BqWarnung\\(lq, Abschnitt, Meldung),\n"
      "danach die Summe; mit \\fB\\-\\-json\\fR stattdessen eine JSON\\-Liste der Befunde\n"
      "mit den Feldern file, line, level, section, key, text und rule.\n"
      "Steuerzeichen aus Namen und Werten des Skins erscheinen in den Zeilen maskiert\n"
      "(etwa \\ex1b), damit ein Skin das Terminal nicht steuern kann.\n"
      "Die Prüfung schreibt keine Datei.\n"
      ".PP\n"
      "Mit \\fB\\-\\-render\\fR öffnet Velkar ebenfalls kein Fenster und braucht keine Anzeige:\n"
      "es schreibt die Seiten Player, Schedule, Description und Player\\-Sicht des Skins als\n"
      "PNG\\-Bilder in den Ordner von \\fB\\-\\-out\\fR, genau so, wie die Bearbeitungsansicht sie\n"
      "bei 100 % zeigt (player\\-up.png, schedule\\-do.png, …, player\\-sicht.png).\n"
      "Jedes Bild entsteht unter einem vorläufigen Namen und wird erst fertig umbenannt.\n"
      ".SH OPTIONS\n");
  const TPlainCall plain = PlainCall();
  page += Paragraph(QStringLiteral(".I ") + QString::fromUtf8(plain.Call).mid(1).chopped(1),
                    QString::fromUtf8(plain.Help) + QLatin1Char('.'));
  for (const TOption& option : Options())
    page += Paragraph(OptionTag(option), QString::fromUtf8(option.Help) + QLatin1Char('.'));
  page += QStringLiteral(
              ".SH EXIT STATUS\n"
              ".TP\n"
              ".B 0\n"
              "Das Fenster wurde geschlossen, die Hilfe oder die Version ausgegeben;\n"
              "mit \\fB\\-\\-check\\fR: kein Skin hat einen Fehler (Warnungen zählen nicht);\n"
              "mit \\fB\\-\\-render\\fR: jedes Bild ist geschrieben.\n"
              ".TP\n"
              ".B 1\n"
              "Keine grafische Anzeige gefunden (weder \\fBDISPLAY\\fR noch \\fBWAYLAND_DISPLAY\\fR,\n"
              "oder die Anzeige lässt sich nicht öffnen);\n"
              "mit \\fB\\-\\-check\\fR: mindestens ein Skin hat einen Fehler.\n"
              ".TP\n"
              ".B 2\n"
              "Die Argumente sind falsch (die Meldung und der Aufruf stehen auf der Fehlerausgabe);\n"
              "mit \\fB\\-\\-check\\fR: ein Skin lässt sich gar nicht lesen;\n"
              "mit \\fB\\-\\-render\\fR: der Skin lässt sich nicht öffnen oder der Ordner nicht beschreiben.\n"
              ".SH FILES\n"
              ".TP\n"
              ".I SKIN.zrk\n"
              "Der Skin: Text in Windows\\-1252, Abschnitte mit Schlüsseln.\n"
              "Die Bilder, die er nennt, liegen in seinem Ordner.\n"
              "Velkar schreibt ihn nur beim Speichern, über eine neue Datei daneben.\n"
              ".TP\n"
              ".I /usr/share/applications/%1.desktop\n"
              "Der Eintrag im Programmmenü; er öffnet Dateien des Typs application/x\\-wellfang\\-skin.\n"
              ".TP\n"
              ".I /usr/share/mime/packages/velkar.xml\n"
              "Der Dateityp application/x\\-wellfang\\-skin für \\fI*.zrk\\fR.\n"
              ".TP\n"
              ".I $XDG_CONFIG_HOME/velkar/velkar.conf\n"
              "Die zuletzt geöffneten oder gespeicherten Skins, höchstens acht\n"
              "(ohne XDG_CONFIG_HOME unter \\fI~/.config\\fR).\n"
              ".TP\n"
              ".I $XDG_STATE_HOME/velkar/recovery/\n"
              "Die Sicherungskopien ungespeicherter Änderungen, die ein Neustart anbietet\n"
              "(ohne XDG_STATE_HOME unter \\fI~/.local/state\\fR).\n"
              ".TP\n"
              ".I $XDG_STATE_HOME/velkar/views/\n"
              "Die Ansicht je Skin: Vergrößerung, Hilfslinien, Raster.\n"
              ".SH EXAMPLES\n"
              ".TP\n"
              ".B velkar demo.zrk\n"
              "Öffnet demo.zrk aus dem aktuellen Ordner im Editor.\n"
              ".TP\n"
              ".B velkar \\-\\-check demo.zrk anderer.zrk\n"
              "Prüft beide Skins ohne Fenster, zum Beispiel:\n"
              ".RS\n"
              ".nf\n"
              "demo.zrk:296: Fehler: btn_play: bitmap_do: die Datei \\(Bqplay_gedrueckt.bmp\\(lq fehlt\n"
              "1 Fehler, 0 Warnungen\n"
              ".fi\n"
              ".RE\n"
              ".TP\n"
              ".B velkar \\-\\-check \\-\\-json skins/*.zrk > befunde.json\n"
              "Schreibt die Befunde aller Skins des Ordners skins als JSON\\-Liste in eine Datei.\n"
              ".TP\n"
              ".B velkar \\-\\-render demo.zrk \\-\\-out bilder \\-\\-state all \\-\\-scale 2\n"
              "Schreibt jede Seite in jedem Zustand doppelt so groß in den Ordner bilder.\n")
              .arg(RoffText(appId));
  return page;
}

}  // namespace velkar
