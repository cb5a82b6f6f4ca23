#include "app/Unit1.h"

void TForm1::grossXChange(QWidget*) {}
void TForm1::grossYChange(QWidget*) {}
void TForm1::PositionXChange(QWidget*) {}
void TForm1::PositionYChange(QWidget*) {}
