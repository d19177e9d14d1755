#include "SchemaSteps.h"

#include "Connection.h"
#include "DataError.h"
#include "DueConditions.h"
#include "SqlDialect.h"
#include "Transaction.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QTranslator>

namespace SchemaSteps {

namespace {

bool tableExists(Connection& connection, const QString& name) {
    return !connection.select(connection.dialect().tableExistsSql(), {name}).values.isEmpty();
}

// Only a file that holds no table yet gets the register's tables. A file
// that holds tables (from before the steps, or laid out by another program)
// keeps its register as it is, every table, declared type and index of it,
// also where it differs from schema.sql or lacks a part of it: the program
// reads such a file as it always has.
void registerTables(Connection& connection, const Words&) {
    if (!connection.select(connection.dialect().tableNamesSql()).values.isEmpty())
        return;
    // Run as written, so that the file keeps each table's statement as
    // schema.sql words it.
    connection.execScript(registerSql());
}

// The documents' words, translated where the documents' other words are.
const char* const UsualKinds[] = {
    QT_TRANSLATE_NOOP("DocumentStore", "Passport"), QT_TRANSLATE_NOOP("DocumentStore", "X-ray"),
    QT_TRANSLATE_NOOP("DocumentStore", "Invoice"),
    QT_TRANSLATE_NOOP("DocumentStore", "Certificate"), QT_TRANSLATE_NOOP("DocumentStore", "Other")};

// A horse's documents. The bytes come last: SQLite keeps a row's columns in
// declared order, so every column before them, the thumbnail included, is
// read without walking the bytes' overflow pages.
void documentTables(Connection& connection, const Words& words) {
    // A file that holds a view (or the like) under one of the names keeps
    // it; the program then keeps no documents in it and says so.
    if (!connection
             .select(connection.dialect().otherObjectsNamedSql(2),
                     {QStringLiteral("document"), QStringLiteral("document_kind")})
             .values.isEmpty())
        return;
    // Kinds the user deleted stay deleted: the list is filled only when made.
    const bool newKinds = !tableExists(connection, QStringLiteral("document_kind"));
    connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS document_kind ("
                                   "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "name VARCHAR(40))"));
    if (newKinds) {
        for (const QString& kind : words.documentKinds)
            connection.exec(QStringLiteral("INSERT INTO document_kind (name) VALUES (?)"), {kind});
    }
    connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS document ("
                                   "id INTEGER PRIMARY KEY AUTOINCREMENT, "
                                   "horse_id INTEGER, "
                                   "title VARCHAR(120), "
                                   "doc_date DATE, "
                                   "kind_id INTEGER, "
                                   "file_name VARCHAR(255), "
                                   "byte_size INTEGER, "
                                   "link_type INTEGER DEFAULT 0, "
                                   "link_id INTEGER DEFAULT 0, "
                                   "added_at DATETIME, "
                                   "thumbnail BLOB, "
                                   "content BLOB)"));
    connection.exec(
        QStringLiteral("CREATE INDEX IF NOT EXISTS document_horse ON document (horse_id)"));
    connection.exec(QStringLiteral(
        "CREATE INDEX IF NOT EXISTS document_link ON document (link_type, link_id)"));
}

// The vaccinations' next dates marked done in the due list, kept apart so
// that the care records' columns stay as the user entered them.
void doneVaccinations(Connection& connection, const Words&) {
    connection.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS vaccination_done ("
                                   "vaccination_id INTEGER NOT NULL, "
                                   "next_due DATE NOT NULL, "
                                   "PRIMARY KEY (vaccination_id, next_due))"));
}

// Indexes of the due list, so that it reads only what it needs: the open
// entries by the day they name, each horse's vaccinations of a type newest
// first, and the horses and types that have a vaccination with a next date at
// all. An earlier version made them with other conditions, which SQLite would
// no longer use: one whose statement differs is made again.
void dueIndexes(Connection& connection, const Words&) {
    const DueConditions due(connection.dialect());
    const QString openDay = QStringLiteral("calendar_open_day");
    const QString newest = QStringLiteral("vaccination_newest");
    const QString withNext = QStringLiteral("vaccination_next_due");
    const QList<std::pair<QString, QString>> indexes{
        {openDay, QStringLiteral("CREATE INDEX %1 ON calendar(%2) WHERE %3")
                      .arg(openDay, due.dayOfFast(QStringLiteral("due_date")),
                           due.openEntry(QStringLiteral("complete"), QStringLiteral("due_date")))},
        {newest,
         QStringLiteral("CREATE INDEX %1 ON vaccination(horse_id,type_id,date DESC,id DESC)")
             .arg(newest)},
        // The days it tests are held too, so that it is read without the table.
        {withNext,
         QStringLiteral("CREATE INDEX %1 ON vaccination(horse_id,type_id,next_due,date) WHERE %2")
             .arg(withNext, due.hasNextDate(QString()))}};
    for (const auto& [name, statement] : indexes) {
        const Connection::Rows made =
            connection.select(connection.dialect().indexDefinitionSql(), {name});
        if (!made.values.isEmpty() && made.values.value(0, 0).toString() == statement)
            continue;
        connection.exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(name));
        connection.exec(statement);
    }
}

struct Step {
    int number;
    void (*run)(Connection&, const Words&);
};

// A step that has shipped is never changed: files out there have had it. What
// a new version needs is a new step at the end, with the next number.
const Step Steps[] = {
    {1, registerTables},
    {2, documentTables},
    {3, doneVaccinations},
    {4, dueIndexes},
};

} // namespace

Words words() {
    Words words;
    for (const char* kind : UsualKinds)
        words.documentKinds.append(QCoreApplication::translate("DocumentStore", kind));
    return words;
}

Words words(const QTranslator& language) {
    Words words;
    for (const char* kind : UsualKinds) {
        const QString translated = language.translate("DocumentStore", kind);
        words.documentKinds.append(translated.isEmpty() ? QString::fromUtf8(kind) : translated);
    }
    return words;
}

int latest() {
    return std::end(Steps)[-1].number;
}

int reached(Connection& connection) {
    const Connection::Rows rows = connection.select(connection.dialect().layoutStepSql());
    return rows.values.isEmpty() ? 0 : rows.values.value(0, 0).toInt();
}

void upgrade(Connection& connection, const Words& words) {
    Transaction transaction(connection);
    // Read under the write lock: no other program moves it on meanwhile.
    const int found = reached(connection);
    if (found >= latest())
        return;
    for (const Step& step : Steps) {
        if (step.number > found)
            step.run(connection, words);
    }
    connection.exec(connection.dialect().recordLayoutStepSql(latest()));
    transaction.commit();
}

QString registerSql() {
    QFile schema(QStringLiteral(":/dataset/schema.sql"));
    if (!schema.open(QIODevice::ReadOnly))
        throw DataError(QStringLiteral("The register's schema is missing from the program."));
    return QString::fromUtf8(schema.readAll());
}

Found bringUpToDate(const QString& dataFile, const Words& words) {
    // Looked at for reading only first: a file from a newer program takes no
    // write at all, not even the change of journal mode an open makes.
    {
        Connection look(QStringLiteral("SchemaLook"));
        look.setReadOnly(true);
        look.setDatabase(dataFile);
        try {
            look.open();
            // Nearly every open finds the file up to date: told without a
            // second connection that could write.
            const int found = reached(look);
            if (found > latest())
                return {Layout::Newer, {}};
            if (found == latest())
                return {Layout::Latest, {}};
        } catch (const DataError&) {
            // A journal left behind is rolled back only by a writer: looked
            // at again below.
        }
    }
    Connection connection(QStringLiteral("SchemaSteps"));
    connection.setDatabase(dataFile);
    try {
        connection.open();
    } catch (const DataError&) {
        return {Layout::Unopened, {}};
    }
    try {
        const int found = reached(connection);
        if (found > latest())
            return {Layout::Newer, {}};
        if (found == latest())
            return {Layout::Latest, {}};
        if (connection.isReadOnly())
            return {Layout::Behind, {}};
        upgrade(connection, words);
        return {Layout::BroughtUpToDate, {}};
    } catch (const DataError& failure) {
        return {Layout::NotBroughtUpToDate, failure.message()};
    }
}

} // namespace SchemaSteps
