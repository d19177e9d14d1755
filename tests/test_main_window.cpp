/*
 * Runs Qt Test cases against the main window by clicking its buttons and typing into its controls,
 * then compares what the window shows with what the data file holds. In most cases start() builds
 * a RunningApp on an empty or demo register, the test reaches controls by object name through
 * find(), click(), tick() and showPage(), and selectRows() reads the stored rows by the file's
 * path. Message boxes and file choices go through m_app->dialogs, which takes queued answers and
 * records what was shown, so answers and expected errors must be queued before the click that
 * needs them. cleanup() takes the application down and puts the default locale back after each
 * case, so no case relies on another. One case starts the real program as a separate process
 * instead of using m_app.
 */
#include "AddressBookWin.h"
#include "CalendarWin.h"
#include "CarePages.h"
#include "ChangeHub.h"
#include "Connection.h"
#include "DBGrid.h"
#include "DModuleWin.h"
#include "DateField.h"
#include "DayLogWin.h"
#include "DueWin.h"
#include "Encodings.h"
#include "HoofmarkApplication.h"
#include "MainWin.h"
#include "PictureList.h"
#include "RecordSet.h"
#include "RunningApp.h"
#include "SelectContactWin.h"
#include "TestSupport.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <csignal>

// The main window driven as a user would, on an empty and on the demo register.
class TestMainWindow : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this slot by its name after each test function, and after each data row of a
    // function that has rows, also when the test failed.
    void cleanup();

    // Qt Test finds the tests as private slots and runs them in the order declared here. A slot
    // whose name ends in _data is not a test: it fills the table of rows for the function of the
    // same name, which then runs once per row. A helper must therefore stay out of this section,
    // or it would be run as a test.
    void careKindsNameWhatTheRegisterHolds();
    void emptyRegisterStartsWithoutHorse();
    void pageListReachesEveryPage();
    void addHorseOnEmptyRegisterThenCareRecords();
    void newSaveDeleteOnEachPage_data();
    void newSaveDeleteOnEachPage();
    void deletingLastRecordDisablesDetails();
    void boundEditCutsPasteToColumnWidth();
    void moneyUnderCommaLocale();
    void typedNumbersReadOrRefused_data();
    void typedNumbersReadOrRefused();
    void eventClassesFollowClickedEvent();
    void newClassOrItemNeedsParent();
    void pendingEditSurvivesChangeOfHorse_data();
    void pendingEditSurvivesChangeOfHorse();
    void closeBoxPostsHorseEdit();
    void endedBySystemSavesWhatItCanWithoutQuestions();
    void endedBySystemReleasesTheDataFile_data();
    void endedBySystemReleasesTheDataFile();
    void readOnlyDataFileIsToldAtOpenAndTakesNoTyping();
    void closingPostsEveryPendingEdit_data();
    void closingPostsEveryPendingEdit();
    void unsavableEditsMayBeLeftAtClosing();
    void selectPhoto();
    void saveButtonTracking();
    void saveButtonFollowsAnyPendingChange_data();
    void saveButtonFollowsAnyPendingChange();
    void tackSizesBelongToHorse();
    void malformedStoredDateIsKept();
    void linkLabelHoverLook();
    void printWithoutTemplateNamesIt();
    void pickersWriteTheStoredForms();
    void newHorseStandsWhereTheRegisterKeepsIt();
    void horseIdsBeyondIntAndMinusOne_data();
    void horseIdsBeyondIntAndMinusOne();
    void hugeValuesShowCutAndStayWhole();
    void windowsFollowAnotherProgram_data();
    void windowsFollowAnotherProgram();
    void typingStaysWhenAnotherProgramChangesItsRow();
    void openListsFollowAnotherProgram();

private:
    // Builds the application under test, with the demo register or an empty one; extraSql puts
    // further rows or changes into the register first, such as a horse without records. A test
    // that needs another default locale sets it before this call, so that the window is built and
    // filled under it.
    void start(bool demo, const QString& extraSql = QString());
    void showPage(int index);
    // Presses a push button as the mouse would, and fails the test if the button is disabled.
    void click(const char* name);
    // Clicks a check box on its box.
    void tick(const char* name);
    // Finds a control or action of the main window by object name, at any depth. A wrong name or
    // type ends the whole test program through qFatal, so callers use the result without a null
    // check. Windows of their own, such as the log book, are searched with namedChild() instead.
    template <typename T = QWidget> T* find(const QString& name) const {
        // findChild matches the type as well as the name: asking for a QPushButton where the
        // control is a QToolButton counts as not found.
        T* widget = m_app->form->findChild<T*>(name);
        if (!widget)
            qFatal("no control %s", qPrintable(name));
        return widget;
    }
    // Today in the form the date columns use, for example 2026-02-03. It is worked out at each
    // call.
    QString today() const { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

    // The application of the running test. It is null between tests and in the test that runs the
    // program as its own process, so find() and the helpers built on it may be called only after
    // start().
    std::unique_ptr<RunningApp> m_app;
};

void TestMainWindow::start(bool demo, const QString& extraSql) {
    // cleanup() has emptied m_app by now. That matters because make_unique builds the new
    // application before the assignment would destroy an old one, and two would otherwise exist at
    // once.
    m_app = std::make_unique<RunningApp>(demo, extraSql);
}

void TestMainWindow::cleanup() {
    // The application goes first, while the test's locale is still in force; only then is the
    // default locale changed for the next test.
    m_app.reset();
    // Tests that set a German or British default would otherwise pass it on to the tests after
    // them, whose expected texts assume the C locale.
    QLocale::setDefault(QLocale::c());
}

void TestMainWindow::showPage(int index) {
    // Page 0 is the horse's profile; the care pages follow from 1, so page n is described by
    // carePages().at(n - 1).
    find<QTabWidget>("AdvTabWindow")->setCurrentIndex(index);
}

void TestMainWindow::click(const char* name) {
    auto* button = find<QPushButton>(QLatin1String(name));
    // A mouse click on a disabled button does nothing, and a test could then pass for the wrong
    // reason. The failed check leaves this helper only: the failure is recorded and the calling
    // test runs on.
    QVERIFY2(button->isEnabled(), name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestMainWindow::tick(const char* name) {
    auto* check = find<QCheckBox>(QLatin1String(name));
    // A check box may be much wider than its box and text, and a click at its centre could then
    // land on empty space that does not toggle it. The point 8 pixels from the left edge, at half
    // the height, falls on the box itself.
    QTest::mouseClick(check, Qt::LeftButton, {}, QPoint(8, check->height() / 2));
}

// Every column, template and page a care kind names is there: a slip in the
// one table of kinds would otherwise show only when that record is used.
void TestMainWindow::careKindsNameWhatTheRegisterHolds() {
    start(true);
    Connection* connection = m_app->module->ZConnectSqlLite;
    const auto columnsOf = [connection](const char* table) {
        QStringList names;
        const auto rows = connection->select(
            QStringLiteral("SELECT name FROM pragma_table_info(?)"), {QLatin1String(table)});
        for (const QVariantList& row : rows.values)
            names.append(row.at(0).toString());
        return names;
    };
    for (const CareKind& kind : careKinds()) {
        const QString where = QLatin1String(kind.table);
        const QStringList columns = columnsOf(kind.table);
        // The cost column and the day column are required of each kind. The question, cost date
        // and calendar columns are optional, marked by a null pointer, and are added only where
        // the kind names them.
        QStringList named = {QLatin1String(kind.costs.column), QLatin1String(kind.dayColumn())};
        if (kind.question.column)
            named.append(QLatin1String(kind.question.column));
        if (kind.costs.dateColumn)
            named.append(QLatin1String(kind.costs.dateColumn));
        for (const PresetSpec& preset : kind.presets)
            named.append(QLatin1String(preset.column));
        if (kind.calendar)
            named << QLatin1String(kind.calendar->dateColumn)
                  << QLatin1String(kind.calendar->contactColumn);
        for (const QString& column : named)
            QVERIFY2(columns.contains(column), qPrintable(where + u'.' + column));
        // The naming columns are alternatives: one that exists in the table is enough, unlike the
        // columns above, which must all be there.
        QVERIFY2(std::any_of(kind.namingColumns.begin(), kind.namingColumns.end(),
                             [&](const char* c) { return columns.contains(QLatin1String(c)); }),
                 qPrintable(where));
        if (kind.reportTemplate)
            QVERIFY2(QFile::exists(m_app->module->ReportsDir + QLatin1String(kind.reportTemplate)),
                     kind.reportTemplate);
        // The kind must point to a page that exists. The loop at the end checks the other
        // direction, that each page's kind points back to that same page, so the two tables cannot
        // drift apart unnoticed.
        QVERIFY2(std::any_of(carePages().begin(), carePages().end(),
                             [&](const CarePageSpec& page) { return page.index == kind.page; }),
                 qPrintable(where));
        // Only some kinds have a list below their records. Its table needs both the column that
        // ties an item to its record and the column that names the item.
        if (const CareSubList* list = kind.subList) {
            const QStringList listColumns = columnsOf(list->table);
            QVERIFY2(listColumns.contains(QLatin1String(list->parentColumn)), list->table);
            QVERIFY2(listColumns.contains(QLatin1String(list->namingColumn)), list->table);
        }
    }
    for (const CarePageSpec& page : carePages())
        QCOMPARE(page.kind().page, page.index);
}

void TestMainWindow::emptyRegisterStartsWithoutHorse() {
    start(false);
    QVERIFY(find("AdvGroupBoxInfo")->isVisible());
    // The tab bar is disabled, not hidden: without a horse there is nothing the care pages could
    // belong to. The first New horse enables it, as addHorseOnEmptyRegisterThenCareRecords shows.
    QVERIFY(!find<QTabWidget>("AdvTabWindow")->tabBar()->isEnabled());
    for (const char* hidden :
         {"AdvHorseInfo", "AdvGroupBoxHorseDetails", "AdvGroupBoxPhoto", "btn_save_horse",
          "btn_photo", "btn_horse_print", "btn_horse_preview"})
        QVERIFY2(!find(QLatin1String(hidden))->isVisible(), hidden);
    // The menu actions must follow the hidden buttons, or previewing and printing could still be
    // started without a horse.
    QVERIFY(!find<QAction>("View1_horse")->isEnabled());
    QVERIFY(!find<QAction>("Print1_horse")->isEnabled());
}

void TestMainWindow::pageListReachesEveryPage() {
    start(true);
    auto* tabs = find<QTabWidget>("AdvTabWindow");
    auto* list = find<QToolButton>("btn_all_pages");
    QCOMPARE(tabs->cornerWidget(Qt::TopRightCorner), list);
    QMenu* menu = list->menu();
    // Sent by hand, this lets the menu bring its entries and its check mark up to date without
    // opening it, which would wait for a choice.
    emit menu->aboutToShow();
    // A star marks the checked entry, so one comparison covers the names, their order and the
    // mark. As page 0 is current, the expected list has its star on the first name and on no
    // other.
    QStringList listed;
    for (const QAction* item : menu->actions())
        listed.append(item->text() + (item->isChecked() ? "*" : ""));
    QStringList pages;
    for (int page = 0; page < tabs->count(); ++page)
        pages.append(tabs->tabText(page) + (page == 0 ? "*" : ""));
    QCOMPARE(listed, pages);
    QCOMPARE(listed.last(), QStringLiteral("Documents"));
    // Triggering the entry is what choosing it from the open menu does; the tabs must then stand
    // on their last page.
    menu->actions().last()->trigger();
    QCOMPARE(tabs->currentIndex(), tabs->count() - 1);
}

void TestMainWindow::newHorseStandsWhereTheRegisterKeepsIt() {
    start(true);
    // Reads the names from the model of the picture list at the time of the call, so that it shows
    // the order after the save and not the one from the start.
    const auto listed = [this] {
        const QAbstractItemModel* horses = find<DBPictureList>("DBHorseImageThumbs")->model();
        QStringList names;
        for (int row = 0; row < horses->rowCount(); ++row)
            names.append(horses->index(row, 0).data().toString());
        return names;
    };
    // Made while the first horse is shown, the new horse is listed where the
    // register is read from at the next start: the order is one.
    QCOMPARE(m_app->module->ZQueryHorses->currentRow(), 0);
    // New is pressed while row 0 is current. A row inserted next to the current one would stand
    // second in the list, while the data file returns it last.
    click("btn_horse_new");
    QTest::keyClicks(find<QLineEdit>("DBEdit1"), QStringLiteral("Storm"));
    click("btn_save_horse");
    const QStringList stored =
        selectRows(m_app->home->dataFile(), "SELECT stable_name FROM horse_info");
    QCOMPARE(stored.last(), QStringLiteral("Storm"));
    QCOMPARE(listed(), stored);
    QCOMPARE(m_app->module->GetHorseName(), QStringLiteral("Storm"));
}

void TestMainWindow::addHorseOnEmptyRegisterThenCareRecords() {
    start(false);
    click("btn_horse_new");
    // New writes the horse to the file at once, before any Save. The row shows its presets in the
    // order selected: id 1, Mare, status 0, created today, four dates left NULL, user 1, and a
    // final 1 because the image is NULL. Empty dates must be NULL, not empty text.
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT id_horse, sex, status_id, create_date, birth, "
                        "mc_date, sold_date, buy_date, user_id, "
                        "image IS NULL FROM horse_info"),
             QStringList{QStringLiteral("1|Mare|0|%1|NULL|NULL|NULL|NULL|1|1").arg(today())});
    QVERIFY(find<QTabWidget>("AdvTabWindow")->tabBar()->isEnabled());
    QVERIFY(find("AdvHorseInfo")->isVisible());
    QVERIFY(!find("AdvGroupBoxInfo")->isVisible());
    // The flag stays set from New until the profile is saved, although the row is already in the
    // file and care records can refer to it.
    QVERIFY(m_app->form->NewHorsePending);
    QCOMPARE(find<DBPictureList>("DBHorseImageThumbs")->model()->rowCount(), 1);

    // Records can be kept for the new horse at once, before any profile Save.
    showPage(1);
    QVERIFY(find("lb_farrier_text1")->isVisible());
    click("btn_farrier_new");
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT horse_id FROM farrier"), QStringList{"1"});
    // The hint text stands on the page only while it has no records, so the first record hides it.
    QVERIFY(!find("lb_farrier_text1")->isVisible());

    showPage(0);
    QTest::keyClicks(find<QLineEdit>("DBEdit1"), QStringLiteral("Storm"));
    click("btn_save_horse");
    QVERIFY(!m_app->form->NewHorsePending);
    // Saving the profile must leave the care queries on this horse. The farrier record made before
    // the Save is still the one row shown, which proves that the horse kept its id.
    QCOMPARE(m_app->module->ZQueryFarrier->sql(),
             QStringLiteral("SELECT * FROM farrier WHERE horse_id=1"));
    QCOMPARE(m_app->module->ZQueryFarrier->rowCount(), 1);
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT stable_name FROM horse_info"),
             QStringList{"Storm"});
    QVERIFY2(m_app->dialogs->shown.isEmpty(), qPrintable(m_app->dialogs->allTexts().join('\n')));
}

void TestMainWindow::newSaveDeleteOnEachPage_data() {
    // Page number as used by showPage(). The button names are split at the commas in the order
    // new, save, delete. A NULL in the expected column means that New leaves the field empty, and
    // both %1 in a text such as "%1|%1" become today's date.
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("buttons");  // new, save, delete
    QTest::addColumn<QString>("presets");  // SQL over the new row, %1 its id
    QTest::addColumn<QString>("expected"); // %1 today
    // %date stands for today in the short format of the current locale, which is how the question
    // writes it. It is replaced separately from %1, because the stored form and the shown form of
    // a date differ.
    QTest::addColumn<QString>("question");
    // clang-format off
    QTest::newRow("Farrier") << 1 << "btn_farrier_new,btn_farrier_save,btn_farrier_delete"
                             << "SELECT date, farrier_id, total FROM farrier WHERE id=%1"
                             << "%1 00:00:00|0|NULL"
                             << "Delete the farrier record of %date?";
    QTest::newRow("Worming") << 2 << "btn_worm_new,btn_worm_save,btn_worm_delete"
                             << "SELECT date, test_date FROM worming WHERE id=%1"
                             << "%1|%1"
                             << "Delete the worming record of %date?";
    QTest::newRow("Vaccinations") << 3 << "btn_new_vacc,btn_save_vacc,btn_delete_vacc"
                                  << "SELECT date, next_due FROM vaccination WHERE id=%1"
                                  << "%1|NULL"
                                  << "Delete the vaccination record of %date?";
    QTest::newRow("Dentistry") << 4 << "btn_new_dentist,btn_save_dentist,btn_delete_dentist"
                               << "SELECT date, next_date FROM dentistry WHERE id=%1"
                               << "%1|NULL"
                               << "Delete the dentistry record of %date?";
    QTest::newRow("Veterinary") << 5 << "btn_vet_new,btn_vet_save,btn_vet_delete"
                                << "SELECT date, next_appointment FROM veterinary WHERE id=%1"
                                << "%1|NULL"
                                << "Delete the veterinary record of %date?";
    QTest::newRow("Health Check") << 6 << "btn_hl_new,btn_hl_save,btn_hl_delete"
                                  << "SELECT date, total FROM health WHERE id=%1"
                                  << "%1|NULL"
                                  << "Delete the health record of %date?";
    QTest::newRow("Training") << 7 << "btn_tr_new,btn_tr_save,btn_tr_delete"
                              << "SELECT date FROM training WHERE id=%1"
                              << "%1"
                              << "Delete the training record of %date?";
    QTest::newRow("Event Records") << 8 << "btn_ev_new,btn_ev_save,btn_ev_delete"
                                   << "SELECT date FROM events WHERE id=%1"
                                   << "%1"
                                   << "Delete the event of %date?";
    QTest::newRow("Insurance")
        << 9 << "btn_in_new,btn_in_save,btn_in_delete"
        << "SELECT start_date, end_date, status, price FROM insurance WHERE id=%1"
        << "%1|%1|Active|NULL"
        << "Delete the insurance of %date?";
    QTest::newRow("Tack") << 10 << "bn_new_tack,btn_save_tack,btn_delete_tack"
                          << "SELECT date, used FROM tack WHERE id=%1"
                          << "%1|N"
                          << "Delete the tack of %date?";
    QTest::newRow("Feed") << 11 << "btn_new_feed,btn_save_feed,btn_delete_feed"
                          << "SELECT from_date, to_date FROM feed WHERE id=%1"
                          << "%1|%1"
                          << "Delete the feeding plan of %date?";
    // clang-format on
}

void TestMainWindow::newSaveDeleteOnEachPage() {
    QFETCH(int, page);
    QFETCH(QString, buttons);
    QFETCH(QString, presets);
    QFETCH(QString, expected);
    QFETCH(QString, question);
    start(true);
    const QStringList names = buttons.split(u',');
    showPage(page);
    // The kind holds a pointer to a member of the data module, and ->* turns it into the query
    // object of this page. The page number counts from 1 and the table from 0, hence page - 1.
    RecordSet* records = m_app->module.get()->*carePages().at(page - 1).kind().query;
    // The demo horse may already have records on the page, so the test compares row counts with
    // this one and does not expect fixed numbers.
    const int before = records->rowCount();
    QCOMPARE(find<QPushButton>(names[0])->text(), QStringLiteral("New "));

    click(names[0].toLatin1());
    QCOMPARE(records->rowCount(), before + 1);
    // Browse means that no edit is pending: New has already written the row, and the reads of the
    // file below can find it.
    QCOMPARE(records->state(), RecordSet::State::Browse);
    // Taken while the new record is current. After the delete the query stands on another row or
    // on none, and the id is still needed to show that this very row is gone.
    const QString id = records->text(QStringLiteral("id"));
    QCOMPARE(selectRows(m_app->home->dataFile(), QString(presets).arg(id)),
             QStringList{QString(expected).arg(today())});
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        QStringLiteral("SELECT horse_id, user_id FROM %1 WHERE id=%2")
                            .arg(records->tableName(), id)),
             QStringList{"1|1"});
    // Save with nothing typed writes nothing and asks nothing.
    click(names[1].toLatin1());
    QVERIFY(m_app->dialogs->shown.isEmpty());

    // The first Delete is answered with 2, Cancel, and must leave the row; the second with 1, OK,
    // and removes it. The same question must have been asked both times.
    m_app->dialogs->answers = {2, 1};
    click(names[2].toLatin1());
    QCOMPARE(records->rowCount(), before + 1);
    click(names[2].toLatin1());
    QCOMPARE(records->rowCount(), before);
    QCOMPARE(
        selectRows(
            m_app->home->dataFile(),
            QStringLiteral("SELECT count(*) FROM %1 WHERE id=%2").arg(records->tableName(), id)),
        QStringList{"0"});
    const QString asked = QString(question).replace(
        "%date", QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    QCOMPARE(m_app->dialogs->texts("message"), (QStringList{asked, asked}));
    QCOMPARE(m_app->dialogs->shown.first().mode, 0);
}

void TestMainWindow::deletingLastRecordDisablesDetails() {
    start(true);
    showPage(9); // Bramble has one insurance policy
    QVERIFY(find("grp_insurance_insurance_details")->isEnabled());
    QVERIFY(!find("lb_in_text1")->isVisible());
    // Read before the delete, since the policy's row and its start date are gone afterwards. The
    // date is shown in the locale's short form, as in the question.
    const QString started = QLocale().toString(
        Encoding::readDate(m_app->module->ZQueryInsurance->value(QStringLiteral("start_date"))),
        QLocale::ShortFormat);
    click("btn_in_delete");
    // The question names the record by its kind, its day and its company.
    QCOMPARE(
        m_app->dialogs->texts("message"),
        QStringList{QStringLiteral("Delete the insurance of %1 (Stirrup Mutual)?").arg(started)});
    QVERIFY(!find("grp_insurance_insurance_details")->isEnabled());
    QVERIFY(find("lb_in_text1")->isVisible());
    // A new record must bring the details back to life: what disables them is the empty list, not
    // the deletion as such.
    click("btn_in_new");
    QVERIFY(find("grp_insurance_insurance_details")->isEnabled());
    QVERIFY(!find("lb_in_text1")->isVisible());
}

void TestMainWindow::boundEditCutsPasteToColumnWidth() {
    start(true);
    auto* name = find<QLineEdit>("DBEdit1");
    // The limit is the width of the column, 45 characters. Pasting goes past the keyboard, so it
    // is tested apart from typing: of 10,000 characters the first 45 are kept. The registered name
    // is read as well, to show that the rest of the row was left alone.
    QCOMPARE(name->maxLength(), 45);
    name->setFocus();
    name->selectAll();
    QGuiApplication::clipboard()->setText(QString(10000, u'x'));
    name->paste();
    click("btn_save_horse");
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT length(stable_name), reg_name FROM horse_info WHERE id_horse=1"),
             QStringList{"45|Bramblewood Lady"});
}

void TestMainWindow::moneyUnderCommaLocale() {
    // Set before start() so that the amounts are already written with a comma when the window
    // first shows them.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    start(true);
    showPage(1);
    auto* total = find<QLineEdit>("e_farrier_total");
    QCOMPARE(total->text(), QStringLiteral("95,00"));
    total->setFocus();
    total->selectAll();
    QTest::keyClicks(total, QStringLiteral("1234,5"));
    // Leaving the box is what puts the amount into its full form: 1234,5 becomes 1234,50. In the
    // file it stands as 1234.50, with a point whatever the locale, so that the register reads the
    // same on every machine.
    QTest::keyClick(total, Qt::Key_Tab);
    QCOMPARE(total->text(), QStringLiteral("1234,50"));
    click("btn_farrier_save");
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT total FROM farrier WHERE id=1"),
             QStringList{"1234.50"});

    // Letters do not get into the box; the stored amount and the rest of the row stay.
    total->setFocus();
    total->selectAll();
    // The old amount is selected, so a letter that was accepted would replace it. Since each
    // letter is refused, the selection stays and the box still reads 1234,50 after Tab.
    QTest::keyClicks(total, QStringLiteral("zwoelf"));
    QTest::keyClick(total, Qt::Key_Tab);
    QVERIFY(m_app->dialogs->shown.isEmpty());
    QCOMPARE(total->text(), QStringLiteral("1234,50"));
    // Posting directly shows that nothing of the refused letters is waiting in the record; the
    // notes are read along with the amount to show that the row is whole.
    m_app->module->ZQueryFarrier->post();
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT total, notes FROM farrier WHERE id=1"),
             QStringList{"1234.50|Full set, front pads."});
}

void TestMainWindow::typedNumbersReadOrRefused_data() {
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("page");
    // Named e_, the table, another underscore and the column; the test takes the column from this
    // name. An empty refusal means that no box may appear.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    // Where the input is refused this is the value the demo register held before, 95.00 or 45,
    // because a refused text must not replace it.
    QTest::addColumn<QString>("stored"); // SQL over row 1 of the page's table
    QTest::addColumn<QString>("refusal");
    const QLocale english(QLocale::English, QLocale::UnitedKingdom);
    const QLocale german(QLocale::German, QLocale::Germany);
    // clang-format off
    QTest::newRow("grouped amount") << english << 1 << "e_farrier_total"
                                    << "1,265.5"
                                    << "1265.50"
                                    << "";
    // In English the comma can only group, and "50" is not a group of three. Taking it as 1250 or
    // as 12.50 would be a guess about money, so the input is refused. The German row after it is
    // the mirror case.
    QTest::newRow("comma for a decimal point in English") << english << 1 << "e_farrier_total"
                                                          << "12,50"
                                                          << "95.00"
                                                          << "\"12,50\" is not an amount";
    QTest::newRow("point for a decimal comma in German") << german << 1 << "e_farrier_total"
                                                         << "12.50"
                                                         << "95.00"
                                                         << "\"12.50\" is not an amount";
    // The letter is stopped at the keyboard, so the box holds 12 when Save is pressed, and nothing
    // is left to refuse.
    QTest::newRow("letters are not taken") << english << 1 << "e_farrier_total"
                                           << "12a"
                                           << "12.00"
                                           << "";
    QTest::newRow("amount longer than the column") << english << 1 << "e_farrier_total"
                                                   << "1234567.89"
                                                   << "95.00"
                                                   << "The largest amount is 999,999.99.";
    // A run of digits without any sign is held to the same limit, and the refusal writes that
    // limit in the user's own locale: 999.999,99 in German, 999,999.99 in English.
    QTest::newRow("digits longer than the column") << german << 1 << "e_farrier_total"
                                                   << "99999999999"
                                                   << "95.00"
                                                   << "The largest amount is 999.999,99.";
    // The minus sign takes one place of the column: -99999.99 is as long as 999999.99, nine
    // characters each, so a negative amount can have one digit fewer.
    QTest::newRow("largest amount") << english << 1 << "e_farrier_total"
                                    << "-99,999.99"
                                    << "-99999.99"
                                    << "";
    QTest::newRow("grouped minutes") << english << 7 << "e_training_length"
                                     << "1,200"
                                     << "1200"
                                     << "";
    QTest::newRow("German grouped minutes") << german << 7 << "e_training_length"
                                            << "1.200"
                                            << "1200"
                                            << "";
    // Whole numbers follow the same grouping rule: 1,200 is 1200, but 1,20 has an unfinished group
    // and the stored 45 minutes stay.
    QTest::newRow("unfinished group of minutes") << english << 7 << "e_training_length"
                                                 << "1,20"
                                                 << "45"
                                                 << "\"1,20\" is not a whole number.";
    // clang-format on
}

void TestMainWindow::typedNumbersReadOrRefused() {
    QFETCH(QLocale, locale);
    QFETCH(int, page);
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QFETCH(QString, refusal);
    QLocale::setDefault(locale);
    start(true);
    showPage(page);
    const CarePageSpec& decl = carePages().at(page - 1);
    // Everything from the third part of the name on: "e_farrier_total" gives "total". A column
    // with an underscore in its own name is kept whole, as "size_bit" would be from
    // "e_tack_size_bit".
    const QString column = box.section(u'_', 2);
    auto* edit = find<QLineEdit>(box);
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, typed);
    // Save pressed straight after the typing writes only what was read.
    click(decl.buttons.saveName);
    QCOMPARE(
        selectRows(m_app->home->dataFile(),
                   QStringLiteral("SELECT %1 FROM %2 WHERE id=1").arg(column, decl.kind().table)),
        QStringList{stored});
    const QStringList boxes = m_app->dialogs->texts("box");
    if (refusal.isEmpty()) {
        QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('\n')));
    } else {
        // One refusal, one box: the click on Save both takes the focus from the field and asks for
        // a write, and the user must not be told twice.
        QCOMPARE(boxes.size(), 1);
        QVERIFY2(boxes.first().contains(refusal), qPrintable(boxes.first()));
    }
}

void TestMainWindow::eventClassesFollowClickedEvent() {
    start(true);
    m_app->module->GotoHorse(2);
    showPage(8);
    // On arrival at the horse the classes belong to the first event, which has one. The counts
    // that follow show the list changing with the event.
    QCOMPARE(m_app->module->ZQEventRecords->rowCount(), 1);
    QCOMPARE(m_app->module->ZQEventRecords->text(QStringLiteral("class_name")),
             QStringLiteral("BE90 Open"));

    auto* events = find<DBGrid>("DBAdvEventGrid");
    const QRect second = events->visualRect(events->model()->index(1, 1));
    // An item view receives its mouse events through its viewport, and visualRect() gives
    // positions in the viewport, so the click has to be sent there and not to the grid itself.
    QTest::mouseClick(events->viewport(), Qt::LeftButton, {}, second.center());
    QCOMPARE(m_app->module->ZQueryEvents->text(QStringLiteral("event_name")),
             QStringLiteral("County Show"));
    QCOMPARE(m_app->module->ZQEventRecords->rowCount(), 2);

    click("btn_newclass");
    QCOMPARE(m_app->module->ZQEventRecords->rowCount(), 3);
    // The new class must carry both the clicked event, 3, and the horse, 2. The highest id is the
    // row just added.
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT event_id, horse_id FROM event_records ORDER BY id DESC LIMIT 1"),
             QStringList{"3|2"});

    // A cell typed into in place is written by the list's Save.
    auto* classes = find<DBGrid>("DBClassGrid");
    // Writes through the model, as the cell editor does when the typing is finished. Of the 60
    // characters 45 are stored, so the grid keeps to the column width just as the bound text
    // fields do.
    classes->model()->setData(
        classes->model()->index(m_app->module->ZQEventRecords->currentRow(), 0), QString(60, u'c'));
    click("btn_save_class");
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT length(class_name) FROM event_records ORDER BY id DESC LIMIT 1"),
             QStringList{"45"});
    // Unlike the Delete of a care record, the Delete of a class asks no question, which the empty
    // list of dialogs confirms.
    click("btn_deleteclass");
    QCOMPARE(m_app->module->ZQEventRecords->rowCount(), 2);
    QVERIFY(m_app->dialogs->shown.isEmpty());
}

void TestMainWindow::newClassOrItemNeedsParent() {
    // Horse 4 comes without events and feeding plans, a case the test needs for both lists.
    start(true,
          QStringLiteral("INSERT INTO horse_info (id_horse, stable_name) VALUES (4, 'Lonely')"));
    m_app->module->GotoHorse(4);
    showPage(8);
    QVERIFY(!find("grp_events_classes")->isEnabled());
    // The lists' buttons are out of reach while their group is disabled; were
    // they reached, they would add nothing.
    find("grp_events_classes")->setEnabled(true);
    click("btn_newclass");
    find("grp_feed_feed")->setEnabled(true);
    showPage(11);
    find("grp_feed_feed")->setEnabled(true);
    click("btn_new_feeditem");
    QCOMPARE(m_app->dialogs->texts("box"),
             (QStringList{"Select/Create Event First!", "Select/Create Feed First!"}));

    // The first plan opens its item list for the first item.
    click("btn_new_feed");
    // With no plan there was nothing to open the item query for, and adding the plan alone does
    // not open it. The first New item must open the query and then add its row.
    QVERIFY(!m_app->module->ZQFeedItems->isOpen());
    click("btn_new_feeditem");
    QCOMPARE(m_app->module->ZQFeedItems->rowCount(), 1);
    // Compares feed_id with the newest plan inside the query, so that the test need not know the
    // id: 4|1 means horse 4 and a match.
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT horse_id, feed_id = (SELECT max(id) FROM feed) FROM feed_item "
                        "WHERE horse_id=4"),
             QStringList{"4|1"});
}

void TestMainWindow::pendingEditSurvivesChangeOfHorse_data() {
    // Selects whether the write that is caused by picking another horse succeeds or is turned down
    // by the database.
    QTest::addColumn<bool>("refused");
    // clang-format off
    QTest::newRow("posted") << false;
    QTest::newRow("refused by the database") << true;
    // clang-format on
}

void TestMainWindow::pendingEditSurvivesChangeOfHorse() {
    QFETCH(bool, refused);
    start(true);
    if (refused) {
        // A TEMP trigger exists only for the connection that made it, so it has to be created on
        // the application's own connection. It aborts each update of the table, which stands in
        // for any refusal by the database, while reading goes on as usual.
        execOnConnection(m_app->module->ZConnectSqlLite,
                         "CREATE TEMP TRIGGER no_edits BEFORE UPDATE ON farrier "
                         "BEGIN SELECT RAISE(ABORT, 'read only'); END");
        // The data module's notice, then the error report of the pick.
        m_app->dialogs->expectedErrors = {QStringLiteral("Post Error: read only"),
                                          QStringLiteral("read only")};
    }
    showPage(1);
    auto* notes = find<QPlainTextEdit>("m_farrier_notes");
    notes->setFocus();
    // Ctrl+End puts the cursor behind the stored text, so the typing is appended and the old notes
    // can still be recognised in the result.
    QTest::keyClick(notes, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(notes, QStringLiteral(" Check heels."));
    auto* horses = find<DBPictureList>("DBHorseImageThumbs");
    // No Save is pressed: picking the second horse must itself post the farrier record that is
    // being edited, before the page moves on to the other horse's records.
    QTest::mouseClick(horses->viewport(), Qt::LeftButton, {},
                      horses->visualRect(horses->model()->index(1, 0)).center());
    if (!refused) {
        // The posted case ends here: the edit is in Bramble's record, and the box now shows Duke's
        // notes and not the text that was typed.
        QCOMPARE(m_app->module->GetHorseName(), QStringLiteral("Duke"));
        QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT notes FROM farrier WHERE id=1"),
                 QStringList{"Full set, front pads. Check heels."});
        QCOMPARE(notes->toPlainText(), QStringLiteral("Studs fitted for eventing."));
        return;
    }
    // The pick is undone: the horse, its profile, the list and the page agree.
    QVERIFY(m_app->dialogs->allTexts().join('\n').contains(QStringLiteral("read only")));
    QCOMPARE(m_app->module->GetHorseName(), QStringLiteral("Bramble"));
    QCOMPARE(horses->currentIndex().row(), 0);
    QCOMPARE(find<QLineEdit>("DBEdit1")->text(), QStringLiteral("Bramble"));
    QCOMPARE(notes->toPlainText(), QStringLiteral("Full set, front pads. Check heels."));
    // The record is still being edited, so the typing can be saved later. The file keeps the old
    // notes until then.
    QVERIFY(m_app->module->ZQueryFarrier->isEditing());
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT notes FROM farrier WHERE id=1"),
             QStringList{"Full set, front pads."});

    // With the trigger gone the same pending edit can be written. New posts it before adding its
    // own row, and each row in the list must still belong to horse 1: a half-undone pick would
    // give the new record to the other horse.
    execOnConnection(m_app->module->ZConnectSqlLite, "DROP TRIGGER no_edits");
    click("btn_farrier_new");
    const RecordSet* farrier = m_app->module->ZQueryFarrier;
    for (int row = 0; row < farrier->rowCount(); ++row)
        QCOMPARE(farrier->value(row, QStringLiteral("horse_id")).toInt(), 1);
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT notes FROM farrier WHERE id=1"),
             QStringList{"Full set, front pads. Check heels."});
}

void TestMainWindow::closeBoxPostsHorseEdit() {
    start(true);
    auto* breed = find<QLineEdit>("DBEdit2");
    breed->setFocus();
    breed->selectAll();
    QTest::keyClicks(breed, QStringLiteral("Irish Sport Horse"));
    // Goes through the window's close event, as its close box does, and not through the Exit
    // button. The field still has the focus, so its typing has to be taken over and posted on the
    // way out.
    m_app->form->close();
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT breed FROM horse_info WHERE id_horse=1"),
             QStringList{"Irish Sport Horse"});
}

namespace {

// The lock stands beside the data file while a program has it open. The name starts with a dot and
// is built from the data file's name.
QString lockFileOf(const TestHome& home) {
    return home.appFolder() + QStringLiteral("/Data/.horsedata.db3.lock");
}

// Reads the whole event log at each call. A log that is not there yet gives an empty text, so a
// test can poll this function from the moment the program starts.
QString logFileOf(const TestHome& home) {
    QFile file(home.appFolder() + QStringLiteral("/log.txt"));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

// Log-out or shut-down: what was typed is saved as Exit saves it; typing a
// field cannot take is written to the event log, which outlives the run,
// with its window and field; nothing waits for an answer.
void TestMainWindow::endedBySystemSavesWhatItCanWithoutQuestions() {
    start(true);
    auto* breed = find<QLineEdit>("DBEdit2");
    breed->setFocus();
    breed->selectAll();
    QTest::keyClicks(breed, QStringLiteral("Irish Sport Horse"));
    showPage(6);
    // New writes its row at once, so the row itself is in the file before the end comes; only the
    // weight typed afterwards is at stake.
    click("btn_hl_new");
    auto* weight = find<QLineEdit>("e_health_weight");
    weight->setFocus();
    // "452 k" can be typed but cannot be read as a weight, so this text is still in the field,
    // unsaved, when the signal arrives.
    QTest::keyClicks(weight, QStringLiteral("452 k"));
    const int healthRows = selectRows(m_app->home->dataFile(), "SELECT id FROM health").size();
    // Forgets what was shown so far, so that the check after the run covers only the time of
    // closing.
    m_app->dialogs->shown.clear();

    // The signal is raised from a timer, and so only once run() has its event loop going. Raised
    // before run(), it would arrive while nothing is there to act on it.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });
    QCOMPARE(m_app->run(), 0);
    QVERIFY2(m_app->dialogs->shown.isEmpty(), qPrintable(m_app->dialogs->allTexts().join('\n')));
    const TestHome& home = *m_app->home;
    // The lock outlives the event loop and is released when the application closes its data file.
    // Checking it on both sides of close() shows that the release happens there.
    QVERIFY(QFile::exists(lockFileOf(home)));
    m_app->close();
    QVERIFY(!QFile::exists(lockFileOf(home)));

    QCOMPARE(selectRows(home.dataFile(), "SELECT breed FROM horse_info WHERE id_horse=1"),
             QStringList{"Irish Sport Horse"});
    // The refused weight must cost neither the breed, which is saved, nor the health record, whose
    // row stays.
    QCOMPARE(selectRows(home.dataFile(), "SELECT id FROM health").size(), healthRows);
    const QString log = logFileOf(home);
    QVERIFY2(log.contains(QStringLiteral("Not saved when Hoofmark was ended: Hoofmark > "
                                         "Weight (kg): \"452 k\"")),
             qPrintable(log));
    // The field's own refusal is there too, in place of the box it would show.
    QVERIFY2(log.contains(QStringLiteral("\"452 k\" is not a weight.")), qPrintable(log));
}

// The real program, ended by the system while it runs: it closes as on Exit
// and leaves no lock that the next start would have to take over.
void TestMainWindow::endedBySystemReleasesTheDataFile_data() {
    // The second row ends the program while a message window waits for an answer, so the end has
    // to get through a modal dialog as well.
    QTest::addColumn<bool>("askingAtStart");
    // clang-format off
    QTest::newRow("running") << false;
    QTest::newRow("asking a question at the start") << true;
    // clang-format on
}

void TestMainWindow::endedBySystemReleasesTheDataFile() {
    QFETCH(bool, askingAtStart);
    TestHome home;
    home.install(true);
    home.writeSetting(QStringLiteral("due_startup"), 0);
    // The start then tells of another program's log in the message window.
    if (askingAtStart)
        leaveLogOfAnotherRegister(home.dataFile(), "UPDATE horse_info SET breed='Cob'");
    QProcess program;
    // Passes the program's error output on to the test's own, where it helps to explain a start
    // that failed.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(HOOFMARK_PROGRAM), {});
    QVERIFY(program.waitForStarted(20000));
    // The log entry tells that the data file has been opened. Ending the program sooner could find
    // it without a lock, and the last check would then prove nothing.
    QTRY_VERIFY_WITH_TIMEOUT(logFileOf(home).contains(QStringLiteral("Open Database: ")), 20000);
    QVERIFY(QFile::exists(lockFileOf(home)));
    program.terminate();
    QVERIFY(program.waitForFinished(20000));
    // A process killed by a signal is reported as CrashExit. NormalExit with code 0 therefore
    // means that the program took the request, left its event loop and returned from main.
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(!QFile::exists(lockFileOf(home)));
}

// A data file on read-only media is said so once at the open; its fields
// take no typing that could not be saved, and a button that would change a
// record says why, once.
void TestMainWindow::readOnlyDataFileIsToldAtOpenAndTakesNoTyping() {
    // In place before start(), so that the register is already read-only when it is opened. It is
    // held in a variable because it must last for the whole test.
    const ReadOnlyDataFiles readOnly;
    start(true);
    const QString dataFile = m_app->home->dataFile();
    QCOMPARE(m_app->dialogs->texts("message"),
             QStringList{"The data file " + dataFile +
                         " is read-only: Hoofmark shows the register, but no change can be "
                         "saved.\nTo make changes, make the file writable (or copy it where you "
                         "can write) and start Hoofmark again."});
    // The notice from the open has been checked; the counts below are about what comes after it.
    m_app->dialogs->shown.clear();

    auto* breed = find<QLineEdit>("DBEdit2");
    const QString before = breed->text();
    breed->setFocus();
    QTest::keyClicks(breed, QStringLiteral("Irish"));
    QCOMPARE(breed->text(), before);
    // The keys are turned away before an edit begins. If the record went into editing, closing
    // would later try to post it and fail.
    QVERIFY(!m_app->module->ZQueryHorses->isEditing());

    showPage(1);
    const int rows = m_app->module->ZQueryFarrier->rowCount();
    m_app->dialogs->expectError(QStringLiteral("The data file is read-only"));
    click("btn_farrier_new");
    QCOMPARE(m_app->dialogs->allTexts(),
             QStringList{"error: The data file is read-only: no change can be saved."});
    QCOMPARE(m_app->module->ZQueryFarrier->rowCount(), rows);
    m_app->form->close();
    // Closing adds no message: nothing is pending, so there is nothing that could not be saved.
    QCOMPARE(m_app->dialogs->allTexts().size(), 1);
}

void TestMainWindow::closingPostsEveryPendingEdit_data() {
    // Object name of the query in the data module. The rows cover a care record and the two kinds
    // of list below one, since each has to be posted at closing.
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("table");
    QTest::addColumn<bool>("refused");
    // clang-format off
    QTest::newRow("care record") << "ZQueryFarrier"
                                 << "notes"
                                 << "farrier" << false;
    QTest::newRow("event class") << "ZQEventRecords"
                                 << "position"
                                 << "event_records" << false;
    QTest::newRow("feed item") << "ZQFeedItems"
                               << "units"
                               << "feed_item" << false;
    QTest::newRow("refused care record") << "ZQueryFarrier"
                                         << "notes"
                                         << "farrier" << true;
    // clang-format on
}

void TestMainWindow::closingPostsEveryPendingEdit() {
    QFETCH(QString, query);
    QFETCH(QString, column);
    QFETCH(QString, table);
    QFETCH(bool, refused);
    start(true);
    if (refused) {
        execOnConnection(m_app->module->ZConnectSqlLite,
                         QStringLiteral("CREATE TEMP TRIGGER no_edits BEFORE UPDATE ON %1 "
                                        "BEGIN SELECT RAISE(ABORT, 'read only'); END")
                             .arg(table));
        m_app->dialogs->expectError(QStringLiteral("Post Error: read only"));
    }
    // The edit is made in the query itself, without a control, so that closing has to find it
    // among the records and cannot rely on a field losing the focus.
    auto* records = m_app->module->findChild<RecordSet*>(query);
    QVERIFY(records && !records->isEmpty());
    const QString id = records->text(QStringLiteral("id"));
    const QString typed = QStringLiteral("typed before closing");
    records->setValue(column, typed);
    // A refused row: the error's OK, then Cancel to closing without it.
    m_app->dialogs->answers = {1, 2};
    // close() returns false when the window refuses to close. A refused row must leave everything
    // as it was: the window visible, the record still in editing with the typed text, and the file
    // unchanged. An accepted one is the opposite in each point.
    QCOMPARE(m_app->form->close(), !refused);
    QCOMPARE(m_app->form->isVisible(), refused);
    QCOMPARE(records->text(column), typed);
    QCOMPARE(records->isEditing(), refused);
    QCOMPARE(
        selectRows(
            m_app->home->dataFile(),
            QStringLiteral("SELECT %1 = '%2' FROM %3 WHERE id=%4").arg(column, typed, table, id)),
        QStringList{refused ? "0" : "1"});
}

void TestMainWindow::unsavableEditsMayBeLeftAtClosing() {
    start(true);
    const QString dataFile = m_app->home->dataFile();
    // Both tables in full, in a fixed order, so that at the end any change to any row would show.
    const QStringList before = selectRows(dataFile, "SELECT * FROM horse_info ORDER BY id_horse") +
                               selectRows(dataFile, "SELECT * FROM notes ORDER BY idnotes");
    // SQLite refuses every write from now on, as it does into a read-only
    // data file (which root could write all the same).
    m_app->module->ZConnectSqlLite->exec(QStringLiteral("PRAGMA query_only=1"));
    // The note's save, then each Exit.
    m_app->dialogs->expectedErrors = {QStringLiteral("readonly"),
                                      QStringLiteral("Post Error: attempt to write"),
                                      QStringLiteral("Post Error: attempt to write")};
    auto* breed = find<QLineEdit>("DBEdit2");
    breed->setFocus();
    QTest::keyClick(breed, Qt::Key_End);
    QTest::keyClicks(breed, QStringLiteral(" cross"));
    click("btn_Day_Log");
    auto* log = m_app->form->findChild<TDayLogForm*>();
    // The editor is modal, so the click on Edit does not return before it is closed. What is to be
    // done in it must be queued beforehand: type into the subject, then press Save.
    m_app->dialogs->modalScripts = {[](QDialog* editor) {
        QTest::keyClicks(namedChild<QLineEdit>(editor, "e_subject"), QStringLiteral(" typed"));
        namedChild<QPushButton>(editor, "btn_save")->click();
    }};
    QTest::mouseClick(namedChild<QPushButton>(log, "btn_Edit"), Qt::LeftButton);
    // The save failed, yet the note keeps the typed subject as a pending edit. It is read here
    // because both the question and the event log must name the note by it.
    const QString subject = log->findChild<RecordSet*>("ZQueryNotes")->text("subject");
    QVERIFY(subject.endsWith(QStringLiteral(" typed")));

    // Exit says what cannot be saved and, on Cancel, keeps the window and the typing.
    m_app->dialogs->shown.clear();
    // The first answer is the OK to the error message, the second is Cancel to the question about
    // closing.
    m_app->dialogs->answers = {1, 2};
    click("btn_exit");
    QVERIFY(m_app->form->isVisible());
    const QStringList messages = m_app->dialogs->texts("message");
    QCOMPARE(messages.size(), 2);
    QVERIFY(messages.first().startsWith(QStringLiteral("Post Error: ")));
    // "Post Error: " is 12 characters long; what follows it is the database's own reason, which
    // the question must repeat.
    const QString reason = messages.first().mid(12);
    QVERIFY(reason.contains(QStringLiteral("readonly")));
    const QString horse = m_app->module->GetHorseName();
    QCOMPARE(messages.last(),
             QStringLiteral("Hoofmark could not save your changes: %1\n\nNot saved: the horse "
                            "\"%2\"; the log book note \"%3\".\n\nClose without saving these "
                            "changes? OK closes Hoofmark and they are lost; Cancel keeps the "
                            "window open with the changes.")
                 .arg(reason, horse, subject));
    QCOMPARE(m_app->dialogs->shown.last().mode, 0);
    QVERIFY(breed->text().endsWith(QStringLiteral(" cross")));
    QVERIFY(m_app->module->ZQueryHorses->isEditing());

    // OK closes, and only then is the typing dropped.
    m_app->dialogs->answers = {1, 1};
    click("btn_exit");
    QVERIFY(!m_app->form->isVisible());
    QVERIFY(!m_app->module->ZQueryHorses->isEditing());
    // The log is the lasting trace of what was given up, so it must name the same horse and note
    // as the question did.
    QVERIFY(m_app->module->EventLog()->last().endsWith(
        QStringLiteral(": Closed without saving: the horse \"%1\"; the log book note \"%2\"")
            .arg(horse, subject)));
    QCOMPARE(selectRows(dataFile, "SELECT * FROM horse_info ORDER BY id_horse") +
                 selectRows(dataFile, "SELECT * FROM notes ORDER BY idnotes"),
             before);
}

void TestMainWindow::selectPhoto() {
    start(true);
    m_app->module->GotoHorse(2);
    // The picture as hex text, so that its bytes can be compared as a string.
    const QString before =
        selectRows(m_app->home->dataFile(), "SELECT hex(image) FROM horse_info WHERE id_horse=2")
            .first();

    QTemporaryFile notAPicture;
    QVERIFY(notAPicture.open());
    notAPicture.write("this is not a picture");
    // Closing writes the bytes out. The file itself remains until the object is destroyed, so it
    // can still be chosen below.
    notAPicture.close();
    // The next file dialog returns this name. A file that cannot be read as a picture is answered
    // with one box, and the stored picture stays byte for byte.
    m_app->dialogs->files = {notAPicture.fileName()};
    click("btn_photo");
    QCOMPARE(m_app->dialogs->texts("box").size(), 1);
    QCOMPARE(
        selectRows(m_app->home->dataFile(), "SELECT hex(image) FROM horse_info WHERE id_horse=2")
            .first(),
        before);

    QImage image(8, 6, QImage::Format_RGB32);
    image.fill(Qt::red);
    QTemporaryFile picture(QDir::tempPath() + "/photoXXXXXX.png");
    QVERIFY(picture.open());
    image.save(&picture, "PNG");
    picture.close();
    QFile file(picture.fileName());
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file's own bytes are expected in the register: the picture is stored as it is and not
    // encoded again. SQLite's hex() writes capital letters, hence toUpper() in the comparison.
    const QByteArray bytes = file.readAll();

    auto* registration = find<QLineEdit>("DBEdit53");
    registration->setFocus();
    QTest::keyClick(registration, Qt::Key_End);
    // Leaves an unsaved change in the same horse row. Storing the photo must take it along and
    // neither lose it nor fail on it.
    QTest::keyClicks(registration, QStringLiteral(" II"));
    m_app->dialogs->files = {picture.fileName()};
    click("btn_photo");
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT hex(image), reg_name FROM horse_info WHERE id_horse=2"),
             QStringList{QString::fromLatin1(bytes.toHex().toUpper()) + "|Dukes Delight II"});
    // Storing the photo must leave the user on the same horse, both in the list and in the data
    // module.
    QCOMPARE(find<DBPictureList>("DBHorseImageThumbs")->currentIndex().row(), 1);
    QCOMPARE(m_app->module->GetHorseId(), 2);

    m_app->dialogs->files.clear(); // cancelled
    click("btn_photo");
    // Still the one box from the unreadable file: cancelling the choice says nothing.
    QCOMPARE(m_app->dialogs->texts("box").size(), 1);
}

void TestMainWindow::saveButtonTracking() {
    start(true);
    showPage(1);
    auto* save = find<QPushButton>("btn_farrier_save");
    QVERIFY(save->isEnabled());
    // Nothing to write: the button stays as it is.
    click("btn_farrier_save");
    QVERIFY(save->isEnabled());
    // Takes the shoe mark off, which starts an edit; saving it disables the button. Ticking trim
    // is the next change and enables it again, and the row ends as Y|N.
    tick("cb_farrier_shoe");
    click("btn_farrier_save");
    QVERIFY(!save->isEnabled());
    tick("cb_farrier_trim");
    QVERIFY(save->isEnabled());
    click("btn_farrier_save");
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT trim, shoe FROM farrier WHERE id=1"),
             QStringList{"Y|N"});
    QVERIFY(!save->isEnabled());

    // A change on the Worming page enables the Farrier Save button as well.
    showPage(2);
    auto* quantity = find<QLineEdit>("e_worming_amount_used");
    quantity->setFocus();
    QTest::keyClicks(quantity, QStringLiteral("2"));
    // The button follows the edits of all pages, not just those of its own page, so it is enabled
    // by a quantity typed for another record.
    QVERIFY(save->isEnabled());
}

void TestMainWindow::saveButtonFollowsAnyPendingChange_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("control");
    // One digit is typed in front of the old text, so 95.00 becomes 795.00 and 145.00 becomes
    // 7145.00. The digit suits both notes and amounts.
    QTest::addColumn<QString>("stored"); // the column after "7" was typed at its start
    // clang-format off
    QTest::newRow("Farrier notes") << 1 << "m_farrier_notes"
                                   << "7Full set, front pads.";
    QTest::newRow("Farrier cost") << 1 << "e_farrier_total"
                                  << "795.00";
    QTest::newRow("Veterinary notes") << 5 << "m_veterinary_notes"
                                      << "7Sound again after a week.";
    QTest::newRow("Veterinary cost") << 5 << "e_veterinary_total"
                                     << "7145.00";
    // clang-format on
}

void TestMainWindow::saveButtonFollowsAnyPendingChange() {
    QFETCH(int, page);
    QFETCH(QString, control);
    QFETCH(QString, stored);
    start(true);
    showPage(page);
    const CarePageSpec& decl = carePages().at(page - 1);
    RecordSet* records = m_app->module.get()->*decl.kind().query;
    auto* save = find<QPushButton>(QLatin1String(decl.buttons.saveName));
    // Starts an edit without changing anything. Saving that one disables the button, unlike a Save
    // with no edit open, and gives the test its starting point: a disabled button that the next
    // key must enable.
    records->edit();
    click(decl.buttons.saveName);
    QVERIFY(!save->isEnabled());

    QWidget* box = find(control);
    box->setFocus();
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setCursorPosition(0);
    QTest::keyClicks(box, QStringLiteral("7"));
    QVERIFY(save->isEnabled());
    click(decl.buttons.saveName);
    const QString column = control.section(u'_', 2);
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        QStringLiteral("SELECT %1 FROM %2 WHERE id=%3")
                            .arg(column, decl.kind().table, records->text(QStringLiteral("id")))),
             QStringList{stored});
}

void TestMainWindow::tackSizesBelongToHorse() {
    start(true);
    showPage(10);
    // The box is on the Tack page, but its column belongs to the horse's row, so it is saved with
    // the profile and not with the tack record.
    auto* bit = find<QLineEdit>("e_tack_size_bit");
    QCOMPARE(bit->text(), QStringLiteral("5.5\""));
    bit->setFocus();
    bit->selectAll();
    QTest::keyClicks(bit, QStringLiteral("6\""));
    // Another tack record shows the same horse's sizes, and the tack Save
    // leaves the horse row alone.
    m_app->module->ZQueryTack->next();
    QCOMPARE(bit->text(), QStringLiteral("6\""));
    click("btn_save_tack");
    // The file still says 5.5" after the tack Save: the new size waits in the horse's row until
    // the profile is saved below.
    QCOMPARE(
        selectRows(m_app->home->dataFile(), "SELECT size_bit FROM horse_info WHERE id_horse=1"),
        QStringList{"5.5\""});
    showPage(0);
    click("btn_save_horse");
    QCOMPARE(
        selectRows(m_app->home->dataFile(), "SELECT size_bit FROM horse_info WHERE id_horse=1"),
        QStringList{"6\""});
}

void TestMainWindow::malformedStoredDateIsKept() {
    start(true, QStringLiteral("UPDATE farrier SET date='sometime in May' WHERE id=1"));
    showPage(1);
    auto* picker = find<DateField>("dt_farrier_date");
    // The text cannot be read as a date, so the picker has none, yet it shows the stored words.
    // Had it put a date of its own in their place, saving the notes would have overwritten them.
    QVERIFY(!picker->date().isValid());
    QCOMPARE(picker->text(), QStringLiteral("sometime in May"));
    auto* notes = find<QPlainTextEdit>("m_farrier_notes");
    notes->setFocus();
    QTest::keyClicks(notes, QStringLiteral("Seen. "));
    click("btn_farrier_save");
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT date, notes FROM farrier WHERE id=1"),
             QStringList{"sometime in May|Seen. Full set, front pads."});
}

void TestMainWindow::linkLabelHoverLook() {
    start(true);
    showPage(1);
    QLabel* link = find<QLabel>("lb_select_farrier");
    QVERIFY(link->font().underline() && !link->font().bold());
    // Enter and Leave are sent to the label directly, so the test does not depend on where the
    // real pointer is. sendEvent() returns after the event has been handled, and the font can be
    // checked at once.
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
    QApplication::sendEvent(link, &enter);
    QVERIFY(link->font().bold() && !link->font().underline());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(link, &leave);
    QVERIFY(link->font().underline() && !link->font().bold());
    QCOMPARE(link->cursor().shape(), Qt::PointingHandCursor);
}

void TestMainWindow::printWithoutTemplateNamesIt() {
    start(true);
    QDir reportsDir(m_app->home->appFolder() + QStringLiteral("/Reports"));
    // Takes the templates out of this test's own application folder, so that each attempt to print
    // has to name the file it looked for.
    for (const QString& name : reportsDir.entryList({QStringLiteral("*.fr3")}))
        QVERIFY(reportsDir.remove(name));
    click("btn_horse_preview");
    showPage(4);
    QCOMPARE(find<QPushButton>("btn_dentist_preview")->text(), QStringLiteral("Print"));
    click("btn_dentist_preview");
    showPage(11);
    click("btn_feed_print");
    // An empty page prints nothing and says nothing.
    m_app->module->GotoHorse(3);
    showPage(9);
    // The Insurance page has no Print button at all, so this horse is used only to look at the
    // page.
    QVERIFY(!find("btn_in_new")->parentWidget()->findChild<QPushButton*>("btn_insurance_print"));
    const QString reports = m_app->home->appFolder() + QStringLiteral("/Reports/");
    QCOMPARE(m_app->dialogs->texts("message"),
             (QStringList{"E512 Can't find report: " + reports + "horse.fr3",
                          "E512 Can't find report: " + reports + "dentistry_detail.fr3",
                          "E512 Can't find report: " + reports + "feed_detail.fr3"}));
    m_app->dialogs->shown.clear();
    // The rows are removed in the file while horse 3 is shown; going to horse 1 afterwards brings
    // up its Training page without records.
    execSql(m_app->home->dataFile(), QStringLiteral("DELETE FROM training"));
    m_app->module->GotoHorse(1);
    showPage(7);
    click("btn_training_print");
    QVERIFY(m_app->dialogs->shown.isEmpty());
}

void TestMainWindow::pickersWriteTheStoredForms() {
    start(true);
    const QDate day(2026, 2, 3);
    // Types a day into a date field in ISO form and ends it with Return, which makes the field
    // take the text over.
    auto typeDay = [&](const char* name) {
        auto* field = find<DateField>(QLatin1String(name));
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, day.toString(Qt::ISODate));
        QTest::keyClick(field, Qt::Key_Return);
    };
    showPage(1);
    typeDay("dt_farrier_date");
    showPage(2);
    typeDay("dt_worming_date");
    auto* wormer = find<QComboBox>("cb_worming_wormer_id");
    QCOMPARE(wormer->currentText(), QStringLiteral("Equest Pramox"));
    wormer->setCurrentIndex(2);
    // Qt sends activated only when the user chooses an entry, not when the index is set by code,
    // so it is sent by hand for the choice to reach the record.
    emit wormer->activated(2);
    auto* grid = find<DBGrid>("DBAdvGridWorming");
    // The grid must show the new wormer by name before anything is saved; the record holds its id,
    // which is 3 for the entry at index 2.
    QCOMPARE(grid->model()->index(grid->currentIndex().row(), 1).data().toString(),
             QStringLiteral("Strongid-P"));
    click("btn_worm_save");
    // The farrier's date is written only here; the change of page after typing it did not have to
    // save it. The two stored forms then differ: with midnight for the farrier, without a time for
    // the worming.
    m_app->module->ZQueryFarrier->post();
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT date FROM farrier WHERE id=1"),
             QStringList{"2026-02-03 00:00:00"});
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT date, wormer_id FROM worming WHERE id=1"),
             QStringList{"2026-02-03|3"});
}

// A data file from elsewhere may number its horses anywhere in SQLite's
// 64-bit range, -1 included.
void TestMainWindow::horseIdsBeyondIntAndMinusOne_data() {
    // Kept as text, so that it can go into SQL and be compared without passing through a smaller
    // number type.
    QTest::addColumn<QString>("id");
    // clang-format off
    QTest::newRow("beyond 32 bits") << "4294967297";
    // A valid row id that code might also use to say "no horse"; the window must show this horse
    // like any other.
    QTest::newRow("-1") << "-1";
    // clang-format on
}

void TestMainWindow::horseIdsBeyondIntAndMinusOne() {
    QFETCH(QString, id);
    // 4294967297 cut to 32 bits is horse 1, whose visit must not show.
    start(false, QStringLiteral("INSERT INTO horse_info (id_horse, stable_name) VALUES (%1, "
                                "'Far'); INSERT INTO farrier (horse_id, farrier_name) VALUES "
                                "(%1, 'Own'), (1, 'Not hers');")
                     .arg(id));
    QCOMPARE(QString::number(m_app->module->GetHorseId()), id);
    QVERIFY(!find("AdvGroupBoxInfo")->isVisible());
    QVERIFY(find("AdvHorseInfo")->isVisible());
    showPage(1);
    const RecordSet* farrier = m_app->module->ZQueryFarrier;
    QCOMPARE(farrier->rowCount(), 1);
    QCOMPARE(farrier->text(QStringLiteral("farrier_name")), QStringLiteral("Own"));

    click("btn_farrier_new");
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT horse_id FROM farrier WHERE farrier_name IS NULL"),
             QStringList{id});
    QCOMPARE(farrier->rowCount(), 2);
    // Going to the horse by its full id must find it and bring up no message.
    m_app->module->GotoHorse(id.toLongLong());
    QVERIFY(m_app->dialogs->texts("message").isEmpty());
}

void TestMainWindow::hugeValuesShowCutAndStayWhole() {
    // Names of 200,000 characters: drawing them whole kept the window from
    // drawing at all. The windows show the first 100,000 and say so.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
    start(true,
          QStringLiteral("UPDATE horse_info SET stable_name=replace(hex(zeroblob(100000)),'0','N') "
                         "WHERE id_horse=1;"
                         "UPDATE farrier SET farrier_name=replace(hex(zeroblob(100000)),'0','F') "
                         "WHERE horse_id=1"));
    m_app->module->GotoHorse(1);
    const QString mark = QStringLiteral(" \u2026 [cut: the first 100,000 of 200,000 characters]");
    const QString name = QString(100000, u'N') + mark;

    auto* stableName = find<QLineEdit>("DBEdit1");
    QCOMPARE(stableName->text(), name);
    auto* horses = find<DBPictureList>("DBHorseImageThumbs");
    QCOMPARE(horses->model()->data(horses->currentIndex()).toString(), name);
    showPage(1);
    auto* farrierName = find<QLineEdit>("DBEdit28");
    QCOMPARE(farrierName->text(), QString(100000, u'F') + mark);
    // Looks for the grid by the query it shows and not by its name, and checks that the cut
    // applies to cells as well as to fields.
    for (DBGrid* grid : m_app->form->findChildren<DBGrid*>()) {
        if (grid->recordModel()->records() == m_app->module->ZQueryFarrier)
            QCOMPARE(grid->model()->index(0, 0).data().toString(), QString(100000, u'F') + mark);
    }

    // Typing into the cut text is refused; another field of the horse saves
    // and leaves the name whole.
    showPage(0);
    // Read-only because a save from this field would put the shortened text and its notice in
    // place of the whole name.
    QVERIFY(stableName->isReadOnly());
    QCOMPARE(stableName->toolTip(), mark.trimmed());
    QTest::keyClicks(stableName, QStringLiteral("x"));
    QCOMPARE(stableName->text(), name);
    auto* regName = find<QLineEdit>("DBEdit53");
    regName->selectAll();
    QTest::keyClicks(regName, QStringLiteral("Lady of the Marsh"));
    click("btn_save_horse");
    // The length and the comparison inside SQLite show that all 200,000 characters are still
    // there, though the row was written for another field.
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT length(stable_name), stable_name=replace(hex(zeroblob(100000)),"
                        "'0','N'), reg_name FROM horse_info WHERE id_horse=1"),
             QStringList{"200000|1|Lady of the Marsh"});

    // A horse with a name of ordinary length is shown whole and can be typed into.
    m_app->module->GotoHorse(2);
    // Being read-only belongs to the value shown and not to the field, so the next horse must lift
    // it again, together with the tool tip.
    QVERIFY(!stableName->isReadOnly());
    QVERIFY(stableName->toolTip().isEmpty());
    QCOMPARE(stableName->text(), m_app->module->GetHorseName());
    QCOMPARE(m_app->dialogs->texts("error"), QStringList());
}

void TestMainWindow::windowsFollowAnotherProgram_data() {
    // Another program's change is noticed in two ways, by a check while idle and by a window
    // becoming active; each row uses one of them.
    QTest::addColumn<bool>("byActivation");
    // clang-format off
    QTest::newRow("found while idle") << false;
    QTest::newRow("found when a window is activated") << true;
    // clang-format on
}

void TestMainWindow::windowsFollowAnotherProgram() {
    QFETCH(bool, byActivation);
    start(true);
    showPage(1);
    TDueForm* dueForm = TDueForm::Open(m_app->form.get());
    auto* due = find<QPushButton>("btn_due");
    const qsizetype counted = TDueForm::CurrentCount();
    // The button's count arrives after the window has opened, so the test waits for it and does
    // not compare at once.
    QTRY_COMPARE(due->text(), QStringLiteral("Due (%1)").arg(counted));
    // Nothing changed: being activated, the main window does not count again.
    due->setText(QStringLiteral("as shown"));
    QApplication::setActiveWindow(dueForm);
    QApplication::setActiveWindow(m_app->form.get());
    m_app->module->Changes->checkElsewhere();
    // Lets updates that were put off to the event loop run, so that an unwanted recount has the
    // chance to show.
    QCoreApplication::processEvents();
    QCOMPARE(due->text(), QStringLiteral("as shown"));

    // Written through the file's path and not through the application's connection, which makes it
    // another program's change as far as the window can tell. The calendar entry is due today and
    // open, so it raises the count by one.
    execSql(m_app->home->dataFile(),
            QStringLiteral("UPDATE horse_info SET stable_name='Brambles' WHERE id_horse=1;"
                           "UPDATE farrier SET farrier_name='Ann Other' WHERE id=1;"
                           "INSERT INTO calendar (subject, due_date, complete) VALUES "
                           "('Worm the yard', '%1', 'N')")
                .arg(today()));
    if (byActivation) {
        QApplication::setActiveWindow(dueForm);
        QTRY_COMPARE(QGuiApplication::focusWindow(), dueForm->windowHandle());
    } else {
        m_app->module->Changes->checkElsewhere();
    }
    // Waits until the news has gone round; the lists and fields after it are compared directly, as
    // they are refreshed along with the count.
    QTRY_COMPARE(due->text(), QStringLiteral("Due (%1)").arg(counted + 1));
    QStringList listed;
    for (const DueItem& item : dueForm->items())
        listed.append(item.subject);
    QVERIFY(listed.contains(QStringLiteral("Worm the yard")));
    const QAbstractItemModel* horses = find<DBPictureList>("DBHorseImageThumbs")->model();
    QCOMPARE(horses->index(0, 0).data().toString(), QStringLiteral("Brambles"));
    const QAbstractItemModel* farrier = find<DBGrid>("DBAdvGridFarrier")->model();
    QStringList farriers;
    // Searched by name because the test does not rely on the position of record 1 in the grid.
    for (int row = 0; row < farrier->rowCount(); ++row)
        farriers.append(farrier->index(row, 0).data().toString());
    QVERIFY2(farriers.contains(QStringLiteral("Ann Other")), qPrintable(farriers.join(u',')));
    QCOMPARE(find<QLineEdit>("DBEdit1")->text(), QStringLiteral("Brambles"));
    QVERIFY(m_app->dialogs->shown.isEmpty());
}

void TestMainWindow::typingStaysWhenAnotherProgramChangesItsRow() {
    start(true);
    showPage(1);
    auto* notes = find<QPlainTextEdit>("m_farrier_notes");
    notes->setFocus();
    QTest::keyClick(notes, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(notes, QStringLiteral(" Check heels."));
    execSql(m_app->home->dataFile(),
            QStringLiteral("UPDATE farrier SET notes='Shod behind only.' WHERE id=1"));
    m_app->module->Changes->checkElsewhere();
    // Passes the news on at once, without waiting for the event loop, so the check right after it
    // sees the window as refreshed. The record being edited must come through that refresh
    // unchanged.
    m_app->module->Changes->tellNow();
    QCOMPARE(notes->toPlainText(), QStringLiteral("Full set, front pads. Check heels."));

    // Saving is refused, and the typing is kept when the user keeps it.
    m_app->dialogs->answers = {1, 2};
    m_app->dialogs->expectError(QStringLiteral("Post Error: The record was changed"));
    click("btn_farrier_save");
    QVERIFY(m_app->dialogs->texts("message").first().startsWith(
        QStringLiteral("Post Error: The record was changed or removed elsewhere")));
    QCOMPARE(notes->toPlainText(), QStringLiteral("Full set, front pads. Check heels."));
    QVERIFY(m_app->module->ZQueryFarrier->isEditing());
    // The other program's text stands: the refused save did not overwrite it, and the typing is
    // still in the window for the user to decide on.
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT notes FROM farrier WHERE id=1"),
             QStringList{"Shod behind only."});
}

void TestMainWindow::openListsFollowAnotherProgram() {
    start(true,
          QStringLiteral("INSERT INTO document (horse_id, title, doc_date, file_name, byte_size) "
                         "VALUES (1, 'Passport scan', '2026-01-02', 'passport.pdf', 10)"));
    click("btn_todo");
    click("btn_Day_Log");
    auto* calendar = m_app->form->findChild<TCalendarForm*>();
    auto* logBook = m_app->form->findChild<TDayLogForm*>();
    QVERIFY(calendar && logBook);
    // The Documents page is found by its widget because it is not one of the numbered care pages.
    find<QTabWidget>("AdvTabWindow")->setCurrentWidget(find("AdvTabDocuments"));
    // Collects one column of any item view as shown, so the same check serves the grids and the
    // calendar's tree.
    const auto column = [](const QAbstractItemView* view, int column) {
        QStringList cells;
        for (int row = 0; row < view->model()->rowCount(); ++row)
            cells.append(view->model()->index(row, column).data().toString());
        return cells;
    };
    QCOMPARE(column(find<DBGrid>("DBGridDocuments"), 0), QStringList{"Passport scan"});

    execSql(m_app->home->dataFile(),
            QStringLiteral("UPDATE calendar SET subject='Moved ' || key;"
                           "UPDATE notes SET subject='Rewritten';"
                           "UPDATE document SET title='Passport, renewed'"));
    m_app->module->Changes->checkElsewhere();
    m_app->module->Changes->tellNow();
    const QStringList entries = column(namedChild<QTreeView>(calendar, "ViewCalendar"), 3);
    // Without entries the loop below would check nothing and pass.
    QVERIFY(!entries.isEmpty());
    for (const QString& subject : entries)
        QVERIFY2(subject.startsWith(QStringLiteral("Moved ")), qPrintable(subject));
    QCOMPARE(namedChild<QLabel>(logBook, "l_subject")->text(), QStringLiteral("Rewritten"));
    QCOMPARE(column(find<DBGrid>("DBGridDocuments"), 0), QStringList{"Passport, renewed"});
}

int main(int argc, char** argv) {
    // Qt needs the application object before any widget is made, and it must outlive the test
    // object. qExec() returns the number of failed tests, which becomes the exit code: 0 means
    // that all passed.
    HoofmarkApplication app(argc, argv);
    TestMainWindow test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_main_window.moc"
