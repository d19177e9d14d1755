#pragma once

#include <QWidget>

// A window of its own that is not modal. Assistive technology announces it as
// a window named by its title; a plain QWidget, even with Qt::Window, is
// announced as an unnamed filler.
class TopLevelWindow : public QWidget {
    Q_OBJECT
public:
    explicit TopLevelWindow(QWidget* parent = nullptr);
};
