#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The shared message window: one text, "OK" and, for questions, "Cancel ".
class TMessageForm : public QDialog {
    Q_OBJECT
public:
    explicit TMessageForm(QWidget* parent = nullptr);

    // Shows the text modally. Mode 1 shows "OK" only; any other mode adds
    // "Cancel ". Returns 1 for OK, 2 for Cancel or the close box.
    int Execute(const QString& text, int mode);

    void reject() override;

private:
    // Where the window may grow to.
    QRect screenGeometry() const;

    QLabel* messageLabel;
    QPushButton* btn_ok;
    QPushButton* btn_cancel;
};
