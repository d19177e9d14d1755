// A backup through the data module against a plain copy of the same file,
// with and without the check the backup makes of its copy.
#include "DModuleWin.h"
#include "DataFileCopy.h"
#include "RegisterFill.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <sqlite3.h>

namespace {

// A yard's register with phone photos: 220 horses with a picture of 1 MB each.
constexpr int Horses = 220;
constexpr int PictureBytes = 1024 * 1024;

// The application folder with a data file of more than 200 MB, made once per run.
struct LargeRegister {
    QTemporaryDir home;
    QString dataFile;
    QString backupFolder;

    LargeRegister() {
        backupFolder = home.path() + "/backups";
        QDir().mkpath(backupFolder);
        dataFile = installRegister(home.path(), false);

        sqlite3* db = nullptr;
        sqlite3_open(QFile::encodeName(dataFile).constData(), &db);
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO horse_info (stable_name, image) VALUES (?, ?)", -1,
                           &insert, nullptr);
        // Pictures do not compress and repeat nothing; neither may the file.
        QByteArray picture(PictureBytes, Qt::Uninitialized);
        for (int horse = 1; horse <= Horses; ++horse) {
            QRandomGenerator::global()->fillRange(reinterpret_cast<quint32*>(picture.data()),
                                                  picture.size() / sizeof(quint32));
            const QByteArray name = "Horse " + QByteArray::number(horse);
            sqlite3_bind_text(insert, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
            sqlite3_bind_blob(insert, 2, picture.constData(), int(picture.size()), SQLITE_STATIC);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    }
};

LargeRegister& largeRegister() {
    static LargeRegister reg;
    return reg;
}

void BM_BackupDataFile(benchmark::State& state) {
    LargeRegister& reg = largeRegister();
    TDModule module;
    if (!module.IsConnected())
        state.SkipWithError("the data file did not open");
    for (auto _ : state) {
        if (!module.BackupDataFile(reg.backupFolder))
            state.SkipWithError("the backup failed");
    }
    state.SetBytesProcessed(state.iterations() * QFile(reg.dataFile).size());
}

void BM_CopyFile(benchmark::State& state) {
    LargeRegister& reg = largeRegister();
    const std::filesystem::path target =
        QFile::encodeName(reg.backupFolder + "/plain-copy.db3").toStdString();
    const std::filesystem::path source = QFile::encodeName(reg.dataFile).toStdString();
    for (auto _ : state)
        std::filesystem::copy_file(source, target,
                                   std::filesystem::copy_options::overwrite_existing);
    state.SetBytesProcessed(state.iterations() * QFile(reg.dataFile).size());
}

// A plain copy followed by the check a backup makes of its copy before it
// replaces the last backup: the least a backup can cost.
void BM_CopyFileAndCheck(benchmark::State& state) {
    LargeRegister& reg = largeRegister();
    const QString target = reg.backupFolder + "/checked-copy.db3";
    const std::filesystem::path source = QFile::encodeName(reg.dataFile).toStdString();
    for (auto _ : state) {
        std::filesystem::copy_file(source, QFile::encodeName(target).toStdString(),
                                   std::filesystem::copy_options::overwrite_existing);
        if (!dataFileProblem(target, true).isEmpty())
            state.SkipWithError("the copy did not pass the check");
    }
    state.SetBytesProcessed(state.iterations() * QFile(reg.dataFile).size());
}

} // namespace

BENCHMARK(BM_CopyFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CopyFileAndCheck)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BackupDataFile)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
