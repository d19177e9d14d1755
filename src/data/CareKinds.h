#pragma once

#include <QStringView>
#include <QVariant>
#include <optional>
#include <vector>

class RecordSet;
class TDModule;

// The kinds of care record a horse has (farrier, worming, ... feed), declared
// once: every window, report and export reads what it needs of a kind from
// here. Adding a kind means a row here and a page layout in the main window.

using SharedQuery = RecordSet* TDModule::*;

// A value a new record starts with.
struct PresetSpec {
    enum Kind { Today, Zero, Text };
    const char* column;
    Kind kind;
    const char* text = nullptr;
};

// The delete question names the record by its kind and day, and by the
// value of this column when it holds one.
struct DeleteQuestion {
    const char* column = nullptr;
};

// "Add Calendar" on a record: the entry's subject prefix (the horse's name
// follows) and the record columns its day and contact come from.
struct CalendarLink {
    const char* subjectPrefix;
    const char* dateColumn;
    const char* contactColumn;
};

// How the money report reads a kind's costs into its month list.
enum class CostsInMonths { ByDate, SpreadOverYear, Never };

// A kind's row in the money report.
struct CareCosts {
    const char* caption;
    const char* countName;
    const char* totalName;
    const char* column;
    CostsInMonths inMonths;
    // The column whose month dates a cost, for kinds listed by date.
    const char* dateColumn = nullptr;
};

// A list under a care record: the classes of an event, the items of a plan.
// Its query holds the rows of the parent's current record.
struct CareSubList {
    SharedQuery query;
    const char* queryName;
    SharedQuery parent;
    const char* table;
    const char* parentColumn;
    const char* sql; // %1 the horse, %2 the parent record
    // Reports list every parent record with its rows under this field.
    const char* dataSet;
    const char* reportField;
    // Named in questions: "the event class "Dressage"".
    const char* recordCaption;
    const char* namingColumn;
};

struct CareKind {
    // The main window's care page number (1 farrier .. 11 feed); for kinds
    // with calendar entries also their calendar.link_type.
    int page;
    const char* table;
    SharedQuery query;
    const char* queryName;
    // Per-horse queries reload in this order (0 first).
    int reloadOrder;
    bool sortedByDate;
    // The data set templates know the records by ("frxDBFarrier").
    const char* dataSet;
    // The printed report of the kind, by category number (0: none).
    int reportCategory = 0;
    const char* reportTemplate = nullptr;
    // The horse summary prints the latest record of the kind.
    bool inHorseSummary = false;
    CareCosts costs;
    std::vector<PresetSpec> presets;
    // The day the next visit is due, when the kind has one. It starts empty:
    // only a day the user gave is printed or listed as due.
    const char* nextColumn = nullptr;
    DeleteQuestion question;
    std::optional<CalendarLink> calendar = std::nullopt;
    const CareSubList* subList = nullptr;
    // Named in questions: "the farrier record "2026-03-02"", named by the
    // first of these columns that holds a value.
    const char* recordCaption = nullptr;
    std::vector<const char*> namingColumns = {"name", "date"};

    // The record's day: every kind's naming ends with it.
    const char* dayColumn() const { return namingColumns.back(); }
};

// The kinds in care page order.
const std::vector<CareKind>& careKinds();
// The kinds in the order their queries reload.
std::vector<const CareKind*> careKindsInReloadOrder();
// Null when no kind has that page, table, report category or link type.
const CareKind* careKindOfPage(int page);
const CareKind* careKindOfTable(QStringView table);
const CareKind* careKindOfReportCategory(int category);
const CareKind* careKindOfCalendarLink(int linkType);
const CareSubList* careSubListOfTable(QStringView table);
// Whether a stored next date is none the user gave: the record's own day,
// which new records of earlier versions started with.
bool isPresetNextDate(const QVariant& next, const QVariant& day);
// A caption or prefix of the tables above as the user reads it.
QString careKindText(const char* source);
