#pragma once
// Which controls the size and position fields reach for a selection index, and
// the plain geometry writes on them. The fields, the drags and the replacements
// all go through here, so an element's copies on the three pages never drift.

#include <QWidget>
#include <vector>

class TForm1;

namespace editor {

// The controls whose width and height the size fields write, in write order:
// an element's page images Player, Schedule, Description; the selected page
// background; for the schedule lists ListSchedule, ListDescription (the player
// list's height belongs to the player view); ListPlayer alone for the player list.
std::vector<QWidget*> SizeTargets(const TForm1& form, int selectionIndex);
// The controls whose left and top the position fields write. A page background
// always stays at its page's corner, and the three list panels share one place.
std::vector<QWidget*> PositionTargets(const TForm1& form, int selectionIndex);

void SetLeft(QWidget* control, int v);
void SetTop(QWidget* control, int v);
void SetWidth(QWidget* control, int v);
void SetHeight(QWidget* control, int v);

}  // namespace editor
