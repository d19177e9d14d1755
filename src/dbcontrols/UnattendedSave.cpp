/*
 * Posts pending edits as the program is ended and logs what could not be saved. The main module
 * first posts everything in one go; if that throws, each record set is posted by itself, so that
 * one refused record does not hold back the others. A refused record is logged and then cancelled
 * together with the typing in its fields. After that the module posts once more.
 */
#include "UnattendedSave.h"

#include "DModuleWin.h"
#include "DataError.h"
#include "FieldBinding.h"
#include "RecordSet.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <algorithm>

namespace {

// Collected afresh on each call, so no pointer to a binding of a closed window is kept.
QList<FieldBinding*> allBindings() {
    QList<FieldBinding*> bindings;
    for (QWidget* window : QApplication::topLevelWidgets())
        bindings += window->findChildren<FieldBinding*>();
    return bindings;
}

QList<RecordSet*> allRecordSets() {
    // The module's own record sets come first, and saveWhatCanBeSaved posts in this order.
    QList<RecordSet*> sets = DModule->findChildren<RecordSet*>(Qt::FindDirectChildrenOnly);
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (RecordSet* set : window->findChildren<RecordSet*>()) {
            // A window with a parent is listed as top-level and also searched below its parent, so
            // a set can turn up twice.
            if (!sets.contains(set))
                sets.append(set);
        }
    }
    return sets;
}

// "Hoofmark > Weight (kg)": the window and the label that names the field.
QString placeOf(const FieldBinding* binding) {
    QWidget* widget = binding->widget();
    // The column name serves when no label has this field as its buddy.
    QString field = binding->column();
    for (const QLabel* label : widget->window()->findChildren<QLabel*>()) {
        QWidget* buddy = label->buddy();
        // The buddy may also be a part inside the bound widget, such as the line edit of a
        // composite field.
        if (buddy && (buddy == widget || widget->isAncestorOf(buddy))) {
            // "&Weight (kg):" becomes "Weight (kg)".
            field = label->text().remove(u'&');
            if (field.endsWith(u':'))
                field.chop(1);
            break;
        }
    }
    return widget->window()->windowTitle() + QStringLiteral(" > ") + field;
}

// Uses the bound widget if it is a line edit, else the first line edit inside it; without one the
// text is empty.
QString typedText(const FieldBinding* binding) {
    auto* edit = qobject_cast<QLineEdit*>(binding->widget());
    if (!edit)
        edit = binding->widget()->findChild<QLineEdit*>();
    return edit ? edit->text() : QString();
}

QString shown(const QVariant& value) {
    // Raw bytes would make no readable log line.
    return value.typeId() == QMetaType::QByteArray ? QStringLiteral("(a file)") : value.toString();
}

// Every field of the refused record whose change is lost, and the typing the
// fields held.
void logUnsaved(RecordSet* records, const QString& reason) {
    const QList<FieldBinding*> bindings = allBindings();
    QStringList lost;
    // Two passes: first the values that reached the record, then the typing that is still only in
    // a field.
    for (const QString& column : records->changedColumns()) {
        const auto bound = std::find_if(bindings.begin(), bindings.end(), [&](FieldBinding* b) {
            return b->records() == records && b->column() == column;
        });
        // Its typing is told below.
        if (bound != bindings.end() && (*bound)->holdsUnwrittenTyping())
            continue;
        // A changed column without a field is named by table and column.
        const QString place = bound != bindings.end()
                                  ? placeOf(*bound)
                                  : records->tableName() + QStringLiteral(".") + column;
        lost.append(place + QStringLiteral(": \"") + shown(records->value(column)) +
                    QStringLiteral("\""));
    }
    for (const FieldBinding* binding : bindings) {
        if (binding->records() == records && binding->holdsUnwrittenTyping())
            lost.append(placeOf(binding) + QStringLiteral(": \"") + typedText(binding) +
                        QStringLiteral("\""));
    }
    // A record can be refused with neither changed columns nor typing; the table name then keeps
    // the line from being empty.
    if (lost.isEmpty())
        lost.append(records->tableName());
    QString line =
        QStringLiteral("Not saved when Hoofmark was ended: ") + lost.join(QStringLiteral("; "));
    if (!reason.isEmpty())
        line += QStringLiteral(" (") + reason + QStringLiteral(")");
    DModule->WriteLog(line, false);
}

// Asked besides isEditing(), since text not yet written to the record is known only to its
// binding.
bool holdsTyping(const RecordSet* records) {
    const QList<FieldBinding*> bindings = allBindings();
    return std::any_of(bindings.begin(), bindings.end(), [&](const FieldBinding* binding) {
        return binding->records() == records && binding->holdsUnwrittenTyping();
    });
}

// Logged, then dropped with the typing its fields hold.
void drop(RecordSet* records, const QString& reason) {
    // Must come before cancel(), which discards the changed values the log line is made from.
    logUnsaved(records, reason);
    records->cancel();
    for (FieldBinding* binding : allBindings()) {
        // Typing left in place would be offered again by the last PostPendingEdits.
        if (binding->records() == records)
            binding->dropTyping();
    }
}

} // namespace

void saveWhatCanBeSaved() {
    // Without the module there is nothing to post through and no log to write to.
    if (!DModule)
        return;
    // The windows' own writing first, as on Exit.
    try {
        // A failure here is not logged, because the loop below posts each set again and meets the
        // refusal with its record known.
        DModule->PostPendingEdits();
        return;
    } catch (const std::exception&) {
    }
    for (RecordSet* records : allRecordSets()) {
        if (!records->isEditing() && !holdsTyping(records))
            continue;
        try {
            // Each set has its own try, so the loop goes on after a refusal.
            records->post();
        } catch (const Refusal&) {
            // The field said why; that went to the event log already.
            drop(records, QString());
        } catch (const std::exception& refusal) {
            drop(records, QString::fromUtf8(refusal.what()));
        }
    }
    // What the windows write themselves once the refused records are dropped.
    try {
        DModule->PostPendingEdits();
    } catch (const std::exception& refusal) {
        // Only logged, as no further attempt follows.
        DModule->WriteLog(QStringLiteral("Not saved when Hoofmark was ended: ") +
                              QString::fromUtf8(refusal.what()),
                          false);
    }
}
