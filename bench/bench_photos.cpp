// A register as riding schools keep it: 200 horses, each with a phone photo
// of about 4 MB, and a large register of many records, against the small demo
// register. Start-up, changing horse and the program's peak memory on them.
#include "DModuleWin.h"
#include "MainWin.h"
#include "PictureBinding.h"
#include "PictureList.h"
#include "RecordSet.h"
#include "RegisterFill.h"

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int PhotoHorses = 200;
constexpr int RecordsPerTable = 5;
constexpr int SubRecordsPerParent = 3;

// A 12-megapixel JPEG of about 4 MB, as a phone takes it: soft colour
// gradients with sensor noise. Odd variants carry an orientation tag (the
// camera was held upright), as many phone photos do.
QByteArray phonePhoto(int variant) {
    QImage image(4032, 3024, QImage::Format_RGB32);
    quint32 seed = 0x9e3779b9u * quint32(variant + 1);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            seed = seed * 1664525u + 1013904223u;
            const int noise = int(seed >> 24) % 22;
            line[x] = qRgb((x / 16 + noise + variant * 40) & 255, (y / 12 + noise) & 255,
                           ((x + y) / 28 + noise) & 255);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(90);
    if (variant % 2)
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
    writer.write(image);
    return bytes;
}

struct Register {
    QTemporaryDir home;
    QString dataFile;
    // Whether the horse list shows pictures to wait for.
    bool pictures = true;
};

// The demo register as the installer lays it out.
Register& demoRegister() {
    static Register reg;
    static const bool made = [] {
        reg.dataFile = installRegister(reg.home.path(), true);
        return true;
    }();
    Q_UNUSED(made);
    return reg;
}

// PhotoHorses horses with photos and a few records of every kind each.
Register& photoRegister() {
    static Register reg;
    static const bool made = [] {
        reg.dataFile = installRegister(reg.home.path(), false);
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(reg.dataFile).constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        fillTable(db, "horse_info", PhotoHorses, 1);
        for (const char* table : CareTables)
            fillTable(db, table, PhotoHorses, RecordsPerTable);
        fillTable(db, "event_records", PhotoHorses, RecordsPerTable * SubRecordsPerParent,
                  RecordsPerTable, SubRecordsPerParent);
        fillTable(db, "feed_item", PhotoHorses, RecordsPerTable * SubRecordsPerParent,
                  RecordsPerTable, SubRecordsPerParent);
        QList<QByteArray> photos;
        for (int variant = 0; variant < 4; ++variant)
            photos.append(phonePhoto(variant));
        sqlite3_stmt* update = nullptr;
        sqlite3_prepare_v2(db, "UPDATE horse_info SET image=? WHERE id_horse=?", -1, &update,
                           nullptr);
        for (int horse = 1; horse <= PhotoHorses; ++horse) {
            const QByteArray& photo = photos.at(horse % photos.size());
            sqlite3_bind_blob(update, 1, photo.constData(), int(photo.size()), SQLITE_STATIC);
            sqlite3_bind_int(update, 2, horse);
            sqlite3_step(update);
            sqlite3_reset(update);
        }
        sqlite3_finalize(update);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return true;
    }();
    Q_UNUSED(made);
    return reg;
}

// A register a busy yard reaches after some years: LargeHorses horses with
// LargeRecordsPerTable records in each care table, 100,000 calendar entries,
// 20,000 notes and 10,000 contacts.
constexpr int LargeHorses = 2000;
constexpr int LargeRecordsPerTable = 20;

Register& largeRegister() {
    static Register reg;
    static const bool made = [] {
        reg.dataFile = installRegister(reg.home.path(), false);
        reg.pictures = false;
        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(reg.dataFile).constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        fillTable(db, "horse_info", LargeHorses, 1);
        for (const char* table : CareTables)
            fillTable(db, table, LargeHorses, LargeRecordsPerTable);
        fillTable(db, "event_records", LargeHorses, LargeRecordsPerTable * SubRecordsPerParent,
                  LargeRecordsPerTable, SubRecordsPerParent);
        fillTable(db, "feed_item", LargeHorses, LargeRecordsPerTable * SubRecordsPerParent,
                  LargeRecordsPerTable, SubRecordsPerParent);
        fillTable(db, "calendar", LargeHorses, 50);
        fillTable(db, "notes", LargeHorses, 10);
        fillTable(db, "contacts", 1, 10000);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
        return true;
    }();
    Q_UNUSED(made);
    return reg;
}

// Makes the register's folders the ones the data module finds.
void use(const Register& reg) {
    qputenv("XDG_DATA_HOME", (reg.home.path() + "/data").toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", (reg.home.path() + "/config").toLocal8Bit());
}

// The window painted once, as it first appears: rendered without turning
// the event loop, so the pictures it asks for are still to come.
void paint(TMainForm& form) {
    benchmark::DoNotOptimize(form.grab());
}

// Turns the event loop until every picture in view is decoded and shown.
void showPictures(TMainForm& form) {
    auto* list = form.findChild<DBPictureList*>(QStringLiteral("DBHorseImageThumbs"));
    auto* photo =
        form.findChild<QLabel*>(QStringLiteral("DBAdvGDIPPicture1"))->findChild<PictureBinding*>();
    do
        QApplication::processEvents();
    while (list->pictureModel()->hasWaitingPictures() || photo->isWaiting());
}

// Whether a start-up benchmark also waits for the toolbar's "Due (n)", which
// the window fills once it is up.
enum class DueCount { Skipped, Awaited };

// The data module built and the main window shown, as the program starts.
void startUp(benchmark::State& state, Register& reg, DueCount due = DueCount::Skipped) {
    use(reg);
    for (auto _ : state) {
        auto module = std::make_unique<TDModule>();
        auto form = std::make_unique<TMainForm>();
        form->show();
        paint(*form);
        if (due == DueCount::Awaited) {
            QApplication::processEvents();
            if (!form->findChild<QPushButton*>(QStringLiteral("btn_due"))
                     ->text()
                     .startsWith(QStringLiteral("Due (")))
                state.SkipWithError("the due count was not shown");
        }
        state.PauseTiming();
        // The horse list painted: it has asked for the pictures in view.
        if (reg.pictures &&
            !form->findChild<DBPictureList*>()->pictureModel()->hasWaitingPictures())
            state.SkipWithError("the horse list was not painted");
        showPictures(*form);
        form.reset();
        module.reset();
        state.ResumeTiming();
    }
}

void BM_StartUp_demo(benchmark::State& state) {
    startUp(state, demoRegister());
}

void BM_StartUp_photos(benchmark::State& state) {
    startUp(state, photoRegister());
}

void BM_StartUp_large(benchmark::State& state) {
    startUp(state, largeRegister());
}

void BM_StartUp_large_due(benchmark::State& state) {
    startUp(state, largeRegister(), DueCount::Awaited);
}

// The pictures in view after start-up: the thumbnails of the horse list and
// the first horse's photo, decoded from their 4 MB.
void BM_ShowPictures_photos(benchmark::State& state) {
    use(photoRegister());
    for (auto _ : state) {
        state.PauseTiming();
        auto module = std::make_unique<TDModule>();
        auto form = std::make_unique<TMainForm>();
        form->show();
        paint(*form);
        state.ResumeTiming();
        showPictures(*form);
        state.PauseTiming();
        form.reset();
        module.reset();
        state.ResumeTiming();
    }
}

// How much of showing another horse a switch benchmark waits for.
enum class Shown {
    Fields,   // the profile's controls hold the new horse's values
    Painted,  // and the window is painted
    WithPhoto // and its photo and the thumbnails in view are decoded and shown
};

void switchHorse(benchmark::State& state, Register& reg, Shown shown) {
    use(reg);
    TDModule module;
    TMainForm form;
    form.show();
    showPictures(form);
    RecordSet* horses = module.ZQueryHorses;
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % horses->rowCount();
        horses->setCurrentRow(row);
        if (shown != Shown::Fields)
            paint(form);
        if (shown != Shown::WithPhoto)
            state.PauseTiming();
        showPictures(form);
        if (shown != Shown::WithPhoto)
            state.ResumeTiming();
    }
}

void BM_SwitchHorse_demo(benchmark::State& state) {
    switchHorse(state, demoRegister(), Shown::Fields);
}

void BM_SwitchHorse_photos(benchmark::State& state) {
    switchHorse(state, photoRegister(), Shown::Fields);
}

void BM_SwitchHorse_photos_painted(benchmark::State& state) {
    switchHorse(state, photoRegister(), Shown::Painted);
}

void BM_SwitchHorse_photos_with_photo(benchmark::State& state) {
    switchHorse(state, photoRegister(), Shown::WithPhoto);
}

// The care records of another horse loaded, without windows.
void BM_OpenHorseRecords_photos(benchmark::State& state) {
    use(photoRegister());
    TDModule module;
    RecordSet* horses = module.ZQueryHorses;
    int row = 0;
    for (auto _ : state) {
        row = (row + 1) % horses->rowCount();
        horses->setCurrentRow(row);
        benchmark::DoNotOptimize(module.ZQFeedItems->rowCount());
    }
}

// A size line of /proc/self/status ("VmHWM", "VmRSS") in megabytes.
double statusMegabytes(const QByteArray& name) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith(name + ':'))
            return line.mid(name.size() + 1).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Peak resident size of the process, counted from a reset made after the
// register was generated (before_MB: the resident size at that reset,
// left over from generating): after start-up and after stepping through every
// horse with the main window shown. Needs a Linux kernel that resets the
// peak through /proc/self/clear_refs.
void peakMemory(benchmark::State& state, Register& reg) {
    use(reg);
    for (auto _ : state) {
        QFile clear(QStringLiteral("/proc/self/clear_refs"));
        if (!clear.open(QIODevice::WriteOnly) || clear.write("5") != 1) {
            state.SkipWithError("cannot reset the peak resident size");
            return;
        }
        clear.close();
        state.counters["before_MB"] = statusMegabytes("VmRSS");
        TDModule module;
        TMainForm form;
        form.show();
        showPictures(form);
        state.counters["startup_MB"] = statusMegabytes("VmHWM");
        RecordSet* horses = module.ZQueryHorses;
        for (int row = 0; row < horses->rowCount(); ++row) {
            horses->setCurrentRow(row);
            showPictures(form);
        }
        state.counters["stepped_MB"] = statusMegabytes("VmHWM");
    }
}

void BM_PeakMemory_photos(benchmark::State& state) {
    peakMemory(state, photoRegister());
}

void BM_PeakMemory_large(benchmark::State& state) {
    peakMemory(state, largeRegister());
}

} // namespace

BENCHMARK(BM_StartUp_demo)->Name("BM_StartUp/demo")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp_photos)->Name("BM_StartUp/photos")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp_large)->Name("BM_StartUp/large")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartUp_large_due)
    ->Name("BM_StartUp/large_with_due_count")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShowPictures_photos)->Name("BM_ShowPictures/photos")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchHorse_demo)->Name("BM_SwitchHorse/demo")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchHorse_photos)->Name("BM_SwitchHorse/photos")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchHorse_photos_painted)
    ->Name("BM_SwitchHorse/photos_painted")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SwitchHorse_photos_with_photo)
    ->Name("BM_SwitchHorse/photos_with_photo")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenHorseRecords_photos)
    ->Name("BM_OpenHorseRecords/photos")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory_photos)
    ->Name("BM_PeakMemory/photos")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PeakMemory_large)
    ->Name("BM_PeakMemory/large")
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
