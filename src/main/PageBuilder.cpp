/*
 * Turns the declarations of care pages into Qt widgets bound to database columns. carePage lays
 * out a heading, a grid of records, the detail groups and a row of buttons; group builds one
 * detail group, and the control for a field comes from editor, called directly or through form.
 * Whatever the caller must reach later is gathered on the way in a BuiltPage that is passed along
 * by reference. That result points back into the declarations, so they have to outlive it. The
 * builder keeps just its sources and a name prefix and can be dropped once the page is built.
 */
#include "PageBuilder.h"

#include "Bindings.h"
#include "DBGrid.h"
#include "DModuleWin.h"
#include "DateField.h"
#include "LinkLabel.h"
#include "NamedButton.h"
#include "RecordSet.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Lower-cases the text, turns each run of other characters into one underscore and trims the ends:
// "Next visit (vet)" becomes "next_visit_vet_" and then "next_visit_vet". The runs are collapsed
// first because the trimming takes a single underscore off each end.
QString slug(const char* text) {
    QString name = QString::fromLatin1(text).toLower();
    name.replace(QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("_"));
    return name.remove(QRegularExpression(QStringLiteral("^_|_$")));
}

} // namespace

// Keeps the module and both record sets without owning them; they must stay alive while pages are
// being built.
PageBuilder::PageBuilder(TDModule& module, RecordSet* records, RecordSet* horses, QString prefix)
    : m_module(module), m_records(records), m_horses(horses), m_prefix(std::move(prefix)) {}

// A name given in the declaration is used unchanged. Otherwise it is composed: prefix "farrier",
// column "price" and kind prefix "e_" give "e_farrier_price".
QString PageBuilder::nameFor(const FieldSpec& field, const char* kindPrefix) const {
    if (field.name)
        return QLatin1String(field.name);
    return QLatin1String(kindPrefix) + m_prefix + u'_' + QLatin1String(field.column);
}

namespace {

// A control of the given kind, named, with its binding attached.
template <typename Control, typename Binding>
Control* boundControl(QWidget* parent, const QString& name, RecordSet* records,
                      const QString& column) {
    // The pointer to the binding is not handed back, so callers work with the control alone.
    auto* control = new Control(parent);
    control->setObjectName(name);
    new Binding(control, records, column);
    return control;
}

} // namespace

// Creates the control for one field and binds it to its column. A new FieldKind needs a case in
// the switch: control starts out null and is used unchecked after it. Check, Combo and Lookup
// share the prefix "cb_", so two of them on the same column need explicit names to be told apart.
QWidget* PageBuilder::editor(const FieldSpec& field, BuiltPage& built, QWidget* parent) {
    // A field marked horseColumn edits the current horse, even on a page whose other fields edit a
    // care record.
    RecordSet* records = field.horseColumn ? m_horses : m_records;
    const QString column = QLatin1String(field.column);
    QWidget* control = nullptr;
    switch (field.kind) {
    case FieldKind::Text:
        control =
            boundControl<QLineEdit, LineEditBinding>(parent, nameFor(field, "e_"), records, column);
        break;
    case FieldKind::Integer:
        control =
            boundControl<QLineEdit, IntegerBinding>(parent, nameFor(field, "e_"), records, column);
        control->setMaximumWidth(110);
        break;
    case FieldKind::Money:
        control =
            boundControl<QLineEdit, MoneyBinding>(parent, nameFor(field, "e_"), records, column);
        control->setMaximumWidth(110);
        break;
    case FieldKind::Weight:
        control =
            boundControl<QLineEdit, WeightBinding>(parent, nameFor(field, "e_"), records, column);
        control->setMaximumWidth(110);
        break;
    case FieldKind::Memo:
        control = boundControl<QPlainTextEdit, MemoBinding>(parent, nameFor(field, "m_"), records,
                                                            column);
        // Tab moves on to the next control instead of typing a tab into the memo. The cast holds
        // because the line above created this very type.
        static_cast<QPlainTextEdit*>(control)->setTabChangesFocus(true);
        break;
    case FieldKind::Date:
        control =
            boundControl<DateField, DateBinding>(parent, nameFor(field, "dt_"), records, column);
        control->setMinimumWidth(130);
        control->setMaximumWidth(180);
        break;
    case FieldKind::Check:
        control =
            boundControl<QCheckBox, CheckBinding>(parent, nameFor(field, "cb_"), records, column);
        // A check box carries its own caption, which is why form puts no label beside it.
        static_cast<QCheckBox*>(control)->setText(carePageText(field.label));
        break;
    case FieldKind::Combo: {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(nameFor(field, "cb_"));
        new ComboBinding(combo, records, column);
        control = combo;
        break;
    }
    case FieldKind::Lookup: {
        auto* combo = new QComboBox(parent);
        combo->setObjectName(nameFor(field, "cb_"));
        combo->setMinimumWidth(180);
        // field.list is a pointer to member that selects one of the module's lists; "id" and
        // listDisplay are columns of that list, while column belongs to the record being edited.
        new LookupComboBinding(combo, m_module.*field.list, QStringLiteral("id"),
                               QLatin1String(field.listDisplay), records, column);
        control = combo;
        break;
    }
    }
    // The accessible name is the label without its colon, so "Price:" is announced as "Price".
    control->setAccessibleName(carePageText(field.label).remove(u':'));
    // Tracked controls are reported with their tracker, so that the caller can watch them for
    // changes without knowing their names.
    if (field.tracker != SaveTracker::None)
        built.tracked.append({field.tracker, control});
    return control;
}

// Returns the control itself when there is nothing to put beside it; otherwise a row that holds
// the control, then the suffix, then the link. Callers must lay out the returned widget, not the
// control they passed in.
QWidget* PageBuilder::withExtras(const FieldSpec& field, QWidget* control, BuiltPage& built,
                                 QWidget* parent) {
    if (!field.link && !field.suffix)
        return control;
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    control->setParent(row);
    layout->addWidget(control, 1);
    if (field.suffix)
        layout->addWidget(new QLabel(carePageText(field.suffix), row), 1);
    if (field.link) {
        auto* link = new LinkLabel(carePageText(field.link), row);
        link->setObjectName(QLatin1String(field.linkName));
        layout->addWidget(link);
        // Stores the address of the field, so field has to be an element of the declaration and
        // not a temporary copy.
        built.links.append({link, &field});
    }
    return row;
}

QWidget* PageBuilder::form(const std::vector<FieldSpec>& fields, BuiltPage& built,
                           QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* layout = new QFormLayout(panel);
    layout->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    QHBoxLayout* checks = nullptr;
    for (const FieldSpec& field : fields) {
        QWidget* control = editor(field, built, panel);
        // Consecutive checks are collected in one row. They skip withExtras, so a link or suffix
        // declared on a check is not shown.
        if (field.kind == FieldKind::Check) {
            // Checks share one row, the way a form shows a set of options.
            if (!checks) {
                checks = new QHBoxLayout;
                layout->addRow(QString(), checks);
            }
            checks->addWidget(control);
            continue;
        }
        // Any other field ends the run; a check that comes after it starts a new row.
        checks = nullptr;
        auto* label = new QLabel(carePageText(field.label), panel);
        // The buddy is the control itself and not the row withExtras may wrap around it, so the
        // label's shortcut key puts the focus where the user types.
        label->setBuddy(control);
        layout->addRow(label, withExtras(field, control, built, panel));
    }
    if (checks)
        checks->addStretch();
    return panel;
}

// Builds a small grid that is edited in its cells, with its own New, Delete and Save buttons. The
// buttons are not connected here; they are handed over through built.subLists.
QWidget* PageBuilder::subList(const SubListSpec& decl, BuiltPage& built, QWidget* parent) {
    auto* panel = new QWidget(parent);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // The arrow binds tighter than the pointer to member: decl.records names the set, its query
    // member says which of the module's record sets that is.
    auto* grid = new DBGrid(m_module.*decl.records->query, shownColumns(decl.columns), panel);
    grid->setObjectName(QLatin1String(decl.gridName));
    grid->setCellEditing(true);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    layout->addWidget(grid, 1);
    SubListButtons made;
    made.add = makeButton(QCoreApplication::translate("PageBuilder", "New"), decl.newName, panel);
    made.remove =
        makeButton(QCoreApplication::translate("PageBuilder", "Delete"), decl.deleteName, panel);
    made.save =
        makeButton(QCoreApplication::translate("PageBuilder", "Save"), decl.saveName, panel);
    // The buttons are copied into the list, so all three have to be made before this line.
    built.subLists.append({&decl, made});
    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {made.add, made.remove, made.save})
        buttons->addWidget(button);
    buttons->addStretch();
    layout->addLayout(buttons);
    return panel;
}

// The container is created without a parent; the caller has to put it into a layout or it is never
// freed. Links and suffixes appear in the Form layout only, as the other layouts call editor
// without withExtras.
QWidget* PageBuilder::group(const GroupSpec& decl, BuiltPage& built) {
    QWidget* container = nullptr;
    QVBoxLayout* layout = nullptr;
    // Tests for an empty title, so title must point to a string and may not be null.
    if (*decl.title) {
        auto* box = new QGroupBox(carePageText(decl.title));
        box->setObjectName(QStringLiteral("grp_") + m_prefix + u'_' + slug(decl.title));
        container = box;
    } else {
        container = new QWidget;
        container->setObjectName(QStringLiteral("panel_") + m_prefix + QStringLiteral("_details"));
    }
    layout = new QVBoxLayout(container);
    if (!*decl.title)
        layout->setContentsMargins(0, 0, 0, 0);

    switch (decl.layout) {
    case GroupSpec::Form:
        layout->addWidget(form(decl.fields, built, container));
        break;
    case GroupSpec::Memo:
        // Uses the first field and no other, so the declaration must hold at least one. Its label
        // is not shown but still serves as the accessible name.
        layout->addWidget(editor(decl.fields.front(), built, container));
        break;
    case GroupSpec::Tabs: {
        auto* tabs = new QTabWidget(container);
        tabs->setObjectName(QStringLiteral("pager_") + m_prefix);
        for (const FieldSpec& field : decl.fields)
            tabs->addTab(editor(field, built, tabs), carePageText(field.label));
        tabs->setCurrentIndex(0);
        layout->addWidget(tabs);
        break;
    }
    case GroupSpec::MemoGrid: {
        auto* grid = new QGridLayout;
        int cell = 0;
        for (const FieldSpec& field : decl.fields) {
            auto* label = new QLabel(carePageText(field.label), container);
            QWidget* control = editor(field, built, container);
            label->setBuddy(control);
            auto* stack = new QVBoxLayout;
            stack->addWidget(label);
            // A memo takes the spare height of its cell; any other control keeps its own height
            // and is pushed to the top by the stretch below.
            stack->addWidget(control, field.kind == FieldKind::Memo ? 1 : 0);
            if (field.kind != FieldKind::Memo)
                stack->addStretch();
            // Fills two columns row by row: the third field has cell 2 and lands in row 1, column
            // 0.
            grid->addLayout(stack, cell / 2, cell % 2);
            ++cell;
        }
        layout->addLayout(grid);
        break;
    }
    case GroupSpec::SubList:
        layout->addWidget(subList(*decl.subList, built, container));
        break;
    }
    // Registering the container is enough to switch the whole group, since disabling a widget
    // disables its children too.
    built.details.append(container);
    return container;
}

// Builds a complete page and returns its controls. The page has no parent yet, so the caller takes
// it over, and no button is connected to anything here.
BuiltPage PageBuilder::carePage(const CarePageSpec& decl) {
    BuiltPage built;
    auto* page = new QWidget;
    page->setObjectName(QLatin1String(decl.tabName));
    built.page = page;

    auto* title = new QLabel(carePageText(decl.caption), page);
    title->setObjectName(QStringLiteral("lb_title_") + m_prefix);
    QFont big = title->font();
    // Scaled from the inherited font, so 10 points become 17 and the heading follows the user's
    // font size.
    big.setPointSizeF(big.pointSizeF() * 1.7);
    big.setBold(true);
    title->setFont(big);

    built.hint = new QLabel(
        QCoreApplication::translate("PageBuilder", "Click 'New' to create a new entry"), page);
    built.hint->setObjectName(QLatin1String(decl.hintName));
    built.hint->setStyleSheet(QStringLiteral("color: #8a5a00; font-weight: bold;"));
    // Starts hidden; showing it is left to whoever knows whether the page has records.
    built.hint->hide();

    auto* header = new QHBoxLayout;
    header->addWidget(title);
    header->addStretch();
    header->addWidget(built.hint);

    built.grid = new DBGrid(m_records, shownColumns(decl.grid), page);
    built.grid->setObjectName(QLatin1String(decl.gridName));
    built.grid->setMinimumWidth(300);
    built.grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);

    auto* details = new QWidget(page);
    auto* detailsLayout = new QVBoxLayout(details);
    detailsLayout->setContentsMargins(0, 0, 0, 0);
    for (const GroupSpec& group : decl.groups) {
        // A group shares in spare height when it is not a plain form or when its form holds a
        // memo. Forms of single-line fields get a stretch of 0 and keep their height.
        const bool grows =
            group.layout != GroupSpec::Form ||
            std::any_of(group.fields.begin(), group.fields.end(),
                        [](const FieldSpec& f) { return f.kind == FieldKind::Memo; });
        // The loop variable hides the method of the same name, hence this->.
        detailsLayout->addWidget(this->group(group, built), grows ? 1 : 0);
    }

    auto* splitter = new QSplitter(Qt::Horizontal, page);
    splitter->setObjectName(QStringLiteral("splitter_") + m_prefix);
    splitter->addWidget(built.grid);
    splitter->addWidget(details);
    // Grids of many columns get the wider share.
    const bool wideGrid = decl.grid.size() >= 4;
    // Four declared columns give the grid and the details factors of 3 and 2; three columns give 2
    // and 3.
    splitter->setStretchFactor(0, wideGrid ? 3 : 2);
    splitter->setStretchFactor(1, wideGrid ? 2 : 3);
    splitter->setChildrenCollapsible(false);

    const PageButtons& names = decl.buttons;
    auto* buttons = new QHBoxLayout;
    // One entry per optional button, in the order they appear on the page. The slot says which
    // member of CarePageButtons receives the button.
    const struct {
        const char* name;
        QString caption;
        QPushButton* CarePageButtons::*slot;
    } kinds[] = {
        {names.newName, QCoreApplication::translate("PageBuilder", "New "), &CarePageButtons::add},
        {names.saveName, QCoreApplication::translate("PageBuilder", "Save"),
         &CarePageButtons::save},
        {names.deleteName, QCoreApplication::translate("PageBuilder", "Delete"),
         &CarePageButtons::remove},
        {names.printName, QCoreApplication::translate("PageBuilder", "Print"),
         &CarePageButtons::print},
        {names.calendarName, QCoreApplication::translate("PageBuilder", "Add Calendar"),
         &CarePageButtons::calendar},
        {names.previewName, carePageText(names.previewCaption), &CarePageButtons::preview}};
    for (const auto& kind : kinds) {
        // A button without a declared name is not created and its pointer stays null, so users of
        // built.buttons must check before using one.
        if (!kind.name)
            continue;
        QPushButton* button = makeButton(kind.caption, kind.name, page);
        built.buttons.*kind.slot = button;
        buttons->addWidget(button);
    }
    // makeButton takes the name as a const char*, so the composed name is held in a byte array
    // that outlives the call.
    const QByteArray attachName = ("btn_" + m_prefix + "_attach").toLatin1();
    built.buttons.attach = makeButton(QCoreApplication::translate("PageBuilder", "Attach..."),
                                      attachName.constData(), page);
    built.buttons.documentCount = new QLabel(page);
    built.buttons.documentCount->setObjectName(QStringLiteral("lb_%1_documents").arg(m_prefix));
    // Documents are linked to a record, so the button is switched together with the detail groups
    // and is disabled while there is none.
    built.details.append(built.buttons.attach);
    buttons->addWidget(built.buttons.attach);
    buttons->addWidget(built.buttons.documentCount);
    buttons->addStretch();

    auto* layout = new QVBoxLayout(page);
    layout->addLayout(header);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    return built;
}
