#pragma once

#include <QLabel>

// A one-line label that shows as much of its text as fits, ending in "…", so
// that a long name never squeezes the rest of its window. Its text, and so
// what a screen reader reads, stays whole.
class ElidingLabel : public QLabel {
    Q_OBJECT
public:
    explicit ElidingLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
