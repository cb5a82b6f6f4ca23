/*
 * Holds the table that gives each rule its level, code and title, and the two small lookups on it.
 * A finding stores only its rule and asks InfoOf for the level, so changing a row changes reports
 * and counts alike.
 */
#include "check/Rules.h"

namespace check {

// Whatever is not Fehler reads as Warnung, so a third level would need its own text here.
QString LevelText(Level level) { return level == Level::Fehler ? QStringLiteral("Fehler") : QStringLiteral("Warnung"); }

// Fehler: the opening stops there, or the host cannot show the element.
// Warnung: the skin opens, but looks or behaves otherwise than its author meant.
const std::array<RuleInfo, RuleCount> Rules{{
    {Rule::PictureBroken, Level::Fehler, "bild", "Bild fehlt oder lässt sich nicht laden"},
    {Rule::PictureKeyMissing, Level::Fehler, "bild-schluessel-fehlt", "Bildschlüssel fehlt"},
    {Rule::PictureNameEmpty, Level::Fehler, "bild-ohne-namen", "Bildschlüssel ohne Dateinamen"},
    {Rule::NumberInvalid, Level::Fehler, "zahl", "Platz oder Größe fehlt oder ist keine Zahl"},
    {Rule::NoDlgMain, Level::Fehler, "kein-dlg-main", "Skin ohne Abschnitt dlg_main"},
    {Rule::SectionMissing, Level::Fehler, "abschnitt-fehlt", "Abschnitt fehlt"},
    {Rule::StateSize, Level::Warnung, "zustand-groesse", "Zustandsbild anders groß als bitmap_up"},
    {Rule::OutsidePage, Level::Warnung, "ausserhalb", "Element außerhalb des Hintergrunds"},
    {Rule::UnderList, Level::Warnung, "unter-liste", "Element unter der Liste verborgen"},
    {Rule::Overlap, Level::Warnung, "ueberlappung", "Elemente einer Seite überlappen sich"},
    {Rule::CaseOnly, Level::Warnung, "schreibweise", "Dateiname nur ohne Groß-/Kleinschreibung gefunden"},
    {Rule::FolderPart, Level::Warnung, "ordner", "Ordner geht beim Speichern verloren"},
    {Rule::NearName, Level::Warnung, "tippfehler", "Unbekannter Name nahe einem bekannten"},
    {Rule::DuplicateKey, Level::Warnung, "doppelter-schluessel", "Schlüssel doppelt im Abschnitt"},
    {Rule::DuplicateSection, Level::Warnung, "doppelter-abschnitt", "Abschnitt doppelt"},
    {Rule::NulByte, Level::Fehler, "nul-byte", "NUL-Byte verbirgt den Rest der Datei"},
}};

// The enumerator's value is the row index, unchecked: StateSize is 6 and must stay in row 6. A new
// rule needs its enumerator, its row at the same place and a higher RuleCount; a forgotten row
// still compiles and leaves an empty one at the end.
const RuleInfo& InfoOf(Rule rule) { return Rules[static_cast<std::size_t>(rule)]; }

}  // namespace check
