#pragma once

#include "CareKinds.h"
#include "RecordOperations.h"
#include "RecordSetModel.h"

#include <optional>
#include <utility>
#include <vector>

// What a bound control edits.
enum class FieldKind { Text, Memo, Date, Check, Money, Integer, Weight, Combo, Lookup };

// The Save button a change of the control enables again. These two are
// disabled after they have written a row.
enum class SaveTracker { None, btn_farrier_save, btn_vet_save };

// The care page whose Save button a tracker serves; 0 for none.
constexpr int trackedPage(SaveTracker tracker) {
    return tracker == SaveTracker::btn_farrier_save ? 1
           : tracker == SaveTracker::btn_vet_save   ? 5
                                                    : 0;
}

using RecordOperations::ContactColumns;

struct FieldSpec {
    const char* label;
    const char* column;
    FieldKind kind = FieldKind::Text;
    SaveTracker tracker = SaveTracker::None;
    // A link label beside the control ("Select..", "Edit..") and its name.
    const char* link = nullptr;
    const char* linkName = nullptr;
    // The control's name where the window's other code refers to it.
    const char* name = nullptr;
    // The list a Lookup offers: its query and the column it shows (key: id).
    SharedQuery list = nullptr;
    const char* listDisplay = nullptr;
    // Bound to the current horse row instead of the page's records.
    bool horseColumn = false;
    // A label after the control.
    const char* suffix = nullptr;
    // For a "Select.." link: what it copies from the picked contact.
    ContactColumns picks = {};
};

// A dependent list under a care record: the classes of an event, the items
// of a feeding plan.
struct SubListSpec {
    const CareSubList* records;
    const char* gridName;
    std::vector<GridColumn> columns;
    const char* newName;
    const char* deleteName;
    const char* saveName;
    const char* noParentMessage;
};

struct GroupSpec {
    enum Layout {
        Form,     // labelled controls, one a row
        Memo,     // one multi-line text filling the group
        Tabs,     // one multi-line text a tab
        MemoGrid, // multi-line texts under their labels, two a row
        SubList   // a dependent list with its own buttons
    };
    const char* title; // empty: the controls stand on the page itself
    Layout layout;
    std::vector<FieldSpec> fields;
    const SubListSpec* subList = nullptr;
};

struct PageButtons {
    const char* newName;
    const char* saveName;
    const char* deleteName;
    const char* printName = nullptr;
    const char* calendarName = nullptr;
    const char* previewName = nullptr;
    const char* previewCaption = QT_TRANSLATE_NOOP("CarePages", "Preview");
};

// How a care kind's page looks: what it holds and does is its CareKind's.
struct CarePageSpec {
    int index; // the CarePage number
    const char* caption;
    const char* tabName;
    const char* hintName;
    const char* gridName;
    std::vector<GridColumn> grid;
    std::vector<GroupSpec> groups;
    PageButtons buttons;
    // The events page lists the classes of the event current after New and Delete.
    bool reloadsEventClasses = false;

    const CareKind& kind() const { return *careKindOfPage(index); }
};

// The eleven care pages in CarePage order (1 Farrier .. 11 Feed).
const std::vector<CarePageSpec>& carePages();

// The Profile page: the horse details group and the pages of its sub-pager.
const GroupSpec& horseDetailsSpec();
const std::vector<std::pair<const char*, std::vector<FieldSpec>>>& horseInfoPages();

// A caption, label or link text of the tables above as the user reads it.
QString carePageText(const char* source);
// A grid's columns with their headers as the user reads them.
QList<GridColumn> shownColumns(const std::vector<GridColumn>& columns);
