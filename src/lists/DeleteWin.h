#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// Guards the deletion of a horse: the one button reads "Cancel" until "yes"
// (or the translation's own word) is typed, in any case, and "DELETE" from
// then on.
class TAskDeleteForm : public QDialog {
    Q_OBJECT
public:
    explicit TAskDeleteForm(QWidget* parent = nullptr);

    // Asks about the horse of that name: 1 when the user confirmed, 2 otherwise.
    int AskDeleteHorse(const QString& horseName);

    void done(int result) override;

private:
    void e_valueChange(const QString& text);
    void btn_deleteClick();

    QLabel* lb_horse_name;
    QLineEdit* e_value;
    QPushButton* btn_delete;
    bool m_confirmed = false;
};
