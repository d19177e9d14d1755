/*
 * Holds one constant table that describes each kind of care record: its database table, shared
 * query, report, costs, starting values and calendar entry. careKinds() builds the table on its
 * first call, and the lookups search it by page, table name, report category or link type and give
 * back a pointer into it, or null. Queries are kept as pointers to TDModule members, so a caller
 * needs a TDModule object to reach the RecordSet itself. Captions stay untranslated in the table
 * and go through careKindText() when shown. Lists under a record are found separately, through
 * SubLists.
 */
#include "CareKinds.h"

#include "DModuleWin.h"
#include "Encodings.h"

#include <QCoreApplication>

#include <algorithm>

namespace {

using In = CostsInMonths;
using P = PresetSpec;

// The parent named here must be the query of the kind that points to this list with .subList, as
// ZQueryEvents is in the "events" row, because the rows belong to that query's current record.
constexpr CareSubList EventClasses{.query = &TDModule::ZQEventRecords,
                                   .queryName = "ZQEventRecords",
                                   .parent = &TDModule::ZQueryEvents,
                                   .table = "event_records",
                                   .parentColumn = "event_id",
                                   .sql = TDModule::EventRecordsSql,
                                   .dataSet = "frxDBEvRecords",
                                   .reportField = "classes",
                                   .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "event class"),
                                   .namingColumn = "class_name"};

// Items of a feeding plan, tied by feed_id to the current record of ZQueryFeed. careKinds() stores
// the address of this object, which static storage keeps valid for the whole run.
constexpr CareSubList FeedItems{.query = &TDModule::ZQFeedItems,
                                .queryName = "ZQFeedItems",
                                .parent = &TDModule::ZQueryFeed,
                                .table = "feed_item",
                                .parentColumn = "feed_id",
                                .sql = TDModule::FeedItemsSql,
                                .dataSet = "frxDBFeedItems",
                                .reportField = "items",
                                .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "feed item"),
                                .namingColumn = "feed_name"};

// Serves careSubListOfTable(). A new list must be entered here as well as in its kind's row, or a
// search by table name will not find it.
const CareSubList* const SubLists[] = {&EventClasses, &FeedItems};

// Shared by the lookups below: a linear search that returns the first row to match, in page order.
// The pointer leads into the static vector, so it stays valid for the run and must not be deleted.
template <typename Match> const CareKind* findKind(Match match) {
    const auto& kinds = careKinds();
    const auto found = std::find_if(kinds.begin(), kinds.end(), match);
    return found == kinds.end() ? nullptr : &*found;
}

} // namespace

// Several columns must agree within a row. The day column that closes namingColumns is also the
// calendar's date column, where there is a calendar, and has a Today preset; costs counted ByDate
// name it too. In the "insurance" row that day is start_date, in "feed" it is from_date, and
// elsewhere it is date.
const std::vector<CareKind>& careKinds() {
    // The lookups hand out addresses of these elements, so the vector must stay const and must be
    // returned by reference. A reportCategory goes together with a reportTemplate: "insurance" and
    // "tack" set neither and keep the default 0. A nextColumn gets no preset, so that a new record
    // starts without a next day.
    static const std::vector<CareKind> kinds = {
        {.page = 1,
         .table = "farrier",
         .query = &TDModule::ZQueryFarrier,
         .queryName = "ZQueryFarrier",
         .reloadOrder = 0,
         .sortedByDate = false,
         .dataSet = "frxDBFarrier",
         .reportCategory = 1,
         .reportTemplate = "farrier_detail.fr3",
         .inHorseSummary = true,
         .costs = {QT_TRANSLATE_NOOP("CareKinds", "Farrier"), "f_count", "f_total", "total",
                   In::ByDate, "date"},
         .presets = {{"date", P::Today}, {"farrier_id", P::Zero}},
         .question = {.column = "farrier_name"},
         .calendar =
             CalendarLink{QT_TRANSLATE_NOOP("CareKinds", "Farrier: "), "date", "farrier_name"},
         .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "farrier record")},

        {.page = 2,
         .table = "worming",
         .query = &TDModule::ZQueryWormin,
         .queryName = "ZQueryWormin",
         .reloadOrder = 2,
         .sortedByDate = true,
         .dataSet = "frxDBWorming",
         .reportCategory = 2,
         .reportTemplate = "worming_detail.fr3",
         .inHorseSummary = true,
         .costs = {QT_TRANSLATE_NOOP("CareKinds", "Worming"), "w_count", "w_total", "total",
                   In::ByDate, "date"},
         .presets = {{"date", P::Today}, {"test_date", P::Today}},
         .question = {.column = "type_worming"},
         .calendar = CalendarLink{QT_TRANSLATE_NOOP("CareKinds", "Worming: "), "date", "company"},
         .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "worming record")},

        {.page = 3,
         .table = "vaccination",
         .query = &TDModule::ZQueryVacc,
         .queryName = "ZQueryVacc",
         .reloadOrder = 3,
         .sortedByDate = true,
         .dataSet = "frxDBVacc",
         .reportCategory = 3,
         .reportTemplate = "vacc_detail.fr3",
         .inHorseSummary = true,
         .costs = {QT_TRANSLATE_NOOP("CareKinds", "Vaccinations"), "v_count", "v_total", "total",
                   In::ByDate, "date"},
         .presets = {{"date", P::Today}},
         .nextColumn = "next_due",
         .question = {.column = "type"},
         .calendar =
             CalendarLink{QT_TRANSLATE_NOOP("CareKinds", "Vaccinations: "), "date", "vet_name"},
         .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "vaccination record")},

        {.page = 4,
         .table = "dentistry",
         .query = &TDModule::ZQueryDentist,
         .queryName = "ZQueryDentist",
         .reloadOrder = 9,
         .sortedByDate = true,
         .dataSet = "frxDBDentist",
         .reportCategory = 4,
         .reportTemplate = "dentistry_detail.fr3",
         .inHorseSummary = true,
         .costs = {QT_TRANSLATE_NOOP("CareKinds", "Dentistry"), "d_count", "d_total", "total",
                   In::ByDate, "date"},
         .presets = {{"date", P::Today}},
         .nextColumn = "next_date",
         .question = {.column = "name"},
         .calendar = CalendarLink{QT_TRANSLATE_NOOP("CareKinds", "Dentistry: "), "date", "name"},
         .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "dentistry record")},

        {.page = 5,
         .table = "veterinary",
         .query = &TDModule::ZQueryVets,
         .queryName = "ZQueryVets",
         .reloadOrder = 1,
         .sortedByDate = true,
         .dataSet = "frxDBVets",
         .reportCategory = 5,
         .reportTemplate = "vet_detail.fr3",
         .inHorseSummary = true,
         .costs = {QT_TRANSLATE_NOOP("CareKinds", "Veterinary"), "ve_count", "ve_total", "total",
                   In::ByDate, "date"},
         .presets = {{"date", P::Today}},
         .nextColumn = "next_appointment",
         .question = {.column = "vet_name"},
         .calendar =
             CalendarLink{QT_TRANSLATE_NOOP("CareKinds", "Veterinary: "), "date", "vet_clinic"},
         .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "veterinary record")},

        {.page = 6,
         .table = "health",
         .query = &TDModule::ZQueryHealth,
         .queryName = "ZQueryHealth",
         .reloadOrder = 4,
         .sortedByDate = true,
         .dataSet = "frxDBHealth",
         .reportCategory = 6,
         .reportTemplate = "health_detail.fr3",
         .inHorseSummary = true,
         .costs = {QT_TRANSLATE_NOOP("CareKinds", "Health Check"), "h_count", "h_total", "total",
                   In::ByDate, "date"},
         .presets = {{"date", P::Today}},
         .calendar =
             CalendarLink{QT_TRANSLATE_NOOP("CareKinds", "Health Check: "), "date", "vet_clinic"},
         .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "health record")},

        {.page = 7,
         .table = "training",
         .query = &TDModule::ZQueryTraining,
         .queryName = "ZQueryTraining",
         .reloadOrder = 5,
         .sortedByDate = true,
         .dataSet = "frxDBTraining",
         .reportCategory = 7,
         .reportTemplate = "training_detail.fr3",
         .inHorseSummary = true,
         .costs = {QT_TRANSLATE_NOOP("CareKinds", "Training"), "t_count", "t_total", "total",
                   In::ByDate, "date"},
         .presets = {{"date", P::Today}},
         .question = {.column = "type"},
         .calendar = CalendarLink{QT_TRANSLATE_NOOP("CareKinds", "Training: "), "date", "trainer"},
         .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "training record")},

        {.page = 8,
         .table = "events",
         .query = &TDModule::ZQueryEvents,
         .queryName = "ZQueryEvents",
         .reloadOrder = 6,
         .sortedByDate = true,
         .dataSet = "frxDBEvents",
         .reportCategory = 8,
         .reportTemplate = "event_detail.fr3",
         .inHorseSummary = true,
         .costs = {QT_TRANSLATE_NOOP("CareKinds", "Event"), "e_count", "e_total", "total",
                   In::ByDate, "date"},
         .presets = {{"date", P::Today}},
         .question = {.column = "event_name"},
         .calendar =
             CalendarLink{QT_TRANSLATE_NOOP("CareKinds", "Event Records: "), "date", "event_name"},
         .subList = &EventClasses,
         .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "event"),
         .namingColumns = {"event_name", "date"}},

        {.page = 9,
         .table = "insurance",
         .query = &TDModule::ZQueryInsurance,
         .queryName = "ZQueryInsurance",
         .reloadOrder = 7,
         .sortedByDate = false,
         .dataSet = "frxDBInsurance",
         .inHorseSummary = true,
         .costs = {QT_TRANSLATE_NOOP("CareKinds", "Insurance"), "i_count", "i_total", "price",
                   In::SpreadOverYear},
         .presets = {{"start_date", P::Today},
                     {"end_date", P::Today},
                     {"status", P::Text, "Active"}},
         .question = {.column = "company_name"},
         .calendar = CalendarLink{QT_TRANSLATE_NOOP("CareKinds", "Insurance: "), "start_date",
                                  "company_name"},
         .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "insurance"),
         .namingColumns = {"company_name", "start_date"}},

        {.page = 10,
         .table = "tack",
         .query = &TDModule::ZQueryTack,
         .queryName = "ZQueryTack",
         .reloadOrder = 10,
         .sortedByDate = false,
         .dataSet = nullptr,
         .costs = {QT_TRANSLATE_NOOP("CareKinds", "Tack"), "ta_count", "ta_total", "price",
                   In::Never},
         // A new item is not bought used; booleans are written "Y" or "N".
         .presets = {{"date", P::Today}, {"used", P::Text, "N"}},
         .question = {.column = "name"},
         .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "tack")},

        {.page = 11,
         .table = "feed",
         .query = &TDModule::ZQueryFeed,
         .queryName = "ZQueryFeed",
         .reloadOrder = 11,
         .sortedByDate = false,
         .dataSet = "frxDBFeed",
         .reportCategory = 9,
         .reportTemplate = "feed_detail.fr3",
         .costs = {QT_TRANSLATE_NOOP("CareKinds", "Feed"), "fe_count", "fe_total", "total",
                   In::ByDate, "from_date"},
         .presets = {{"from_date", P::Today}, {"to_date", P::Today}},
         .question = {.column = "name"},
         .calendar = CalendarLink{QT_TRANSLATE_NOOP("CareKinds", "Feed: "), "from_date", "name"},
         .subList = &FeedItems,
         .recordCaption = QT_TRANSLATE_NOOP("CareKinds", "feeding plan"),
         .namingColumns = {"name", "from_date"}},
    };
    return kinds;
}

std::vector<const CareKind*> careKindsInReloadOrder() {
    std::vector<const CareKind*> ordered;
    for (const CareKind& kind : careKinds())
        ordered.push_back(&kind);
    // Sorts pointers, so careKinds() itself keeps its page order. The reload orders all differ,
    // which matters because std::sort promises nothing for ties; the gap at 8 does not matter,
    // since values are only compared. The result starts with farrier (0), veterinary (1) and
    // worming (2), though veterinary is page 5.
    std::sort(ordered.begin(), ordered.end(),
              [](const CareKind* a, const CareKind* b) { return a->reloadOrder < b->reloadOrder; });
    return ordered;
}

const CareKind* careKindOfPage(int page) {
    return findKind([&](const CareKind& kind) { return kind.page == page; });
}

// Compares exactly, case included: "feed" finds a kind, "Feed" does not, and neither does
// "feed_item", which belongs to careSubListOfTable().
const CareKind* careKindOfTable(QStringView table) {
    return findKind([&](const CareKind& kind) { return table == QLatin1String(kind.table); });
}

const CareKind* careKindOfReportCategory(int category) {
    // 0 marks a kind without a printed report. Without this check the search would stop at the
    // first such row and return "insurance".
    if (category == 0)
        return nullptr;
    // Category and page are separate numbers: category 9 is "feed", which is page 11, while page 9
    // is "insurance".
    return findKind([&](const CareKind& kind) { return kind.reportCategory == category; });
}

const CareKind* careKindOfCalendarLink(int linkType) {
    // Link types reuse the page number, but only for kinds with a calendar entry: 9 gives
    // "insurance", while 10 gives null because "tack" has none.
    return findKind([&](const CareKind& kind) { return kind.calendar && kind.page == linkType; });
}

// Searches only the lists under records; a kind's own table such as "events" gives null here.
const CareSubList* careSubListOfTable(QStringView table) {
    for (const CareSubList* list : SubLists) {
        if (table == QLatin1String(list->table))
            return list;
    }
    return nullptr;
}

QString careKindText(const char* source) {
    // The context must be the "CareKinds" used in the QT_TRANSLATE_NOOP marks, or no translation
    // is found and the source text comes back. Translating at each call, not in the static table,
    // lets the text follow the translator installed at the time.
    return QCoreApplication::translate("CareKinds", source);
}

bool isPresetNextDate(const QVariant& next, const QVariant& day) {
    const QDate nextDay = Encoding::readDate(next);
    // Two invalid dates would compare equal, so the next date must be valid first. With the
    // record's day on the 2nd, a next date on that same 2nd gives true and one on the 30th gives
    // false.
    return nextDay.isValid() && nextDay == Encoding::readDate(day);
}
