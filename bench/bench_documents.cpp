// A horse's documents kept in the data file: showing a list of 200 of them
// (2 MB each) against a care page of 200 rows, adding a 50 MB PDF against a
// plain copy of the file, and start-up and changing horse on a register with
// 10,000 documents against the same register without them.
#include "Connection.h"
#include "DModuleWin.h"
#include "DocumentStore.h"
#include "DocumentsPage.h"
#include "MainWin.h"
#include "RecordSet.h"
#include "RegisterFill.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTabWidget>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

namespace {

constexpr int ListedDocuments = 200;
constexpr qsizetype ListedDocumentBytes = 2 * 1024 * 1024;
constexpr qsizetype AddedPdfBytes = 50 * 1024 * 1024;
constexpr int RegisterHorses = 200;
// Divided by RegisterHorses this gives 50 documents per horse; keep it a multiple, since the
// integer division drops a remainder.
constexpr int RegisterDocuments = 10000;
constexpr int RecordsPerTable = 5;
// The Veterinary page: the care page the list of documents is measured against.
constexpr int VetPage = 5;

// Bytes that do not compress, after a PDF's signature.
QByteArray pdfBytes(qsizetype size, quint32 seed) {
    // The signature counts towards size, so the result is exactly size bytes long for any size of
    // 9 or more. The same seed gives the same bytes.
    QByteArray bytes("%PDF-1.4\n");
    bytes.reserve(size);
    while (bytes.size() < size) {
        // Unsigned arithmetic wraps at 32 bits, which this generator relies on. The top byte is
        // used because the low bits of such a sequence repeat after a short period.
        seed = seed * 1664525u + 1013904223u;
        bytes.append(char(seed >> 24));
    }
    return bytes;
}

QByteArray thumbnailPng() {
    QImage page(91, 128, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so it has to be filled before it is saved.
    page.fill(Qt::white);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "PNG");
    return png;
}

// An empty dataFile means the register has not been installed yet; largeRegister relies on this.
// The folder is removed with the object.
struct Register {
    QTemporaryDir home;
    QString dataFile;
};

void fillRecords(const QString& dataFile, int horses) {
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(dataFile).constData(), &db);
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    // Horses go in first so that the ids 1 to horses, which the care rows refer to, exist in the
    // empty register.
    fillTable(db, "horse_info", horses, 1);
    for (const char* table : CareTables)
        fillTable(db, table, horses, RecordsPerTable);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

// Adds documents to horses 1..horses, perHorse each, of size bytes.
void addDocuments(const QString& dataFile, int horses, int perHorse, qsizetype size) {
    // Uses the application's own connection class under a separate name, and closes it before
    // returning so that the module later opens a file nobody else holds.
    Connection connection(QStringLiteral("BenchFill"));
    connection.setDatabase(dataFile);
    connection.open();
    // One thumbnail serves every row; only the content differs between documents.
    const QByteArray thumbnail = thumbnailPng();
    connection.exec(QStringLiteral("BEGIN"));
    // The seed horse * 1000 + i is different for every document while perHorse is at most 1000:
    // horse 2, document 3 gets 2003.
    for (int horse = 1; horse <= horses; ++horse) {
        for (int i = 0; i < perHorse; ++i) {
            connection.exec(
                QStringLiteral("INSERT INTO document (horse_id, title, doc_date, kind_id, "
                               "file_name, byte_size, thumbnail, content) VALUES "
                               "(?, ?, '2026-01-01', 1, 'scan.pdf', ?, ?, ?)"),
                {horse, QStringLiteral("Scan %1").arg(i), size, thumbnail,
                 pdfBytes(size, quint32(horse * 1000 + i))});
        }
    }
    connection.exec(QStringLiteral("COMMIT"));
    connection.close();
}

// Horse 1 with ListedDocuments documents and as many veterinary visits;
// horse 2 with nothing.
Register& listRegister() {
    static Register reg;
    // The initialiser of a static runs once, so later calls skip the filling and return the same
    // register.
    static const bool made = [] {
        reg.dataFile = installRegister(reg.home.path(), false);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(reg.dataFile).constData(), &db);
        // Two horses, but the visits below are for one horse only, which is what leaves horse 2
        // empty.
        fillTable(db, "horse_info", 2, 1);
        fillTable(db, "veterinary", 1, ListedDocuments);
        // Closed before addDocuments opens its own connection to the same file.
        sqlite3_close(db);
        addDocuments(reg.dataFile, 1, ListedDocuments, ListedDocumentBytes);
        return true;
    }();
    Q_UNUSED(made);
    return reg;
}

// RegisterHorses horses with a few records of every kind, with or without
// RegisterDocuments documents of 8 KB spread over them.
Register& largeRegister(bool documents) {
    // Two separate homes, each filled only when first asked for, so running one variant alone does
    // not build the other.
    static Register with;
    static Register without;
    Register& reg = documents ? with : without;
    // The benchmark library may call a benchmark function several times while it settles on an
    // iteration count; this keeps the register from being installed and filled again.
    if (reg.dataFile.isEmpty()) {
        reg.dataFile = installRegister(reg.home.path(), false);
        fillRecords(reg.dataFile, RegisterHorses);
        if (documents)
            addDocuments(reg.dataFile, RegisterHorses, RegisterDocuments / RegisterHorses,
                         8 * 1024);
    }
    return reg;
}

// Points the process back at a register made earlier. Installing any other register changes the
// variables, so this must be called before each TDModule is constructed.
void use(const Register& reg) {
    qputenv("XDG_DATA_HOME", (reg.home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (reg.home.path() + "/config").toLocal8Bit());
}

// Horse 1's page painted after coming from horse 2, which has nothing.
// firstShowing: with no thumbnail kept from the showing before.
void showPageOfHorse(benchmark::State& state, int tab, bool firstShowing = false) {
    use(listRegister());
    // The module is created before the form and, as locals are destroyed in reverse, outlives it.
    TDModule module;
    TMainForm form;
    form.show();
    auto* tabs = form.findChild<QTabWidget*>(QStringLiteral("AdvTabWindow"));
    tabs->setCurrentIndex(tab);
    RecordSet* horses = module.ZQueryHorses;
    for (auto _ : state) {
        // Going back to horse 2 is left out of the time; only the change to horse 1 and the
        // painting are measured.
        state.PauseTiming();
        horses->setCurrentRow(1);
        // Works off events still queued from the change to horse 2, so they do not fall into the
        // timed part.
        QApplication::processEvents();
        if (firstShowing) {
            for (DocumentCells* cells : form.findChildren<DocumentCells*>())
                cells->forgetThumbnails();
        }
        state.ResumeTiming();
        // Row 0 is horse 1. Because row 1 was current until now, this is a real change of record
        // in every iteration.
        horses->setCurrentRow(0);
        // grab() paints the widget into a pixmap before it returns, so painting is part of the
        // time without waiting for a paint event.
        benchmark::DoNotOptimize(tabs->currentWidget()->grab());
    }
    // Read while horse 1 is still current, so the result shows how many rows the page had to list.
    // Any tab other than VetPage is taken to be the documents page.
    state.counters["rows"] = tab == VetPage
                                 ? module.ZQueryVets->rowCount()
                                 : form.findChild<DocumentsPage*>()->documents()->rowCount();
}

// The documents page follows the profile and the eleven care pages.
constexpr int DocumentsTab = 12;

void BM_OpenHorseDocuments(benchmark::State& state) {
    showPageOfHorse(state, DocumentsTab);
}

void BM_OpenHorseDocuments_first(benchmark::State& state) {
    showPageOfHorse(state, DocumentsTab, true);
}

void BM_ShowCarePage200(benchmark::State& state) {
    showPageOfHorse(state, VetPage);
}

// A scanned page: a JPEG of noise, which compresses no further, at A4 and
// 200 dpi.
QByteArray scannedPage() {
    QImage page(1654, 2339, QImage::Format_RGB32);
    quint32 seed = 11;
    for (int y = 0; y < page.height(); ++y) {
        // Each row is fetched through scanLine, and a 32-bit pixel format lets it be written as
        // whole quint32 values.
        auto* line = reinterpret_cast<quint32*>(page.scanLine(y));
        for (int x = 0; x < page.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            // The upper 24 bits of the seed become the colour and the top byte is set to 0xff, as
            // RGB32 expects: 0x12345678 turns into 0xff123456.
            line[x] = 0xff000000u | (seed >> 8);
        }
    }
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    page.save(&buffer, "JPG", 85);
    return jpeg;
}

// A PDF as a scanner makes it: one JPEG per A4 page, as many pages as make
// about size bytes.
QByteArray scannedPdf(qsizetype size) {
    const QByteArray jpeg = scannedPage();
    // Rounds up, so the file is never smaller than asked for: with a JPEG of 3,000,000 bytes, 50
    // MB takes 18 pages.
    const int pages = int((size + jpeg.size() - 1) / jpeg.size());
    QByteArray pdf("%PDF-1.4\n");
    QList<qsizetype> offsets;
    // Appends an object and numbers it by its place in offsets, counting from 1. The order of the
    // calls therefore decides the numbers that the references below have to use. The offset is
    // noted first because the cross-reference table must point at the start of "N 0 obj".
    const auto object = [&](const QByteArray& body) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(offsets.size()) + " 0 obj\n" + body + "\nendobj\n";
    };
    object("<< /Type /Catalog /Pages 2 0 R >>");
    QByteArray kids;
    // Objects 1 and 2 are the catalog and the page tree, and each page takes three more: the page,
    // its image and its drawing commands. Page 0 has 3, 4 and 5, page 1 has 6, 7 and 8.
    for (int page = 0; page < pages; ++page)
        kids += QByteArray::number(3 + 3 * page) + " 0 R ";
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    // An image is drawn into a unit square; the matrix stretches it to 595 by 842 points, which is
    // A4.
    const QByteArray draw = "q 595 0 0 842 0 0 cm /Scan Do Q";
    // The three calls must stay in this order to match the numbers computed above. Every page
    // embeds the same JPEG again, which brings the file to its size.
    for (int page = 0; page < pages; ++page) {
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject "
               "<< /Scan " +
               QByteArray::number(4 + 3 * page) + " 0 R >> >> /Contents " +
               QByteArray::number(5 + 3 * page) + " 0 R >>");
        object("<< /Type /XObject /Subtype /Image /Width 1654 /Height 2339 /ColorSpace "
               "/DeviceRGB /BitsPerComponent 8 /Filter /DCTDecode /Length " +
               QByteArray::number(jpeg.size()) + " >>\nstream\n" + jpeg + "\nendstream");
        object("<< /Length " + QByteArray::number(draw.size()) + " >>\nstream\n" + draw +
               "\nendstream");
    }
    // Noted before the table is appended, since startxref must give the position where the table
    // begins.
    const qsizetype xref = pdf.size();
    // The table starts with the reserved entry for object 0, hence the size + 1 here and in the
    // trailer. Every entry must be exactly 20 bytes, which is why the offsets are padded to ten
    // digits and a space precedes the line end.
    pdf += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) +
           " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return pdf;
}

enum class Added { Scan, Damaged };

// A 50 MB PDF on disk, made once: a scan, or bytes that only begin as a PDF.
QString addedPdf(Added added) {
    // Static, so the files survive from one benchmark to the next and are removed when the program
    // ends.
    static QTemporaryDir folder;
    const QString file = folder.filePath(added == Added::Scan ? QStringLiteral("scan.pdf")
                                                              : QStringLiteral("damaged.pdf"));
    // Building the scan means encoding a large JPEG, so a file already there is reused. The
    // block's end closes the file, which writes out what is still buffered before the path is
    // returned.
    if (!QFile::exists(file)) {
        QFile out(file);
        out.open(QIODevice::WriteOnly);
        out.write(added == Added::Scan ? scannedPdf(AddedPdfBytes) : pdfBytes(AddedPdfBytes, 7));
    }
    return file;
}

void addDocument(benchmark::State& state, Added added) {
    const QString pdf = addedPdf(added);
    use(listRegister());
    TDModule module;
    TMainForm form;
    form.show();
    auto* page = form.findChild<DocumentsPage*>();
    form.findChild<QTabWidget*>(QStringLiteral("AdvTabWindow"))->setCurrentWidget(page);
    // Selects horse 2, which starts without documents, so the file added is its only one.
    module.ZQueryHorses->setCurrentRow(1);
    bool thumbnail = false;
    for (auto _ : state) {
        // addFiles reports how many files it added, and exactly one was passed.
        if (page->addFiles({pdf}) != 1)
            state.SkipWithError("the file was not added");
        // Checking and deleting stay outside the time. The deletion gives the next iteration an
        // empty horse again; its horse_id must match the row selected above.
        state.PauseTiming();
        const Connection::Rows made = module.ZConnectSqlLite->select(
            QStringLiteral("SELECT thumbnail IS NOT NULL FROM document WHERE horse_id=2"));
        // No row counts as no thumbnail. The counter reported at the end reflects the last
        // iteration only.
        thumbnail = !made.values.isEmpty() && made.values.value(0, 0).toBool();
        module.ZConnectSqlLite->exec(QStringLiteral("DELETE FROM document WHERE horse_id=2"));
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * QFileInfo(pdf).size());
    // The scan's first page is drawn; the damaged file gets the generic icon.
    state.counters["thumbnail"] = thumbnail;
}

void BM_AddDocument(benchmark::State& state) {
    addDocument(state, Added::Scan);
}

void BM_AddDocument_damaged(benchmark::State& state) {
    addDocument(state, Added::Damaged);
}

// A plain copy of the scan. synced: written through to the disk as the data
// file's commit is, so that a crash right after keeps it. Whole: read into
// memory at once, as a short program would; else in pieces, as cp does.
void copyFile(benchmark::State& state, bool synced, bool whole) {
    const QString pdf = addedPdf(Added::Scan);
    const qint64 size = QFileInfo(pdf).size();
    QTemporaryDir target;
    const QString copy = target.filePath(QStringLiteral("copy.pdf"));
    QByteArray piece(1024 * 1024, Qt::Uninitialized);
    for (auto _ : state) {
        QFile source(pdf);
        QFile out(copy);
        // Unbuffered keeps QFile from adding a buffer of its own, so each read and write goes
        // straight to the system.
        bool copied = source.open(QIODevice::ReadOnly | QIODevice::Unbuffered) &&
                      out.open(QIODevice::WriteOnly | QIODevice::Unbuffered);
        if (whole) {
            copied = copied && out.write(source.readAll()) == size;
        } else {
            // copied is tested before reading, so nothing is read after a failed open or a short
            // write. The last piece may be shorter than 1 MB, so only the bytes read are written.
            for (qint64 read = 0; copied && (read = source.read(piece.data(), piece.size())) > 0;)
                copied = out.write(piece.constData(), read) == read;
        }
        // The order matters: fsync covers only what has reached the system, so QFile must be
        // flushed first, and neither runs once the copy has failed.
        if (!copied || !out.flush() || (synced && fsync(out.handle()) != 0))
            state.SkipWithError("the file was not copied");
        out.close();
        // Removing the copy is not timed, and it makes every iteration create a new file instead
        // of overwriting an existing one.
        state.PauseTiming();
        QFile::remove(copy);
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_CopyFile(benchmark::State& state) {
    copyFile(state, false, true);
}

void BM_CopyFile_synced(benchmark::State& state) {
    copyFile(state, true, true);
}

void BM_CopyFile_pieces_synced(benchmark::State& state) {
    copyFile(state, true, false);
}

void startUp(benchmark::State& state, bool documents) {
    use(largeRegister(documents));
    for (auto _ : state) {
        // Kept on the heap so that both can be destroyed while the timer is paused; as locals they
        // would be torn down within the measured time.
        auto module = std::make_unique<TDModule>();
        auto form = std::make_unique<TMainForm>();
        form->show();
        benchmark::DoNotOptimize(form->grab());
        state.PauseTiming();
        // The form goes before the module, the reverse of the order in which they were made.
        form.reset();
        module.reset();
        state.ResumeTiming();
    }
}

void BM_StartUp_documents(benchmark::State& state) {
    startUp(state, true);
}

void BM_StartUp_none(benchmark::State& state) {
    startUp(state, false);
}

void switchHorse(benchmark::State& state, bool documents) {
    use(largeRegister(documents));
    TDModule module;
    TMainForm form;
    form.show();
    RecordSet* horses = module.ZQueryHorses;
    int row = 0;
    for (auto _ : state) {
        // Moves to the next horse and wraps from the last row to the first, so with 200 horses row
        // 199 is followed by row 0 and every iteration changes the record.
        row = (row + 1) % horses->rowCount();
        horses->setCurrentRow(row);
        // Paints the whole window, not just the current page as the document list benchmarks do.
        benchmark::DoNotOptimize(form.grab());
    }
}

void BM_SwitchHorse_documents(benchmark::State& state) {
    switchHorse(state, true);
}

void BM_SwitchHorse_none(benchmark::State& state) {
    switchHorse(state, false);
}

} // namespace

BENCHMARK(BM_OpenHorseDocuments)->Unit(benchmark::kMillisecond);
// A name with a slash groups the variant with its base benchmark in the output and lets one filter
// select both.
BENCHMARK(BM_OpenHorseDocuments_first)
    ->Name("BM_OpenHorseDocuments/first")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowCarePage200)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddDocument_damaged)->Name("BM_AddDocument/damaged")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFile_synced)->Name("BM_CopyFile/synced")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopyFile_pieces_synced)
    ->Name("BM_CopyFile/pieces_synced")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp_documents)->Name("BM_StartUp/documents")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp_none)->Name("BM_StartUp/none")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchHorse_documents)
    ->Name("BM_SwitchHorse/documents")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchHorse_none)->Name("BM_SwitchHorse/none")->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // Has to precede QApplication, which picks its platform plugin on construction.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Takes the benchmark library's own options out of argv before anything is run.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
