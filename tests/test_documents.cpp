/*
 * Drives the document handling through the program's own windows, and in places through
 * DocumentStore directly, then checks the rows and bytes that reached the data file. A test starts
 * from a fresh program and a fresh folder of input files; those that need another start, locale or
 * disk close that program first and build their own. Answers and file choices are queued on the
 * dialogs object before the click that consumes them, and the texts it recorded are compared
 * afterwards. Most checks read the data file with SQL instead of asking the page, so a page that
 * shows the right thing but stores the wrong one still fails.
 */
#include "Connection.h"
#include "DBGrid.h"
#include "DModuleWin.h"
#include "DateField.h"
#include "DocumentStore.h"
#include "DocumentViewWin.h"
#include "DocumentsPage.h"
#include "Encodings.h"
#include "MainWin.h"
#include "PreviewSupport.h"
#include "PreviewWin.h"
#include "RecordOperations.h"
#include "RecordSet.h"
#include "Report.h"
#include "RunningApp.h"
#include "SqlTrace.h"
#include "TestSupport.h"

#include <QAction>
#include <QBuffer>
#include <QComboBox>
#include <QDateTime>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QUrl>
#include <QtTest>
#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <list>
#include <optional>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

// Encodes one flat colour as PNG. The format loses nothing, so a test can look for that exact
// colour in a thumbnail and tell whose picture it is.
QByteArray pngBytes(QColor colour = Qt::darkGreen) {
    QImage image(300, 200, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Bytes of every value, so that a copy that changes any of them shows.
QByteArray everyByte(int repeats) {
    // The result is 256 bytes for each repeat, so everyByte(4096) is exactly 1 MiB. Zero bytes are
    // among them, which would cut short any copy that treats the content as a C string.
    QByteArray bytes;
    for (int r = 0; r < repeats; ++r)
        for (int b = 0; b < 256; ++b)
            bytes.append(char(b));
    return bytes;
}

// What a cell of the documents list shows, as a screen reader reads it too.
QString shownText(QAbstractItemView* grid, int row, int column) {
    return grid->model()->index(row, column).data().toString();
}

// A file that cannot be opened gives the same empty result as an empty one, so a comparison with
// non-empty bytes fails for both.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// While it lives, the connections opened from then on write through SQLite's
// own file access with one change: while failure is set, every write fails
// with it (SQLITE_FULL as on a full disk). Files opened through it keep
// working after it is gone.
class FullDisk {
public:
    // A null name asks SQLite for its default file access. SQLite picks the default when a
    // connection opens, so this object must exist before the connection it is meant to affect.
    FullDisk() : m_root(sqlite3_vfs_find(nullptr)) {
        // Static, because open connections keep a pointer to it after the FullDisk is gone. It is
        // filled on the first construction only; later ones register the same copy again.
        static sqlite3_vfs shim = [root = m_root] {
            sqlite3_vfs vfs = *root;
            // SQLite tells registered file accesses apart by name, so the copy needs one of its
            // own.
            vfs.zName = "hoofmark-test-full-disk";
            vfs.xOpen = &open;
            // The copied link belongs to SQLite's list of registered entries and must not be
            // carried over. pAppData is the way open() gets back to the real file access.
            vfs.pNext = nullptr;
            vfs.pAppData = root;
            return vfs;
        }();
        // The 1 makes the copy the default, so connections that name no file access use it.
        sqlite3_vfs_register(&shim, 1);
    }
    // Clears the failure before the real file access becomes the default again, so files still
    // open through the copy go back to writing normally. The copy itself stays registered under
    // its own name.
    ~FullDisk() {
        failure = SQLITE_OK;
        sqlite3_vfs_register(m_root, 1);
    }

    // Static because SQLite's write callback receives only the file, not this object. It holds an
    // SQLite result code, and SQLITE_OK lets writes through.
    static inline int failure = SQLITE_OK;

private:
    // SQLite's file access gives a data file and its journal methods of
    // their own (the journal takes no locks): each is wrapped apart.
    struct Wrapped {
        // Must stay the first member: a file's pMethods points here, and write() casts that
        // pointer back to the whole Wrapped, which works only while both have the same address.
        sqlite3_io_methods methods;
        const sqlite3_io_methods* real;
    };

    // The real open runs first and fills in the file's methods; only then is the table swapped for
    // the wrapped one. It is given root and not the copy, since it may depend on its own pAppData.
    // After a failed open, or with no methods set, there is nothing to wrap.
    static int open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                    int* outFlags) {
        auto* root = static_cast<sqlite3_vfs*>(vfs->pAppData);
        const int result = root->xOpen(root, name, file, flags, outFlags);
        if (result == SQLITE_OK && file->pMethods)
            file->pMethods = &wrapped(file->pMethods)->methods;
        return result;
    }
    // Returns the one wrapper for a given method table, making it on first use. A list keeps its
    // elements in place as it grows, which matters because open files point into them; for the
    // same reason none is removed.
    static Wrapped* wrapped(const sqlite3_io_methods* real) {
        static std::list<Wrapped> all;
        for (Wrapped& known : all) {
            if (known.real == real)
                return &known;
        }
        // Starts as a full copy, so reading, locking and syncing go straight to the real functions
        // with the same file object. Only writing is replaced.
        Wrapped& added = all.emplace_back(Wrapped{*real, real});
        added.methods.xWrite = &write;
        return &added;
    }
    // With a failure set, its code is returned and nothing reaches the disk; otherwise the call is
    // passed on unchanged.
    static int write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        const sqlite3_io_methods* real = reinterpret_cast<const Wrapped*>(file->pMethods)->real;
        return failure != SQLITE_OK ? failure : real->xWrite(file, data, amount, offset);
    }

    // The default found at construction, which the destructor puts back.
    sqlite3_vfs* m_root;
};

} // namespace

// Qt Test runs the private slots in the order declared, apart from the special names: init() comes
// before and cleanup() after each test, and once per row where a matching _data slot supplies
// rows.
class TestDocuments : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void dataFileWithoutTablesGetsThem();
    void viewInPlaceOfOurTableIsToldOnce();
    void addsFilesAndRefusesBadOnes();
    void failedAddLeavesNothing();
    void fullDiskIsToldAsSuch_data();
    void fullDiskIsToldAsSuch();
    void notARegularFileIsRefusedUnopened_data();
    void notARegularFileIsRefusedUnopened();
    void fileChangedSinceLookedAtIsRefused_data();
    void fileChangedSinceLookedAtIsRefused();
    void largeAddShowsProgress();
    void cancelledAddLeavesNothingOfTheFile();
    void killedWhileAddingKeepsEarlierDocuments();
    void droppedFilesAreAdded();
    void listReadsNoBytes();
    void rowsShowTheirOwnThumbnails();
    void openAndSaveAsGiveTheBytesBack();
    void renameAndRedateInPlace();
    void typedDateStoredOrRefused_data();
    void typedDateStoredOrRefused();
    void titleTypedInTheList();
    void kindsEditedFromTheMenu();
    void deleteAsksFirst();
    void attachFromCareRecordLinksAndCounts();
    void horseDeleteKeepsDocuments();
    void summaryAndCsvListDocuments();
    void backupCarriesDocuments();

private:
    // A file in the fixture's folder; touched gives its last change.
    QString file(const QString& name, const QByteArray& bytes,
                 const QDateTime& touched = QDateTime()) const;
    DocumentsPage* showPage() const;
    QStringList stored(const QString& columns) const;

    // The running program with its windows, its data file and its scripted dialogs. Tests that
    // start the program another way reset it first, so that two are not running at once.
    std::unique_ptr<RunningApp> m_app;
    // Kept apart from the program's own folder, so input files survive when a test closes and
    // restarts the program.
    std::unique_ptr<QTemporaryDir> m_files;
};

void TestDocuments::init() {
    m_app = std::make_unique<RunningApp>(true);
    m_files = std::make_unique<QTemporaryDir>();
}

// Runs after a failed check too, so the process-wide locale and SQL trace that a test changed do
// not reach the next one. The program is closed before the folder its files came from is removed.
void TestDocuments::cleanup() {
    m_app.reset();
    m_files.reset();
    QLocale::setDefault(QLocale::c());
    SqlTrace::instance().setActive(false);
}

// Without a valid touched, the file carries the time it was written, which is why the tests expect
// today's date for such files.
QString TestDocuments::file(const QString& name, const QByteArray& bytes,
                            const QDateTime& touched) const {
    const QString path = m_files->filePath(name);
    QFile out(path);
    // A fixture that cannot be written ends the whole run, since every later check would be about
    // the wrong thing.
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    out.close();
    // The date is set on a second opening, after the close has written everything out, as a later
    // write would move it again. ReadWrite is needed here: WriteOnly alone would empty the file.
    if (touched.isValid() && (!out.open(QIODevice::ReadWrite) ||
                              !out.setFileTime(touched, QFileDevice::FileModificationTime)))
        qFatal("cannot date %s", qPrintable(path));
    return path;
}

// Makes the page the current tab and not merely finds it, because the tests go on to click, type
// and set focus in it.
DocumentsPage* TestDocuments::showPage() const {
    auto* page = namedChild<DocumentsPage>(m_app->form.get(), "AdvTabDocuments");
    namedChild<QTabWidget>(m_app->form.get(), "AdvTabWindow")->setCurrentWidget(page);
    return page;
}

// The columns may be any SQL expressions. A row comes back as one string with its values joined by
// a bar, for instance "small.pdf|10" for title and byte_size, and rows come in id order, which is
// the order they were added in.
QStringList TestDocuments::stored(const QString& columns) const {
    return selectRows(m_app->home->dataFile(), "SELECT " + columns + " FROM document ORDER BY id");
}

void TestDocuments::dataFileWithoutTablesGetsThem() {
    // A register from before documents has none of the tables and records no
    // step of the schema; the program's start made them.
    m_app.reset();
    // A data file of its own, which must be altered before the program first opens it; the one
    // from init() has already been through a start.
    TestHome home;
    home.install(false);
    // Version 0 is set along with dropping the tables, since the recorded schema version would
    // otherwise claim that they exist.
    execSql(home.dataFile(), "DROP TABLE document; DROP TABLE document_kind; "
                             "PRAGMA user_version=0");
    // The definitions of everything but the documents' own tables and indexes. Comparing them
    // before and after the start shows that making the new ones altered nothing else.
    const QString register_ =
        "SELECT name, sql FROM sqlite_master WHERE name NOT LIKE 'document%' ORDER BY name";
    const QStringList before = selectRows(home.dataFile(), register_);
    QVERIFY(selectRows(home.dataFile(), "SELECT name FROM sqlite_master WHERE name LIKE "
                                        "'document%'")
                .isEmpty());
    {
        // The windows live only in this block, so the program has let go of the data file before
        // it is read again.
        ScriptedDialogs::install();
        ProgramWindows windows;
        windows.open(DueListAtStart::Skip);
        QVERIFY(windows.module->KeepsDocuments());
    }
    QCOMPARE(selectRows(home.dataFile(), register_), before);
    QCOMPARE(selectRows(home.dataFile(), "SELECT name FROM sqlite_master WHERE name LIKE "
                                         "'document%' ORDER BY name"),
             (QStringList{"document", "document_horse", "document_kind", "document_link"}));
    // The order matters beyond this test: Passport gets id 1, which the tests on kinds and on the
    // summary rely on.
    QCOMPARE(selectRows(home.dataFile(), "SELECT name FROM document_kind ORDER BY id"),
             (QStringList{"Passport", "X-ray", "Invoice", "Certificate", "Other"}));
}

// A file from elsewhere holds a view under the name of a table of ours: one
// message says so, and the Documents page shows nothing it could not keep.
void TestDocuments::viewInPlaceOfOurTableIsToldOnce() {
    m_app.reset();
    TestHome home;
    home.install(true);
    // The view has columns named like the real ones, so a check that merely tried to read id and
    // title would be satisfied. Version 0 makes the start look at the tables again.
    execSql(home.dataFile(), "DROP TABLE document; CREATE VIEW document AS SELECT 1 AS id, "
                             "'x' AS title; PRAGMA user_version=0");
    ScriptedDialogs* dialogs = ScriptedDialogs::install();
    ProgramWindows windows;
    windows.open(DueListAtStart::Skip);
    QVERIFY(!windows.module->KeepsDocuments());
    auto* page = namedChild<DocumentsPage>(windows.form.get(), "AdvTabDocuments");
    namedChild<QTabWidget>(windows.form.get(), "AdvTabWindow")->setCurrentWidget(page);
    QVERIFY(!page->isEnabled());
    // Moving to another horse would be a second occasion to complain. The whole list of texts is
    // compared afterwards, so a repeated message fails as surely as a missing one.
    windows.module->GotoHorse(2);
    QCOMPARE(dialogs->allTexts(),
             QStringList{"message: The data file's \"document\" is a view, not a table: "
                         "Hoofmark keeps no documents in this data file, and its Documents "
                         "page stays empty."});
}

void TestDocuments::addsFilesAndRefusesBadOnes() {
    // A day well in the past, so that a document dated by its file can be told from one dated
    // today.
    const QDateTime scanned(QDate(2025, 11, 3), QTime(10, 0));
    const QByteArray png = pngBytes();
    const QByteArray pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj << >> endobj\n%%EOF\n";
    const QString picture = file("passport page.png", png, scanned);
    const QString invoice = file("invoice.pdf", pdf);
    const QString notes = file("notes.txt", "Vet said: rest for a week.\n");
    // A picture under a name that says PDF is kept, shown with the generic icon.
    const QString misnamed = file("xray.pdf", png);
    const QString empty = file("empty.pdf", {});
    const QString missing = m_files->filePath("gone.pdf");
    const QString huge = m_files->filePath("scan.tif");
    {
        // Resizing sets the length without writing the content, so one byte over the limit can be
        // had quickly.
        QFile big(huge);
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(DocumentStore::MaxBytes + 1));
    }

    DocumentsPage* page = showPage();
    // The bad files stand between good ones, which shows that a refusal skips its own file and the
    // rest are still added.
    m_app->dialogs->fileLists = {{picture, empty, invoice, missing, notes, huge, misnamed}};
    QTest::mouseClick(namedChild<QPushButton>(page, "btn_doc_add"), Qt::LeftButton);

    // The last column tells whether a thumbnail was made: 1 for the real picture, 0 for the rest,
    // including the PNG named xray.pdf. The text file's 27 bytes count its line end.
    QCOMPARE(stored("horse_id, title, doc_date, file_name, byte_size, link_type, "
                    "thumbnail IS NOT NULL"),
             (QStringList{"1|passport page.png|2025-11-03|passport page.png|" +
                              QString::number(png.size()) + "|0|1",
                          "1|invoice.pdf|" + QDate::currentDate().toString(Qt::ISODate) +
                              "|invoice.pdf|" + QString::number(pdf.size()) + "|0|0",
                          "1|notes.txt|" + QDate::currentDate().toString(Qt::ISODate) +
                              "|notes.txt|27|0|0",
                          "1|xray.pdf|" + QDate::currentDate().toString(Qt::ISODate) +
                              "|xray.pdf|" + QString::number(png.size()) + "|0|0"}));
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT hex(content) FROM document WHERE title='passport page.png'"),
             QStringList{QString::fromLatin1(png.toHex().toUpper())});

    // Three files are refused but one box is expected, naming each with its own reason.
    const QStringList told = m_app->dialogs->texts("box");
    QCOMPARE(told.size(), 1);
    for (const QString& part : {empty + " is empty", missing + " could not be read",
                                huge + " is 200", QStringLiteral("more than the 200 MB")})
        QVERIFY2(told.first().contains(part), qPrintable(told.first()));
    QCOMPARE(page->documents()->rowCount(), 4);
}

void TestDocuments::failedAddLeavesNothing() {
    // A temporary trigger exists only for the connection that made it, so it has to be created on
    // the program's own. ABORT undoes the failing statement but leaves the transaction open, so
    // the adding code has to end it, unlike in the full disk test below.
    execOnConnection(m_app->module->ZConnectSqlLite,
                     "CREATE TEMP TRIGGER full_disk AFTER INSERT ON document WHEN "
                     "new.title='second.pdf' BEGIN SELECT RAISE(ABORT, 'database or disk is "
                     "full'); END;");
    DocumentsPage* page = showPage();
    const QString first = file("first.pdf", "%PDF-1.4 first");
    const QString second = file("second.pdf", "%PDF-1.4 second");
    // The return value counts the files stored, so 1 of 2 here.
    QCOMPARE(page->addFiles({first, second}), 1);
    QCOMPARE(stored("title"), QStringList{"first.pdf"});
    const QStringList told = m_app->dialogs->texts("box");
    QCOMPARE(told.size(), 1);
    QVERIFY2(told.first().contains(second + " could not be added") &&
                 told.first().contains("disk is full"),
             qPrintable(told.first()));
    // The failure ended its transaction: the connection takes the next add.
    QCOMPARE(page->addFiles({file("third.pdf", "%PDF-1.4 third")}), 1);
    QCOMPARE(stored("title"), (QStringList{"first.pdf", "third.pdf"}));
}

void TestDocuments::fullDiskIsToldAsSuch_data() {
    QTest::addColumn<int>("failure");
    QTest::addColumn<QString>("told");
    // clang-format off
    QTest::newRow("disk full") << SQLITE_FULL << "database or disk is full";
    // The second column is SQLite's own text for the code in the first, which must reach the user.
    QTest::newRow("write failed") << SQLITE_IOERR_WRITE << "disk I/O error";
    // clang-format on
}

// SQLite ends the transaction itself when the disk is full or a write fails;
// what the user reads is that, and where it wrote, not the failure to end
// the transaction again.
void TestDocuments::fullDiskIsToldAsSuch() {
    QFETCH(int, failure);
    QFETCH(QString, told);
    // The program from init() opened its connection through the real file access, so it has to be
    // closed and started again once the FullDisk is in place.
    m_app.reset();
    FullDisk disk;
    m_app = std::make_unique<RunningApp>(true);
    DocumentsPage* page = showPage();
    const QString scan = file("scan.pdf", "%PDF-1.4 scan");
    // Set only now, because starting the program may write to the data file too.
    FullDisk::failure = failure;
    QCOMPARE(page->addFiles({scan}), 0);
    // Cleared before anything else is stored, as the code applies to every connection opened
    // through the copy.
    FullDisk::failure = SQLITE_OK;
    QCOMPARE(m_app->dialogs->texts("box"),
             QStringList{scan + " could not be added: " + told + " (writing to " +
                         QFileInfo(m_app->home->dataFile()).absolutePath() + ")"});
    // The failed add left no row, and the same connection then takes the same file, so it is not
    // stuck in a broken transaction.
    QVERIFY(stored("id").isEmpty());
    QCOMPARE(page->addFiles({scan}), 1);
    QCOMPARE(stored("title"), QStringList{"scan.pdf"});
}

void TestDocuments::notARegularFileIsRefusedUnopened_data() {
    QTest::addColumn<QString>("kind");
    // clang-format off
    QTest::newRow("named pipe") << "pipe";
    QTest::newRow("folder") << "folder";
    // The device is /dev/zero, which never comes to an end when read.
    QTest::newRow("device") << "device";
    // clang-format on
}

// Opening a named pipe waits for a writer, which would freeze the program:
// anything but a regular file is refused before it is opened.
void TestDocuments::notARegularFileIsRefusedUnopened() {
    QFETCH(QString, kind);
    QString path = m_files->filePath(QStringLiteral("choose me"));
    if (kind == QLatin1String("pipe"))
        QCOMPARE(mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    else if (kind == QLatin1String("folder"))
        QVERIFY(QDir().mkpath(path));
    else
        path = QStringLiteral("/dev/zero");
    const QString letter = file("letter.pdf", "%PDF-1.4 letter");
    DocumentsPage* page = showPage();
    // An ordinary letter follows the odd one, to show that it is still added after the refusal.
    m_app->dialogs->fileLists = {{path, letter}};
    {
        // Only the pipe gets a watcher, made before the click so that an opening during the click
        // is noticed.
        std::optional<PipeWatch> writer;
        if (kind == QLatin1String("pipe"))
            writer.emplace(QStringList{path});
        QTest::mouseClick(namedChild<QPushButton>(page, "btn_doc_add"), Qt::LeftButton);
        // For the folder and the device there is no watcher and this passes by itself; for those
        // the refusal text below is the evidence.
        QVERIFY(!writer || !writer->opened());
    }
    QCOMPARE(m_app->dialogs->texts("box"),
             QStringList{path + " is a folder, a pipe or a device, not a file; it was not added."});
    QCOMPARE(stored("title"), QStringList{"letter.pdf"});
}

void TestDocuments::fileChangedSinceLookedAtIsRefused_data() {
    // In both size columns -1 means the file is left alone at that moment. The first change comes
    // between looking and adding, the second while the bytes are being stored.
    QTest::addColumn<qint64>("sizeBefore");
    QTest::addColumn<qint64>("sizeWhileRead");
    QTest::addColumn<QString>("told");
    const QString changed = "changed while it was being added; it was not added.";
    // clang-format off
    QTest::newRow("grew past the limit") << DocumentStore::MaxBytes + 1 << qint64(-1) << "more than the 200 MB a document may have";
    QTest::newRow("emptied") << qint64(0) << qint64(-1) << "is empty; it was not added.";
    // The file starts at 3 MiB, so this is ten bytes more than was announced and the next row two
    // MiB less.
    QTest::newRow("grew while read") << qint64(-1) << qint64(3 * 1024 * 1024 + 10) << changed;
    QTest::newRow("shrank while read") << qint64(-1) << qint64(1024 * 1024) << changed;
    // clang-format on
}

// A file changed after it was looked at is measured again and refused,
// leaving nothing of it; the size is its own then, not the one looked at.
void TestDocuments::fileChangedSinceLookedAtIsRefused() {
    QFETCH(qint64, sizeBefore);
    QFETCH(qint64, sizeWhileRead);
    QFETCH(QString, told);
    const QString path = file("scan.bin", QByteArray(3 * 1024 * 1024, 's'));
    // Holds what was seen of the file at this moment, with an empty refusal meaning it may be
    // added. The changes made below come after it, so the add cannot rely on the size in it.
    const DocumentStore::FileToAdd file = DocumentStore::lookAt(path);
    QVERIFY(file.refusal.isEmpty());
    // A second handle on the same file, so its length can change while the store reads through its
    // own.
    QFile changing(path);
    QVERIFY(changing.open(QIODevice::ReadWrite));
    if (sizeBefore >= 0)
        QVERIFY(changing.resize(sizeBefore));
    DocumentStore::NewDocument document;
    document.horseId = 1;
    // The callback runs as parts are stored, which puts the change in the middle of the reading.
    // It returns true to carry on, so the refusal comes from the store and not from a cancel.
    const DocumentStore::Added added =
        DocumentStore::addFile(*m_app->module->ZConnectSqlLite, document, file, [&](qint64) {
            if (sizeWhileRead >= 0)
                changing.resize(sizeWhileRead);
            return true;
        });
    // An id of -1 stands for nothing stored, with the reason in refusal.
    QCOMPARE(added.id, qint64(-1));
    QVERIFY2(added.refusal.startsWith(path) && added.refusal.contains(told),
             qPrintable(added.refusal));
    QVERIFY(stored("id").isEmpty());
}

void TestDocuments::largeAddShowsProgress() {
    DocumentsPage* page = showPage();
    page->addFiles({file("small.pdf", "%PDF-1.4 s")});
    // A file of ten bytes is added without any progress being shown.
    QVERIFY(m_app->dialogs->progressSteps.isEmpty());

    const QString scan = m_files->filePath("scan.tif");
    {
        QFile big(scan);
        QVERIFY(big.open(QIODevice::WriteOnly) && big.resize(25 * 1024 * 1024));
    }
    // The 25 MiB make 25600 KiB, and the one byte of the note adds nothing to that total. A first
    // step of 1024 is the first MiB stored, so progress moves within a file and not only between
    // files.
    QCOMPARE(page->addFiles({scan, file("note.txt", "n")}), 2);
    // Counted in KiB, it moves within the large file and ends at the whole.
    const QStringList steps = m_app->dialogs->progressSteps;
    QVERIFY2(steps.size() > 10 && steps.first() == "1024/25600" && steps.last() == "25600/25600",
             qPrintable(steps.join(' ')));
    QCOMPARE(stored("title, byte_size"),
             (QStringList{"small.pdf|10", "scan.tif|26214400", "note.txt|1"}));
}

void TestDocuments::cancelledAddLeavesNothingOfTheFile() {
    DocumentsPage* page = showPage();
    // One MiB, so the loop below ends at exactly 30 MiB.
    const QByteArray pattern = everyByte(4096);
    QByteArray scan;
    while (scan.size() < 30 * 1024 * 1024)
        scan.append(pattern);
    const QString first = file("first.bin", scan);
    const QString second = file("second.bin", scan);
    // With steps a MiB apart the first file takes 30 of them, so the 40th falls some 10 MiB into
    // the second.
    m_app->dialogs->cancelAfterSteps = 40;
    QCOMPARE(page->addFiles({first, second, file("note.txt", "n")}), 1);
    // The first file whole; the second, cancelled part way, not at all, nor
    // any file after it; and no message for a cancel.
    QCOMPARE(stored("title"), QStringList{"first.bin"});
    // Reads the id of the list's current row, which is the only one, and compares all 30 MiB: the
    // cancel must not have damaged the file finished before it.
    QVERIFY(DocumentStore::content(*m_app->module->ZConnectSqlLite,
                                   page->documents()->longValue("id")) == scan);
    QVERIFY(m_app->dialogs->texts("box").isEmpty());
    QCOMPARE(page->documents()->rowCount(), 1);
}

// The program is killed (kill -9) part way through storing a large file, in
// a child process that kills itself there; the next start finds the data
// file whole, with every earlier document and nothing of the one cut short.
void TestDocuments::killedWhileAddingKeepsEarlierDocuments() {
    // The child opens the file afresh: a connection must not cross a fork.
    m_app.reset();
    TestHome home;
    home.install(true);
    const QString dataFile = home.dataFile();
    // Taken before the fork, to compare with the same query after the killed process and the next
    // start.
    const QStringList horses = selectRows(dataFile, "SELECT * FROM horse_info ORDER BY id_horse");
    const QByteArray earlierBytes = everyByte(64);
    const QString earlier = file("earlier.bin", earlierBytes);
    const QByteArray pattern = everyByte(4096);
    QByteArray scanBytes;
    while (scanBytes.size() < 30 * 1024 * 1024)
        scanBytes.append(pattern);
    const QString scan = file("scan.bin", scanBytes);

    // All input files exist by now, so the child has nothing to do but store them.
    const pid_t child = fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        Connection connection(QStringLiteral("Killed"));
        connection.setDatabase(dataFile);
        connection.open();
        // The store's bare steps without any window: look at the file, describe the document, add
        // it under the given callback.
        const auto add = [&connection](const QString& path, const DocumentStore::StoredSoFar& at) {
            const DocumentStore::FileToAdd file = DocumentStore::lookAt(path);
            DocumentStore::NewDocument document;
            document.horseId = 1;
            document.title = file.fileName;
            DocumentStore::addFile(connection, document, file, at);
        };
        // An empty callback means nobody watches, so this one is stored to its end.
        add(earlier, {});
        // Killed from inside the callback once 20 of the 30 MiB are stored, so the transaction is
        // certainly still open. SIGKILL cannot be caught, so no destructor or rollback gets to
        // run.
        add(scan, [](qint64 stored) {
            if (stored >= 20 * 1024 * 1024)
                kill(getpid(), SIGKILL);
            return true;
        });
        // Reached only if the kill did not happen, which the parent then reports. _exit skips the
        // destructors and exit handlers the child inherited, which would otherwise act on the
        // parent's temporary folders and on the test run.
        _exit(1);
    }
    // Waiting also makes sure the child is gone, and its locks with it, before the parent opens
    // the data file.
    int status = 0;
    QCOMPARE(waitpid(child, &status, 0), child);
    QVERIFY2(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL, "the child was not killed");
    // It died inside its transaction.
    QVERIFY(QFile::exists(dataFile + "-journal"));

    // The journal left behind is what saves the file: SQLite finds it when the file is next read
    // and puts the old pages back. The user should see nothing of this, so any dialog at all fails
    // the check further down.
    ScriptedDialogs* dialogs = ScriptedDialogs::install();
    {
        ProgramWindows windows;
        windows.open(DueListAtStart::Skip);
        QVERIFY(windows.module->IsConnected());
        auto* page = namedChild<DocumentsPage>(windows.form.get(), "AdvTabDocuments");
        namedChild<QTabWidget>(windows.form.get(), "AdvTabWindow")->setCurrentWidget(page);
        QCOMPARE(page->documents()->rowCount(), 1);
    }
    QVERIFY2(dialogs->shown.isEmpty(), qPrintable(dialogs->allTexts().join('\n')));
    // Asks SQLite to go through the structure of the whole file, as matching rows alone would not
    // show damaged pages elsewhere.
    QCOMPARE(selectRows(dataFile, "PRAGMA integrity_check"), QStringList{"ok"});
    QCOMPARE(selectRows(dataFile, "SELECT * FROM horse_info ORDER BY id_horse"), horses);
    QCOMPARE(
        selectRows(dataFile, "SELECT title, byte_size, hex(content) FROM document"),
        QStringList{"earlier.bin|16384|" + QString::fromLatin1(earlierBytes.toHex().toUpper())});
}

void TestDocuments::droppedFilesAreAdded() {
    DocumentsPage* page = showPage();
    QMimeData data;
    // The third entry is a web address, which has no local file to store, so two rows are expected
    // from three entries. Their contents are 61 and 62, the hex codes of the letters a and b.
    data.setUrls({QUrl::fromLocalFile(file("a.txt", "a")), QUrl::fromLocalFile(file("b.txt", "b")),
                  QUrl(QStringLiteral("https://example.org/c.pdf"))});
    const QPoint at = page->rect().center();
    // The events are sent straight to the page, so no real mouse drag is needed. Entering is
    // tested apart from dropping because a widget that does not accept the enter gets no drop from
    // the desktop.
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(page, &drop);
    QCOMPARE(stored("title, hex(content)"), (QStringList{"a.txt|61", "b.txt|62"}));

    QMimeData webOnly;
    webOnly.setUrls({QUrl(QStringLiteral("https://example.org/c.pdf"))});
    QDragEnterEvent refused(at, Qt::CopyAction, &webOnly, Qt::LeftButton, Qt::NoModifier);
    // Starts the event as not accepted, so that the check below shows only what the page itself
    // decided.
    refused.ignore();
    QCoreApplication::sendEvent(page, &refused);
    QVERIFY(!refused.isAccepted());
}

void TestDocuments::listReadsNoBytes() {
    const DocumentStore::FileToAdd scan = DocumentStore::lookAt(file("scan.bin", everyByte(8)));
    // Stored through DocumentStore and before the trace is on, because the statements that add a
    // document have to deal with its content.
    for (int i = 0; i < 3; ++i)
        DocumentStore::addFile(
            *m_app->module->ZConnectSqlLite,
            {1, QStringLiteral("scan %1").arg(i), QDate(2026, 1, i + 1), {}, scan.fileName, {}},
            scan);
    SqlTrace& trace = SqlTrace::instance();
    trace.setFileName(m_files->filePath("sql-log.txt"));
    trace.setActive(true);
    DocumentsPage* page = showPage();
    // The list may be filled a little later than the page is shown, so this waits for it.
    QTRY_COMPARE(page->documents()->rowCount(), 3);
    // Painting the rows reads their thumbnails, never their bytes.
    auto* grid = namedChild<QWidget>(page, "DBGridDocuments");
    // Rendering the widget into a picture makes it paint its rows now, while the trace is still
    // on.
    grid->grab();
    trace.setActive(false);
    const QStringList events = trace.recentEvents();
    // Guards the loop below: an empty trace would contain no mention of the content column either.
    QVERIFY(events.join(u'\n').contains("FROM document"));
    for (const QString& event : events)
        QVERIFY2(!event.contains("content"), qPrintable(event));
}

// Each row shows its own document's thumbnail, however many rows are read
// together, and a document without one the generic icon.
void TestDocuments::rowsShowTheirOwnThumbnails() {
    DocumentsPage* page = showPage();
    QStringList files;
    QList<QColor> colours;
    for (int i = 0; i < 30; ++i) {
        // Red for 0, 3, 6 and so on, blue for 1, 4, 7, and white for the rest. White stands for a
        // text file, which has no thumbnail.
        colours.append(i % 3 == 0 ? Qt::red : i % 3 == 1 ? Qt::blue : Qt::white);
        files.append(colours.last() == Qt::white
                         ? file(QStringLiteral("note%1.txt").arg(i), "n")
                         : file(QStringLiteral("scan%1.png").arg(i), pngBytes(colours.last())));
    }
    QCOMPARE(page->addFiles(files), 30);
    auto* grid = namedChild<QTableView>(page, "DBGridDocuments");
    // The cell painter is called directly for every row, as painting the grid itself would cover
    // only the rows scrolled into view.
    QAbstractItemDelegate* cells = grid->itemDelegateForColumn(0);
    // One pixel of the exact colour is enough, so it does not matter where in the cell the
    // thumbnail is placed or how large it is.
    const auto shows = [](const QImage& image, QColor colour) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == colour)
                    return true;
        return false;
    };
    for (int row = 0; row < 30; ++row) {
        QImage painted(240, 60, QImage::Format_RGB32);
        painted.fill(Qt::white);
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.rect = painted.rect();
        QPainter painter(&painted);
        cells->paint(&painter, option, grid->model()->index(row, 0));
        painter.end();
        // The list need not be in the order of adding, so the number is taken from the row's
        // title: "scan12.png" without its non-digits is 12, which is divisible by 3 and therefore
        // red.
        const int number = grid->model()
                               ->index(row, 0)
                               .data()
                               .toString()
                               .remove(QRegularExpression("\\D"))
                               .toInt();
        const QColor colour = colours.at(number);
        // Both colours are checked in both directions, so a neighbour's thumbnail fails as well as
        // a missing one, and a text file's row must show neither.
        QVERIFY2(shows(painted, Qt::red) == (colour == Qt::red) &&
                     shows(painted, Qt::blue) == (colour == Qt::blue),
                 qPrintable(grid->model()->index(row, 0).data().toString()));
    }
}

void TestDocuments::openAndSaveAsGiveTheBytesBack() {
    const QByteArray bytes = everyByte(40);
    DocumentsPage* page = showPage();
    page->addFiles({file("results.bin", bytes), file("photo.png", pngBytes())});
    RecordSet* documents = page->documents();
    // Makes this the current row, the one the buttons below act on.
    QVERIFY(documents->locate("title", "results.bin"));

    const QString target = m_files->filePath("saved.bin");
    m_app->dialogs->files = {target};
    QTest::mouseClick(namedChild<QPushButton>(page, "btn_doc_saveas"), Qt::LeftButton);
    // The name offered for saving is the document's own file name.
    QCOMPARE(m_app->dialogs->texts("proposed").last(), QStringLiteral("results.bin"));
    QCOMPARE(readAll(target), bytes);

    // A type the program does not show goes to the desktop from a copy.
    QTest::mouseClick(namedChild<QPushButton>(page, "btn_doc_open"), Qt::LeftButton);
    const QStringList urls = m_app->dialogs->texts("url");
    QCOMPARE(urls.size(), 1);
    const QString copy = QUrl(urls.first()).toLocalFile();
    QVERIFY(copy.endsWith("/results.bin"));
    QCOMPARE(readAll(copy), bytes);

    // A picture opens in the program's own viewer.
    QVERIFY(documents->locate("title", "photo.png"));
    QTest::mouseClick(namedChild<QPushButton>(page, "btn_doc_open"), Qt::LeftButton);
    // Still the one address from before, so the picture was not handed to the desktop as well.
    QCOMPARE(m_app->dialogs->texts("url").size(), 1);
    QTRY_VERIFY(m_app->form->findChild<TDocumentViewForm*>());
}

void TestDocuments::renameAndRedateInPlace() {
    DocumentsPage* page = showPage();
    // The name has two endings, and the check at the end shows that a new title leaves file_name
    // as it was.
    page->addFiles({file("IMG_2041.jpg.pdf", "%PDF-1.4")});
    auto* title = namedChild<QLineEdit>(page, "e_doc_title");
    auto* date = namedChild<QLineEdit>(page, "dt_doc_date");
    title->selectAll();
    QTest::keyClicks(title, "Passport, page 2");
    date->setFocus();
    date->selectAll();
    // Typed in the short format of the current locale, as the field reads it, while the stored
    // date is in ISO form.
    QTest::keyClicks(date, QLocale().toString(QDate(2024, 6, 9), QLocale::ShortFormat));
    QTest::mouseClick(namedChild<QPushButton>(page, "btn_doc_save"), Qt::LeftButton);
    QCOMPARE(stored("title, doc_date, file_name"),
             QStringList{"Passport, page 2|2024-06-09|IMG_2041.jpg.pdf"});
    QVERIFY(m_app->dialogs->texts("box").isEmpty());
}

void TestDocuments::typedDateStoredOrRefused_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("typed");
    // An empty text means a refusal, so a date that is cleared and stored as nothing needs the
    // word NULL to be told apart.
    QTest::addColumn<QString>("stored"); // empty when refused
    const QLocale german(QLocale::German, QLocale::Germany);
    const QLocale american(QLocale::English, QLocale::UnitedStates);
    // clang-format off
    QTest::newRow("German") << german << "09.06.2024" << "2024-06-09";
    QTest::newRow("German half-typed") << german << "09.06." << "";
    QTest::newRow("German no such day") << german << "30.02.2024" << "";
    QTest::newRow("US") << american << "06/09/2024" << "2024-06-09";
    QTest::newRow("US two-digit year") << american << "6/9/24" << "2024-06-09";
    QTest::newRow("US half-typed") << american << "6/9/" << "";
    // Month first, so 13 is no month. It must be refused and not quietly read the other way round.
    QTest::newRow("US day first") << american << "13/06/2024" << "";
    QTest::newRow("cleared") << american << "" << "NULL";
    // clang-format on
}

void TestDocuments::typedDateStoredOrRefused() {
    QFETCH(QLocale, locale);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    // The windows read the language they are made in.
    m_app.reset();
    // Has to come between closing the old program and making the new one; cleanup() sets it back.
    QLocale::setDefault(locale);
    m_app = std::make_unique<RunningApp>(true);
    DocumentsPage* page = showPage();
    // The file's own day becomes the stored date, a known value that no row types, so an untouched
    // date can be recognised.
    page->addFiles({file("passport.pdf", "%PDF-1.4", QDateTime({2023, 1, 2}, {10, 0}))});
    auto* date = namedChild<DateField>(page, "dt_doc_date");
    date->setFocus();
    date->selectAll();
    // Empties the field separately, because the cleared case goes on to type nothing.
    QTest::keyClick(date, Qt::Key_Delete);
    QTest::keyClicks(date, typed);
    QTest::mouseClick(namedChild<QPushButton>(page, "btn_doc_save"), Qt::LeftButton);
    const QStringList messages = m_app->dialogs->texts("box");
    if (stored.isEmpty()) {
        // The local variable hides the method of the same name, hence this->.
        QCOMPARE(this->stored("doc_date"), QStringList{"2023-01-02"});
        QCOMPARE(messages.size(), 1);
        QVERIFY2(messages.first().startsWith('"' + typed + QStringLiteral("\" is not a date.")),
                 qPrintable(messages.first()));
        // What was typed stays in the field, so the user can correct it instead of typing it
        // again.
        QCOMPARE(date->text(), typed);
        return;
    }
    QVERIFY2(messages.isEmpty(), qPrintable(messages.join('\n')));
    QCOMPARE(this->stored("ifnull(doc_date, 'NULL')"), QStringList{stored});
}

void TestDocuments::titleTypedInTheList() {
    DocumentsPage* page = showPage();
    page->addFiles({file("scan.pdf", "%PDF-1.4")});
    auto* grid = namedChild<DBGrid>(page, "DBGridDocuments");
    grid->setFocus();
    grid->setCurrentIndex(grid->model()->index(0, 0));
    // F2 opens the cell's editor, a line edit that the view places inside its viewport, which is
    // where it is looked for.
    QTest::keyClick(grid, Qt::Key_F2);
    auto* cell = grid->viewport()->findChild<QLineEdit*>();
    QVERIFY(cell);
    cell->selectAll();
    QTest::keyClicks(cell, QStringLiteral("X-ray, left fore"));
    QTest::keyClick(cell, Qt::Key_Return);
    QCoreApplication::processEvents();
    // The field below shows what the cell took, and the change of horse posts it.
    QCOMPARE(namedChild<QLineEdit>(page, "e_doc_title")->text(),
             QStringLiteral("X-ray, left fore"));
    // No save button was pressed: moving to another horse is what writes the pending title.
    m_app->module->ZQueryHorses->setCurrentRow(1);
    QCOMPARE(stored("title"), QStringList{QStringLiteral("X-ray, left fore")});

    // Only the title is edited in the list.
    m_app->module->ZQueryHorses->setCurrentRow(0);
    // Starts at 1, as column 0 is the title. Hidden editors are allowed, since one from the first
    // column may not have been deleted yet.
    for (int column = 1; column < grid->model()->columnCount(); ++column) {
        grid->setCurrentIndex(grid->model()->index(0, column));
        QTest::keyClick(grid, Qt::Key_F2);
        for (const QLineEdit* editor : grid->viewport()->findChildren<QLineEdit*>())
            QVERIFY2(!editor->isVisible(), qPrintable(QString::number(column)));
    }
}

void TestDocuments::kindsEditedFromTheMenu() {
    DocumentsPage* page = showPage();
    page->addFiles({file("passport.pdf", "%PDF-1.4")});
    auto* kind = namedChild<QComboBox>(page, "cb_doc_kind");
    kind->setFocus();
    QTest::keyClicks(kind, QStringLiteral("Passport"));
    QTest::mouseClick(namedChild<QPushButton>(page, "btn_doc_save"), Qt::LeftButton);
    // Passport is the first of the kinds a new data file gets, so its id is 1.
    QCOMPARE(stored("kind_id"), QStringList{"1"});

    // Runs while the modal dialog is open. It is queued first because trigger() below does not
    // return until the dialog closes, so the script must press the close button itself.
    m_app->dialogs->modalScripts = {[this](QDialog* editor) {
        QCOMPARE(editor->windowTitle(), QStringLiteral("Document Kinds"));
        auto* grid = namedChild<DBGrid>(editor, "DBGrid1");
        // The kind a document has stays.
        grid->selectRow(0);
        QTest::mouseClick(namedChild<QPushButton>(editor, "btn_delete"), Qt::LeftButton);
        QCOMPARE(m_app->dialogs->texts("message"),
                 QStringList{"Document kind in use, can't delete!"});
        QTest::mouseClick(namedChild<QPushButton>(editor, "btn_new"), Qt::LeftButton);
        auto* cell = grid->viewport()->findChild<QLineEdit*>();
        QVERIFY(cell);
        QTest::keyClicks(cell, QStringLiteral("Breeding papers"));
        QTest::keyClick(cell, Qt::Key_Return);
        QCoreApplication::processEvents();
        QTest::mouseClick(namedChild<QPushButton>(editor, "btn_save"), Qt::LeftButton);
        QTest::mouseClick(namedChild<QPushButton>(editor, "btn_close"), Qt::LeftButton);
    }};
    m_app->form->findChild<QAction*>(QStringLiteral("EditDocumentKinds1"))->trigger();
    // An empty queue proves that the dialog appeared and the script ran; without this its checks
    // could be skipped unnoticed.
    QVERIFY(m_app->dialogs->modalScripts.isEmpty());
    QCOMPARE(
        selectRows(m_app->home->dataFile(), "SELECT name FROM document_kind ORDER BY id"),
        (QStringList{"Passport", "X-ray", "Invoice", "Certificate", "Other", "Breeding papers"}));
    // The page offers the new kind at once.
    QVERIFY(kind->findText(QStringLiteral("Breeding papers")) >= 0);
    QCOMPARE(m_app->dialogs->texts("error"), QStringList());
}

void TestDocuments::deleteAsksFirst() {
    DocumentsPage* page = showPage();
    page->addFiles({file("keep.pdf", "%PDF-1.4 a"), file("drop.pdf", "%PDF-1.4 b")});
    QVERIFY(page->documents()->locate("title", "drop.pdf"));
    // The first click is answered with 2, which keeps the document, and the second with 1, which
    // deletes it. Two identical questions are expected, so each click asks anew.
    m_app->dialogs->answers = {2, 1};
    auto* remove = namedChild<QPushButton>(page, "btn_doc_delete");
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(stored("title"), (QStringList{"keep.pdf", "drop.pdf"}));
    QTest::mouseClick(remove, Qt::LeftButton);
    QCOMPARE(stored("title"), QStringList{"keep.pdf"});
    QCOMPARE(m_app->dialogs->texts("message"),
             QStringList(2, QStringLiteral("Delete the document \"drop.pdf\" ?")));
}

void TestDocuments::attachFromCareRecordLinksAndCounts() {
    auto* tabs = namedChild<QTabWidget>(m_app->form.get(), "AdvTabWindow");
    // Page 5 is the veterinary page, and 5 is also the link_type expected in the stored rows.
    tabs->setCurrentIndex(5);
    RecordSet* vets = m_app->module->ZQueryVets;
    QVERIFY(!vets->isEmpty());
    const qint64 visit = vets->longValue("id");
    const QDate visitDay = Encoding::readDate(vets->value(QStringLiteral("date")));
    QVERIFY(visitDay.isValid());
    auto* count = namedChild<QLabel>(m_app->form.get(), "lb_veterinary_documents");
    // With nothing attached the label is empty and does not read as zero documents.
    QCOMPARE(count->text(), QString());

    m_app->dialogs->fileLists = {{file("invoice.pdf", "%PDF-1.4 i"), file("xray.png", pngBytes())}};
    QTest::mouseClick(namedChild<QPushButton>(m_app->form.get(), "btn_veterinary_attach"),
                      Qt::LeftButton);
    // Both files carry the same link, so one attach ties all the chosen files to the visit that
    // was current.
    QCOMPARE(stored("link_type, link_id"), QStringList(2, "5|" + QString::number(visit)));
    QCOMPARE(count->text(), QStringLiteral("2 documents"));

    // Another record has none of them.
    if (vets->rowCount() > 1) {
        // Any other row will do, so it takes the second when on the first and the first otherwise.
        vets->setCurrentRow(vets->currentRow() == 0 ? 1 : 0);
        QCOMPARE(count->text(), QString());
    }
    auto* page = namedChild<DocumentsPage>(m_app->form.get(), "AdvTabDocuments");
    tabs->setCurrentWidget(page);
    QCOMPARE(page->documents()->rowCount(), 2);
    // The list names the record by its page and day, and keeps the page of one deleted since.
    auto* grid = namedChild<DBGrid>(page, "DBGridDocuments");
    const QString caption =
        QStringLiteral("Veterinary, ") + QLocale().toString(visitDay, QLocale::ShortFormat);
    QCOMPARE(shownText(grid, 0, 4), caption);
    // The ten bytes are those of invoice.pdf. Either row may be the invoice, so both are looked
    // at.
    QVERIFY((QStringList{shownText(grid, 0, 3), shownText(grid, 1, 3)}).contains("10 bytes"));
    // Deleted behind the program's back, with SQL on the file. Moving to another horse and back
    // makes the list read its rows again; the day is then gone from the caption and the page's
    // name remains.
    execSql(m_app->home->dataFile(), "DELETE FROM veterinary WHERE id=" + QString::number(visit));
    m_app->module->ZQueryHorses->setCurrentRow(1);
    m_app->module->ZQueryHorses->setCurrentRow(0);
    QCOMPARE(shownText(grid, 1, 4), QStringLiteral("Veterinary"));
}

void TestDocuments::horseDeleteKeepsDocuments() {
    DocumentsPage* page = showPage();
    page->addFiles({file("passport.pdf", "%PDF-1.4 p")});
    RecordOperations::deleteHorse(*m_app->module, 1);
    QVERIFY(
        selectRows(m_app->home->dataFile(), "SELECT 1 FROM horse_info WHERE id_horse=1").isEmpty());
    // The row still names horse 1, which no longer exists, and the length shows that the content
    // stayed along with the title.
    QCOMPARE(stored("horse_id, title, length(content)"), QStringList{"1|passport.pdf|10"});
}

void TestDocuments::summaryAndCsvListDocuments() {
    DocumentsPage* page = showPage();
    // The missing time counts as midnight, so the file's day is 14 February 2025, the date looked
    // for in the summary.
    page->addFiles({file("Passport scan.pdf", "%PDF-1.4 p", QDateTime(QDate(2025, 2, 14), {}))});
    execSql(m_app->home->dataFile(), "UPDATE document SET kind_id=1");

    QTest::mouseClick(namedChild<QPushButton>(m_app->form.get(), "btn_horse_preview"),
                      Qt::LeftButton);
    QCOMPARE(shownPreviews().size(), 1);
    // The report is written as a PDF and its text read back, so the check covers what would be
    // printed.
    const QString pdf = m_files->filePath("summary.pdf");
    shownPreviews().first()->report().writePdf(pdf);
    const QString text = pdfText(pdf, PdfText::Flowing);
    for (const QString& part : {QStringLiteral("Documents"), QStringLiteral("Passport scan.pdf"),
                                QLocale().toString(QDate(2025, 2, 14), QLocale::ShortFormat)})
        QVERIFY2(text.contains(part), qPrintable(part + "\n---\n" + text));

    QTemporaryDir folder;
    m_app->dialogs->folders = {folder.path()};
    namedChild<QAction>(m_app->form.get(), "ExportCsv1")->trigger();
    const QString csv = QString::fromUtf8(readAll(folder.filePath("document.csv")));
    // The list of columns must include file_name but not content, and the second pair looks for
    // the first characters of the file in case its bytes got in under another heading.
    QVERIFY2(csv.contains("Passport scan.pdf") && csv.contains("file_name") &&
                 !csv.contains("content") && !csv.contains("%PDF"),
             qPrintable(csv));
    QVERIFY(QFile::exists(folder.filePath("document_kind.csv")));
}

void TestDocuments::backupCarriesDocuments() {
    DocumentsPage* page = showPage();
    const QByteArray bytes = everyByte(4);
    page->addFiles({file("certificate.bin", bytes)});
    QTemporaryDir backups;
    QVERIFY(m_app->module->BackupDataFile(backups.path()));
    // Title and bytes together, used twice: for the copy in the backup and for the data file after
    // recovery.
    const QStringList kept{"certificate.bin|" + QString::fromLatin1(bytes.toHex().toUpper())};
    const QString backup = backups.filePath("horsedata.db3");
    QCOMPARE(selectRows(backup, "SELECT title, hex(content) FROM document"), kept);

    // Recovery brings them back after they were deleted.
    m_app->dialogs->answers = {1};
    // The backup must already exist at this point, since the delete is real and the recovery below
    // is the only way back.
    QTest::mouseClick(namedChild<QPushButton>(page, "btn_doc_delete"), Qt::LeftButton);
    QVERIFY(stored("title").isEmpty());
    m_app->module->RecoverDataFile(backup);
    QCOMPARE(stored("title, hex(content)"), kept);
    // Recovery replaces the data under an open page, so the list is given time to read it again.
    QTRY_COMPARE(page->documents()->rowCount(), 1);
}

// Makes the main function with a full application object, which the windows need. The moc include
// below is required because the class with Q_OBJECT is declared in a source file and not in a
// header.
QTEST_MAIN(TestDocuments)
#include "test_documents.moc"
