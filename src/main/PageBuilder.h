#pragma once

#include "CarePages.h"

#include <QList>
#include <QString>
#include <utility>

class DBGrid;
class LinkLabel;
class QLabel;
class QPushButton;
class QWidget;
class RecordSet;

// A care page's buttons; one its declaration does not name stays null.
struct CarePageButtons {
    QPushButton* add = nullptr;
    QPushButton* save = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* print = nullptr;
    QPushButton* calendar = nullptr;
    QPushButton* preview = nullptr;
    // Every care record takes documents: "Attach..." and how many it has.
    QPushButton* attach = nullptr;
    QLabel* documentCount = nullptr;
};

// The buttons under a sub-list's grid.
struct SubListButtons {
    QPushButton* add = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* save = nullptr;
};

// The controls a built page hands to the main window.
struct BuiltPage {
    QWidget* page = nullptr;
    // Enabled exactly when the page's records are not empty.
    QList<QWidget*> details;
    QLabel* hint = nullptr;
    DBGrid* grid = nullptr;
    QList<std::pair<SaveTracker, QWidget*>> tracked;
    // Each link label with the field it stands beside.
    QList<std::pair<LinkLabel*, const FieldSpec*>> links;
    CarePageButtons buttons;
    // Each sub-list the page holds, with its buttons.
    QList<std::pair<const SubListSpec*, SubListButtons>> subLists;
};

// Builds pages and groups of bound controls from their declarations.
class PageBuilder {
public:
    // records: the page's query; horses: the horse query, for controls bound
    // to the current horse; module: where the lists of drop-downs and the
    // dependent lists are. Names of generated controls start with prefix.
    PageBuilder(TDModule& module, RecordSet* records, RecordSet* horses, QString prefix);

    BuiltPage carePage(const CarePageSpec& decl);
    // A group box (or a plain panel when the group has no title).
    QWidget* group(const GroupSpec& decl, BuiltPage& built);
    // Labelled controls in a form, added to built.
    QWidget* form(const std::vector<FieldSpec>& fields, BuiltPage& built, QWidget* parent);

private:
    QWidget* editor(const FieldSpec& field, BuiltPage& built, QWidget* parent);
    QWidget* withExtras(const FieldSpec& field, QWidget* control, BuiltPage& built,
                        QWidget* parent);
    QString nameFor(const FieldSpec& field, const char* kindPrefix) const;
    QWidget* subList(const SubListSpec& decl, BuiltPage& built, QWidget* parent);

    TDModule& m_module;
    RecordSet* m_records;
    RecordSet* m_horses;
    QString m_prefix;
};
