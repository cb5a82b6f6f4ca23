#include "app/Unit1.h"

void TForm1::ElementMouseDown(const skin::SkinElement&, QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::ElementMouseMove(const skin::SkinElement&, QWidget*, Qt::KeyboardModifiers, int, int) {}
void TForm1::ListPlayerMouseDown(QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::ListPlayerMouseMove(QWidget*, Qt::KeyboardModifiers, int, int) {}
void TForm1::ListScheduleMouseDown(QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int, int) {}
void TForm1::ListScheduleMouseMove(QWidget*, Qt::KeyboardModifiers, int, int) {}
void TForm1::Image05pMouseUp(QWidget*, vk::TMouseButton, Qt::KeyboardModifiers, int, int) {}
