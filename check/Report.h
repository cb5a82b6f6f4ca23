#pragma once
// The printed forms of a list of findings: one line each, as a compiler lists
// errors, a summary line, and JSON for scripts.

#include <QJsonArray>
#include <QString>
#include <vector>

#include "check/Rules.h"

namespace check {

// "demo.zrk:123: Warnung: btn_exit: bitmap_mo „exit_mo.bmp“ ist 64 x 30 Pixel groß, bitmap_up 64 x 28";
// without a line "demo.zrk: Fehler: btn_stop: der Abschnitt fehlt". Printed to
// a terminal, so every control character that the skin's names and values
// bring along is escaped (vk::EscapedControls): "btn_\x1b[31mstop".
QString FindingLine(const TFinding& finding);

// "2 Fehler, 5 Warnungen"
QString SummaryLine(int errors, int warnings);

// One object per finding: file, line (null without one), level, section, key,
// text, and the rule's code.
QJsonArray FindingsJson(const std::vector<TFinding>& findings);

}  // namespace check
