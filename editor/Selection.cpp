#include "app/Unit1.h"

void TForm1::ElementClick(const skin::SkinElement&, QWidget*) {}
void TForm1::PreviewClick(skin::State, QWidget*) {}
