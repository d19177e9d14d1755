/*
 * Lets the user pick a contact by moving the current row of DModule's shared contacts query; the
 * dialog itself returns only 1 or 2. The type list sets a filter on that query, which the address
 * book uses too, so each way of closing passes through FormClose to lift it. Select and a double
 * click end in done(1), Cancel in done(2), and done() folds every other result into 2.
 */
#include "SelectContactWin.h"

#include "ContactTypes.h"
#include "DBGrid.h"
#include "DModuleWin.h"
#include "Dialogs.h"
#include "NamedButton.h"
#include "RecordSet.h"
#include "ReportingConnect.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

TSelectContactFrom* SelectContactFrom = nullptr;

TSelectContactFrom::TSelectContactFrom(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SelectContactFrom"));
    setWindowTitle(tr("Select Contact"));
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    resize(557, 495);
    SelectContactFrom = this;

    cb_filter = new QComboBox(this);
    cb_filter->setObjectName(QStringLiteral("cb_filter"));
    // Item n lists the contacts of type n, named as the address book names them.
    QStringList filters = contactTypeNames();
    // Item 0 gets its own wording but still filters on type 0; it does not mean all contacts.
    filters[ContactGeneral] = tr("Contacts");
    cb_filter->addItems(filters);
    cb_filter->setCurrentIndex(0);
    // The activated signal comes only from a choice by the user, so setCurrentIndex(0) above sets
    // no filter; none is set until an item is picked.
    onSignal(cb_filter, &QComboBox::activated, this, [this](int index) { cb_filterChange(index); });
    auto* filterLabel = new QLabel(tr("Filter:"), this);
    filterLabel->setBuddy(cb_filter);

    DBGrid1 = new DBGrid(
        DModule->ZQueryContacts,
        {{tr("Name"), QStringLiteral("name")}, {tr("Company"), QStringLiteral("company")}}, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(tr("Contacts"));
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // A double click anywhere on the list chooses, its title row included.
    DBGrid1->viewport()->installEventFilter(this);
    DBGrid1->horizontalHeader()->viewport()->installEventFilter(this);

    QPushButton* select = makeButton(tr("Select"), "btn_select", this);
    select->setDefault(true);
    QPushButton* cancel = makeButton(tr("Cancel"), "AdvGlowButton1", this);
    connect(select, &QPushButton::clicked, this, [this] { btn_selectClick(); });
    connect(cancel, &QPushButton::clicked, this, [this] { AdvGlowButton1Click(); });

    auto* top = new QHBoxLayout;
    top->addWidget(filterLabel);
    top->addWidget(cb_filter, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(select);
    buttons->addStretch();
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
}

TSelectContactFrom::~TSelectContactFrom() {
    if (SelectContactFrom == this)
        SelectContactFrom = nullptr;
}

int TSelectContactFrom::SelectContact() {
    return Dialogs::instance().runModal(this);
}

void TSelectContactFrom::cb_filterChange(int index) {
    DModule->ZQueryContacts->setFilter(QStringLiteral("type"), [index](const QVariant& type) {
        // toInt() gives 0 for text that is no number, which would pass as ContactGeneral; isNumber
        // keeps such rows out, and a null type matches no item.
        bool isNumber = false;
        return !type.isNull() && type.toInt(&isNumber) == index && isNumber;
    });
    DModule->ZQueryContacts->setFiltered(true);
}

void TSelectContactFrom::btn_selectClick() {
    done(1);
}

void TSelectContactFrom::AdvGlowButton1Click() {
    done(2);
}

void TSelectContactFrom::DBGrid1DblClick() {
    done(1);
}

void TSelectContactFrom::FormClose() {
    runReportingErrors([] { DModule->ZQueryContacts->setFiltered(false); });
}

void TSelectContactFrom::done(int result) {
    // Every way out leaves the shared contacts unfiltered; the chosen contact
    // stays current. The close box and Escape count as Cancel.
    FormClose();
    QDialog::done(result == 1 ? 1 : 2);
}

// QDialog's own handler rejects a visible dialog, which leads to done() and so to FormClose()
// again; the call here also covers a close that does not get that far.
void TSelectContactFrom::closeEvent(QCloseEvent* event) {
    FormClose();
    QDialog::closeEvent(event);
}

bool TSelectContactFrom::eventFilter(QObject* watched, QEvent* event) {
    // Comes from both watched viewports. Returning true ends the event here, so the grid and its
    // header do not act on the double click as well.
    if (event->type() == QEvent::MouseButtonDblClick) {
        DBGrid1DblClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
