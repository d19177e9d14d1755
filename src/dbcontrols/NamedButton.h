#pragma once

#include <QPushButton>

// A push button named as its window refers to it. It is no auto-default, so
// Enter in a form never presses it by surprise; a dialog's own default
// button says so itself.
QPushButton* makeButton(const QString& caption, const char* name, QWidget* parent);
