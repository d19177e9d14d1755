/*
 * Pairs the numbers stored as a contact's type with the translated names shown for them.
 */
#pragma once

#include <QCoreApplication>
#include <QStringList>

// contacts.type: the kind of person or firm.
enum ContactType {
    ContactGeneral = 0,
    ContactFarrier,
    ContactVet,
    ContactShop,
    ContactYard,
    ContactTrainer,
    ContactRider
};

// The address book's "Type:" items, by ContactType.
inline QStringList contactTypeNames() {
    // Names stand in enum order, since lists use the position as the type: item 2 is ContactVet,
    // shown as "Vet". A new type goes last in both.
    const char* const names[] = {
        QT_TRANSLATE_NOOP("ContactTypes", "Contact"), QT_TRANSLATE_NOOP("ContactTypes", "Farrier"),
        QT_TRANSLATE_NOOP("ContactTypes", "Vet"),     QT_TRANSLATE_NOOP("ContactTypes", "Shop"),
        QT_TRANSLATE_NOOP("ContactTypes", "Yard"),    QT_TRANSLATE_NOOP("ContactTypes", "Trainer"),
        QT_TRANSLATE_NOOP("ContactTypes", "Rider")};
    QStringList shown;
    for (const char* name : names)
        shown.append(QCoreApplication::translate("ContactTypes", name));
    return shown;
}
