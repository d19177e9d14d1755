/*
 * Edits the program's stored settings: two switches, a data folder with a switch of its own, and
 * the language. Execute copies stored values into the widgets and runs the window modally. Changes
 * stay in the widgets until Save writes them all and closes with 1, so Cancel has nothing to undo.
 * The language box keeps a short code beside each visible name, and it is the code that is stored.
 */
#include "SettingsWin.h"

#include "Dialogs.h"
#include "NamedButton.h"
#include "ReportingConnect.h"
#include "SettingsStore.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Adding the content to the group's layout makes the group its parent, in place of the window it
// was created with. The group then deletes it, and disabling or hiding the group affects it too.
QGroupBox* framed(const QString& title, QWidget* content, QWidget* parent) {
    auto* group = new QGroupBox(title, parent);
    auto* layout = new QVBoxLayout(group);
    layout->addWidget(content);
    return group;
}

} // namespace

TSettingsForm::TSettingsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("SettingsForm"));
    setWindowTitle(tr("Settings"));
    // At least its classic size; longer words in another language widen it.
    setMinimumSize(627, 359);

    cb_sql_log = new QCheckBox(tr("Enable SQL Log"), this);
    cb_sql_log->setObjectName(QStringLiteral("cb_sql_log"));
    cb_logbook_preview = new QCheckBox(tr("Log Book Print Preview"), this);
    cb_logbook_preview->setObjectName(QStringLiteral("cb_logbook_preview"));
    QGroupBox* logs = framed(tr("Logs"), cb_sql_log, this);
    QGroupBox* printer = framed(tr("Printer Settings"), cb_logbook_preview, this);

    // The check box in the caption governs everything inside the group.
    adv_mod_settings = new QGroupBox(tr("Settings"), this);
    adv_mod_settings->setObjectName(QStringLiteral("adv_mod_settings"));
    // An unchecked group disables the widgets inside, so the folder can be edited only while the
    // caption is checked. The text stays in the box meanwhile.
    adv_mod_settings->setCheckable(true);
    adv_mod_settings->setChecked(false);
    eDataFolder = new QLineEdit(adv_mod_settings);
    eDataFolder->setObjectName(QStringLiteral("eDataFolder"));
    auto* folderLabel = new QLabel(tr("Data Folder"), adv_mod_settings);
    folderLabel->setBuddy(eDataFolder);
    btn_folder1 = makeButton(QStringLiteral(":."), "btn_folder1", adv_mod_settings);
    btn_folder1->setToolTip(tr("Select the data folder"));
    btn_folder1->setAccessibleName(tr("Select the data folder"));
    // Keeps the short button narrow. As its caption says nothing in words, the tool tip and the
    // accessible name above carry the meaning.
    btn_folder1->setFixedWidth(36);
    onClick(btn_folder1, [this] { btn_folder1Click(); });
    auto* folderRow = new QHBoxLayout(adv_mod_settings);
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(eDataFolder, 1);
    folderRow->addWidget(btn_folder1);

    cb_language = new QComboBox(this);
    cb_language->setObjectName(QStringLiteral("cb_language"));
    // The stored values: empty follows the desktop. A language's own name is
    // how its speakers find it, whatever language the program shows now.
    cb_language->addItem(tr("System default"), QString());
    // The second argument is the value FormShow looks up and btn_saveClick stores. A further
    // language needs an entry here with its own code, and existing codes must stay the same or
    // saved choices would no longer be found.
    cb_language->addItem(QStringLiteral("English"), QStringLiteral("en"));
    cb_language->addItem(QStringLiteral("Deutsch"), QStringLiteral("de"));
    auto* languageLabel = new QLabel(tr("&Language:"), this);
    languageLabel->setBuddy(cb_language);
    auto* languageNote = new QLabel(tr("A new language applies from the next start."), this);
    auto* languageRow = new QHBoxLayout;
    languageRow->addWidget(languageLabel);
    languageRow->addWidget(cb_language);
    languageRow->addWidget(languageNote, 1);

    btn_save = makeButton(tr("Save"), "btn_save", this);
    // Enter in a text field presses this button, so it saves and closes the window.
    btn_save->setDefault(true);
    btn_cancel = makeButton(tr("Cancel"), "btn_cancel", this);
    onClick(btn_save, [this] { btn_saveClick(); });
    connect(btn_cancel, &QPushButton::clicked, this, [this] { done(2); });

    auto* topRow = new QHBoxLayout;
    topRow->addWidget(logs);
    topRow->addWidget(printer);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btn_save);
    buttons->addWidget(btn_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(topRow);
    layout->addWidget(adv_mod_settings);
    layout->addLayout(languageRow);
    layout->addStretch();
    layout->addLayout(buttons);

    // Each call links one pair, and the order of calls builds the chain. The group box comes
    // before its own contents because its caption is a check box that takes the focus.
    setTabOrder(cb_sql_log, cb_logbook_preview);
    setTabOrder(cb_logbook_preview, adv_mod_settings);
    setTabOrder(adv_mod_settings, eDataFolder);
    setTabOrder(eDataFolder, btn_folder1);
    setTabOrder(btn_folder1, cb_language);
    setTabOrder(cb_language, btn_save);
    setTabOrder(btn_save, btn_cancel);
}

// Fills the widgets before the window is shown, then returns the code of the button that closed
// it: 1 for Save, 2 for Cancel.
int TSettingsForm::Execute() {
    runReportingErrors([this] { FormShow(); });
    return Dialogs::instance().runModal(this);
}

// Leaves the constructor's values in place when the store cannot be opened. The language is found
// by its stored code: "de" is entry 2, while an unknown "fr" gives -1, which is raised to 0, the
// system default.
void TSettingsForm::FormShow() {
    SettingsStore store;
    if (!store.open())
        return;
    // Pairs each setting with its box so that one loop serves both. A new simple switch needs a
    // line here and a matching write in btn_saveClick.
    const std::pair<SwitchSetting, QCheckBox*> checks[] = {
        {Setting::LogbookPreview, cb_logbook_preview}, {Setting::SqlLog, cb_sql_log}};
    for (const auto& [setting, box] : checks) {
        // A setting not stored yet leaves its box unchecked, as it was built.
        if (store.contains(setting))
            box->setChecked(store.read(setting));
    }
    if (store.contains(Setting::ModSettings))
        adv_mod_settings->setChecked(store.read(Setting::ModSettings));
    if (store.contains(Setting::DataFolder))
        eDataFolder->setText(store.read(Setting::DataFolder));
    // A value this version does not know shows as the desktop's choice.
    cb_language->setCurrentIndex(std::max(0, cb_language->findData(store.read(Setting::Language))));
}

// Writes every field, changed or not, and syncs once after the last write. The keys must match
// those read in FormShow, or a choice would not come back the next time.
void TSettingsForm::btn_saveClick() {
    SettingsStore store;
    if (store.open()) {
        store.write(Setting::LogbookPreview, cb_logbook_preview->isChecked());
        store.write(Setting::SqlLog, cb_sql_log->isChecked());
        store.write(Setting::ModSettings, adv_mod_settings->isChecked());
        // Stored even while the group is unchecked, so that the folder is still there when the
        // user checks it again.
        store.write(Setting::DataFolder, eDataFolder->text());
        // Takes the code beside the entry and not its text: choosing "Deutsch" stores "de".
        store.write(Setting::Language, cb_language->currentData().toString());
        store.sync();
    }
    done(1);
}

// Fills the box only; the folder is stored on Save. An empty name means the picker was cancelled,
// and the present text is kept.
void TSettingsForm::btn_folder1Click() {
    const QString folder = Dialogs::instance().folderName(tr("Select Data Folder"));
    if (!folder.isEmpty())
        eDataFolder->setText(folder);
}
