#include "DModuleWin.h"
#include "DeleteWin.h"
#include "HoofmarkApplication.h"
#include "MainWin.h"
#include "ProgramWindows.h"
#include "RunningApp.h"
#include "SettingsStore.h"
#include "SettingsWin.h"
#include "TestSupport.h"
#include "Translations.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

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
};

void TestLanguage::initTestCase() {
    // As main() starts the program; the throw-away home holds no choice.
    TestHome home;
    const QString language = startLanguage();
    QCOMPARE(language, QStringLiteral("de"));
    installTranslations(*qApp, language);
}

void TestLanguage::languageFollowsDesktopUnlessChosen_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("desktop");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("German desktop") << "" << QStringList{"de-DE", "en-US"} << "de";
    QTest::newRow("Austrian desktop") << "" << QStringList{"de-AT"} << "de";
    QTest::newRow("English before German") << "" << QStringList{"en-GB", "de-DE"} << "en";
    QTest::newRow("untranslated language passed over") << "" << QStringList{"fr-FR", "de-CH"} << "de";
    QTest::newRow("no language the program speaks") << "" << QStringList{"fr-FR"} << "en";
    QTest::newRow("C locale") << "" << QStringList{"C"} << "en";
    QTest::newRow("English chosen on a German desktop") << "en" << QStringList{"de-DE"} << "en";
    QTest::newRow("German chosen on an English desktop") << "de" << QStringList{"en-US"} << "de";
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
    dialogs->modalScripts = {[&](QDialog* window) {
        caption = window->windowTitle();
        auto* language = namedChild<QComboBox>(window, "cb_language");
        for (const QLabel* each : window->findChildren<QLabel*>())
            if (each->buddy() == language)
                label = each->text();
        QCOMPARE(language->currentText(), QStringLiteral("Systemvorgabe"));
        language->setCurrentIndex(language->findText(QStringLiteral("English")));
        namedChild<QPushButton>(window, "btn_save")->click();
    }};
    TSettingsForm settings;
    QCOMPARE(settings.Execute(), 1);
    QCOMPARE(caption, QStringLiteral("Einstellungen"));
    QCOMPARE(label, QStringLiteral("&Sprache:"));
    SettingsStore store;
    QVERIFY(store.open());
    QCOMPARE(store.read(Setting::Language), QStringLiteral("en"));
    // The choice wins over the German desktop from the next start.
    QCOMPARE(startLanguage(), QStringLiteral("en"));
    Dialogs::install(nullptr);
}

void TestLanguage::programSpeaksGerman() {
    RunningApp app(true);
    QStringList menus;
    for (const QAction* menu : app.form->menuBar()->actions())
        menus.append(menu->text());
    QCOMPARE(menus, (QStringList{"&Datei", "&Pferde", "E&xtras", "P&flege", "&Hilfe"}));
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
    total->selectAll();
    QTest::keyClicks(total, QStringLiteral("12.50"));
    QTest::keyClick(total, Qt::Key_Tab);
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
    QCOMPARE(selectRows(app.home->dataFile(), "SELECT total FROM farrier ORDER BY id DESC LIMIT 1"),
             QStringList{"1234.50"});
    QCOMPARE(app.dialogs->texts("box").size(), 1);
    QVERIFY(app.dialogs->texts("error").isEmpty());
}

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
    QFile summary(home.appFolder() + QStringLiteral("/Reports/horse.fr3"));
    QVERIFY(summary.open(QIODevice::ReadOnly));
    QVERIFY(summary.readAll().contains("Pferd"));
    program.close();
    Dialogs::install(nullptr);
}

int main(int argc, char** argv) {
    // A German desktop, as its session sets it before any program starts.
    qputenv("LANGUAGE", "de_DE:de");
    qputenv("LANG", "de_DE.UTF-8");
    qputenv("LC_ALL", "de_DE.UTF-8");
    HoofmarkApplication app(argc, argv);
    TestLanguage test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_language.moc"
