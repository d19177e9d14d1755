#pragma once

#include <QDialog>

class LinkLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Recovery window: the user picks the backup file to recover from and
// confirms with "Yes". The window only chooses; the data module recovers.
class TRestoreForm : public QDialog {
    Q_OBJECT
public:
    explicit TRestoreForm(QWidget* parent = nullptr);

    // Shows the window modally: 1 when an existing file was chosen and
    // confirmed, 2 otherwise.
    int Execute();
    // The file to recover from.
    QString SourceFile() const;

private:
    void Label3Click();
    void cb_yesClick();
    void btn_runClick();
    void btn_cancelClick();
    void showFileError(bool shown);

    LinkLabel* Label3;
    QLineEdit* e_backup_folder;
    QLabel* l_error;
    QCheckBox* cb_yes;
    QPushButton* btn_run;
    QPushButton* btn_cancel;
};
