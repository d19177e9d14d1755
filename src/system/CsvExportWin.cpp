/*
 * Writes database rows to CSV files, either all listed tables into one folder or a single record
 * set into one file. Both paths post pending edits before reading rows, then ask where to write.
 * The table export settles the whole list of target files before the first is written, then counts
 * rows to give the progress bar its range. Tables are written one after another, and a cancel or
 * an error ends the run with a message.
 */
#include "CsvExportWin.h"

#include "Connection.h"
#include "CsvExport.h"
#include "DModuleWin.h"
#include "Dialogs.h"
#include "DocumentStore.h"
#include "DueList.h"
#include "ExportFile.h"
#include "RecordSet.h"

#include <QCoreApplication>
#include <QDir>
#include <QProgressDialog>

// Lists of tables, paths and row counts are built in the same order and share one index, so an
// entry must not be added to or dropped from one of them alone.
void ExportTablesToCsv(QWidget* parent) {
    if (!DModule->IsConnected()) {
        Dialogs::instance().messageBox(
            QCoreApplication::translate("CsvExportWin", "There is no data file open to export."));
        return;
    }
    const QString folder = Dialogs::instance().folderName(
        QCoreApplication::translate("CsvExportWin", "Export to CSV"));
    if (folder.isEmpty())
        return;
    // Typing not yet saved belongs to the records being exported.
    DModule->PostPendingEdits();
    Connection* connection = DModule->ZConnectSqlLite;
    // The documents are listed without their bytes: CSV writes no binary column.
    const QStringList tables = Csv::tableNames(
        connection, QStringList{DueList::DoneVaccinationsTable} + DocumentStore::tables());
    QStringList paths;
    for (const QString& table : tables)
        paths.append(QDir(folder).filePath(Csv::fileName(table)));
    // Asked once for all the files and before any is opened, so a refusal leaves the folder
    // untouched.
    if (!ExportFile::mayReplace(paths))
        return;

    // The counts give the bar its range and each table its starting point. Tables of 10, 0 and 30
    // rows make a range of 40, and 15 rows into the third table the bar stands at 10 + 0 + 15 =
    // 25.
    QList<qint64> counts;
    qint64 total = 0;
    for (const QString& table : tables)
        total += counts.emplace_back(Csv::rowCount(connection, table));
    // The bar counts rows; a register of a million rows still fits an int.
    QProgressDialog progress(QCoreApplication::translate("CsvExportWin", "Exporting to CSV..."),
                             QCoreApplication::translate("CsvExportWin", "Cancel"), 0,
                             int(qMax<qint64>(total, 1)), parent);
    // The range is at least 1, because a range of 0 to 0 would make Qt show a busy indicator
    // instead of a bar.
    progress.setObjectName(QStringLiteral("CsvProgress"));
    progress.setWindowTitle(QCoreApplication::translate("CsvExportWin", "Export to CSV"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);

    qint64 done = 0;
    for (int i = 0; i < tables.size(); ++i) {
        progress.setLabelText(
            QCoreApplication::translate("CsvExportWin", "Exporting %1...").arg(tables.at(i)));
        QString error;
        const bool written = Csv::writeTable(
            connection, tables.at(i), paths.at(i),
            [&](qint64 rows) {
                // With a window-modal dialog, setValue also processes events. That is how a click
                // on Cancel gets through during the export, so wasCanceled is read after it.
                // Returning false asks writeTable to stop.
                progress.setValue(int(done + rows));
                return !progress.wasCanceled();
            },
            &error);
        // An empty error text means the user cancelled; otherwise it holds the reason. As i counts
        // from 0, it is also the number of tables finished: stopping in the fourth gives i = 3.
        if (!written) {
            progress.cancel();
            Dialogs::instance().messageBox(
                error.isEmpty()
                    ? QCoreApplication::translate(
                          "CsvExportWin", "Export cancelled; %1 of %2 tables were written to %3.")
                          .arg(i)
                          .arg(tables.size())
                          .arg(QDir::toNativeSeparators(folder))
                    : QCoreApplication::translate("CsvExportWin", "Can't write %1: %2")
                          .arg(QDir::toNativeSeparators(paths.at(i)), error));
            return;
        }
        // Moves on by the counted rows, so the next table starts at its planned place even if the
        // last callback came before the end.
        done += counts.at(i);
        progress.setValue(int(done));
    }
    // Brings the bar to its end even when there were no rows, so the progress window is finished
    // before the message appears.
    progress.setValue(progress.maximum());
    Dialogs::instance().messageBox(
        QCoreApplication::translate("CsvExportWin", "%1 tables were written to %2.")
            .arg(tables.size())
            .arg(QDir::toNativeSeparators(folder)));
}

// Does nothing for a closed record set. An edit in progress is posted first so that it is among
// the rows written, and an empty path from the file choice ends the export without writing.
void ExportRowsToCsv(RecordSet* records, const QString& title) {
    if (!records->isOpen())
        return;
    records->post();
    const QString path = ExportFile::choose(
        QCoreApplication::translate("CsvExportWin", "Export to CSV"),
        QCoreApplication::translate("CsvExportWin", "CSV files (*.csv)"),
        ExportFile::namePart(title) + QStringLiteral(".csv"), QStringLiteral(".csv"));
    if (!path.isEmpty())
        ExportFile::write(path, Csv::recordSet(records));
}
