#include "app/Unit1.h"

void TForm1::FixedBitmapClick(int, QWidget*) {}
void TForm1::FixedBitmapDblClick(int, QWidget*) {}
void TForm1::PageBackgroundClick(int, QWidget*) {}
void TForm1::Image1Click(QWidget*) {}
void TForm1::Transparent1Click(QWidget*) {}
