#include "Connection.h"
#include "DueList.h"
#include "HomeFixture.h"
#include "Installer.h"
#include "ProgramWindows.h"
#include "SchemaSteps.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTranslator>
#include <QtTest>

// The schema's steps on data files of every origin: a new register, one from
// before the steps, one from another program, one from a newer Hoofmark.
class TestSchema : public HomeFixture {
    Q_OBJECT
private slots:
    void newRegisterHasEveryStepAndOpensUnchanged();
    void earlierFileIsBroughtUpToDateWithEveryCellKept_data();
    void earlierFileIsBroughtUpToDateWithEveryCellKept();
    void newerFileIsOpenedReadOnlyAndKeepsItsBytes_data();
    void newerFileIsOpenedReadOnlyAndKeepsItsBytes();
    void failedStepLeavesTheFileAsItWasAndIsTold();
    void readOnlyFileWithoutTheStepsIsReadAsItIs();
};

namespace {

// The demo register the first version of the program that was released laid out.
const QString FirstRegister = QStringLiteral(FIXTURES_DIR "/first-register.db3");

// What the steps after the first add to a file.
const QStringList OurAdditions{
    "calendar_open_day", "document",         "document_horse",     "document_kind",
    "document_link",     "vaccination_done", "vaccination_newest", "vaccination_next_due"};

QByteArray bytesOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("missing");
}

QString quoted(const QString& name) {
    return u'"' + name + u'"';
}

// Every cell of every table, as its type and its quoted value, by table.
QMap<QString, QStringList> everyCell(const QString& dataFile) {
    QMap<QString, QStringList> cells;
    for (const QString& table :
         selectRows(dataFile, "SELECT name FROM sqlite_master WHERE type='table'")) {
        QStringList columns;
        for (const QString& column : selectRows(
                 dataFile, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table)))
            columns.append(QStringLiteral("typeof(%1)||quote(%1)").arg(quoted(column)));
        cells.insert(table, selectRows(dataFile, QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                                                     .arg(columns.join(u','), quoted(table))));
    }
    return cells;
}

// The cells of the tables that were there before; of SQLite's own counters
// those of the tables that were there.
QMap<QString, QStringList> cellsOfTables(const QMap<QString, QStringList>& cells,
                                         const QStringList& tables) {
    QMap<QString, QStringList> kept;
    for (const QString& table : tables) {
        QStringList rows = cells.value(table);
        if (table == QLatin1String("sqlite_sequence"))
            rows.removeIf([&tables](const QString& row) {
                return !tables.contains(row.section(u'\'', 1, 1));
            });
        kept.insert(table, rows);
    }
    return kept;
}

QStringList objects(const QString& dataFile, const QStringList& names) {
    return selectRows(dataFile,
                      QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE name IN "
                                     "('%1') ORDER BY name")
                          .arg(names.join(QStringLiteral("','"))));
}

int userVersion(const QString& dataFile) {
    return selectRows(dataFile, "PRAGMA user_version").value(0).toInt();
}

// The first released version's register in the data file's place.
QString placeFirstRegister(const TestHome& home) {
    home.install(false);
    QFile::remove(home.dataFile());
    if (!QFile::copy(FirstRegister, home.dataFile()))
        qFatal("cannot copy %s", qPrintable(FirstRegister));
    return home.dataFile();
}

// The program from start to exit, as main() runs it.
struct Session {
    Session() { windows.open(DueListAtStart::Offer); }
    ProgramWindows windows;
};

// The program's words in German for as long as it lives.
class GermanWords {
public:
    GermanWords() {
        if (!m_german.load(QStringLiteral("hoofmark_de"), QStringLiteral(":/translations")))
            qFatal("no German translation");
        QCoreApplication::installTranslator(&m_german);
    }
    ~GermanWords() { QCoreApplication::removeTranslator(&m_german); }

private:
    QTranslator m_german;
};

} // namespace

// A new register has had every step, its register tables worded as the first
// released version laid them out, and an open changes not a byte of it.
void TestSchema::newRegisterHasEveryStepAndOpensUnchanged() {
    m_home->install(true);
    const QString dataFile = m_home->dataFile();
    QCOMPARE(userVersion(dataFile), SchemaSteps::latest());
    QCOMPARE(objects(dataFile, OurAdditions).size(), OurAdditions.size());
    const QStringList firstTables =
        selectRows(FirstRegister, "SELECT name FROM sqlite_master WHERE type='table'");
    QCOMPARE(objects(dataFile, firstTables), objects(FirstRegister, firstTables));

    const QByteArray before = bytesOf(dataFile);
    {
        Session session;
        QVERIFY(session.windows.module->KeepsDocuments());
    }
    QVERIFY(bytesOf(dataFile) == before);
    QCOMPARE(m_dialogs->allTexts(), QStringList());
}

void TestSchema::earlierFileIsBroughtUpToDateWithEveryCellKept_data() {
    QTest::addColumn<QString>("origin");
    QTest::addColumn<QStringList>("kinds");
    const QStringList usual{"Passport", "X-ray", "Invoice", "Certificate", "Other"};
    // clang-format off
    QTest::newRow("another program's file") << "elsewhere" << usual;
    QTest::newRow("first released version's register") << "first" << usual;
    QTest::newRow("earlier version's additions, made when missing") << "earlier" << QStringList{"Passport", "Invoice", "Certificate", "Other"};
    // clang-format on
}

// Whatever made a file before the steps were recorded, the missing steps add
// what is missing and change no cell of what was there.
void TestSchema::earlierFileIsBroughtUpToDateWithEveryCellKept() {
    QFETCH(QString, origin);
    QFETCH(QStringList, kinds);
    if (origin == QLatin1String("first"))
        placeFirstRegister(*m_home);
    else
        m_home->install(origin == QLatin1String("earlier"));
    const QString dataFile = m_home->dataFile();
    if (origin == QLatin1String("elsewhere")) {
        writeFileFromElsewhere(dataFile);
    } else if (origin == QLatin1String("earlier")) {
        // Made when missing by an earlier version: a kind the user deleted,
        // a due index made with other conditions and one not yet made.
        execSql(dataFile, "PRAGMA user_version=0; DELETE FROM document_kind WHERE id=2;"
                          "DROP INDEX calendar_open_day;"
                          "CREATE INDEX calendar_open_day ON calendar (due_date);"
                          "DROP INDEX vaccination_newest; DROP TABLE vaccination_done");
    }
    const QStringList tables =
        selectRows(dataFile, "SELECT name FROM sqlite_master WHERE type='table'");
    const QMap<QString, QStringList> before = everyCell(dataFile);
    {
        Session session;
        QVERIFY(session.windows.module->KeepsDocuments());
    }
    QCOMPARE(m_dialogs->allTexts(), QStringList());
    QCOMPARE(userVersion(dataFile), SchemaSteps::latest());
    QCOMPARE(cellsOfTables(everyCell(dataFile), tables), before);
    QCOMPARE(selectRows(dataFile, "SELECT name FROM document_kind ORDER BY id"), kinds);

    const QString fresh = m_home->dataHome() + QStringLiteral("/fresh.db3");
    QString error;
    QVERIFY2(Installer::createDataFile(fresh, false, &error), qPrintable(error));
    QCOMPARE(objects(dataFile, OurAdditions), objects(fresh, OurAdditions));
}

void TestSchema::newerFileIsOpenedReadOnlyAndKeepsItsBytes_data() {
    QTest::addColumn<bool>("german");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("English") << false << "The data file %1 was made by a newer version of Hoofmark. This version shows the register but changes nothing in it, so that the newer version finds it as it left it.\nTo make changes, use the newer version of Hoofmark.";
    QTest::newRow("German") << true << "Die Datendatei %1 wurde von einer neueren Version von Hoofmark angelegt. Diese Version zeigt das Register, ändert aber nichts daran, damit die neuere Version sie so vorfindet, wie sie sie verlassen hat.\nUm etwas zu ändern, verwenden Sie die neuere Version von Hoofmark.";
    // clang-format on
}

// A file a newer Hoofmark laid out may hold what this version does not know
// of: it is shown, said so, and not a byte of it changes.
void TestSchema::newerFileIsOpenedReadOnlyAndKeepsItsBytes() {
    QFETCH(bool, german);
    QFETCH(QString, message);
    std::optional<GermanWords> words;
    if (german)
        words.emplace();
    m_home->install(true);
    const QString dataFile = m_home->dataFile();
    execSql(dataFile, QStringLiteral("PRAGMA user_version=%1; DROP INDEX vaccination_newest")
                          .arg(SchemaSteps::latest() + 1));
    const QByteArray before = bytesOf(dataFile);
    {
        Session session;
        QCOMPARE(m_dialogs->texts("message"),
                 QStringList{message.arg(QDir::toNativeSeparators(dataFile))});
        QVERIFY(session.windows.module->ZConnectSqlLite->isReadOnly());
        QCOMPARE(session.windows.module->GetHorseName(), QStringLiteral("Bramble"));
    }
    QVERIFY(bytesOf(dataFile) == before);
}

// A step that fails part way (a table holds the name of an index of the due
// list) leaves nothing of the steps before it: the file is as it was, shown
// read-only, and the user is told why.
void TestSchema::failedStepLeavesTheFileAsItWasAndIsTold() {
    const QString dataFile = placeFirstRegister(*m_home);
    execSql(dataFile, "CREATE TABLE calendar_open_day (x)");
    const QByteArray before = bytesOf(dataFile);
    {
        Session session;
        QCOMPARE(m_dialogs->texts("message"),
                 QStringList{"The data file " + dataFile +
                             " could not be brought up to date for this version of Hoofmark "
                             "(there is already a table named calendar_open_day). It is left as "
                             "it was: Hoofmark shows the register, but no change can be saved."});
        QVERIFY(session.windows.module->ZConnectSqlLite->isReadOnly());
        QVERIFY(!session.windows.module->KeepsDocuments());
    }
    QVERIFY(bytesOf(dataFile) == before);
}

// A file on read-only media that lacks steps is read as it is: what needs a
// missing table stays off, the due list reads without its indexes.
void TestSchema::readOnlyFileWithoutTheStepsIsReadAsItIs() {
    const QString dataFile = placeFirstRegister(*m_home);
    const QByteArray before = bytesOf(dataFile);
    {
        const ReadOnlyDataFiles readOnly;
        Session session;
        QCOMPARE(m_dialogs->texts("message").size(), 1);
        QVERIFY(m_dialogs->texts("message").first().contains("is read-only"));
        QVERIFY(!session.windows.module->KeepsDocuments());
        const QList<DueItem> due = DueList::load(session.windows.module->ZConnectSqlLite,
                                                 QDate(2030, 1, 1), DueList::DefaultDays);
        QVERIFY(!due.isEmpty());
    }
    QVERIFY(bytesOf(dataFile) == before);
}

QTEST_MAIN(TestSchema)
#include "test_schema.moc"
