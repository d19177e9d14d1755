/*
 * Connects a change hub to a record set, which is reloaded after a foreign change; records is the
 * connection's context, so destroying it ends the connection.
 */
#include "FollowChanges.h"

#include "ChangeHub.h"
#include "RecordSet.h"

void followChangesElsewhere(RecordSet* records, ChangeHub* hub) {
    QObject::connect(
        hub, &ChangeHub::changed, records, [records](const ChangeHub::Changes& changes) {
            if (!changes.fromElsewhere() || !records->isOpen() || records->holdsTyping())
                return;
            // A read-only set may read any table.
            if (records->tableName().isEmpty() || changes.touches(records->tableName()))
                records->reload();
        });
}
