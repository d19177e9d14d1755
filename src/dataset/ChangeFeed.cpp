#include "ChangeFeed.h"

#include "ChangeHub.h"
#include "Connection.h"

#include <exception>

void feedFromConnection(ChangeHub* hub, Connection* connection) {
    QObject::connect(connection, &Connection::rowsWritten, hub, &ChangeHub::noteWritten);
    hub->setElsewhereCheck([connection] {
        if (!connection->isOpen())
            return false;
        // A file that cannot be read now is told by the next read that needs it.
        try {
            return connection->changedElsewhere();
        } catch (const std::exception&) {
            return false;
        }
    });
}
