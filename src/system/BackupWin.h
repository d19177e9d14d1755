#pragma once

#include <QDialog>

class LinkLabel;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The Backup window: the backup folder and the automatic backup at exit, and
// a backup made at once into the folder shown. Created for one use.
class TBackupForm : public QDialog {
    Q_OBJECT
public:
    explicit TBackupForm(QWidget* parent = nullptr);

    // Fills the window from the settings store and shows it modally: 1 after
    // "Save", 2 otherwise.
    int Execute();

private:
    void FormShow();
    void e_backup_folderClick();
    void btn_okClick();
    void btn_runClick();
    // What is typed but not saved goes into the backup; false, with the user
    // told, when the database refuses it.
    bool postPendingEdits();

    QCheckBox* cb_autoBackup;
    LinkLabel* lb_select_folder;
    QLineEdit* e_backup_folder;
    QLabel* l_backup;
    QPushButton* btn_ok;
    QPushButton* btn_run;
    QPushButton* btn_cancel;
};
