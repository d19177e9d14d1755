#pragma once

#include "EventLogFile.h"
#include "RegisterStore.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class ChangeHub;
class Connection;
class RecordSet;
class Report;
class QWidget;
namespace SchemaSteps {
struct Found;
}

// The data module: the one connection, every shared record query, the current
// horse, the folders and settings of this run, the event log, and backup.
// One instance exists for the whole run; windows reach it through DModule.
class TDModule : public QObject {
    Q_OBJECT
public:
    // Runs DataModuleCreate; a failure in it is shown in the standard error box
    // and the module stays with whatever was opened before.
    explicit TDModule(QObject* parent = nullptr);
    // Runs DataModuleDestroy: the automatic backup, then the connection closes.
    ~TDModule() override;

    void DataModuleCreate();
    void DataModuleDestroy();
    void ZConnection1AfterConnect();
    void ZConnection1AfterDisconnect();
    // ZConnection1AfterReconnect, ZQueryHorsesBeforeEdit and
    // ZQueryNotesBeforeEdit have nothing to do: the connection is never
    // reopened behind the program's back, and nothing is checked before an edit.

    QString GetAppDataPath() const;
    // When the data file is missing but copies of it that a stopped recovery
    // or copy left are in its folder, says so and offers to put the newest
    // complete one back. True when one was offered, whatever the answer: no
    // empty register is offered then.
    bool OfferLeftCopies();
    // On a first start with nothing at the default folder, offers to lay out
    // a new, empty register there.
    void OfferNewRegister();
    // Lays out what is missing of a register in a folder: a new, empty data
    // file when there is none, and the shipped report templates; nothing
    // there is overwritten. Empty when done, else why not. The application
    // installs the setup layer's installer here; without one no register is
    // offered.
    using RegisterLayout = std::function<QString(const QString& folder)>;
    static void installRegisterLayout(RegisterLayout layout);
    bool CheckFolders();
    // When only the Reports folder is missing, offers to lay out the shipped
    // templates again; true when they were.
    bool OfferReportTemplates(const QString& reportsDir, const QString& appFolder);
    void ReadSettings();
    QString GetBackupFolder() const;
    bool BackupDataFile(const QString& folder);
    // The copy of the data file kept before another program's log of changes
    // was written into it at this start; empty when there is none.
    QString KeptBeforeChanges() const;
    // Puts a backup copy in place of the data file; the replaced file is kept
    // beside it. Every outcome is told to the user.
    void RecoverDataFile(const QString& source);

    // Ids are SQLite's 64-bit integers, and any of them may be a horse's,
    // -1 included: GetHorseId gives -1 also when there is no horse, so
    // whether there is one is asked of HasHorse.
    bool HasHorse() const;
    qint64 GetHorseId() const;
    QString GetHorseIdText() const;
    QString GetHorseName() const;
    int GetUserId() const { return 1; }
    // -1 does nothing, unless it is the current horse's own id.
    void OpenHorseRecords(qint64 horseId);
    void OpenEventRecords();
    void GotoHorse(qint64 horseId);
    // Reads every shared query anew that holds no typing, after another
    // program changed the register; typing stays, and the post's check for
    // a row changed elsewhere decides.
    void ReadChangesElsewhere();
    // Posts every pending edit: the horse, the care records, the event
    // classes and the feed items, then those of the open windows. Throws on
    // the first the database refuses, leaving it and the rest unposted.
    void PostPendingEdits();
    bool FindCalendarLink(int linkType, qint64 linkId);

    // The report operations run through the installed ReportRunner.
    // Prints or previews a care category's report (1 farrier .. 9 feed).
    void PrintCategoryReport(int category, bool preview);
    // Prints or previews the current horse's report, after moving the care
    // queries to their latest rows.
    void PrintHorseReport(bool preview);
    // Runs one template file over the shared data sets: the preview, or the
    // printer dialog first. A missing file is E512 in the message window; a
    // template that cannot be read throws ReportError.
    void RunReport(const QString& path, bool preview);
    // Hands a report the shared queries under the names templates use
    // ("frxDBHorses", "frxDBFarrier", ...), as they stand now.
    void OfferDataSets(Report& report);

    // The export filters windows hand a prepared report to; false when
    // nothing was saved.
    bool frxPDFExport1(const Report& report, QWidget* parent) const;
    bool frxHTMLExport1(const Report& report, QWidget* parent) const;

    int ShowMessageForm(const QString& text, int mode);
    // Adds a dated line to the event log, kept also in "log.txt" in the
    // application folder; show also tells it in the message window.
    void WriteLog(const QString& text, bool show);

    void ZQueryHorsesAfterScroll();
    void ZWorkQueryDeleteError(const QString& message);
    void ZWorkQueryEditError(const QString& message);
    void ZWorkQueryPostError(const QString& message);
    void ZWorkQueryReadError(const QString& message);

    // The statements of the dependent lists: %1 the horse, %2 the event or plan.
    static constexpr const char* EventRecordsSql =
        "SELECT * FROM event_records WHERE horse_id=%1 AND event_id=%2";
    static constexpr const char* FeedItemsSql =
        "SELECT * FROM feed_item WHERE horse_id=%1 AND feed_id=%2";

    // The care queries re-filtered to the current horse, in reload order.
    QList<RecordSet*> horseRecordQueries() const;
    bool IsConnected() const { return m_connected; }
    // Whether the open data file has the documents' tables.
    bool KeepsDocuments() const { return m_keepsDocuments; }
    // Set when the data file was missing at start-up and the program ends.
    bool EndRequested() const { return m_endRequested; }
    const QStringList* EventLog() const { return m_eventLog.get(); }

    QString AppDataPath;
    QString CustomFolder;
    bool UseCustomFolder = false;
    QString AppFolder;
    QString DataDir;
    QString ReportsDir;
    QString DataFilePath;
    QString DataFileName = QStringLiteral("horsedata.db3");
    bool SystemOk = false;
    bool BackupOnExit = false;

    Connection* ZConnectSqlLite;
    // Tells the windows what changed: this program's writes through the
    // connection, another program's found by asking the connection, the day.
    ChangeHub* Changes;
    RecordSet* ZQueryHorses;
    RecordSet* ZQueryHorseStatus;
    RecordSet* ZQueryContacts;
    RecordSet* ZQWormers;
    RecordSet* ZQVccType;
    RecordSet* ZQueryFarrier;
    RecordSet* ZQueryVets;
    RecordSet* ZQueryWormin;
    RecordSet* ZQueryVacc;
    RecordSet* ZQueryHealth;
    RecordSet* ZQueryTraining;
    RecordSet* ZQueryEvents;
    RecordSet* ZQEventRecords;
    RecordSet* ZQueryInsurance;
    RecordSet* ZQueryDentist;
    RecordSet* ZQueryTack;
    RecordSet* ZQueryFeed;
    RecordSet* ZQFeedItems;
    RecordSet* ZQueryCalendar;
    RecordSet* ZWorkQuery;
    // The kinds a horse's documents are filed under (passport, X-ray, ...).
    RecordSet* ZQDocumentKinds;

signals:
    // The current horse changed and its records are loaded: the main window
    // refreshes the page it shows.
    void activePageRefreshRequested();
    // Every pending edit is to be written now (exit, backup, recovery): each
    // open window that holds records posts its own, or lets the refusal's
    // DataError escape, which stops whatever asked.
    void pendingEditsRequested();
    // The data file in place was opened again after a recovery: windows that
    // hold records read them anew from it (or close), so no row of the old
    // file is written back.
    void dataFileReopened();
    // Someone asked to see a vaccination on its horse's Vaccinations page.
    void vaccinationWanted(qint64 horseId, qint64 vaccinationId);
    // "Days ahead" of the due list changed: counts of what is due are stale.
    void dueDaysChanged();

private:
    RecordSet* makeQuery(const QString& name, bool reportsErrors);
    void reopen(RecordSet* query, const QString& sql);
    void reopenChild(RecordSet* child, RecordSet* parent, const QString& sql,
                     const QString& horseId);
    void closeDataFile();
    // Whether the data file holds the documents' tables; false, logged, when
    // it does not (it could not be brought up to date), the register still open.
    bool keepDocuments();
    void openDataFile();
    // Tells how the schema's steps found the data file; true when the user
    // was told it is opened for reading only.
    bool tellLayout(const SchemaSteps::Found& layout);
    // Tells the user that a log another program left was written into the
    // data file, and how to go back.
    void tellChangesWrittenIn(const RegisterStore::KeptBeforeOpen& kept);
    // The quick check's finding on the data file being opened, made once an
    // open: several reads may fail on the same damage.
    QString damageOfDataFile();
    // Tells which file is damaged and offers the last backup in its place.
    void offerRecoveryFromDamage(const QString& damage);
    // Ends the run, when the data file is missing or another copy has it open.
    void requestEnd();
    // Where the register is kept: made for the data file of the folders
    // found, and kept, with its lock, for as long as they stay.
    RegisterStore& registerStore();

    // The horse whose records the care queries hold; none before any.
    std::optional<qint64> m_recordsHorseId;
    bool m_undoingPick = false;
    // While the connection's lists open, the horse query's scroll loads no records.
    bool m_openingLists = false;
    bool m_connected = false;
    bool m_endRequested = false;
    bool m_keepsDocuments = false;
    bool m_openingDataFile = false;
    std::optional<QString> m_damageFound;
    // A recovery from the backup is offered once a run.
    bool m_recoveryOffered = false;
    // The data file as it was before a log left beside it was written into it.
    QString m_keptBeforeChanges;
    std::unique_ptr<QStringList> m_eventLog;
    // The event log on the disk, once the application folder is known; the
    // lines logged before wait for it.
    EventLogFile m_eventLogFile;
    QStringList m_linesForLogFile;
    std::unique_ptr<RegisterStore> m_registerStore;
};

// The single data module of the run; null before it is created and after it is gone.
extern TDModule* DModule;
