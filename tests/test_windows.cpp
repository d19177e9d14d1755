/*
 * Drives the program's real windows with simulated clicks, keys and menu actions and checks what
 * they show and return. Most tests build a data module first and then the windows that work on it,
 * using the installation and the recorded dialogs supplied by the base fixture. Message window
 * tests queue their action on a timer before opening the window, because the call that opens it
 * returns only once it has been answered. Tests that change the default locale do so before
 * building any window and restore it on the way out.
 */
#include "AboutWin.h"
#include "AddressBookWin.h"
#include "BackupWin.h"
#include "CalendarWin.h"
#include "Connection.h"
#include "DModuleWin.h"
#include "DataError.h"
#include "DayLogWin.h"
#include "DeleteWin.h"
#include "DueWin.h"
#include "EditCalendarWin.h"
#include "EditVaccWin.h"
#include "EditWormerWin.h"
#include "HelpWin.h"
#include "HomeFixture.h"
#include "HoofmarkApplication.h"
#include "HorseStatusWin.h"
#include "MainWin.h"
#include "MessageWin.h"
#include "MoneyWin.h"
#include "NoteEditWin.h"
#include "RestoreWin.h"
#include "SearchWin.h"
#include "SelectContactWin.h"
#include "SettingsWin.h"
#include "ShippedFiles.h"
#include "TestSupport.h"
#include "WeightChartWin.h"

#include <QAccessible>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

// The message window, the About box, the main window's frame and the
// application's standard error report, driven as a user would.
class TestWindows : public HomeFixture {
    Q_OBJECT
private slots:
    // Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it
    // fills a table, and the slot of the same name without the suffix then runs once per row.
    void messageWindowModesAndResults_data();
    void messageWindowModesAndResults();
    void longMessageIsShownWhole();
    void questionComesUpOverTheAskingWindow();
    void aboutBoxShowsVersionFolderAndOpensLink();
    void linksOpenTheUserGuide_data();
    void linksOpenTheUserGuide();
    void mainWindowMenuInOrder();
    void helpMenuOpensTheShippedGuide();
    void helpShowsTheGuideOfTheProgramsLanguage_data();
    void helpShowsTheGuideOfTheProgramsLanguage();
    void errorEscapingHandlerIsReportedAndProgramGoesOn();
    void firstStartDeclinedLeavesWhatWorksWithoutData();
    void everyWindowIsAnnouncedByItsTitle();
};

// Each row pairs a mode and a user action with the expected Cancel visibility and result. OK gives
// 1 and every other way out gives 2, so Escape on a notice gives 2 although no Cancel button is
// shown there.
void TestWindows::messageWindowModesAndResults_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("cancelShown");
    QTest::addColumn<int>("result");
    // clang-format off
    QTest::newRow("notice, OK") << 1 << "btn_ok" << false << 1;
    QTest::newRow("question, OK") << 0 << "btn_ok" << true << 1;
    QTest::newRow("question, Cancel") << 0 << "btn_cancel" << true << 2;
    QTest::newRow("question, close box") << 0 << "close" << true << 2;
    QTest::newRow("notice, Escape") << 1 << "escape" << false << 2;
    // clang-format on
}

void TestWindows::messageWindowModesAndResults() {
    QFETCH(int, mode);
    QFETCH(QString, action);
    QFETCH(bool, cancelShown);
    QFETCH(int, result);
    TMessageForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Message"));
    auto* ok = form.findChild<QPushButton*>(QStringLiteral("btn_ok"));
    auto* cancel = form.findChild<QPushButton*>(QStringLiteral("btn_cancel"));
    QCOMPARE(ok->text(), QStringLiteral("OK"));
    // The trailing space is part of the expected caption.
    QCOMPARE(cancel->text(), QStringLiteral("Cancel "));

    // Visibility and text are captured while the window is up and compared after it has closed.
    // Asked after Execute, isVisible would be false in every row, because the form is hidden by
    // then.
    bool sawCancel = false;
    QString shownText;
    // The zero timer fires only when an event loop runs, which here is the one inside Execute. It
    // must therefore be queued before that call, or nothing would answer the window and the test
    // would hang. Capturing locals by reference works because Execute returns before they go out
    // of scope.
    QTimer::singleShot(0, &form, [&] {
        sawCancel = cancel->isVisible();
        shownText = form.findChild<QLabel*>(QStringLiteral("messageLabel"))->text();
        // "close" and "escape" are keywords of this test; any other action is the object name of
        // the button to click.
        if (action == QLatin1String("close"))
            form.close();
        else if (action == QLatin1String("escape"))
            QTest::keyClick(&form, Qt::Key_Escape);
        else
            QTest::mouseClick(form.findChild<QPushButton*>(action), Qt::LeftButton);
    });
    QCOMPARE(form.Execute(QStringLiteral("Delete this record?"), mode), result);
    QCOMPARE(sawCancel, cancelShown);
    QCOMPARE(shownText, QStringLiteral("Delete this record?"));
}

// The window keeps its size for a short text and grows for a long one, so
// that no line of it is cut off.
void TestWindows::longMessageIsShownWhole() {
    // One form is opened twice, so the second size also shows that a window already used for a
    // short text still grows.
    TMessageForm form;
    auto* label = form.findChild<QLabel*>(QStringLiteral("messageLabel"));
    QSize shortSize;
    QSize longSize;
    bool wholeShown = false;
    QTimer::singleShot(0, &form, [&] {
        // Ends the dialog directly with result 1; the buttons do not matter here, only the size
        // noted just before.
        shortSize = form.size();
        form.done(1);
    });
    form.Execute(QStringLiteral("Delete this record?"), 0);
    // Eight copies joined by seven line breaks, so the text needs at least eight lines.
    const QString longText = QStringList(8, QStringLiteral("A line of the message.")).join('\n');
    QTimer::singleShot(0, &form, [&] {
        longSize = form.size();
        // heightForWidth gives the height the text needs at the label's present width, so a label
        // at least that tall cuts off no line.
        wholeShown = label->height() >= label->heightForWidth(label->width());
        form.done(1);
    });
    form.Execute(longText, 0);
    // The comparisons wait until both windows have closed, because a failing check returns from
    // the function it stands in, and inside the timer that would leave the dialog open. Width
    // stays at 509 in both cases; only the height may exceed 228.
    QCOMPARE(shortSize, QSize(509, 228));
    QVERIFY(wholeShown);
    QCOMPARE(longSize.width(), 509);
    QVERIFY(longSize.height() > 228);
}

// The form is built with one parent but asked for while another window is active. It must move to
// the active window for the time it is open and then go back.
void TestWindows::questionComesUpOverTheAskingWindow() {
    QWidget owner;
    owner.setGeometry(20, 20, 300, 200);
    TMessageForm form(&owner);
    QWidget asker;
    // The asker covers x 380 to 779 and y 300 to 579, the owner x 20 to 319 and y 20 to 219. They
    // do not overlap, so a centre inside the asker cannot also be over the owner.
    asker.setGeometry(380, 300, 400, 280);
    asker.show();
    asker.activateWindow();
    // Activation is asynchronous. Without this wait Execute could run before the asker has become
    // the active window.
    QVERIFY(QTest::qWaitForWindowActive(&asker));

    QWidget* shownOver = nullptr;
    QPoint centre;
    QTimer::singleShot(0, &form, [&] {
        // The parent must be read while the question is open, since the last check expects it to
        // be changed back.
        shownOver = form.parentWidget();
        centre = form.geometry().center();
        QTest::mouseClick(form.findChild<QPushButton*>(QStringLiteral("btn_ok")), Qt::LeftButton);
    });
    QCOMPARE(form.Execute(QStringLiteral("Delete this log?"), 0), 1);
    QCOMPARE(shownOver, &asker);
    QVERIFY2(asker.geometry().contains(centre),
             qPrintable(QStringLiteral("%1,%2").arg(centre.x()).arg(centre.y())));
    // Afterwards it belongs to its owner again.
    QCOMPARE(form.parentWidget(), &owner);
}

void TestWindows::aboutBoxShowsVersionFolderAndOpensLink() {
    m_home->install(false);
    TDModule module;
    // The box deletes itself once closed, so it is created on the heap and not deleted here. The
    // QPointer turns null when that happens, which is how the test notices it.
    QPointer<TAboutForm> about = new TAboutForm;
    QCOMPARE(about->windowTitle(), QStringLiteral("About"));
    QCOMPARE(about->findChild<QLabel*>(QStringLiteral("label_v"))->text(),
             QStringLiteral("Version 1.7.9"));
    QCOMPARE(about->findChild<QLabel*>(QStringLiteral("label_folder"))->text(),
             m_home->appFolder());

    about->show();
    QTest::mouseClick(about->findChild<QPushButton*>(QStringLiteral("btn_close")), Qt::LeftButton);
    // Keeps processing events until the pointer is null, so the deletion may come later than the
    // click itself.
    QTRY_VERIFY(about.isNull());
}

// Both places that carry the link are tried in two languages; the heading proves which guide was
// opened.
void TestWindows::linksOpenTheUserGuide_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("fromAbout");
    QTest::addColumn<QString>("heading");
    // clang-format off
    QTest::newRow("footer") << "en_US" << false << "Adding a horse";
    QTest::newRow("About box") << "en_US" << true << "Adding a horse";
    QTest::newRow("German footer") << "de_DE" << false << "Ein Pferd anlegen";
    QTest::newRow("German About box") << "de_DE" << true << "Ein Pferd anlegen";
    // clang-format on
}

void TestWindows::linksOpenTheUserGuide() {
    QFETCH(QString, locale);
    QFETCH(bool, fromAbout);
    QFETCH(QString, heading);
    // A default-constructed QLocale copies the current default. The guard puts it back even when a
    // failed check returns early, so later tests do not inherit this row's language.
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(locale));
    m_home->install(false);
    TDModule module;
    TMainForm form;
    // Starts with the main window's own link; the About rows replace it with the one in the box,
    // which exists only after the menu action has run.
    QLabel* link = namedChild<QLabel>(&form, "Label26");
    if (fromAbout) {
        namedChild<QAction>(&form, "About1")->trigger();
        link = namedChild<QLabel>(form.findChild<TAboutForm*>(), "linklabel");
    }
    // The build names no web site: the links name the guide and open it in
    // the program's own window, never an address nobody answers at.
    QVERIFY2(link->text().contains(QStringLiteral("Hoofmark user guide")),
             qPrintable(link->text()));
    // In the About box the label's signal is emitted directly, with its text as the argument; in
    // the footer a real mouse click is used.
    if (fromAbout)
        emit link->linkActivated(link->text());
    else
        QTest::mouseClick(link, Qt::LeftButton);
    QCOMPARE(m_dialogs->texts("url"), QStringList());
    auto* help = form.findChild<THelpForm*>();
    QVERIFY(help && help->isVisible());
    QVERIFY(help->browser()->toPlainText().contains(heading));
}

void TestWindows::mainWindowMenuInOrder() {
    m_home->install(true);
    TDModule module;
    TMainForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Hoofmark"));
    QStringList menus;
    // The texts keep their ampersands, so the comparison covers the shortcut letters as well as
    // the wording and order.
    for (QAction* menu : form.menuBar()->actions())
        menus.append(menu->text());
    QCOMPARE(menus, (QStringList{"&System", "&Horses", "&Reports", "&Calendar", "&Help"}));
    QStringList system;
    // Separators have no useful text and are written as "-", so the grouping of the entries is
    // checked too.
    for (QAction* item : form.menuBar()->actions().first()->menu()->actions())
        system.append(item->isSeparator() ? QStringLiteral("-") : item->text());
    QCOMPARE(system, (QStringList{"&Settings", "-", "&Backup", "Recovery", "Export to CSV...", "-",
                                  "&Exit"}));
    QVERIFY(form.findChild<QAction*>(QStringLiteral("About1"))->isEnabled());
    QVERIFY(form.findChild<QObject*>(QStringLiteral("AdvTabWindow")));

    // Shown first so that the last check means something: a window that was never shown would
    // count as not visible whatever Exit did.
    form.show();
    form.findChild<QAction*>(QStringLiteral("Exit1"))->trigger();
    QVERIFY(!form.isVisible());
}

void TestWindows::helpMenuOpensTheShippedGuide() {
    m_home->install(false);
    TDModule module;
    TMainForm form;
    // The guide opens in the program's own window, whatever the desktop offers.
    form.findChild<QAction*>(QStringLiteral("HoofmarkHelp1"))->trigger();
    QVERIFY(m_dialogs->texts("url").isEmpty());
    auto* help = form.findChild<THelpForm*>();
    QVERIFY(help && help->isVisible());
    QTextBrowser* browser = help->browser();
    const QString text = browser->toPlainText();
    // The topic doubles as the failure message, so a missing one is named in the output.
    for (const char* topic : {"Adding a horse", "Care records", "The calendar", "templates",
                              "Due and overdue", "Money Report", "Weight Chart", "Export to CSV",
                              "iCalendar", "Backup and recovery", "horsedata.db3"})
        QVERIFY2(text.contains(QLatin1String(topic)), topic);
    // Menus are named as they read, without their shortcut markers.
    QVERIFY2(!text.contains(u'&'), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Horses > New")));

    // The contents lead to their sections; Back returns.
    browser->setSource(QUrl(QStringLiteral("#due")));
    // A source made of a fragment alone is resolved against the current page, so the guide stays
    // loaded and its URL gains "due".
    QCOMPARE(browser->source().fragment(), QStringLiteral("due"));
    QVERIFY(namedChild<QAction>(help, "btn_back")->isEnabled());
    namedChild<QAction>(help, "btn_back")->trigger();
    // The guide was first opened without a fragment, so an empty one means Back has returned to
    // that entry.
    QVERIFY(browser->source().fragment().isEmpty());
}

void TestWindows::helpShowsTheGuideOfTheProgramsLanguage_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("menu");
    // What the guide says a backup does with the copy before it.
    QTest::addColumn<QString>("backups");
    // clang-format off
    QTest::newRow("German") << "de_DE" << "Ein Pferd anlegen" << "Pferde > Neu" << "die 10 zuletzt geschriebenen datierten Kopien bleiben erhalten";
    // Shows that the language decides and not the country: de_AT gets the same guide as de_DE.
    QTest::newRow("Austrian German") << "de_AT" << "Ein Pferd anlegen" << "Pferde > Neu" << "die 10 zuletzt geschriebenen datierten Kopien bleiben erhalten";
    QTest::newRow("English") << "en_GB" << "Adding a horse" << "Horses > New" << "the 10 dated copies written last stay";
    // No French guide ships: the English one stands in.
    QTest::newRow("French") << "fr_FR" << "Adding a horse" << "Horses > New" << "the 10 dated copies written last stay";
    // clang-format on
}

void TestWindows::helpShowsTheGuideOfTheProgramsLanguage() {
    QFETCH(QString, locale);
    QFETCH(QString, heading);
    QFETCH(QString, menu);
    QFETCH(QString, backups);
    const QLocale before;
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QLocale::setDefault(QLocale(locale));
    m_home->install(false);
    TDModule module;
    TMainForm form;
    form.findChild<QAction*>(QStringLiteral("HoofmarkHelp1"))->trigger();
    auto* help = form.findChild<THelpForm*>();
    QVERIFY(help && help->isVisible());
    const QString text = help->browser()->toPlainText();
    QVERIFY2(text.contains(heading) && text.contains(menu), qPrintable(text));
    // simplified() turns line breaks and runs of spaces into single spaces, so the phrase is found
    // even where it is broken across lines.
    QVERIFY2(text.simplified().contains(backups), qPrintable(text));
    // The sample file name is the same in every language.
    QVERIFY(text.contains(QStringLiteral("horsedata-20260302-181500.db3")));

    // The guide has the English one's contents, and each entry leads to its section.
    const auto readGuide = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // Collects the targets of the links within the page in document order; href="#due" yields
    // "due". The order matters because the two lists are compared entry by entry.
    const auto contentsOf = [](const QString& html) {
        static const QRegularExpression link(QStringLiteral("href=\"#([^\"]+)\""));
        QStringList sections;
        for (const QRegularExpressionMatch& match : link.globalMatch(html))
            sections << match.captured(1);
        return sections;
    };
    // toLocalFile gives the path of the guide on display, so the file examined is the one the
    // browser chose.
    const QString html = readGuide(help->browser()->source().toLocalFile());
    const QStringList sections = contentsOf(html);
    QCOMPARE(sections, contentsOf(readGuide(ShippedFiles::folder(QStringLiteral("help")) +
                                            QStringLiteral("/index.html"))));
    // Every entry in the contents needs an element with the matching id, or its link would lead
    // nowhere.
    for (const QString& section : sections)
        QVERIFY2(html.contains(QStringLiteral("id=\"%1\"").arg(section)), qPrintable(section));
}

// The exception leaves the click handler and unwinds into Qt's event delivery. The test passes
// only if it is turned into an error report there and never reaches this function.
void TestWindows::errorEscapingHandlerIsReportedAndProgramGoesOn() {
    QPushButton button(QStringLiteral("Fail"));
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&] {
        ++clicks;
        throw DataError(QStringLiteral("disk I/O error"));
    });
    button.show();
    // One expected entry per click, set before the first click so that the reports count as
    // foreseen.
    m_dialogs->expectedErrors = {QStringLiteral("disk I/O error"),
                                 QStringLiteral("disk I/O error")};
    QTest::mouseClick(&button, Qt::LeftButton);
    // The second click shows that the button still receives events after the first exception.
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicks, 2);
    QCOMPARE(m_dialogs->texts("error"), (QStringList{"disk I/O error", "disk I/O error"}));
}

void TestWindows::firstStartDeclinedLeavesWhatWorksWithoutData() {
    // Queued before the module and the form exist, so the answer is ready whichever of them asks.
    // 2 is also what the message window returns for Cancel.
    m_dialogs->answers = {2}; // no new register
    TDModule module;
    TMainForm form;
    TAddressBookForm addressBook(&form);
    // Needed for the label check further down: a child counts as visible only when its window is
    // shown.
    form.show();
    QVERIFY(!module.SystemOk);

    // Entries that need the register must be disabled. The name is passed as the message, so a
    // failure tells which one was not.
    for (const char* name :
         {"btn_horse_new", "btn_addressbook", "btn_Day_Log", "btn_todo", "btn_due"})
        QVERIFY2(!namedChild<QPushButton>(&form, name)->isEnabled(), name);
    for (const char* name :
         {"ExportCsv1", "New1", "Search1", "Delete1", "View1_horse", "Print1_horse",
          "EditHorseStatus1", "EditWormers1", "EditVaccinationType1", "Money1", "WeightChart1",
          "oDoList1", "ViewCalendar1", "DueAndOverdue1"})
        QVERIFY2(!namedChild<QAction>(&form, name)->isEnabled(), name);
    // These stay usable without data; Recovery must be among them because the hint below sends the
    // user there.
    for (const char* name :
         {"Settings1", "Backup1", "RestoreBackup1", "Exit1", "HoofmarkHelp1", "About1"})
        QVERIFY2(namedChild<QAction>(&form, name)->isEnabled(), name);
    QVERIFY(namedChild<QLabel>(&form, "lb_no_horses")->isVisible());
    QCOMPARE(namedChild<QLabel>(&form, "lb_no_horses_hint")->text(),
             QStringLiteral("Start Hoofmark again to be offered a new register, or bring back a "
                            "backup with System > Recovery."));

    // Reached all the same, the windows on the register say why they cannot
    // work, whichever way their statements take.
    for (int window = 0; window < 4; ++window)
        m_dialogs->expectError(QStringLiteral("Not connected"));
    // Four ways to the missing connection: the address book, the log book, the calendar and a
    // statement run directly on the connection.
    runReportingErrors([&] { addressBook.ShowAddressBook(); });
    runReportingErrors([&] { TDayLogForm::Open(&form); });
    runReportingErrors([&] { (new TCalendarForm(&form))->show(); });
    runReportingErrors([&] { module.ZConnectSqlLite->exec(QStringLiteral("SELECT 1")); });
    const QStringList errors = m_dialogs->texts("error");
    // The number of errors is left open: at least one must appear, and each must carry the same
    // plain message.
    QVERIFY(!errors.isEmpty());
    for (const QString& error : errors)
        QCOMPARE(error, QStringLiteral("Not connected"));
    // Covers every recorded dialog, not only the errors: none may come up without text.
    for (const ScriptedDialogs::Shown& shown : std::as_const(m_dialogs->shown))
        QVERIFY2(!shown.text.isEmpty(), qPrintable(shown.kind));
}

// Checks what a screen reader is told about each window: a window or dialog role, and a name equal
// to its title.
void TestWindows::everyWindowIsAnnouncedByItsTitle() {
    m_home->install(true);
    TDModule module;
    TMainForm form;
    const QString guide =
        ShippedFiles::folder(QStringLiteral("help")) + QStringLiteral("/index.html");
    // Holds functions rather than windows, so each window is created only when its turn comes and
    // is gone before the next. The string names the window in failure messages.
    const std::pair<const char*, std::function<QWidget*()>> windows[] = {
        {"main", [&] { return new TMainForm; }},
        {"due", [&] { return new TDueForm(&form); }},
        {"money", [&] { return new TMoneyForm(&form); }},
        {"weight chart", [&] { return new TWeightChartForm(&form); }},
        {"calendar", [&] { return new TCalendarForm(&form); }},
        {"log book", [&] { return new TDayLogForm(&form); }},
        {"address book", [&] { return new TAddressBookForm(&form); }},
        {"about", [&] { return new TAboutForm(&form); }},
        {"help", [&] { return new THelpForm(guide, &form); }},
        {"settings", [&] { return new TSettingsForm(&form); }},
        {"backup", [&] { return new TBackupForm(&form); }},
        {"recovery", [&] { return new TRestoreForm(&form); }},
        {"search", [&] { return new TSearchForm(&form); }},
        {"calendar entry", [&] { return new TEditCalendarForm(&form); }},
        {"message", [&] { return new TMessageForm(&form); }},
        {"contact picker", [&] { return new TSelectContactFrom(&form); }},
        {"note editor", [&] { return new TNoteEditForm(&form); }},
        {"horse status", [&] { return new THorseStatusForm(&form); }},
        {"wormers", [&] { return new TEditWormerForm(&form); }},
        {"vaccination types", [&] { return new TEditVaccForm(&form); }},
        {"delete horse", [&] { return new TAskDeleteForm(&form); }},
    };
    for (const auto& [name, make] : windows) {
        // Deleting the window here, ahead of its parent form, is sound because a QObject removes
        // itself from its parent when destroyed, so the form does not delete it again.
        std::unique_ptr<QWidget> window(make());
        // A widget with a parent is a separate window only if its window flag is set; otherwise it
        // would be embedded in the main form.
        QVERIFY2(window->isWindow(), name);
        QVERIFY2(!window->windowTitle().isEmpty(), name);
        // The interface belongs to Qt's accessibility cache and must not be deleted here. The
        // windows are not shown, so title and role must be right from construction on.
        QAccessibleInterface* announced = QAccessible::queryAccessibleInterface(window.get());
        QVERIFY2(announced, name);
        QVERIFY2(announced->role() == QAccessible::Window ||
                     announced->role() == QAccessible::Dialog,
                 qPrintable(QStringLiteral("%1: role %2").arg(name).arg(announced->role())));
        QCOMPARE(announced->text(QAccessible::Name), window->windowTitle());
    }
}

// Uses the program's own application class, which must exist before any widget is created. qExec
// returns the number of failed tests, so the exit code is 0 only when all pass.
int main(int argc, char** argv) {
    HoofmarkApplication app(argc, argv);
    TestWindows test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_windows.moc"
