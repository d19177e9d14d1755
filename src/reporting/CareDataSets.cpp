/*
 * Builds report rows from record sets, adjusting what should print differently from what is
 * stored. careRows and horseRows copy a whole record set and then change the copy, so the records
 * themselves keep their values. emergencyRows instead puts its rows together from the horse, its
 * insurance policies and a contact looked up in the database. Columns are found by name, and in
 * the copied rows a missing one leaves that adjustment out or falls back to another order.
 */
#include "CareDataSets.h"

#include "CareKinds.h"
#include "Clock.h"
#include "DModuleWin.h"
#include "Encodings.h"
#include "HorseAge.h"
#include "RecordSet.h"

namespace {

int columnIndex(const ReportRows& rows, const QString& name) {
    for (int c = 0; c < rows.columns.size(); ++c) {
        if (rows.columns[c].name == name)
            return c;
    }
    return -1;
}

// The row of the newest record: the latest day, then the highest key. A day
// that cannot be read counts as older than any other.
int newestRow(const ReportRows& rows, const CareKind& kind) {
    const int day = columnIndex(rows, QLatin1String(kind.dayColumn()));
    const int key = columnIndex(rows, QStringLiteral("id"));
    int newest = -1;
    QDate newestDay;
    qint64 newestKey = 0;
    for (int r = 0; r < rows.values.size(); ++r) {
        // Without a day column no row has a day and the key decides; without an id column the row
        // number stands in for it, so the last of equal rows wins.
        const QDate rowDay = day < 0 ? QDate() : Encoding::readDate(rows.values[r][day]);
        const qint64 rowKey = key < 0 ? r : rows.values[r][key].toLongLong();
        // A row wins if it is the first, if it alone has a readable day, or if both or neither
        // have one and its day, then its key, is higher. Of two rows on 1 March with ids 5 and 9,
        // the one with 9 is taken.
        const bool newer = newest < 0 || (rowDay.isValid() && !newestDay.isValid()) ||
                           (rowDay.isValid() == newestDay.isValid() &&
                            (rowDay > newestDay || (rowDay == newestDay && rowKey > newestKey)));
        if (newer) {
            newest = r;
            newestDay = rowDay;
            newestKey = rowKey;
        }
    }
    return newest;
}

// Files made before next dates started empty hold the record's own day where
// nobody booked a next visit.
void dropPresetNextDates(ReportRows& rows, const CareKind& kind) {
    if (!kind.nextColumn)
        return;
    const int next = columnIndex(rows, QLatin1String(kind.nextColumn));
    const int day = columnIndex(rows, QLatin1String(kind.dayColumn()));
    if (next < 0 || day < 0)
        return;
    for (QVariantList& values : rows.values) {
        // An empty value takes the place of the date, so the report shows no next visit where none
        // was booked.
        if (isPresetNextDate(values[next], values[day]))
            values[next] = QVariant();
    }
}

} // namespace

ReportRows careRows(const CareKind& kind, const RecordSet& records, bool latestCurrent) {
    ReportRows rows = ReportRows::fromRecordSet(records);
    dropPresetNextDates(rows, kind);
    // With no records this sets current to -1. Without latestCurrent, the current row stays as
    // fromRecordSet left it.
    if (latestCurrent)
        rows.current = newestRow(rows, kind);
    return rows;
}

ReportRows horseRows(const RecordSet& horses) {
    ReportRows rows = ReportRows::fromRecordSet(horses);
    const int age = columnIndex(rows, QStringLiteral("age"));
    const int birth = columnIndex(rows, QStringLiteral("birth"));
    if (age < 0 || birth < 0)
        return rows;
    // The column now holds the text worked out from the birth date, so its type has to change with
    // it.
    rows.columns[age].type = ColumnType::Text;
    // Read once, so that all horses are aged against the same day.
    const QDate today = Clock::today();
    for (QVariantList& values : rows.values)
        values[age] = horseAgeText(Encoding::readDate(values[birth]), today);
    return rows;
}

namespace {

QString textOf(const RecordSet& records, const char* column) {
    // Trimmed so that a value of only spaces counts as empty when emergencyRows decides whether to
    // add a row.
    return records.value(QLatin1String(column)).toString().trimmed();
}

// The policy to call about: the newest by start day that has not ended.
int runningPolicyRow(const RecordSet& policies) {
    const QDate today = Clock::today();
    int running = -1;
    QDate runningStart;
    for (int r = 0; r < policies.rowCount(); ++r) {
        const QDate start = Encoding::readDate(policies.value(r, QStringLiteral("start_date")));
        const QDate end = Encoding::readDate(policies.value(r, QStringLiteral("end_date")));
        // A policy has ended by its status, in upper or lower case, or by an end date before
        // today. One that ends today still runs, and an end date that cannot be read does not end
        // it.
        const bool ended = policies.value(r, QStringLiteral("status"))
                                   .toString()
                                   .compare(QLatin1String("Ended"), Qt::CaseInsensitive) == 0 ||
                           (end.isValid() && end < today);
        // Of policies with the same start day the later row wins. The rows are read by number,
        // without moving the record set's current one.
        if (!ended && (running < 0 || start >= runningStart)) {
            running = r;
            runningStart = start;
        }
    }
    return running;
}

} // namespace

ReportRows emergencyRows(TDModule& module) {
    ReportRows rows;
    for (const char* flag : {"vet", "owner", "insurer"})
        rows.columns.append({QLatin1String(flag), ColumnType::Boolean});
    for (const char* text : {"name", "phone", "policy_nr"})
        rows.columns.append({QLatin1String(text), ColumnType::Text});
    // role is the position of the flag column to set: 0 vet, 1 owner, 2 insurer. The values must
    // be appended in the order of the columns above. A policy number alone makes no row.
    const auto add = [&](int role, const QString& name, const QString& phone,
                         const QString& policy = QString()) {
        if (name.isEmpty() && phone.isEmpty())
            return;
        QVariantList values;
        for (int flag = 0; flag < 3; ++flag)
            values.append(Encoding::boolText(flag == role));
        values << name << phone << policy;
        rows.values.append(values);
    };
    // Without a horse the columns are still returned, with no rows.
    if (!module.HasHorse())
        return rows;
    const RecordSet& horse = *module.ZQueryHorses;
    add(0, textOf(horse, "vet_name"), textOf(horse, "vet_phone"));
    add(1, textOf(horse, "contact_name"), textOf(horse, "contact_phone"));
    RecordSet* policies = module.ZQueryInsurance;
    const int policy = policies->isOpen() ? runningPolicyRow(*policies) : -1;
    if (policy >= 0) {
        QString phone;
        const QVariant company = policies->value(policy, QStringLiteral("company_id"));
        // An empty company_id reads as 0 and skips the lookup. The insurer's row then has the name
        // and policy number from the policy, but no phone.
        if (company.toLongLong() > 0) {
            RecordSet contact(module.ZConnectSqlLite, QStringLiteral("ZQReportInsurer"));
            contact.setReadOnly(true);
            contact.setSql(QStringLiteral("SELECT phone FROM contacts WHERE id=?"));
            contact.setParams({company.toLongLong()});
            contact.open();
            if (!contact.isEmpty())
                phone = textOf(contact, "phone");
        }
        add(2, policies->value(policy, QStringLiteral("company_name")).toString().trimmed(), phone,
            policies->value(policy, QStringLiteral("policy_nr")).toString().trimmed());
    }
    // The first row added becomes the current one: the vet if there is one, else the owner, else
    // the insurer.
    if (!rows.values.isEmpty())
        rows.current = 0;
    return rows;
}
