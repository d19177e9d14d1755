#include "MainWin.h"

#include "AboutWin.h"

#include <QAction>
#include <QMenuBar>
#include <QTabWidget>

namespace {

// One line of the main menu. An item without a handler belongs to a window
// that is not there yet: it is shown, disabled.
struct MenuItem {
    const char* menu;
    const char* text;
    const char* name;
    void (TMainForm::*handler)();
};

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("MainForm"));
    setWindowTitle(QStringLiteral("Hoofmark"));
    resize(1204, 664);

    AdvTabWindow = new QTabWidget(this);
    AdvTabWindow->setObjectName(QStringLiteral("AdvTabWindow"));
    setCentralWidget(AdvTabWindow);
    buildMenu();
}

void TMainForm::buildMenu() {
    const MenuItem items[] = {
        {"&System", "&Settings", "Settings1", nullptr},
        {"&System", "-", nullptr, nullptr},
        {"&System", "&Backup", "Backup1", nullptr},
        {"&System", "Recovery", "RestoreBackup1", nullptr},
        {"&System", "-", nullptr, nullptr},
        {"&System", "&Exit", "Exit1", &TMainForm::btn_exitClick},
        {"&Horses", "&New", "New1", nullptr},
        {"&Horses", "&Search", "Search1", nullptr},
        {"&Horses", "&Delete", "Delete1", nullptr},
        {"&Horses", "-", nullptr, nullptr},
        {"&Horses", "P&review", "View1_horse", nullptr},
        {"&Horses", "&Print", "Print1_horse", nullptr},
        {"&Horses", "-", nullptr, nullptr},
        {"&Horses", "Edit Horse Status", "EditHorseStatus1", nullptr},
        {"&Horses", "Edit Wormers", "EditWormers1", nullptr},
        {"&Horses", "Edit Vaccination", "EditVaccinationType1", nullptr},
        {"&Reports", "&Money Report", "Money1", nullptr},
        {"&Reports", "&Weight Chart", "WeightChart1", nullptr},
        {"&Calendar", "&Add", "oDoList1", nullptr},
        {"&Calendar", "&View Calendar", "ViewCalendar1", nullptr},
        {"&Help", "&About", "About1", &TMainForm::About1Click},
    };
    QMenu* menu = nullptr;
    QString menuTitle;
    for (const MenuItem& item : items) {
        if (menuTitle != QLatin1String(item.menu)) {
            menuTitle = QLatin1String(item.menu);
            menu = menuBar()->addMenu(menuTitle);
        }
        if (qstrcmp(item.text, "-") == 0) {
            menu->addSeparator();
            continue;
        }
        QAction* action = menu->addAction(QString::fromLatin1(item.text));
        action->setObjectName(QLatin1String(item.name));
        action->setEnabled(item.handler != nullptr);
        if (item.handler)
            connect(action, &QAction::triggered, this, item.handler);
    }
}

void TMainForm::btn_exitClick() { close(); }

void TMainForm::About1Click() {
    auto* about = new TAboutForm(this);
    about->show();
}
