/*
 * Builds and runs a modal editor for one lookup list, with its texts, column and queries taken
 * from a ListEditorShape. The constructor ties the grid and inputs to the shared RecordSet that
 * list() finds in DModule, and the buttons act on that same set. Posts are checked by nameGiven,
 * and closing by the button or the dialog's own ways out ends in done, which settles a pending row
 * first. DModule must exist before an editor is built, and the shape must outlive the editor.
 */
#include "ListEditor.h"

#include "Bindings.h"
#include "DBGrid.h"
#include "DModuleWin.h"
#include "NamedButton.h"
#include "RecordSet.h"
#include "ReportingConnect.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TListEditForm::TListEditForm(const ListEditorShape& shape, QWidget* parent, Handler newHandler)
    : QDialog(parent), m_shape(shape) {
    setObjectName(QLatin1String(shape.objectName));
    setWindowTitle(tr(shape.caption));
    resize(shape.width, shape.height);

    DBGrid1 = new DBGrid(list(), {{tr(shape.gridTitle), QLatin1String(shape.column)}}, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setAccessibleName(tr(shape.gridTitle));
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Without a name label there are no inputs below the grid, so the cells are the only place to
    // type.
    DBGrid1->setCellEditing(shape.nameLabel == nullptr);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(DBGrid1, 1);
    // Carries the tab order along: grid, name, description, then the buttons from left to right.
    QWidget* lastInput = DBGrid1;
    if (shape.nameLabel) {
        auto* name = new QLineEdit(this);
        m_nameEdit = name;
        name->setObjectName(QStringLiteral("e_name"));
        new LineEditBinding(name, list(), QLatin1String(shape.column));
        auto* description = new QPlainTextEdit(this);
        description->setObjectName(QStringLiteral("mem_description"));
        description->setTabChangesFocus(true);
        description->setFixedHeight(90);
        new MemoBinding(description, list(), QStringLiteral("description"));
        auto* form = new QFormLayout;
        for (auto [text, input] : {std::pair<const char*, QWidget*>{shape.nameLabel, name},
                                   {shape.descriptionLabel, description}}) {
            auto* label = new QLabel(tr(text), this);
            label->setBuddy(input);
            // Assistive tools get the label without its colon: "Description:" becomes
            // "Description".
            input->setAccessibleName(tr(text).remove(u':'));
            form->addRow(label, input);
            setTabOrder(lastInput, input);
            lastInput = input;
        }
        layout->addLayout(form);
    }

    const struct {
        const char* caption;
        const char* name;
        Handler handler;
    } buttons[] = {{shape.newCaption, shape.newName, newHandler},
                   {QT_TR_NOOP("Save"), "btn_save", &TListEditForm::btn_saveClick},
                   {QT_TR_NOOP("Delete"), "btn_delete", &TListEditForm::btn_deleteClick},
                   {QT_TR_NOOP("Close"), "btn_close", &TListEditForm::btn_closeClick}};
    auto* row = new QHBoxLayout;
    for (const auto& b : buttons) {
        QPushButton* button = makeButton(tr(b.caption), b.name, this);
        // The handler is copied into the lambda, since the buttons array is gone once the
        // constructor returns.
        onClick(button, [this, h = b.handler] { (this->*h)(); });
        if (qstrcmp(b.name, "btn_close") == 0)
            row->addStretch();
        row->addWidget(button);
        setTabOrder(lastInput, button);
        lastInput = button;
    }
    layout->addLayout(row);

    list()->addPostGuard(this, [this] { return nameGiven(); });
}

RecordSet* TListEditForm::list() const {
    return DModule->*m_shape.list;
}

int TListEditForm::showEditor() {
    return Dialogs::instance().runModal(this);
}

void TListEditForm::btn_newClick() {
    if (!DModule->IsConnected())
        return;
    // At the end, where the row stands once saved and read again.
    list()->append();
    // The user types the new name at once.
    if (m_nameEdit) {
        m_nameEdit->setFocus();
    } else {
        // The new row is current only after append(), so its index is asked for here; column 0 is
        // the grid's only column.
        const QModelIndex cell = DBGrid1->model()->index(list()->currentRow(), 0);
        DBGrid1->setFocus();
        DBGrid1->setCurrentIndex(cell);
        DBGrid1->edit(cell);
    }
}

void TListEditForm::btn_saveClick() {
    if (DModule->IsConnected() && list()->isEditing())
        list()->post();
}

void TListEditForm::btn_deleteClick() {
    RecordSet* items = list();
    if (!items->isOpen() || items->isEmpty())
        return;
    // A row not yet posted has no id that records could use: it is dropped.
    if (items->state() != RecordSet::State::Insert && m_shape.inUseSql &&
        inUse(items->longValue(QStringLiteral("id")))) {
        DModule->ShowMessageForm(tr(m_shape.inUseMessage), 1);
        return;
    }
    items->remove();
}

void TListEditForm::btn_closeClick() {
    done(1);
}

// Puts the id into the shape's query and looks for at least one row: id 7 gives "SELECT * FROM
// vaccination WHERE type_id=7" for vaccinations. The row count has to be read before the shared
// work query is closed again.
bool TListEditForm::inUse(qint64 id) const {
    RecordSet* work = DModule->ZWorkQuery;
    work->close();
    work->setSql(QString::fromLatin1(m_shape.inUseSql).arg(id));
    work->open();
    const bool used = work->rowCount() > 0;
    work->close();
    return used;
}

// A name of spaces alone counts as missing, yet typedInto takes it for typing, so such a new row
// brings up the message and is not dropped.
bool TListEditForm::nameGiven() {
    RecordSet* items = list();
    if (!items->isEditing() || !items->text(QLatin1String(m_shape.column)).trimmed().isEmpty())
        return true;
    // A new row nothing was typed into is no item: it goes without a word.
    if (items->state() == RecordSet::State::Insert && !typedInto(*items)) {
        items->cancel();
        return true;
    }
    Dialogs::instance().messageBox(tr("An item needs a name: type one, or delete the item."));
    return false;
}

// Looks at all columns of the current row, not just the name; null and empty values count as
// nothing typed.
bool TListEditForm::typedInto(const RecordSet& items) {
    for (int column = 0; column < items.columnCount(); ++column) {
        if (!items.value(items.currentRow(), column).toString().isEmpty())
            return true;
    }
    return false;
}

void TListEditForm::finishPending() {
    RecordSet* items = list();
    if (items->state() == RecordSet::State::Insert && !typedInto(*items)) {
        items->cancel();
        return;
    }
    items->post();
}

void TListEditForm::done(int result) {
    // Stays false when finishPending throws, and the dialog is then not closed. Any result but 1
    // becomes 2: Escape arrives as 0 and leaves as 2.
    bool finished = false;
    runReportingErrors([&] {
        finishPending();
        finished = true;
    });
    if (finished)
        QDialog::done(result == 1 ? 1 : 2);
}
