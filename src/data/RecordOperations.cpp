#include "RecordOperations.h"

#include "Clock.h"
#include "ColumnInfo.h"
#include "DModuleWin.h"
#include "Encodings.h"
#include "RecordSet.h"

namespace {

QString today() {
    return Encoding::dateText(Clock::today());
}

// Today in the column's own form: a date-time column gets midnight.
QString todayFor(const RecordSet& records, const char* column) {
    const ColumnInfo* info = records.columnInfo(QLatin1String(column));
    return info && info->type == ColumnType::DateTime ? Encoding::dayAsDateTimeText(Clock::today())
                                                      : today();
}

QVariant presetValue(const RecordSet& records, const PresetSpec& preset) {
    switch (preset.kind) {
    case PresetSpec::Today:
        return todayFor(records, preset.column);
    case PresetSpec::Zero:
        return 0;
    case PresetSpec::Text:
        break;
    }
    return QLatin1String(preset.text);
}

} // namespace

namespace RecordOperations {

void newHorse(TDModule& module) {
    RecordSet* horses = module.ZQueryHorses;
    // Last, where the file's order puts it when the register is read again.
    horses->append();
    // Only the day the horse was added is known; birth, microchip, purchase
    // and sale days stay empty until the user gives them, so that nothing
    // prints a day nobody chose.
    horses->setValue(QStringLiteral("create_date"), today());
    horses->setValue(QStringLiteral("status_id"), 0);
    horses->setValue(QStringLiteral("sex"), QStringLiteral("Mare"));
    horses->setValue(QStringLiteral("user_id"), module.GetUserId());
    horses->post();
}

void newCareRecord(TDModule& module, const CareKind& kind) {
    RecordSet* records = module.*kind.query;
    // A register that was empty at start-up has not loaded any records yet.
    if (!records->isOpen())
        module.OpenHorseRecords(module.GetHorseId());
    records->insert();
    records->setValue(QStringLiteral("horse_id"), module.GetHorseId());
    records->setValue(QStringLiteral("user_id"), module.GetUserId());
    for (const PresetSpec& preset : kind.presets)
        records->setValue(QLatin1String(preset.column), presetValue(*records, preset));
    records->post();
}

void copyContact(RecordSet& records, const RecordSet& contacts, const ContactColumns& picks) {
    records.edit();
    for (const auto& [column, contactColumn] : picks)
        records.setValue(QLatin1String(column), contacts.value(QLatin1String(contactColumn)));
    records.post();
}

bool newSubItem(TDModule& module, const CareSubList& list) {
    RecordSet* parent = module.*list.parent;
    if (!parent->isOpen() || parent->isEmpty())
        return false;
    RecordSet* items = module.*list.query;
    const qint64 parentId = parent->longValue(QStringLiteral("id"));
    if (!items->isOpen()) {
        items->setSql(QLatin1String(list.sql).arg(module.GetHorseIdText()).arg(parentId));
        items->open();
    }
    items->insert();
    items->setValue(QLatin1String(list.parentColumn), parentId);
    items->setValue(QStringLiteral("horse_id"), module.GetHorseId());
    items->post();
    return true;
}

void deleteHorse(TDModule& module, qint64 horseId) {
    RecordSet* horses = module.ZQueryHorses;
    horses->post();
    const bool hadHorse = module.HasHorse();
    const qint64 shown = module.GetHorseId();
    const bool deletesShown = hadHorse && shown == horseId;
    if (!deletesShown && !horses->locate(QStringLiteral("id_horse"), horseId))
        return;
    horses->remove();
    if (hadHorse && !deletesShown)
        horses->locate(QStringLiteral("id_horse"), shown);
}

} // namespace RecordOperations
