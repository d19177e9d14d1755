#include "ReportOperations.h"

#include "CareKinds.h"
#include "Clock.h"
#include "Connection.h"
#include "DModuleWin.h"
#include "Dialogs.h"
#include "DocumentStore.h"
#include "Encodings.h"
#include "HorseAge.h"
#include "RecordSet.h"
#include "Report.h"

#include <QFileInfo>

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
        const QDate rowDay = day < 0 ? QDate() : Encoding::readDate(rows.values[r][day]);
        const qint64 rowKey = key < 0 ? r : rows.values[r][key].toLongLong();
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
        if (isPresetNextDate(values[next], values[day]))
            values[next] = QVariant();
    }
}

ReportRows careRows(const CareKind& kind, const RecordSet& records,
                    ReportOperations::CareCurrent current) {
    ReportRows rows = ReportRows::fromRecordSet(records);
    dropPresetNextDates(rows, kind);
    if (current == ReportOperations::CareCurrent::Latest)
        rows.current = newestRow(rows, kind);
    return rows;
}

// The horses, each with its age worked out from its birth day in place of
// the stored age, which nothing keeps up to date.
ReportRows horseRows(const RecordSet& horses) {
    ReportRows rows = ReportRows::fromRecordSet(horses);
    const int age = columnIndex(rows, QStringLiteral("age"));
    const int birth = columnIndex(rows, QStringLiteral("birth"));
    if (age < 0 || birth < 0)
        return rows;
    rows.columns[age].type = ColumnType::Text;
    const QDate today = Clock::today();
    for (QVariantList& values : rows.values)
        values[age] = horseAgeText(Encoding::readDate(values[birth]), today);
    return rows;
}

QString textOf(const RecordSet& records, const char* column) {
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
        const bool ended = policies.value(r, QStringLiteral("status"))
                                   .toString()
                                   .compare(QLatin1String("Ended"), Qt::CaseInsensitive) == 0 ||
                           (end.isValid() && end < today);
        if (!ended && (running < 0 || start >= runningStart)) {
            running = r;
            runningStart = start;
        }
    }
    return running;
}

// Whom to call about the current horse: its vet and owner from the profile,
// and the insurer of its running policy with the phone the address book
// holds for it. One row each, only for those known.
ReportRows emergencyRows(TDModule& module) {
    ReportRows rows;
    for (const char* flag : {"vet", "owner", "insurer"})
        rows.columns.append({QLatin1String(flag), ColumnType::Boolean});
    for (const char* text : {"name", "phone", "policy_nr"})
        rows.columns.append({QLatin1String(text), ColumnType::Text});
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
    if (!rows.values.isEmpty())
        rows.current = 0;
    return rows;
}

} // namespace

namespace ReportOperations {

MissingTemplate missingInEventLog() {
    return [](const QString& path) {
        DModule->WriteLog(QStringLiteral("E512 Can't find report: ") + path, true);
    };
}

MissingTemplate missingInMessageBox(const QString& text) {
    return [text](const QString& path) { Dialogs::instance().messageBox(text + path); };
}

void runTemplate(const QString& path, const MissingTemplate& missing,
                 const std::function<void(Report&)>& addDataSets, Output output, QWidget* parent) {
    if (!QFileInfo::exists(path)) {
        missing(path);
        return;
    }
    Report report = Report::fromFile(path);
    addDataSets(report);
    show(report, output, parent);
}

void show(const Report& report, Output output, QWidget* parent) {
    if (output == Output::Preview)
        report.preview(parent);
    else
        report.print(parent);
}

QString templatePath(const QString& name) {
    return DModule->ReportsDir + name;
}

void offerModuleDataSets(Report& report, CareCurrent current) {
    TDModule& module = *DModule;
    const auto offer = [&](const char* name, RecordSet* query) {
        if (!report.uses(QLatin1String(name)))
            return;
        // With no horse the care queries were never opened: no records, and
        // whatever the template names of them prints empty.
        if (query->isOpen())
            report.addDataSet(QLatin1String(name), *query);
        else
            report.addDataSet(QLatin1String(name), ReportRows());
    };
    if (report.uses(QStringLiteral("frxDBHorses")))
        report.addDataSet(QStringLiteral("frxDBHorses"), module.ZQueryHorses->isOpen()
                                                             ? horseRows(*module.ZQueryHorses)
                                                             : ReportRows());
    for (const CareKind& kind : careKinds()) {
        if (kind.dataSet && report.uses(QLatin1String(kind.dataSet))) {
            const RecordSet* records = module.*kind.query;
            report.addDataSet(QLatin1String(kind.dataSet),
                              records->isOpen() ? careRows(kind, *records, current) : ReportRows());
        }
        if (kind.subList)
            offer(kind.subList->dataSet, module.*kind.subList->query);
    }
    // The pages list one event's classes or one plan's feeds at a time; a
    // report lists every event with its classes and every plan with its feeds.
    for (const CareKind& kind : careKinds()) {
        if (!kind.subList || !report.uses(QLatin1String(kind.dataSet)) || !module.HasHorse())
            continue;
        RecordSet children(module.ZConnectSqlLite, QStringLiteral("ZQReportDetail"));
        children.setReadOnly(true);
        children.setSql(QStringLiteral("SELECT * FROM %1 WHERE horse_id=? ORDER BY id")
                            .arg(QLatin1String(kind.subList->table)));
        children.setParams({module.GetHorseId()});
        children.open();
        report.addDetail(QLatin1String(kind.dataSet), QLatin1String(kind.subList->reportField),
                         ReportRows::fromRecordSet(children), QStringLiteral("id"),
                         QLatin1String(kind.subList->parentColumn));
    }
    // The current horse's documents, by date: never their bytes.
    if (report.uses(QStringLiteral("documents"))) {
        if (module.KeepsDocuments() && module.HasHorse()) {
            RecordSet documents(module.ZConnectSqlLite, QStringLiteral("ZQReportDocuments"));
            documents.setReadOnly(true);
            documents.setSql(DocumentStore::reportSql());
            documents.setParams({module.GetHorseId()});
            documents.open();
            report.addDataSet(QStringLiteral("documents"), documents);
        } else {
            report.addDataSet(QStringLiteral("documents"), ReportRows());
        }
    }
    if (report.uses(QStringLiteral("emergency")))
        report.addDataSet(QStringLiteral("emergency"), emergencyRows(module));
    // A horse's status by name: {{#status}}{{status_name}}{{/status}}.
    if (report.uses(QStringLiteral("frxDBHorses")) && module.ZQueryHorseStatus->isOpen())
        report.addDetail(QStringLiteral("frxDBHorses"), QStringLiteral("status"),
                         ReportRows::fromRecordSet(*module.ZQueryHorseStatus),
                         QStringLiteral("status_id"), QStringLiteral("id"));
}

} // namespace ReportOperations

namespace {

ReportOperations::Output outputOf(bool preview) {
    return preview ? ReportOperations::Output::Preview : ReportOperations::Output::Print;
}

} // namespace

void ModuleReports::runReport(const QString& path, bool preview) {
    ReportOperations::runTemplate(
        path, ReportOperations::missingInEventLog(),
        [](Report& report) { ReportOperations::offerModuleDataSets(report); }, outputOf(preview));
}

void ModuleReports::printCategoryReport(int category, bool preview) {
    if (const CareKind* kind = careKindOfReportCategory(category))
        runReport(ReportOperations::templatePath(QLatin1String(kind->reportTemplate)), preview);
}

void ModuleReports::printHorseReport(bool preview) {
    const QString path = ReportOperations::templatePath(QStringLiteral("horse.fr3"));
    if (!QFileInfo::exists(path)) {
        ReportOperations::missingInEventLog()(path);
        return;
    }
    // The summary prints the latest record of each kind, whichever the pages
    // show chosen.
    ReportOperations::runTemplate(
        path, ReportOperations::missingInEventLog(),
        [](Report& report) {
            ReportOperations::offerModuleDataSets(report, ReportOperations::CareCurrent::Latest);
        },
        outputOf(preview));
}

void ModuleReports::offerDataSets(Report& report) {
    ReportOperations::offerModuleDataSets(report);
}

bool ModuleReports::exportPdf(const Report& report, QWidget* parent) {
    return report.exportPdf(parent);
}

bool ModuleReports::exportHtml(const Report& report, QWidget* parent) {
    return report.exportHtml(parent);
}
