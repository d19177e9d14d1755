#pragma once

#include <QList>
#include <QString>

// Where the register is kept, and the work done on it as a whole rather than
// through statements: the lock against a second copy of the program, what is
// kept before an open, the quick check, backup with its generations, and the
// replacement a recovery makes. The data module asks this, never the file
// itself, so that a register kept elsewhere can give each its own meaning.
// Every outcome is told to the user in the message window or the event log.
class RegisterStore {
public:
    virtual ~RegisterStore() = default;

    // What the connection opens.
    virtual QString location() const = 0;

    // Takes the register for this copy of the program and holds it to the
    // exit, also while a recovery replaces it; false, with the user told,
    // when another copy has it or a lock left behind cannot be taken over.
    virtual bool lock() = 0;
    // Whether the lock was refused: another copy holds the register and
    // makes the backups, or a lock left behind could not be taken over.
    virtual bool lockRefused() const = 0;
    virtual void unlock() = 0;

    // What was found that the open would apply to the register, and where it
    // was kept.
    struct KeptBeforeOpen {
        // The register as found; empty when nothing was kept.
        QString copy;
        // Where a log of another program's changes was kept; empty when none.
        QString log;
        // The log held changes, which the open writes into the register.
        bool logHeldChanges = false;
        // What was kept, for the event log.
        QString text;
    };
    // Throws DataError when a copy cannot be made.
    virtual KeptBeforeOpen keepBeforeOpen() = 0;

    // How the quick check finds the register damaged; empty when it finds no
    // damage, and for a register that is no database at all.
    virtual QString damage() const = 0;

    // Copies the register into the backup folder; the backup it replaces
    // stays as a dated generation. False with the user told why.
    virtual bool backup(const QString& folder) = 0;

    // Why source cannot be recovered from; empty when it can.
    virtual QString recoveryProblem(const QString& source) const = 0;
    // Replaces the register by the checked copy of source and returns where
    // the replaced one was kept (empty when there was none); false with the
    // user told why when nothing was replaced.
    virtual bool replace(const QString& source, QString* kept) = 0;

    // Copies of a missing register that the program left behind (a recovery
    // or a copy stopped midway), the newest first, and of them the newest
    // that is complete (empty when none is).
    struct LeftCopies {
        QList<QString> all;
        QString complete;
    };
    virtual LeftCopies leftCopies() const = 0;
    // Puts a copy left behind in place of the missing register; false with
    // the reason in error.
    virtual bool putBack(const QString& copy, QString* error) = 0;
};
