#include "editor/window/ActionTable.h"

#include <algorithm>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace editor {
namespace {

using enum TCommand;
using M = TMenu;

// In the order of the menus, each menu's rows in its order.
constexpr std::array Rows{
    TActionRow{New, "ActionNew", "&Neu", {"Ctrl+N"}, "Legt einen neuen Skin aus der Vorlage an", M::File},
    TActionRow{Open, "ActionOpen", "Ö&ffnen …", {"Ctrl+O"}, "Öffnet eine Skin-Datei", M::File},
    TActionRow{RecentSkins, "ActionRecentSkins", "&Zuletzt geöffnet", {}, "Die zuletzt geöffneten Skins", M::File},
    TActionRow{Save,
               "ActionSave",
               "&Speichern",
               {"Ctrl+S"},
               "Speichert den Skin ohne Nachfrage in die geöffnete Datei",
               M::File,
               false,
               true},
    TActionRow{SaveAs,
               "ActionSaveAs",
               "Speichern &unter …",
               {"Ctrl+Shift+S"},
               "Speichert den Skin unter einem Namen, den Sie wählen (wie die Schaltfläche „Speichern“)",
               M::File},
    TActionRow{Reload,
               "ActionReload",
               "Neu &laden",
               {},
               "Öffnet die Skin-Datei neu, wie sie jetzt auf dem Datenträger steht",
               M::File},
    TActionRow{ExportPicture,
               "ActionExportPicture",
               "Als &Bild exportieren …",
               {},
               "Schreibt die gezeigte Seite oder alle Seiten beim jetzigen Zoom als PNG-Bild",
               M::File,
               false,
               true},
    TActionRow{
        Check, "ActionCheck", "&Prüfen …", {}, "Prüft den Skin und listet jedes Problem mit seiner Zeile auf", M::File},
    TActionRow{Quit,
               "ActionQuit",
               "B&eenden",
               {"Ctrl+Q"},
               "Schließt Velkar; ungespeicherte Änderungen fragen vorher",
               M::File,
               false,
               true},

    TActionRow{Undo, "ActionUndo", "&Rückgängig", {"Ctrl+Z"}, "Nimmt den letzten Schritt zurück", M::Edit},
    TActionRow{Redo,
               "ActionRedo",
               "&Wiederholen",
               {"Ctrl+Shift+Z", "Ctrl+Y"},
               "Macht den zurückgenommenen Schritt wieder",
               M::Edit},
    TActionRow{ReplacePicture,
               "ActionReplacePicture",
               "Bild &ersetzen …",
               {},
               "Ersetzt das up-Bild des ausgewählten Elements oder das Bild des ausgewählten Hintergrunds",
               M::Edit,
               false,
               true},
    TActionRow{OpenInImageProgram,
               "ActionOpenInImageProgram",
               "Im Bild&programm öffnen",
               {"Ctrl+E"},
               "Öffnet das Bild des ausgewählten Elements oder Hintergrunds im Bildprogramm",
               M::Edit},
    TActionRow{SelectAll,
               "ActionSelectAll",
               "&Alles auswählen",
               {"Ctrl+A"},
               "Wählt jedes Element der gezeigten Seite aus",
               M::Edit,
               false,
               true},
    TActionRow{SelectNothing,
               "ActionSelectNothing",
               "Auswahl auf&heben",
               {"Escape"},
               "Wählt nichts aus und leert die Vorschau und „Bildname“",
               M::Edit},
    TActionRow{Snap,
               "ActionSnap",
               "Einras&ten",
               {},
               "Beim Ziehen an Kanten und Mitten einrasten (Alt gedrückt: nicht einrasten)",
               M::Edit,
               true,
               true},
    TActionRow{CopyElement,
               "ActionCopyElement",
               "&Kopieren",
               {"Ctrl+C"},
               "Merkt sich Größe, Platz und Bilder des ersten ausgewählten Elements (auch als Textzeile)",
               M::Edit,
               false,
               true},
    TActionRow{PasteSize,
               "ActionPasteSize",
               "&Größe einfügen",
               {"Ctrl+V"},
               "Gibt jedem ausgewählten Element die kopierte Größe",
               M::Edit},
    TActionRow{PastePlace,
               "ActionPastePlace",
               "P&osition einfügen",
               {},
               "Gibt jedem ausgewählten Element den kopierten Platz",
               M::Edit},
    TActionRow{PastePictures,
               "ActionPastePictures",
               "B&ilder einfügen",
               {},
               "Gibt jedem ausgewählten Element die kopierten Bilder der Zustände, die es hat",
               M::Edit},
    TActionRow{LockSelection,
               "ActionLockSelection",
               "&Sperren",
               {"Ctrl+2"},
               "Kein Ziehen, keine Taste und keine Anordnung bewegt das Element mehr (Entsperren gibt es frei)",
               M::Edit,
               false,
               true},
    TActionRow{HideSelection,
               "ActionHideSelection",
               "Aus&blenden",
               {"Ctrl+3"},
               "Zeigt das Element in der Bearbeitung nicht, damit erreichbar wird, was es verdeckt",
               M::Edit},

    TActionRow{ArrangeLefts,
               "ActionArrangeLefts",
               "&Linke Kanten ausrichten",
               {"Ctrl+Shift+Left"},
               "Richtet die linken Kanten am zuerst ausgewählten Element aus",
               M::Arrange},
    TActionRow{ArrangeHorizontalCentres,
               "ActionArrangeHorizontalCentres",
               "&Horizontal zentrieren",
               {"Ctrl+Shift+H"},
               "Richtet die waagerechten Mitten am zuerst ausgewählten Element aus",
               M::Arrange},
    TActionRow{ArrangeRights,
               "ActionArrangeRights",
               "&Rechte Kanten ausrichten",
               {"Ctrl+Shift+Right"},
               "Richtet die rechten Kanten am zuerst ausgewählten Element aus",
               M::Arrange},
    TActionRow{ArrangeTops,
               "ActionArrangeTops",
               "&Obere Kanten ausrichten",
               {"Ctrl+Shift+Up"},
               "Richtet die oberen Kanten am zuerst ausgewählten Element aus",
               M::Arrange,
               false,
               true},
    TActionRow{ArrangeVerticalCentres,
               "ActionArrangeVerticalCentres",
               "&Vertikal zentrieren",
               {"Ctrl+Shift+V"},
               "Richtet die senkrechten Mitten am zuerst ausgewählten Element aus",
               M::Arrange},
    TActionRow{ArrangeBottoms,
               "ActionArrangeBottoms",
               "&Untere Kanten ausrichten",
               {"Ctrl+Shift+Down"},
               "Richtet die unteren Kanten am zuerst ausgewählten Element aus",
               M::Arrange},
    TActionRow{DistributeHorizontally,
               "ActionDistributeHorizontally",
               "Hori&zontal verteilen",
               {"Ctrl+Alt+H"},
               "Gibt den Elementen zwischen den beiden äußeren gleiche waagerechte Abstände (ab drei)",
               M::Arrange,
               false,
               true},
    TActionRow{DistributeVertically,
               "ActionDistributeVertically",
               "Ver&tikal verteilen",
               {"Ctrl+Alt+V"},
               "Gibt den Elementen zwischen den beiden äußeren gleiche senkrechte Abstände (ab drei)",
               M::Arrange},
    TActionRow{SameWidth,
               "ActionSameWidth",
               "Gleiche &Breite",
               {"Ctrl+Alt+X"},
               "Gibt allen die Breite des zuerst ausgewählten Elements",
               M::Arrange,
               false,
               true},
    TActionRow{SameHeight,
               "ActionSameHeight",
               "Gleiche Hö&he",
               {"Ctrl+Alt+Y"},
               "Gibt allen die Höhe des zuerst ausgewählten Elements",
               M::Arrange},

    TActionRow{
        ZoomIn, "ActionZoomIn", "&Vergrößern", {"Ctrl++", "Ctrl+="}, "Zeigt die Seiten eine Stufe größer", M::View},
    TActionRow{ZoomOut, "ActionZoomOut", "Ver&kleinern", {"Ctrl+-"}, "Zeigt die Seiten eine Stufe kleiner", M::View},
    TActionRow{Zoom25,
               "ActionZoom25",
               "2&5 %",
               {},
               "Zeigt die Seiten auf ein Viertel verkleinert",
               M::View,
               true,
               true,
               "Zoom"},
    TActionRow{Zoom50,
               "ActionZoom50",
               "5&0 %",
               {},
               "Zeigt die Seiten auf die Hälfte verkleinert",
               M::View,
               true,
               false,
               "Zoom"},
    TActionRow{Zoom100,
               "ActionZoom100",
               "&100 %",
               {"Ctrl+0"},
               "Zeigt die Seiten in ihrer Größe",
               M::View,
               true,
               false,
               "Zoom"},
    TActionRow{
        Zoom200, "ActionZoom200", "&200 %", {}, "Jedes Seitenpixel als Block von 2 × 2", M::View, true, false, "Zoom"},
    TActionRow{
        Zoom300, "ActionZoom300", "&300 %", {}, "Jedes Seitenpixel als Block von 3 × 3", M::View, true, false, "Zoom"},
    TActionRow{
        Zoom400, "ActionZoom400", "&400 %", {}, "Jedes Seitenpixel als Block von 4 × 4", M::View, true, false, "Zoom"},
    TActionRow{FitPage, "ActionFitPage", "Einp&assen", {"Ctrl+9"}, "Zeigt die ganze Seite im Fenster", M::View},
    TActionRow{ShowGrid,
               "ActionShowGrid",
               "&Raster",
               {"Ctrl+G"},
               "Zeigt das Raster auf den Seiten und lässt Ziehen daran einrasten",
               M::View,
               true,
               true},
    TActionRow{Preview,
               "ActionPreview",
               "V&orschau",
               {"F5"},
               "Zeigt die Seiten, wie das Programm sie zeigt: Maus darüber, gedrückt",
               M::View,
               true,
               true},
    TActionRow{ShowDisabled,
               "ActionShowDisabled",
               "&Deaktiviert zeigen",
               {},
               "In der Vorschau das da-Bild jedes Elements mit vier Bildern zeigen",
               M::View,
               true},
    TActionRow{Transparent,
               "ActionTransparent",
               "&Transparent",
               {},
               "Zeichnet das Curpos Bild mit Transparenz",
               M::View,
               true},
    TActionRow{ShowElements,
               "ActionShowElements",
               "&Elemente",
               {},
               "Zeigt die Liste der Elemente der Seite und gibt ihr die Tastatur",
               M::View,
               false,
               true},
    TActionRow{ShowProperties,
               "ActionShowProperties",
               "E&igenschaften",
               {"F4"},
               "Zeigt jeden Schlüssel des Ausgewählten mit seinem Wert und gibt der Tabelle die Tastatur",
               M::View},
    TActionRow{ShowSkinText,
               "ActionShowSkinText",
               "Skin-Te&xt",
               {"Ctrl+U"},
               "Zeigt den ganzen Text des Skins, wie ein Speichern ihn schriebe",
               M::View},
    TActionRow{ShowProblems,
               "ActionShowProblems",
               "&Probleme",
               {"Ctrl+Shift+M"},
               "Zeigt, was die Prüfung des Skins findet, während Sie arbeiten",
               M::View},

    TActionRow{Manual, "ActionManual", "&Handbuch", {"F1"}, "Die Anleitung für Skin-Autoren", M::Help},
    TActionRow{Shortcuts, "ActionShortcuts", "&Tastenkürzel", {}, "Jedes Tastenkürzel des Fensters", M::Help},
    TActionRow{About, "ActionAbout", "&Info", {}, "Name und Version des Programms", M::Help, false, true},

    TActionRow{OpenMenuBar,
               "ActionOpenMenuBar",
               "Menüleiste öffnen",
               {"F10"},
               "Öffnet das erste Menü der Menüleiste",
               M::None},
};

}  // namespace

std::span<const TActionRow> ActionRows() { return Rows; }

const TActionRow& ActionRow(TCommand command) {
  const auto row = std::find_if(Rows.begin(), Rows.end(), [&](const TActionRow& r) { return r.Command == command; });
  if (row == Rows.end()) throw std::logic_error("a command without a row");
  return *row;
}

QString MenuTitle(TMenu menu) {
  switch (menu) {
    case TMenu::File:
      return QStringLiteral("&Datei");
    case TMenu::Edit:
      return QStringLiteral("&Bearbeiten");
    case TMenu::Arrange:
      return QStringLiteral("&Anordnen");
    case TMenu::View:
      return QStringLiteral("An&sicht");
    case TMenu::Help:
      return QStringLiteral("&Hilfe");
    case TMenu::None:
      break;
  }
  return {};
}

QString PlainText(const char* text) {
  QString plain = QString::fromUtf8(text);
  plain.remove(QLatin1Char('&'));
  return plain;
}

namespace {

// The forms the table writes ("Ctrl+Shift+Left", "Ctrl++", "F10"), read
// without QKeySequence's parser, which compares a key's name with each name of
// its table of keys, made a string each time: some 10,000 instructions a key
// at every start.
// A form not read here goes to that parser, so any key of the portable form
// may stand in the table.
std::optional<QKeyCombination> ReadPortableKey(std::string_view text) {
  Qt::KeyboardModifiers modifiers;
  // The last part may be "+" itself ("Ctrl++").
  for (auto plus = text.find('+'); plus != std::string_view::npos && plus + 1 < text.size(); plus = text.find('+')) {
    const std::string_view part = text.substr(0, plus);
    if (part == "Ctrl")
      modifiers |= Qt::ControlModifier;
    else if (part == "Shift")
      modifiers |= Qt::ShiftModifier;
    else if (part == "Alt")
      modifiers |= Qt::AltModifier;
    else if (part == "Meta")
      modifiers |= Qt::MetaModifier;
    else
      return std::nullopt;
    text.remove_prefix(plus + 1);
  }
  // A letter, a digit or a sign is the key of its own (upper-case) code.
  if (text.size() == 1 && ((text[0] >= 'A' && text[0] <= 'Z') || (text[0] >= '0' && text[0] <= '9') || text[0] == '+' ||
                           text[0] == '-' || text[0] == '='))
    return QKeyCombination(modifiers, static_cast<Qt::Key>(text[0]));
  constexpr std::pair<std::string_view, Qt::Key> Named[] = {{"Left", Qt::Key_Left},
                                                            {"Right", Qt::Key_Right},
                                                            {"Up", Qt::Key_Up},
                                                            {"Down", Qt::Key_Down},
                                                            {"Escape", Qt::Key_Escape}};
  for (const auto& [name, key] : Named)
    if (text == name) return QKeyCombination(modifiers, key);
  if (text.size() >= 2 && text.size() <= 3 && text[0] == 'F') {
    int number = 0;
    for (const char digit : text.substr(1)) {
      if (digit < '0' || digit > '9') return std::nullopt;
      number = number * 10 + (digit - '0');
    }
    if (number >= 1 && number <= 12) return QKeyCombination(modifiers, static_cast<Qt::Key>(Qt::Key_F1 + number - 1));
  }
  return std::nullopt;
}

}  // namespace

QList<QKeySequence> KeysOf(const TActionRow& row) {
  QList<QKeySequence> keys;
  for (const char* key : row.Keys) {
    if (!key) continue;
    if (const std::optional<QKeyCombination> read = ReadPortableKey(key))
      keys << QKeySequence(*read);
    else
      keys << QKeySequence(QString::fromUtf8(key), QKeySequence::PortableText);
  }
  return keys;
}

}  // namespace editor
