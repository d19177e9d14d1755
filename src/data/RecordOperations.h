#pragma once

#include "CareKinds.h"

#include <utility>
#include <vector>

class RecordSet;
class TDModule;

// What the windows' handlers do to records, in one place: each handler the
// windows name calls one of these.
namespace RecordOperations {

// What a "Select.." link copies from the picked contact: record column <-
// contact column, in the order they are set.
using ContactColumns = std::vector<std::pair<const char*, const char*>>;

// Adds a horse with the values a new horse starts with; it becomes the
// current horse.
void newHorse(TDModule& module);
// Adds a record of the kind for the current horse, with the kind's presets.
void newCareRecord(TDModule& module, const CareKind& kind);
// Copies the picked contact's columns into the current record and saves it.
void copyContact(RecordSet& records, const RecordSet& contacts, const ContactColumns& picks);
// Adds a row under the parent's current record; false when the parent has
// none (its query is closed without a connection), so nothing was added.
bool newSubItem(TDModule& module, const CareSubList& list);
// Deletes the horse with this id; its care records stay in the file. The
// horse shown stays current unless it is the one deleted, which the next
// horse in the list then replaces. Typing in the horse is written first.
void deleteHorse(TDModule& module, qint64 horseId);

} // namespace RecordOperations
