#pragma once

#include <QMainWindow>

class QTabWidget;

// The main window: the horse register, the toolbar, the main menu and the
// pager of the profile and care record pages. Closing it ends the program.
class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);

    QTabWidget* pager() const { return AdvTabWindow; }

private:
    void buildMenu();
    void btn_exitClick();
    void About1Click();

    QTabWidget* AdvTabWindow;
};
