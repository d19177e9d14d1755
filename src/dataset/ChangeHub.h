#pragma once

#include "WrittenRow.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>

// The one place windows hear what changed in the register: which table,
// which rows where known, and whether this program wrote them or another
// program did; the day moving on is a change too, for what is due. Whatever
// engine holds the data feeds it; it knows no engine. Changes are gathered
// and told once the program is back in its event loop, so that a user's
// action that runs many statements is heard once.
class ChangeHub : public QObject {
    Q_OBJECT
public:
    // How often another program's changes are looked for while the program is idle.
    static constexpr int IdleCheckMs = 3000;

    using WrittenRow = ::WrittenRow;

    // What changed since the windows last heard.
    class Changes {
    public:
        // Unknown rows of unknown tables: every window reads anew.
        bool everything() const { return m_everything; }
        bool dayChanged() const { return m_dayChanged; }
        // Whether another program changed the data, or this one.
        bool fromElsewhere() const { return m_fromElsewhere; }
        bool fromThisProgram() const { return m_fromThisProgram; }
        // Whether rows of the table may have changed.
        bool touches(const QString& table) const;
        bool touchesAny(const QStringList& tables) const;
        // The rows of the table this program wrote, where it told them.
        QSet<qint64> rowsWritten(const QString& table) const { return m_rows.value(table); }

    private:
        friend class ChangeHub;
        bool m_everything = false;
        bool m_dayChanged = false;
        bool m_fromElsewhere = false;
        bool m_fromThisProgram = false;
        QHash<QString, QSet<qint64>> m_rows;
    };

    explicit ChangeHub(QObject* parent = nullptr);

    // This program wrote these rows.
    void noteWritten(const QList<WrittenRow>& rows);
    // Another program changed the data; which rows, its engine cannot tell.
    void noteChangedElsewhere();
    // The day moved on.
    void noteDayChanged();

    // How to learn whether another program changed the data since last asked;
    // asked whenever a window of the program is activated and every
    // IdleCheckMs while it is idle. An empty check stops the asking.
    void setElsewhereCheck(std::function<bool()> check);
    // Asks the check now.
    void checkElsewhere();
    // Tells what was gathered now rather than from the event loop.
    void tellNow();

signals:
    void changed(const ChangeHub::Changes& changes);

private:
    void gathered();

    Changes m_pending;
    bool m_anyPending = false;
    QTimer m_tell;
    QTimer m_idleCheck;
    std::function<bool()> m_elsewhereCheck;
};
