/*
 * Lets the user name a backup file and confirm that recovery should start, without touching any
 * data itself. The path can be proposed, typed or picked, and the start button works only while
 * "Yes" is checked. Starting tests that the path is a file and closes with 1; otherwise the error
 * marks appear and the window stays open. After a result of 1 the caller reads the path through
 * SourceFile.
 */
#include "RestoreWin.h"

#include "DModuleWin.h"
#include "Dialogs.h"
#include "LinkLabel.h"
#include "NamedButton.h"
#include "ReportingConnect.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// A null colour leaves the label in the desktop's normal text colour, as for the heading. The
// label belongs to the given parent.
QLabel* boldLabel(const QString& text, const char* colour, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    if (colour)
        label->setStyleSheet(QStringLiteral("color: %1;").arg(QLatin1String(colour)));
    return label;
}

const char* const Orange = "#e07000";

} // namespace

TRestoreForm::TRestoreForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("RestoreForm"));
    setWindowTitle(tr("Recovery"));
    setFixedSize(602, 314);

    QLabel* heading = boldLabel(tr("Hoofmark data recovery from a backup copy"), nullptr, this);
    QFont headingFont = heading->font();
    headingFont.setPointSizeF(headingFont.pointSizeF() * 1.3);
    heading->setFont(headingFont);
    QLabel* firstStep = boldLabel(tr("First select file to recover from"), Orange, this);

    e_backup_folder = new QLineEdit(this);
    e_backup_folder->setObjectName(QStringLiteral("e_backup_folder"));
    // textEdited comes from the user's typing and not from setText, so the error disappears as
    // soon as the path is corrected. Label3Click sets the text by code and has to clear the error
    // itself.
    connect(e_backup_folder, &QLineEdit::textEdited, this, [this] { showFileError(false); });
    auto* fileLabel = new QLabel(tr("Backup File Location:"), this);
    fileLabel->setBuddy(e_backup_folder);
    Label3 = new LinkLabel(tr("Click to select file:"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    onSignal(Label3, &LinkLabel::clicked, this, [this] { Label3Click(); });

    l_error = boldLabel(tr("File Error!"), "red", this);
    l_error->setObjectName(QStringLiteral("l_error"));
    l_error->hide();

    QLabel* secondStep = boldLabel(tr("Select Yes to enable start recovery button"), Orange, this);
    cb_yes = new QCheckBox(tr("Yes"), this);
    cb_yes->setObjectName(QStringLiteral("cb_yes"));
    connect(cb_yes, &QCheckBox::toggled, this, [this] { cb_yesClick(); });

    btn_run = makeButton(tr("Start Recovery"), "btn_run", this);
    // Matches the unchecked box at the start; from then on cb_yesClick keeps the two in step.
    btn_run->setEnabled(false);
    btn_cancel = makeButton(tr("Close"), "btn_cancel", this);
    onClick(btn_run, [this] { btn_runClick(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { btn_cancelClick(); });

    auto* labels = new QHBoxLayout;
    labels->addWidget(fileLabel);
    labels->addWidget(Label3);
    labels->addStretch();
    labels->addWidget(l_error);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btn_run);
    buttons->addStretch();
    buttons->addWidget(btn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 16, 20, 16);
    layout->addWidget(heading);
    layout->addSpacing(12);
    layout->addWidget(firstStep);
    layout->addLayout(labels);
    layout->addWidget(e_backup_folder);
    layout->addSpacing(12);
    layout->addWidget(secondStep);
    layout->addWidget(cb_yes);
    layout->addStretch();
    layout->addLayout(buttons);

    // The copy kept before another program's changes is the likely choice.
    e_backup_folder->setText(DModule->KeptBeforeChanges());

    // The chain starts at the link, so that the keyboard follows the two steps on the window:
    // choose the file, then confirm, then start.
    setTabOrder(Label3, e_backup_folder);
    setTabOrder(e_backup_folder, cb_yes);
    setTabOrder(cb_yes, btn_run);
    setTabOrder(btn_run, btn_cancel);
}

int TRestoreForm::Execute() {
    return Dialogs::instance().runModal(this);
}

// The text as it stands in the box, still readable after the window has closed. It has been tested
// to be a file only when Execute returned 1.
QString TRestoreForm::SourceFile() const {
    return e_backup_folder->text();
}

void TRestoreForm::Label3Click() {
    // Opened in the backup folder, where the backup, named as the data file,
    // and its dated generations are; at the copy kept before another
    // program's changes when there is one.
    QString proposed = DModule->KeptBeforeChanges();
    // The kept copy comes first. Without one, the folder and the data file's name are joined:
    // /backup and farm.db3 propose /backup/farm.db3. With no backup folder either, the proposal
    // stays empty and the picker chooses where to open.
    if (const QString folder = DModule->GetBackupFolder(); proposed.isEmpty() && !folder.isEmpty())
        proposed = folder + u'/' + DModule->DataFileName;
    const QString file =
        Dialogs::instance().openFileName(tr("Select"), proposed, tr("db3 (*.db3);;All (*)"));
    // The user left the picker without choosing, so the path and any error mark stay as they are.
    if (file.isEmpty())
        return;
    e_backup_folder->setText(file);
    showFileError(false);
}

// Follows the box both ways: taking the check away disables the button again.
void TRestoreForm::cb_yesClick() {
    btn_run->setEnabled(cb_yes->isChecked());
}

// isFile is false for an empty box, a missing path and a folder, so all three show the error and
// leave the window open for another try. The test is made at the click because the path can be
// typed freely and the file may have gone since it was picked.
void TRestoreForm::btn_runClick() {
    if (QFileInfo(e_backup_folder->text()).isFile()) {
        done(1);
        return;
    }
    showFileError(true);
}

void TRestoreForm::btn_cancelClick() {
    done(2);
}

// Switches the label and the red field together, so that they cannot disagree. An empty style
// sheet gives the field its normal look back.
void TRestoreForm::showFileError(bool shown) {
    l_error->setVisible(shown);
    e_backup_folder->setStyleSheet(shown ? QStringLiteral("QLineEdit { background: #ff8080; }")
                                         : QString());
}
