#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// The About box: program picture, name, version, a link to the program's web
// site or, when the build names none, to its user guide, and the application
// folder in use for this run. Frees itself when closed.
class TAboutForm : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);

    // The web site the build names; empty when it names none.
    static QString webAddress();
    // What the program's links read: the web address, or the guide's name.
    static QString linkText();

signals:
    // The link was followed and the build names no web site.
    void guideWanted();

private:
    void FormCreate();
    void linklabelClick();
    void btn_closeClick();

    QLabel* label_v;
    QLabel* linklabel;
    QLabel* label_folder;
    QPushButton* btn_close;
};
