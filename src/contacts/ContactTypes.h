#pragma once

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
    return {QStringLiteral("Contact"), QStringLiteral("Farrier"), QStringLiteral("Vet"),
            QStringLiteral("Shop"),    QStringLiteral("Yard"),    QStringLiteral("Trainer"),
            QStringLiteral("Rider")};
}
