#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: program picture, name, version, web address and the
// application folder in use for this run. Frees itself when closed.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    static QString webAddress();

private:
    void FormCreate();
    void linklabelClick();
    void btn_closeClick();

    QLabel* label_v;
    QLabel* linklabel;
    QLabel* label_folder;
    QPushButton* btn_close;
};
