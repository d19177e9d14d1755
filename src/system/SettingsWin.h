#pragma once

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

// The Settings window: the SQL trace, the log book preview choice, the
// custom application folder and the language. Created for one use; nothing
// is written before "Save".
class TSettingsForm : public QDialog {
    Q_OBJECT
public:
    explicit TSettingsForm(QWidget* parent = nullptr);

    // Fills the window from the settings store and shows it modally: 1 after
    // "Save", 2 otherwise.
    int Execute();

private:
    void FormShow();
    void btn_saveClick();
    void btn_folder1Click();

    QCheckBox* cb_sql_log;
    QCheckBox* cb_logbook_preview;
    QGroupBox* adv_mod_settings;
    QLineEdit* eDataFolder;
    QPushButton* btn_folder1;
    QComboBox* cb_language;
    QPushButton* btn_save;
    QPushButton* btn_cancel;
};
