/*
 * Lets the user set a backup folder and an automatic backup, and make a backup at once. Execute
 * fills the fields from the settings store and then runs the window modally. Saving writes both
 * fields back and closes with 1, while running a backup leaves the window open and reports in the
 * status label. The run uses the folder text as it stands in the box, so a folder can be tried
 * before it is saved. Unsaved edits are posted first, and the copy is made only when that
 * succeeds.
 */
#include "BackupWin.h"

#include "DModuleWin.h"
#include "DataError.h"
#include "Dialogs.h"
#include "LinkLabel.h"
#include "NamedButton.h"
#include "ReportingConnect.h"
#include "SettingsStore.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {} // namespace

// Builds the widgets with this window as their parent, so Qt deletes them with it. The fields
// start unchecked and empty, which is what the user sees where the store holds no value.
TBackupForm::TBackupForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("BackupForm"));
    setWindowTitle(tr("Backup"));
    setFixedSize(584, 318);

    auto* heading = new QLabel(tr("Backup data file to selected location"), this);
    heading->setObjectName(QStringLiteral("lb_heading"));
    // The sizes are taken from the label's own font and scaled, so they follow the desktop's
    // setting: a 10 point font gives a 13 point heading here and 16 point status text below.
    QFont headingFont = heading->font();
    headingFont.setBold(true);
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);

    cb_autoBackup = new QCheckBox(tr("Auto Backup on Exit"), this);
    cb_autoBackup->setObjectName(QStringLiteral("cb_autoBackup"));

    e_backup_folder = new QLineEdit(this);
    e_backup_folder->setObjectName(QStringLiteral("e_backup_folder"));
    auto* folderLabel = new QLabel(tr("Backup Location:"), this);
    folderLabel->setBuddy(e_backup_folder);
    lb_select_folder = new LinkLabel(tr("Click to select location:"), this);
    lb_select_folder->setObjectName(QStringLiteral("lb_select_folder"));
    onSignal(lb_select_folder, &LinkLabel::clicked, this, [this] { e_backup_folderClick(); });

    l_backup = new QLabel(this);
    l_backup->setObjectName(QStringLiteral("l_backup"));
    QFont statusFont = l_backup->font();
    statusFont.setPointSizeF(statusFont.pointSizeF() * 1.6);
    l_backup->setFont(statusFont);
    // A failed backup says why on a second line; a long folder path wraps.
    l_backup->setWordWrap(true);

    btn_ok = makeButton(tr("Save"), "btn_ok", this);
    btn_run = makeButton(tr("Run Backup"), "btn_run", this);
    btn_cancel = makeButton(tr("Close"), "btn_cancel", this);
    onClick(btn_ok, [this] { btn_okClick(); });
    onClick(btn_run, [this] { btn_runClick(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(2); });

    auto* labels = new QHBoxLayout;
    labels->addWidget(folderLabel);
    labels->addWidget(lb_select_folder);
    labels->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_ok);
    buttons->addWidget(btn_run);
    buttons->addStretch();
    buttons->addWidget(btn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(heading);
    layout->addSpacing(10);
    layout->addWidget(cb_autoBackup);
    layout->addSpacing(10);
    layout->addLayout(labels);
    layout->addWidget(e_backup_folder);
    layout->addSpacing(10);
    layout->addWidget(l_backup);
    layout->addStretch();
    layout->addLayout(buttons);

    // Each call places its second widget right after its first, so the calls have to run in this
    // order to form one chain. A new field needs a link on both sides.
    setTabOrder(cb_autoBackup, lb_select_folder);
    setTabOrder(lb_select_folder, e_backup_folder);
    setTabOrder(e_backup_folder, btn_ok);
    setTabOrder(btn_ok, btn_run);
    setTabOrder(btn_run, btn_cancel);
}

// The fields are filled before the modal run starts. The result is the code given to done() by the
// button that closed the window.
int TBackupForm::Execute() {
    runReportingErrors([this] { FormShow(); });
    return Dialogs::instance().runModal(this);
}

// Hides the status of any earlier run, then copies in the stored values. Each key is tested first,
// so a missing one leaves its field as it was instead of overwriting it with a fallback.
void TBackupForm::FormShow() {
    l_backup->hide();
    SettingsStore store;
    if (!store.open())
        return;
    if (store.contains(Setting::BackupAuto))
        cb_autoBackup->setChecked(store.read(Setting::BackupAuto));
    if (store.contains(Setting::BackupFolder))
        e_backup_folder->setText(store.read(Setting::BackupFolder));
}

// An empty name means the user left the folder picker without choosing, so the text already in the
// box is kept. A chosen folder is stored only by btn_okClick.
void TBackupForm::e_backup_folderClick() {
    const QString folder = Dialogs::instance().folderName(tr("Select Backup Folder"));
    if (!folder.isEmpty())
        e_backup_folder->setText(folder);
}

void TBackupForm::btn_okClick() {
    SettingsStore store;
    if (store.open()) {
        store.write(Setting::BackupAuto, cb_autoBackup->isChecked());
        store.write(Setting::BackupFolder, e_backup_folder->text());
        store.sync();
    }
    done(1);
}

// Runs before the copy, because the copy is made from the data file and would lack edits still
// held in the program. Either exception caught here becomes false, which stops the backup; other
// exceptions pass on to the caller.
bool TBackupForm::postPendingEdits() {
    try {
        DModule->PostPendingEdits();
        return true;
    } catch (const Refusal&) {
        // A box holds typing that is no value; the user was told there.
        return false;
    } catch (const DataError& error) {
        // The reason goes to the log, while the message tells the user what to do next.
        DModule->WriteLog(QStringLiteral("Backup not made: ") + error.message(), false);
        DModule->ShowMessageForm(tr("Nothing was backed up: a change not saved yet "
                                    "could not be saved. Correct it or undo it, then "
                                    "run the backup again."),
                                 1);
        return false;
    }
}

namespace {

// Why a backup into the folder cannot even start, or empty text when it can.
QString folderProblem(const QString& folder) {
    // The blank test comes first, so that a box holding only spaces is reported as not set and not
    // as a folder that does not exist. Existence is tested before isDir, which is false for a
    // missing path too.
    if (folder.trimmed().isEmpty())
        return QCoreApplication::translate(
            "TBackupForm", "No backup folder is set: choose one with the link above.");
    const QFileInfo info(folder);
    if (!info.exists())
        return QCoreApplication::translate("TBackupForm", "The folder %1 does not exist.")
            .arg(QDir::toNativeSeparators(folder));
    if (!info.isDir())
        return QCoreApplication::translate("TBackupForm", "%1 is not a folder.")
            .arg(QDir::toNativeSeparators(folder));
    return QString();
}

} // namespace

// Shows progress, posts pending edits, copies, then replaces the progress text with the result.
// The window stays open, so the folder can be corrected and the backup run again.
void TBackupForm::btn_runClick() {
    l_backup->setText(tr("Starting Backup....... "));
    // Takes away the red left by an earlier failed run.
    l_backup->setStyleSheet(QString());
    l_backup->show();
    // Painted now: the copy holds the window until it is done.
    l_backup->repaint();
    // The && matters: when the edits cannot be posted, BackupDataFile is not called and the run
    // counts as failed.
    const bool ok = postPendingEdits() && DModule->BackupDataFile(e_backup_folder->text());
    // The folder is examined only after a failure, to explain it. With a missing folder /mnt/usb
    // the label reads "Error in backup!" and, on a second line, that the folder does not exist.
    // When the folder itself is usable, only the first line appears.
    const QString problem = ok ? QString() : folderProblem(e_backup_folder->text());
    l_backup->setText(ok ? tr("Backup Finished Successfully.")
                         : tr("Error in backup! ") +
                               (problem.isEmpty() ? QString() : u'\n' + problem));
    l_backup->setStyleSheet(ok ? QString() : QStringLiteral("color: #c00000;"));
}
