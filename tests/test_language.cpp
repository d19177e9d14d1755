/*
 * Runs the program as on a German desktop and checks its wording, dates and amounts, and what
 * reaches the database. The environment is set in main() before the application object exists, and
 * initTestCase() installs the translations that stay in force for the tests after it. Each window
 * test then starts the program in a throw-away home and works its widgets with simulated clicks
 * and keys. Scripts for modal dialogs are queued before the step that opens the dialog, because
 * that call does not return until the dialog closes.
 */
#include "DModuleWin.h"
#include "DeleteWin.h"
#include "HoofmarkApplication.h"
#include "Installer.h"
#include "MainWin.h"
#include "PictureList.h"
#include "PreviewSupport.h"
#include "PreviewWin.h"
#include "ProgramWindows.h"
#include "RunningApp.h"
#include "SettingsStore.h"
#include "SettingsWin.h"
#include "TestSupport.h"
#include "Translations.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolBar>
#include <QTranslator>
#include <QtTest>

namespace {

// The program in English for as long as it lives, as on an English desktop;
// in German again afterwards.
class EnglishProgram {
public:
    // The translators are found as children of the application, so one installed without that
    // parent would stay active. Removing a translator does not delete it, so the pointers remain
    // good for the destructor.
    EnglishProgram() : m_translators(qApp->findChildren<QTranslator*>()) {
        for (QTranslator* translator : m_translators)
            QCoreApplication::removeTranslator(translator);
        // Words come from the translators, but number and date forms come from the default locale,
        // so both have to change.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    }
    // The translators go back in the order they were found, which matters because Qt asks the one
    // installed last first.
    ~EnglishProgram() {
        for (QTranslator* translator : m_translators)
            QCoreApplication::installTranslator(translator);
        QLocale::setDefault(QLocale::system());
    }

private:
    // Borrowed pointers: the application object owns the translators.
    QList<QTranslator*> m_translators;
};

// The texts a view shows in a column, the rows under groups included.
QStringList columnTexts(const QAbstractItemModel* model, int column,
                        const QModelIndex& parent = {}) {
    // The walk is depth first, each text followed by those of the rows beneath it. Children hang
    // under column 0 whichever column is read, and a flat table ends after one level because its
    // rows have no children.
    QStringList texts;
    for (int row = 0; row < model->rowCount(parent); ++row) {
        texts.append(model->index(row, column, parent).data().toString());
        texts += columnTexts(model, column, model->index(row, 0, parent));
    }
    return texts;
}

// The view of that name in any window on the screen.
QAbstractItemView* shownView(const QString& name) {
    // Closed windows can still be in this list, so the window must also be visible. The result is
    // null if none matches, which callers have to check.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* view = window->findChild<QAbstractItemView*>(name); view && window->isVisible())
            return view;
    }
    return nullptr;
}

} // namespace

// The program on a German desktop: its words follow the desktop's language
// unless the settings choose one, Qt's own words come along, and amounts are
// read the German way.
class TestLanguage : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void languageFollowsDesktopUnlessChosen_data();
    void languageFollowsDesktopUnlessChosen();
    void settingsWindowChoosesLanguageForNextStart();
    void programSpeaksGerman();
    void germanWordConfirmsDeletingAHorse_data();
    void germanWordConfirmsDeletingAHorse();
    void firstStartLaysOutGermanTemplates();
    void genderInTheProgramsLanguage_data();
    void genderInTheProgramsLanguage();
    void policyStatusInGerman();
    void documentKindsInTheRegistersLanguage_data();
    void documentKindsInTheRegistersLanguage();
    void documentKindsEditorSpeaksGerman();
    void gridsShowFourDigitYears_data();
    void gridsShowFourDigitYears();
    void previewShowsEveryCommandAtItsSize();
    void horseListShowsWholeNames();
};

// Qt Test runs this once before the other tests.
void TestLanguage::initTestCase() {
    // As main() starts the program; the throw-away home holds no choice.
    TestHome home;
    // With no language saved, the answer can only come from the environment that main() set.
    const QString language = startLanguage();
    QCOMPARE(language, QStringLiteral("de"));
    installTranslations(*qApp, language);
}

// A setting the program knows wins. Otherwise the desktop's languages are tried in order, the
// region ignored, and English is used when none fits.
void TestLanguage::languageFollowsDesktopUnlessChosen_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("German desktop") << "" << QStringList{"de-DE", "en-US"} << "de";
    QTest::newRow("Austrian desktop") << "" << QStringList{"de-AT"} << "de";
    // Order decides: German is in the list too, but English comes first and is also spoken.
    QTest::newRow("English before German") << "" << QStringList{"en-GB", "de-DE"} << "en";
    QTest::newRow("untranslated language passed over") << "" << QStringList{"fr-FR", "de-CH"} << "de";
    QTest::newRow("no language the program speaks") << "" << QStringList{"fr-FR"} << "en";
    QTest::newRow("C locale") << "" << QStringList{"C"} << "en";
    QTest::newRow("English chosen on a German desktop") << "en" << QStringList{"de-DE"} << "en";
    QTest::newRow("German chosen on an English desktop") << "de" << QStringList{"en-US"} << "de";
    // A setting that names no known language is treated as if nothing were chosen.
    QTest::newRow("unknown choice follows the desktop") << "xx" << QStringList{"de-DE"} << "de";
    // clang-format on
}

void TestLanguage::languageFollowsDesktopUnlessChosen() {
    QFETCH(QString, setting);
    QFETCH(QStringList, desktop);
    QFETCH(QString, shown);
    QCOMPARE(chosenLanguage(setting, desktop), shown);
}

void TestLanguage::settingsWindowChoosesLanguageForNextStart() {
    TestHome home;
    ScriptedDialogs* dialogs = ScriptedDialogs::install();
    QString caption;
    QString label;
    // The script runs inside Execute() and stores what it sees in this function's variables, so
    // the comparisons can be made after the window has closed.
    dialogs->modalScripts = {[&](QDialog* window) {
        caption = window->windowTitle();
        auto* language = namedChild<QComboBox>(window, "cb_language");
        // The label is found through its buddy, which also proves that the shortcut in "&Sprache:"
        // leads to this box.
        for (const QLabel* each : window->findChildren<QLabel*>())
            if (each->buddy() == language)
                label = each->text();
        QCOMPARE(language->currentText(), QStringLiteral("Systemvorgabe"));
        language->setCurrentIndex(language->findText(QStringLiteral("English")));
        namedChild<QPushButton>(window, "btn_save")->click();
    }};
    TSettingsForm settings;
    // Execute() returns 1 here because the script closed the window with its save button.
    QCOMPARE(settings.Execute(), 1);
    QCOMPARE(caption, QStringLiteral("Einstellungen"));
    QCOMPARE(label, QStringLiteral("&Sprache:"));
    // A newly opened store shows that the choice was really saved and not just held by the window.
    SettingsStore store;
    QVERIFY(store.open());
    QCOMPARE(store.read(Setting::Language), QStringLiteral("en"));
    // The choice wins over the German desktop from the next start.
    QCOMPARE(startLanguage(), QStringLiteral("en"));
    // Takes the scripted dialogs out of use again, as their script refers to variables of this
    // function.
    Dialogs::install(nullptr);
}

void TestLanguage::programSpeaksGerman() {
    RunningApp app(true);
    QStringList menus;
    for (const QAction* menu : app.form->menuBar()->actions())
        menus.append(menu->text());
    // The ampersands belong to the texts, so this also fixes the shortcut letters.
    QCOMPARE(menus, (QStringList{"&Datei", "&Pferde", "E&xtras", "&Termine", "&Hilfe"}));
    auto* pages = namedChild<QTabWidget>(app.form.get(), "AdvTabWindow");
    QCOMPARE(pages->tabText(0), QStringLiteral("Profil"));
    QCOMPARE(pages->tabText(1), QStringLiteral("Hufschmied"));
    QCOMPARE(namedChild<QPushButton>(app.form.get(), "btn_horse_new")->text(),
             QStringLiteral("Neues Pferd"));
    // Qt's own buttons speak German too.
    QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));

    pages->setCurrentIndex(1);
    QTest::mouseClick(namedChild<QPushButton>(app.form.get(), "btn_farrier_new"), Qt::LeftButton);
    auto* total = namedChild<QLineEdit>(app.form.get(), "e_farrier_total");
    // An English amount is refused in German, the typing kept.
    total->setFocus();
    // Selecting everything makes the typed keys replace the old amount instead of adding to it.
    total->selectAll();
    QTest::keyClicks(total, QStringLiteral("12.50"));
    // Leaving the field is what triggers the check of the amount.
    QTest::keyClick(total, Qt::Key_Tab);
    // In German the point separates thousands, so "12.50" has a group of two digits and is refused
    // instead of being read as 12.50 or 1250.
    QCOMPARE(app.dialogs->texts("box").size(), 1);
    QVERIFY2(app.dialogs->texts("box").first().startsWith(
                 QStringLiteral("„12.50“ ist kein Betrag. Bitte geben Sie eine Zahl wie ")),
             qPrintable(app.dialogs->texts("box").first()));
    QCOMPARE(total->text(), QStringLiteral("12.50"));

    // The German way of writing it is stored with a decimal point.
    total->setFocus();
    total->selectAll();
    QTest::keyClicks(total, QStringLiteral("1.234,50"));
    QTest::keyClick(total, Qt::Key_Tab);
    QTest::mouseClick(namedChild<QPushButton>(app.form.get(), "btn_farrier_save"), Qt::LeftButton);
    // The visit just saved has the highest id, so it comes first in this order.
    QCOMPARE(selectRows(app.home->dataFile(), "SELECT total FROM farrier ORDER BY id DESC LIMIT 1"),
             QStringList{"1234.50"});
    // The count is still the one from the refused amount, so the German spelling raised no further
    // box.
    QCOMPARE(app.dialogs->texts("box").size(), 1);
    QVERIFY(app.dialogs->texts("error").isEmpty());
}

// The same button cancels or deletes depending on what is typed: until a full word is there it
// says "Abbrechen" and gives 2, afterwards "LÖSCHEN" and 1.
void TestLanguage::germanWordConfirmsDeletingAHorse_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");
    // clang-format off
    QTest::newRow("German word") << "ja" << "LÖSCHEN" << 1;
    QTest::newRow("German word in capitals") << "JA" << "LÖSCHEN" << 1;
    QTest::newRow("English word still works") << "yes" << "LÖSCHEN" << 1;
    QTest::newRow("half typed") << "j" << "Abbrechen" << 2;
    // clang-format on
}

void TestLanguage::germanWordConfirmsDeletingAHorse() {
    QFETCH(QString, typed);
    QFETCH(QString, caption);
    QFETCH(int, result);
    auto* dialogs = ScriptedDialogs::install();
    QString prompt;
    QString shownCaption;
    dialogs->modalScripts = {[&](QDialog* dialog) {
        auto* edit = namedChild<QLineEdit>(dialog, "e_value");
        prompt = namedChild<QLabel>(dialog, "lb_prompt")->text();
        QTest::keyClicks(edit, typed);
        auto* button = namedChild<QPushButton>(dialog, "btn_delete");
        // The caption is read after typing and before the click, because it changes with the text
        // in the field.
        shownCaption = button->text();
        button->click();
    }};
    TAskDeleteForm form;
    QCOMPARE(form.AskDeleteHorse(QStringLiteral("Bramble")), result);
    QCOMPARE(prompt, QStringLiteral("Zum Löschen „ja“ eingeben"));
    QCOMPARE(shownCaption, caption);
    Dialogs::install(nullptr);
}

void TestLanguage::firstStartLaysOutGermanTemplates() {
    TestHome home;
    ScriptedDialogs* dialogs = ScriptedDialogs::install();
    ProgramWindows program;
    program.open(DueListAtStart::Skip);
    QCOMPARE(dialogs->texts("message").size(), 1); // a new, empty register? yes
    QVERIFY(program.module->IsConnected());
    // The report template is written during the start, so its German text can be looked for as
    // soon as open() has returned.
    QFile summary(home.appFolder() + QStringLiteral("/Reports/horse.fr3"));
    QVERIFY(summary.open(QIODevice::ReadOnly));
    QVERIFY(summary.readAll().contains("Pferd"));
    // The program is closed while the scripted dialogs are still installed, so a question at
    // closing would reach them and not the screen.
    program.close();
    Dialogs::install(nullptr);
}

// The database keeps the English words under either language, and only offering and showing are
// translated. A word outside the list is stored and shown as typed.
void TestLanguage::genderInTheProgramsLanguage_data() {
    QTest::addColumn<bool>("english");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");
    const QStringList english{"Mare", "Gelding", "Stallion"};
    const QStringList german{"Stute", "Wallach", "Hengst"};
    // clang-format off
    QTest::newRow("English") << true << english << "Stallion" << "Stallion" << "Stallion";
    QTest::newRow("German") << false << german << "Hengst" << "Stallion" << "Hengst";
    // Case is ignored when matching, so "wallach" is stored as "Gelding" and comes back with its
    // capital letter.
    QTest::newRow("German word in small letters") << false << german << "wallach" << "Gelding" << "Wallach";
    // The English word is recognised under German too, then shown in German.
    QTest::newRow("English word under German") << false << german << "Gelding" << "Gelding" << "Wallach";
    QTest::newRow("a word of the user's own") << false << german << "Pony" << "Pony" << "Pony";
    // clang-format on
}

void TestLanguage::genderInTheProgramsLanguage() {
    QFETCH(bool, english);
    QFETCH(QStringList, offered);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    // Declared before the program so that it is destroyed after it: the windows live and close in
    // English, and only then does German return.
    std::optional<EnglishProgram> language;
    if (english)
        language.emplace();
    RunningApp app(false);
    QTest::mouseClick(namedChild<QPushButton>(app.form.get(), "btn_horse_new"), Qt::LeftButton);
    auto* gender = namedChild<QComboBox>(app.form.get(), "DBComboBox2");
    QStringList items;
    for (int i = 0; i < gender->count(); ++i)
        items.append(gender->itemText(i));
    QCOMPARE(items, offered);
    // A new horse is a mare, in the program's words.
    QCOMPARE(gender->currentText(), offered.first());
    // The new horse is already in the file before the save button is pressed. The register started
    // without horses, so the query gives one row.
    QCOMPARE(selectRows(app.home->dataFile(), "SELECT sex FROM horse_info"), QStringList{"Mare"});

    gender->setFocus();
    gender->lineEdit()->selectAll();
    QTest::keyClicks(gender, typed);
    QTest::mouseClick(namedChild<QPushButton>(app.form.get(), "btn_save_horse"), Qt::LeftButton);
    QCOMPARE(selectRows(app.home->dataFile(), "SELECT sex FROM horse_info"), QStringList{stored});

    // The search lists it, and prints it, in the same words.
    const QString pdf = app.home->dataHome() + QStringLiteral("/horses.pdf");
    QStringList listed;
    // Scripts are used in the order the dialogs open: the search window takes the first, and its
    // print button opens the dialog that takes the second. The list is read before printing, while
    // the search is still open.
    app.dialogs->modalScripts = {[&](QDialog* search) {
                                     auto* grid = namedChild<QAbstractItemView>(search, "DBGrid1");
                                     listed = columnTexts(grid->model(), 2);
                                     namedChild<QPushButton>(search, "btn_print")->click();
                                     namedChild<QPushButton>(search, "btn_close")->click();
                                 },
                                 printTo(pdf)};
    app.form->findChild<QAction*>(QStringLiteral("Search1"))->trigger();
    QCOMPARE(listed, QStringList{shown});
    const QStringList printed = pdfText(pdf, PdfText::Flowing).split(u'\n');
    // QStringList::contains() compares whole entries, so the word must stand on a line of its own
    // in the printed text.
    QVERIFY2(printed.contains(shown), qPrintable(printed.join(u'|')));
    QVERIFY(!app.dialogs->texts("error").size());
}

// Policy status is translated for display and stored in English, and this follows it both ways:
// "Ended" is shown as "Beendet", and "Beendet" typed by the user is stored as "Ended".
void TestLanguage::policyStatusInGerman() {
    RunningApp app(true, QString(), DueListAtStart::Skip, QLocale::German);
    app.module->GotoHorse(3);
    auto* pages = namedChild<QTabWidget>(app.form.get(), "AdvTabWindow");
    pages->setCurrentIndex(9);
    auto* grid = namedChild<QAbstractItemView>(app.form.get(), "DBAdvGridInsurance");
    QCOMPARE(columnTexts(grid->model(), 4), QStringList{"Beendet"});
    app.module->GotoHorse(1);
    QCOMPARE(columnTexts(grid->model(), 4), QStringList{"Laufend"});
    auto* status = namedChild<QComboBox>(app.form.get(), "cb_insurance_status");
    QCOMPARE(status->itemText(1), QStringLiteral("Beendet"));
    // The row is made current first, so that the edit goes to this policy.
    grid->setCurrentIndex(grid->model()->index(0, 0));
    status->setFocus();
    status->lineEdit()->selectAll();
    QTest::keyClicks(status, QStringLiteral("Beendet"));
    QTest::mouseClick(namedChild<QPushButton>(app.form.get(), "btn_in_save"), Qt::LeftButton);
    // The money report reads the stored word.
    QCOMPARE(selectRows(app.home->dataFile(),
                        "SELECT status, COUNT(*) FROM insurance GROUP BY status ORDER BY status"),
             (QStringList{"Active|1", "Ended|2"}));
}

// Document kinds are data, written once in the language in force at that time. A register laid out
// in English keeps its English names when a German program opens it.
void TestLanguage::documentKindsInTheRegistersLanguage_data() {
    QTest::addColumn<int>("language");
    QTest::addColumn<bool>("older");
    QTest::addColumn<QStringList>("kinds");
    const QStringList german{"Pass", "Röntgenbild", "Rechnung", "Bescheinigung", "Sonstiges"};
    const QStringList english{"Passport", "X-ray", "Invoice", "Certificate", "Other"};
    // clang-format off
    QTest::newRow("laid out in German") << int(QLocale::German) << false << german;
    QTest::newRow("laid out in English, opened in German") << int(QLocale::English) << false << english;
    // The register has no kinds yet, so they are created on opening and take the language of the
    // running program.
    QTest::newRow("from before documents, opened in German") << int(QLocale::English) << true << german;
    // clang-format on
}

void TestLanguage::documentKindsInTheRegistersLanguage() {
    QFETCH(int, language);
    QFETCH(bool, older);
    QFETCH(QStringList, kinds);
    TestHome home;
    home.install(false, QLocale::Language(language));
    // Dropping both tables and setting the version back to 0 gives a register that knows no
    // documents, so that open() has to add them.
    if (older)
        execSql(home.dataFile(),
                "DROP TABLE document; DROP TABLE document_kind; PRAGMA user_version=0");
    ScriptedDialogs::install();
    {
        // The program lives in a block of its own, so it is closed and gone before the file is
        // read below.
        ProgramWindows program;
        program.open(DueListAtStart::Skip);
        QVERIFY(program.module->KeepsDocuments());
        program.close();
    }
    // The order by id shows the sequence in which the kinds were written, which must match the
    // list in the table.
    QCOMPARE(selectRows(home.dataFile(), "SELECT name FROM document_kind ORDER BY id"), kinds);
    Dialogs::install(nullptr);
}

void TestLanguage::documentKindsEditorSpeaksGerman() {
    RunningApp app(true, QString(), DueListAtStart::Skip, QLocale::German);
    // A document that uses kind 1 makes deleting that kind impossible, which is what the refusal
    // below depends on.
    execSql(app.home->dataFile(),
            "INSERT INTO document (horse_id, title, kind_id) VALUES (1, 'Pass', 1)");
    QString caption;
    QString header;
    app.dialogs->modalScripts = {[&](QDialog* editor) {
        caption = editor->windowTitle();
        auto* grid = namedChild<QAbstractItemView>(editor, "DBGrid1");
        header = grid->model()->headerData(0, Qt::Horizontal).toString();
        // The delete button works on the current row, so the first kind is selected before the
        // click.
        grid->setCurrentIndex(grid->model()->index(0, 0));
        namedChild<QPushButton>(editor, "btn_delete")->click();
        namedChild<QPushButton>(editor, "btn_close")->click();
    }};
    app.form->findChild<QAction*>(QStringLiteral("EditDocumentKinds1"))->trigger();
    QCOMPARE(caption, QStringLiteral("Dokumentarten"));
    QCOMPARE(header, QStringLiteral("Art"));
    QCOMPARE(app.dialogs->texts("message"),
             QStringList{"Dokumentart wird verwendet und kann nicht gelöscht werden!"});
}

// The first column takes two forms: a tab widget's name with a page number after the colon, or the
// name of a button that opens a separate window.
void TestLanguage::gridsShowFourDigitYears_data() {
    QTest::addColumn<QString>("opens");
    QTest::addColumn<QString>("view");
    QTest::addColumn<int>("column");
    // clang-format off
    QTest::newRow("farrier page") << "AdvTabWindow:1" << "DBAdvGridFarrier" << 1;
    QTest::newRow("insurance page") << "AdvTabWindow:9" << "DBAdvGridInsurance" << 0;
    QTest::newRow("documents page") << "AdvTabWindow:12" << "DBGridDocuments" << 1;
    QTest::newRow("calendar") << "btn_todo" << "ViewCalendar" << 1;
    QTest::newRow("due and overdue") << "btn_due" << "ViewDue" << 0;
    // clang-format on
}

void TestLanguage::gridsShowFourDigitYears() {
    QFETCH(QString, opens);
    QFETCH(QString, view);
    QFETCH(int, column);
    // One record of each kind three days ago, in German where the locale's
    // own short date has two digits.
    RunningApp app(false, QStringLiteral(R"(
        INSERT INTO horse_info (id_horse, stable_name, sex) VALUES (1, 'Mondschein', 'Mare');
        INSERT INTO farrier (horse_id, date, next) VALUES (1, date('now','localtime','-3 days'), NULL);
        INSERT INTO insurance (horse_id, start_date, status) VALUES (1, date('now','localtime','-3 days'), 'Active');
        INSERT INTO calendar (subject, due_date) VALUES ('Hufschmied', date('now','localtime','-3 days'));
    )"));
    execSql(app.home->dataFile(), "INSERT INTO document (horse_id, title, doc_date) VALUES (1, "
                                  "'Rechnung', date('now','localtime','-3 days'))");
    // Guards the test itself: if the locale's short date already had four digits in the year, the
    // grids would pass without doing anything special.
    QCOMPARE(QLocale().dateFormat(QLocale::ShortFormat), QStringLiteral("dd.MM.yy"));
    app.module->GotoHorse(1);
    // The SQL applies 'localtime' before going back three days, so it counts from the same local
    // day as QDate::currentDate().
    const QString day = QDate::currentDate().addDays(-3).toString(QStringLiteral("dd.MM.yyyy"));
    if (opens.startsWith(QLatin1String("AdvTabWindow:")))
        namedChild<QTabWidget>(app.form.get(), "AdvTabWindow")
            ->setCurrentIndex(opens.section(u':', 1).toInt());
    else
        QTest::mouseClick(namedChild<QPushButton>(app.form.get(), qPrintable(opens)),
                          Qt::LeftButton);
    // The view may be on a page of the main window or in a window of its own, so all windows on
    // the screen are searched.
    QAbstractItemView* shown = shownView(view);
    QVERIFY(shown);
    const QStringList texts = columnTexts(shown->model(), column);
    // The column may hold other dates as well, so one matching cell is enough.
    QVERIFY2(texts.contains(day), qPrintable(texts.join(u'|')));
    // Windows opened by the buttons are closed here, while the main window is left for RunningApp
    // to end.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != app.form.get() && window->isVisible())
            window->close();
}

void TestLanguage::previewShowsEveryCommandAtItsSize() {
    RunningApp app(true, QString(), DueListAtStart::Skip, QLocale::German);
    app.form->findChild<QAction*>(QStringLiteral("View1_horse"))->trigger();
    QCOMPARE(shownPreviews().size(), 1);
    TPreviewForm* preview = shownPreviews().first();
    // A toolbar lays out its buttons when it is shown, so their positions mean nothing before the
    // window is on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(preview));
    for (const QToolBar* bar : preview->findChildren<QToolBar*>()) {
        for (QAction* action : bar->actions()) {
            if (action->isSeparator())
                continue;
            const QWidget* button = bar->widgetForAction(action);
            // A toolbar that is too narrow hides the buttons that do not fit behind an extension
            // arrow. Requiring each one visible and inside the bar catches that.
            QVERIFY2(button && button->isVisible() && bar->rect().contains(button->geometry()),
                     qPrintable(action->text()));
        }
    }
    QCOMPARE(preview->findChild<QAction*>(QStringLiteral("btn_edit_template"))->text(),
             QStringLiteral("Vorlage be&arbeiten"));
    preview->close();
}

void TestLanguage::horseListShowsWholeNames() {
    RunningApp app(false, QStringLiteral("INSERT INTO horse_info (id_horse, stable_name) VALUES "
                                         "(1, 'Mondschein'), (2, 'Wolkenläufer'), (3, 'Bo')"));
    auto* list = namedChild<DBPictureList>(app.form.get(), "DBHorseImageThumbs");
    // The size of a desktop set to large letters.
    QFont large = list->font();
    large.setPointSize(13);
    // The font changes after the list has been filled, so the item sizes must follow it rather
    // than keep those of the first layout.
    list->setFont(large);
    // Measured with the very font set on the list, so the widths match the captions as drawn.
    const QFontMetrics metrics(large);
    // The caption is drawn inside the focus frame's margins.
    const int margins =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    // Short and long names are both checked, so widths cannot suit just one of them. With margins
    // of 6 pixels, a name 90 pixels wide needs an item of at least 96.
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QModelIndex index = list->model()->index(row, 0);
        const QString name = index.data().toString();
        QVERIFY2(list->visualRect(index).width() - margins >= metrics.horizontalAdvance(name),
                 qPrintable(name));
    }
}

// Written out instead of using a Qt Test main macro, because the environment has to be set before
// the application object is constructed and Qt reads the system locale.
int main(int argc, char** argv) {
    // A German desktop, as its session sets it before any program starts.
    qputenv("LANGUAGE", "de_DE:de");
    qputenv("LANG", "de_DE.UTF-8");
    qputenv("LC_ALL", "de_DE.UTF-8");
    HoofmarkApplication app(argc, argv);
    TestLanguage test;
    // The result is 0 when every test passed, so it can serve directly as the exit status.
    return QTest::qExec(&test, argc, argv);
}

#include "test_language.moc"
