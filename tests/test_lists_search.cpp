/*
 * Modal dialogs are driven by scripts: a test queues lambdas in modalScripts, then triggers the
 * action or calls search(), and a lambda receives the opened dialog and clicks and types in it.
 * Afterwards the test compares the data file, the module's current record and the dialogs logged
 * meanwhile. The shared state is m_app, which start() fills and cleanup() empties, so start() has
 * to come before find(), rows() or search(). The lambdas work on the test's own local variables,
 * which is how values seen inside a dialog get out to the checks that follow it.
 */
#include "DBGrid.h"
#include "DModuleWin.h"
#include "DeleteWin.h"
#include "EditVaccWin.h"
#include "EditWormerWin.h"
#include "HoofmarkApplication.h"
#include "HorseStatusWin.h"
#include "MainWin.h"
#include "PictureList.h"
#include "RecordSet.h"
#include "RunningApp.h"
#include "SearchWin.h"
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

// The three lookup list editors, the delete-horse confirmation and the horse
// search, driven through the main window.
class TestListsSearch : public QObject {
    Q_OBJECT
private slots:
    // Qt Test knows this name and runs the slot after each test function, and after each row of a
    // data-driven one.
    void cleanup();

    // Qt Test runs the private slots as tests. A slot ending in _data is not a test itself: it
    // fills the table for the slot of the same name, which then runs once per row.
    void typedYesRule_data();
    void typedYesRule();
    void deleteFromMenuKeepsRecords();
    void deletingLastHorseShowsNoHorseState();
    void itemInUseByAnyHorseStays_data();
    void itemInUseByAnyHorseStays();
    void newSaveDeleteOnEmptyLists_data();
    void newSaveDeleteOnEmptyLists();
    void newRowAtTheEndReadyToType_data();
    void newRowAtTheEndReadyToType();
    void statusChangesReachProfileAtOnce();
    void refusedPostOrDeleteKeepsRow();
    void closingKeepsTyping();
    void searchMatchesPartOfName_data();
    void searchMatchesPartOfName();
    void searchShowsAgeFromBirth();
    void viewMakesHorseCurrent_data();
    void viewMakesHorseCurrent();
    void deleteFromSearch();
    void printListsTheResultRows();
    void printWithoutTemplate();

private:
    // extraSql adds to or changes the starting data, so a test can set up rows before its first
    // action.
    void start(bool demo, const QString& extraSql = QString());
    // Searches the whole tree below parent and matches both object name and type. A miss ends the
    // whole run through qFatal, so callers use the result without a null check; where a control
    // may rightly be absent, the tests call findChild themselves.
    template <typename T = QWidget> static T* child(QObject* parent, const QString& name) {
        T* found = parent->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // Looks below the main form. Controls of a dialog are fetched with child() and the dialog as
    // parent, since names such as DBGrid1 occur in more than one dialog.
    template <typename T = QWidget> T* find(const QString& name) const {
        return child<T>(m_app->form.get(), name);
    }
    static void click(QObject* parent, const char* button) {
        QTest::mouseClick(child<QPushButton>(parent, QLatin1String(button)), Qt::LeftButton);
    }
    // Types into a line edit as a user would, replacing what it holds.
    static void retype(QLineEdit* edit, const QString& text) {
        // Delete is sent as a key of its own, so the edit passes through the empty text before the
        // new one arrives letter by letter. Handlers of text changes therefore see each step: "",
        // "n", "no".
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, text);
    }
    // The script of a delete confirmation: type the texts one after the
    // other, then press the button.
    static std::function<void(QDialog*)> answerDelete(const QStringList& texts);
    // Types a name into a list editor: the bound name edit, or the cell the
    // new row opened for editing.
    static void typeName(QDialog* editor, const QString& name);
    // The cell editor open in a list editor's grid; null when none is.
    static QLineEdit* openCell(QDialog* editor);
    // The names the search window lists.
    static QStringList listed(QDialog* search);
    // Runs the search window with a script of what the user does in it.
    int search(const std::function<void(QDialog*)>& script);
    // Asks the data file and not the module's record sets, so a value that is typed but not yet
    // posted does not count as stored.
    QStringList rows(const QString& sql) const { return selectRows(m_app->home->dataFile(), sql); }

    // Null between tests, and throughout typedYesRule(), which needs no application.
    std::unique_ptr<RunningApp> m_app;
};

void TestListsSearch::start(bool demo, const QString& extraSql) {
    // make_unique builds the new application before the assignment would destroy an old one. Two
    // never exist at once only because cleanup() has already emptied m_app.
    m_app = std::make_unique<RunningApp>(demo, extraSql);
}

void TestListsSearch::cleanup() {
    m_app.reset();
}

std::function<void(QDialog*)> TestListsSearch::answerDelete(const QStringList& texts) {
    // The texts are captured by value because the script runs later, when the dialog opens, long
    // after this call has returned.
    return [texts](QDialog* dialog) {
        for (const QString& text : texts)
            retype(child<QLineEdit>(dialog, "e_value"), text);
        click(dialog, "btn_delete");
    };
}

// Cell editors are children of the grid's viewport, so the search starts there and not at the
// dialog.
QLineEdit* TestListsSearch::openCell(QDialog* editor) {
    // Editors of cells closed before go only once the event loop runs.
    for (auto* cell : child<DBGrid>(editor, "DBGrid1")->viewport()->findChildren<QLineEdit*>()) {
        // isVisible() is also false while the dialog itself is hidden, so a script that types into
        // a grid cell has to call show() on the editor first.
        if (cell->isVisible())
            return cell;
    }
    return nullptr;
}

// Tells the two kinds of editor apart by whether an e_name edit exists. The keys are added to
// whatever the edit holds, so this is meant for a row just created, whose name is still empty.
void TestListsSearch::typeName(QDialog* editor, const QString& name) {
    if (auto* edit = editor->findChild<QLineEdit*>(QStringLiteral("e_name"))) {
        QTest::keyClicks(edit, name);
        return;
    }
    QLineEdit* cell = openCell(editor);
    // A failure here returns from this helper only; the calling script goes on with its next step.
    QVERIFY(cell);
    QTest::keyClicks(cell, name);
    QTest::keyClick(cell, Qt::Key_Return);
    // The view commits a cell on Return once control is back in the event loop.
    QCoreApplication::processEvents();
}

// The texts are typed in turn, each replacing the one before. The caption is what the button reads
// after the last of them, and the result is what AskDeleteHorse() returns.
void TestListsSearch::typedYesRule_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");
    // clang-format off
    QTest::newRow("yes") << QStringList{"yes"} << false << "DELETE" << 1;
    QTest::newRow("YES") << QStringList{"YES"} << false << "DELETE" << 1;
    QTest::newRow("yEs") << QStringList{"yEs"} << false << "DELETE" << 1;
    QTest::newRow("ye") << QStringList{"ye"} << false << "Cancel" << 2;
    // Once "yes" has stood in the edit the button stays on DELETE: the later "", "n" and "no" do
    // not turn it back to Cancel, and pressing it still gives 1.
    QTest::newRow("yes then other") << QStringList{"yes", "no"} << false << "DELETE" << 1;
    // The close box gives 2 even though the button already reads DELETE; only pressing the button
    // confirms.
    QTest::newRow("yes then close box") << QStringList{"yes"} << true << "DELETE" << 2;
    // Blanks are not trimmed. The edit goes through " ", " y", " ye" and " yes", none of which
    // equals the word.
    QTest::newRow("yes with blanks") << QStringList{" yes"} << false << "Cancel" << 2;
    // clang-format on
}

void TestListsSearch::typedYesRule() {
    QFETCH(QStringList, texts);
    QFETCH(bool, closeBox);
    QFETCH(QString, caption);
    QFETCH(int, result);
    // No RunningApp exists in this test, so it installs the scripted dialogs itself.
    auto* dialogs = ScriptedDialogs::install();
    QString shownCaption;
    // The script runs inside AskDeleteHorse() below, so capturing the locals by reference is
    // sound: they outlive the call.
    dialogs->modalScripts = {[&](QDialog* dialog) {
        dialog->show();
        QCOMPARE(child<QPushButton>(dialog, "btn_delete")->text(), QStringLiteral("Cancel"));
        for (const QString& text : texts)
            retype(child<QLineEdit>(dialog, "e_value"), text);
        // Read before the click, which ends the dialog.
        shownCaption = child<QPushButton>(dialog, "btn_delete")->text();
        if (closeBox)
            dialog->close();
        else
            click(dialog, "btn_delete");
    }};
    TAskDeleteForm form;
    QCOMPARE(form.windowTitle(), QStringLiteral("Delete Horse"));
    QCOMPARE(form.AskDeleteHorse(QStringLiteral("Bramble")), result);
    QCOMPARE(shownCaption, caption);
    // Counterpart of the install at the top, since no RunningApp is there to take the dialogs
    // down.
    Dialogs::install(nullptr);
}

void TestListsSearch::deleteFromMenuKeepsRecords() {
    start(true);
    auto* horses = find<DBPictureList>("DBHorseImageThumbs");
    QCOMPARE(horses->model()->rowCount(), 3);
    QString question;
    // One script for each of the two Delete triggers below: the first stops at "ye" and must leave
    // all 3 horses, the second reads the labels and then confirms.
    m_app->dialogs->modalScripts = {answerDelete({"ye"}), [&](QDialog* dialog) {
                                        question = child<QLabel>(dialog, "lb_horse_name")->text() +
                                                   u'|' +
                                                   child<QLabel>(dialog, "lb_records_kept")->text();
                                        // Calls the script that answerDelete() builds at once, on
                                        // the dialog already open, instead of queueing it.
                                        answerDelete({"yes"})(dialog);
                                    }};
    find<QAction>("Delete1")->trigger();
    QCOMPARE(rows("SELECT count(*) FROM horse_info"), QStringList{"3"});
    find<QAction>("Delete1")->trigger();
    QVERIFY2(question.startsWith(QStringLiteral("Bramble|")) &&
                 question.contains(QStringLiteral("stay in the data file")),
             qPrintable(question));
    // Id 1 is gone, which shows that Delete took the current horse, Bramble.
    QCOMPARE(rows("SELECT id_horse FROM horse_info"), (QStringList{"2", "3"}));
    QCOMPARE(horses->model()->rowCount(), 2);
    // The neighbour is the current horse, with its own records loaded.
    QCOMPARE(m_app->module->GetHorseName(), QStringLiteral("Duke"));
    // Duke has 2 farrier records and the deleted horse 3, as counted below, so a list still
    // standing on the old horse would give 3 here.
    QCOMPARE(m_app->module->ZQueryFarrier->rowCount(), 2);
    // Nothing filed under the deleted horse went with it.
    QCOMPARE(rows("SELECT count(*) FROM farrier WHERE horse_id=1"), QStringList{"3"});
    QCOMPARE(rows("SELECT count(*) FROM worming WHERE horse_id=1"), QStringList{"2"});
    QVERIFY(m_app->dialogs->texts("error").isEmpty());
}

// Follows the application from one horse to none, to a new one, and to none again.
void TestListsSearch::deletingLastHorseShowsNoHorseState() {
    start(false, QStringLiteral("INSERT INTO horse_info (id_horse, stable_name) VALUES (7, 'Solo');"
                                "INSERT INTO farrier (horse_id, notes) VALUES (7, 'kept');"));
    auto* pager = find<QTabWidget>("AdvTabWindow");
    // Leaves the first page on purpose, so that the return to page 0 after the delete can be seen.
    pager->setCurrentIndex(1);
    QCOMPARE(m_app->module->ZQueryFarrier->rowCount(), 1);
    m_app->dialogs->modalScripts = {answerDelete({"yes"})};
    find<QAction>("Delete1")->trigger();

    QCOMPARE(rows("SELECT count(*) FROM horse_info"), QStringList{"0"});
    // The horse is gone but its farrier record remains, which matters for the id the next horse
    // gets.
    QCOMPARE(rows("SELECT notes FROM farrier WHERE horse_id=7"), QStringList{"kept"});
    QCOMPARE(pager->currentIndex(), 0);
    QVERIFY(!pager->tabBar()->isEnabled());
    QVERIFY(find("AdvGroupBoxInfo")->isVisible());
    QVERIFY(!find("AdvHorseInfo")->isVisible());
    QVERIFY(!find<QAction>("View1_horse")->isEnabled());
    // With no horse the query is closed, not merely empty, so nothing can show the record still
    // filed under horse 7.
    QVERIFY(!m_app->module->ZQueryFarrier->isOpen());

    // A new horse starts without the deleted horse's records, and its first
    // care record is filed under it.
    QTest::mouseClick(find<QPushButton>("btn_horse_new"), Qt::LeftButton);
    pager->setCurrentIndex(1);
    QVERIFY(find("lb_farrier_text1")->isVisible());
    QTest::mouseClick(find<QPushButton>("btn_farrier_new"), Qt::LeftButton);
    // The new horse gets id 8 although the table was empty. Were 7 given out again, the new horse
    // would take over the record kept from Solo.
    QCOMPARE(rows("SELECT horse_id FROM farrier ORDER BY id"), (QStringList{"7", "8"}));
    // With no horse at all, Delete asks nothing.
    m_app->dialogs->modalScripts = {answerDelete({"yes"})};
    find<QAction>("Delete1")->trigger();
    // The trigger above removed horse 8 and logged its question. Clearing the log means that
    // anything found in it afterwards comes from the second Delete, made with no horse left.
    m_app->dialogs->shown.clear();
    find<QAction>("Delete1")->trigger();
    QVERIFY(m_app->dialogs->shown.isEmpty());
}

void TestListsSearch::itemInUseByAnyHorseStays_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    // Item 3 of each list is used only by horses other than the current one.
    // clang-format off
    QTest::newRow("wormer") << "le_edit_wormer"
                            << "wormers"
                            << "Wormer in use, can't delete!";
    QTest::newRow("vaccination type") << "le_vacc_edit"
                                      << "vaccination_type"
                                      << "Vaccinations in use, can't delete!";
    // clang-format on
}

// One body serves both editors because their grid and buttons carry the same object names; only
// the link, table and message differ.
void TestListsSearch::itemInUseByAnyHorseStays() {
    QFETCH(QString, link);
    QFETCH(QString, table);
    QFETCH(QString, message);
    start(true);
    // The rows rely on horse 1 being current: a check that looked only at the current horse's
    // records would find item 3 unused and delete it.
    QCOMPARE(m_app->module->GetHorseId(), 1);
    QString caption;
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        caption = editor->windowTitle();
        auto* grid = child<DBGrid>(editor, "DBGrid1");
        // Rows count from 0, so this is the third item, id 3.
        grid->selectRow(2);
        click(editor, "btn_delete");
        QCOMPARE(m_app->dialogs->texts("message"), QStringList{message});
        QCOMPARE(m_app->dialogs->shown.last().mode, 1);
        // The refused item is still in the grid as well as in the table.
        QCOMPARE(grid->model()->rowCount(), 3);

        click(editor, "btn_new");
        typeName(editor, QStringLiteral("Unused"));
        click(editor, "btn_save");
        // Three items and the new one make 4. Save leaves the new item current, so the Delete that
        // follows takes it without a message, as no horse uses it.
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM %1").arg(table)), QStringList{"4"});
        click(editor, "btn_delete");
        click(editor, "btn_close");
    }};
    QTest::mouseClick(find<QLabel>(link), Qt::LeftButton);
    // Proves that the link opened the editor. Without this the comparison of ids below would pass
    // even if the script had never run, since the table ends as it began.
    QVERIFY(!caption.isEmpty());
    QCOMPARE(rows(QStringLiteral("SELECT id FROM %1").arg(table)), (QStringList{"1", "2", "3"}));
    QCOMPARE(m_app->dialogs->texts("error"), QStringList());
}

// The queries join name and description into one string, so a single list of strings can check
// both columns.
void TestListsSearch::newSaveDeleteOnEmptyLists_data() {
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("newButton");
    QTest::addColumn<QString>("sql");
    // clang-format off
    QTest::newRow("status") << "EditHorseStatus1"
                            << "Horse Status Edit"
                            << "btn_add"
                            << "SELECT status_name FROM horse_status";
    QTest::newRow("wormer") << "EditWormers1"
                            << "Wormer"
                            << "btn_new"
                            << "SELECT name || '|' || description FROM wormers";
    QTest::newRow("vaccination type") << "EditVaccinationType1"
                                      << "Edit Vaccinations"
                                      << "btn_new"
                                      << "SELECT name || '|' || description FROM vaccination_type";
    // clang-format on
}

void TestListsSearch::newSaveDeleteOnEmptyLists() {
    QFETCH(QString, menuItem);
    QFETCH(QString, caption);
    QFETCH(QString, newButton);
    QFETCH(QString, sql);
    start(false);
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        editor->show();
        QCOMPARE(editor->windowTitle(), caption);
        // Delete and Save on a list without rows must do nothing at all: the checks at the end
        // allow neither an error nor a message.
        click(editor, "btn_delete");
        click(editor, "btn_save");
        QCOMPARE(rows(sql), QStringList());
        click(editor, qPrintable(newButton));
        typeName(editor, QStringLiteral("First"));
        // Not each editor has a description, so the memo is looked up with findChild and skipped
        // when absent.
        if (auto* memo = editor->findChild<QPlainTextEdit*>(QStringLiteral("mem_description")))
            QTest::keyClicks(memo, QStringLiteral("about it"));
        click(editor, "btn_save");
        // The expected row is derived from the query itself: one that names description expects
        // "First|about it", the other just "First".
        QCOMPARE(
            rows(sql),
            QStringList{sql.contains(QLatin1String("description")) ? "First|about it" : "First"});
        click(editor, "btn_delete");
        QCOMPARE(rows(sql), QStringList());
        // The list is empty again after the first Delete, this time by editing and not from the
        // start, and Delete must again do nothing.
        click(editor, "btn_delete");
        click(editor, "btn_close");
    }};
    find<QAction>(menuItem)->trigger();
    // An empty queue shows that the menu item did open the editor and its script was taken.
    QVERIFY(m_app->dialogs->modalScripts.isEmpty());
    QCOMPARE(m_app->dialogs->texts("error"), QStringList());
    QCOMPARE(m_app->dialogs->texts("message"), QStringList());
}

void TestListsSearch::newRowAtTheEndReadyToType_data() {
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("newButton");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("column");
    // clang-format off
    QTest::newRow("status") << "EditHorseStatus1" << "btn_add" << "horse_status" << "status_name";
    QTest::newRow("wormer") << "EditWormers1" << "btn_new" << "wormers" << "name";
    QTest::newRow("vaccination type") << "EditVaccinationType1" << "btn_new" << "vaccination_type" << "name";
    // clang-format on
}

void TestListsSearch::newRowAtTheEndReadyToType() {
    QFETCH(QString, menuItem);
    QFETCH(QString, newButton);
    QFETCH(QString, table);
    QFETCH(QString, column);
    start(true);
    const QString names = QStringLiteral("SELECT %1 FROM %2").arg(column, table);
    // Taken before any editing; the later checks of the list compare against it.
    const QStringList before = rows(names);
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        editor->show();
        auto* grid = child<DBGrid>(editor, "DBGrid1");
        // Starts from the top row, so a new row put in beside the current one, and not at the end,
        // would be noticed.
        grid->selectRow(0);
        // Holds for any starting length: with 3 items stored the grid must show 4 rows and stand
        // on row 3, counted from 0.
        const auto newRow = [&] {
            click(editor, qPrintable(newButton));
            // At the end, where it stands once saved, and its name ready for typing.
            QCOMPARE(grid->model()->rowCount(), before.size() + 1);
            QCOMPARE(grid->currentIndex().row(), before.size());
            // The name is typed either in an edit of its own or in a cell opened in the grid; the
            // same demands apply to both.
            QLineEdit* name = editor->findChild<QLineEdit*>(QStringLiteral("e_name"));
            if (!name)
                name = openCell(editor);
            QVERIFY(name && name->isVisible());
            // The name has the focus already, so a user can type without clicking into it.
            QCOMPARE(editor->focusWidget(), name);
        };
        // Untouched, a new row is dropped: Save stores no item without a name.
        newRow();
        click(editor, "btn_save");
        QCOMPARE(grid->model()->rowCount(), before.size());
        QCOMPARE(rows(names), before);
        // An untouched row goes silently, unlike a name of blanks, which brings up a box in the
        // next step.
        QCOMPARE(m_app->dialogs->texts("box"), QStringList());

        // A name of blanks is no name: refused, and the row stays to be mended.
        newRow();
        typeName(editor, QStringLiteral("  "));
        click(editor, "btn_save");
        QCOMPARE(m_app->dialogs->texts("box"),
                 QStringList{"An item needs a name: type one, or delete the item."});
        QCOMPARE(rows(names), before);
        QCOMPARE(grid->model()->rowCount(), before.size() + 1);
        // Nor does the row go in by a move to another row.
        grid->selectRow(0);
        QCOMPARE(rows(names), before);
        // The refused move has left the unsaved row current, so Delete drops that one and not the
        // first stored item. The comparison with the old names at the end would show a stored item
        // missing.
        click(editor, "btn_delete");
        QCOMPARE(grid->model()->rowCount(), before.size());

        newRow();
        typeName(editor, QStringLiteral("Last"));
        click(editor, "btn_save");
        click(editor, "btn_close");
    }};
    find<QAction>(menuItem)->trigger();
    QVERIFY(m_app->dialogs->modalScripts.isEmpty());
    QCOMPARE(rows(names), QStringList(before) << "Last");
    QCOMPARE(m_app->dialogs->texts("error"), QStringList());
}

// Checks that the main window's status box follows the editor while it is still open, and what a
// horse shows once its status is deleted.
void TestListsSearch::statusChangesReachProfileAtOnce() {
    start(true);
    auto* status = find<QComboBox>("DBLookupComboBox3");
    QCOMPARE(status->currentText(), QStringLiteral("In work"));
    QStringList listedWhileOpen;
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        editor->show();
        click(editor, "btn_add");
        typeName(editor, QStringLiteral("Livery"));
        click(editor, "btn_save");
        // Collected inside the script, before the editor closes: a box refreshed only on closing
        // would not list "Livery" here.
        for (int i = 0; i < status->count(); ++i)
            listedWhileOpen.append(status->itemText(i));
        // "In work", which two horses have, goes without a question.
        QVERIFY(m_app->module->ZQueryHorseStatus->locate(QStringLiteral("id"), 1));
        click(editor, "btn_delete");
        click(editor, "btn_close");
    }};
    QTest::mouseClick(find<QLabel>("lb_profile_edit1"), Qt::LeftButton);
    QVERIFY(listedWhileOpen.contains(QStringLiteral("Livery")));
    QCOMPARE(rows("SELECT status_name FROM horse_status WHERE id=1"), QStringList());
    // The horse still holds status_id 1, but no item has that id any more, so the box selects
    // nothing and shows no text.
    QCOMPARE(status->currentIndex(), -1);
    QCOMPARE(status->currentText(), QString());
    // One status added and one deleted leave as many as before.
    QCOMPARE(status->count(), 4);
    // Deleting a status does not touch the horses: both keep the id they had.
    QCOMPARE(rows("SELECT status_id FROM horse_info WHERE id_horse IN (1, 2)"),
             (QStringList{"1", "1"}));
    // The box losing its item must not count as an edit of the horse, or a later post would write
    // a change nobody made.
    QVERIFY(!m_app->module->ZQueryHorses->isEditing());
    // The same single editor comes back at the next use.
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        QCOMPARE(editor, m_app->statusEditor.get());
        editor->close();
    }};
    find<QAction>("EditHorseStatus1")->trigger();
    QVERIFY(m_app->dialogs->modalScripts.isEmpty());
    QCOMPARE(m_app->dialogs->texts("error"), QStringList());
}

void TestListsSearch::refusedPostOrDeleteKeepsRow() {
    // "Spare" gives the delete an item that no horse uses. The check for items in use would
    // otherwise stop it before the database gets to refuse.
    start(true, QStringLiteral("INSERT INTO wormers (id, name) VALUES (4, 'Spare');"));
    // TEMP triggers exist only on the connection that creates them, so they have to be made on the
    // module's own. They come after start(), because the insert trigger would also refuse the
    // "Spare" row.
    execOnConnection(m_app->module->ZConnectSqlLite,
                     QStringLiteral("CREATE TEMP TRIGGER no_new_wormer BEFORE INSERT ON wormers "
                                    "BEGIN SELECT RAISE(ABORT, 'wormers are read-only'); END;"
                                    "CREATE TEMP TRIGGER no_wormer_delete BEFORE DELETE ON wormers "
                                    "BEGIN SELECT RAISE(ABORT, 'wormers stay'); END;"));
    RecordSet* wormers = m_app->module->ZQWormers;
    // Save and Close each post the new row, then the delete.
    m_app->dialogs->expectedErrors = {QStringLiteral("wormers are read-only"),
                                      QStringLiteral("wormers are read-only"),
                                      QStringLiteral("wormers stay")};
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        editor->show();
        click(editor, "btn_new");
        typeName(editor, QStringLiteral("Typed"));
        click(editor, "btn_save");
        QVERIFY(m_app->dialogs->texts("error").value(0).contains(
            QStringLiteral("wormers are read-only")));
        // The refused post leaves the record set inserting, with the typed name intact, so the
        // user can try again or give up.
        QCOMPARE(wormers->state(), RecordSet::State::Insert);
        QCOMPARE(child<QLineEdit>(editor, "e_name")->text(), QStringLiteral("Typed"));
        // Close posts again; refused, the editor stays with the typing.
        click(editor, "btn_close");
        QCOMPARE(editor->result(), 2);
        QCOMPARE(wormers->text(QStringLiteral("name")), QStringLiteral("Typed"));
        // Gives up the typed row. Otherwise moving to another row would try to post it again and
        // raise a third insert error, while only two are expected.
        wormers->cancel();

        // With the log cleared, the first error found below can only be that of the delete.
        m_app->dialogs->shown.clear();
        // Row 3, counted from 0, is the fourth item, "Spare".
        child<DBGrid>(editor, "DBGrid1")->selectRow(3);
        click(editor, "btn_delete");
        QVERIFY(m_app->dialogs->texts("error").value(0).contains(QStringLiteral("wormers stay")));
        // The row is still there and still current after the refusal.
        QCOMPARE(wormers->rowCount(), 4);
        QCOMPARE(wormers->text(QStringLiteral("name")), QStringLiteral("Spare"));
        // Ends the dialog directly, without going through the Close button and its posting.
        editor->done(1);
    }};
    find<QAction>("EditWormers1")->trigger();
    // The lists have no error handlers of the data module: only the error box.
    QCOMPARE(m_app->dialogs->texts("message"), QStringList());
    // Three demo items and "Spare": "Typed" was never stored and "Spare" never removed.
    QCOMPARE(rows("SELECT count(*) FROM wormers"), QStringList{"4"});
}

void TestListsSearch::closingKeepsTyping() {
    start(true);
    // Two scripts for two openings of the editor. The first leaves by the window's own close, the
    // second by the button, so both ways out are covered.
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
                                        click(editor, "btn_new");
                                        typeName(editor, QStringLiteral("Typed, not saved"));
                                        editor->close();
                                    },
                                    [&](QDialog* editor) {
                                        // An untouched new row is no wormer.
                                        click(editor, "btn_new");
                                        click(editor, "btn_close");
                                    }};
    find<QAction>("EditWormers1")->trigger();
    find<QAction>("EditWormers1")->trigger();
    // The demo ids end at 3, so this lists just what the two visits added: the typed name, and
    // nothing for the untouched row.
    QCOMPARE(rows("SELECT name FROM wormers WHERE id > 3"), QStringList{"Typed, not saved"});
    // No insert is left pending once the editor has closed.
    QCOMPARE(m_app->module->ZQWormers->state(), RecordSet::State::Browse);
    QCOMPARE(m_app->module->ZQWormers->rowCount(), 4);
}

// Reads the first column in the order shown. A horse without a name appears as an empty string,
// whether its name is NULL or ''.
QStringList TestListsSearch::listed(QDialog* search) {
    const QAbstractItemModel* model = child<DBGrid>(search, "DBGrid1")->model();
    QStringList names;
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, 0).data().toString());
    return names;
}

int TestListsSearch::search(const std::function<void(QDialog*)>& script) {
    // Appends, so a script queued earlier would be taken first. Scripts for dialogs opened from
    // the search, such as the delete question, are set inside the script itself.
    m_app->dialogs->modalScripts.append(script);
    TSearchForm form(m_app->form.get());
    // Returns only when the search has ended: 2 after Close, 1 after a horse was chosen for
    // viewing.
    return form.ShowSearch();
}

// Horses beside the demo's Bramble, Duke and Pepper (ids 1 to 3).
const char* const MoreHorses =
    "INSERT INTO horse_info (id_horse, stable_name, breed) VALUES "
    "(4, 'Lone Star', 'Arab'), (5, 'STARLIGHT', 'Welsh'), (6, 'O''Neill''s Gift', 'Cob'),"
    "(7, NULL, 'Unnamed'), (8, '', 'Blank'), (9, 'Stár Café', 'Andalusian');";

void TestListsSearch::searchMatchesPartOfName_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("names");
    // The horses whose name has at least one character; ids 7 (NULL) and 8 ('') are left out.
    const QStringList named = {"Bramble",   "Duke",           "Pepper",   "Lone Star",
                               "STARLIGHT", "O'Neill's Gift", "Stár Café"};
    // clang-format off
    QTest::newRow("star") << "star" << QStringList{"Lone Star", "STARLIGHT"};
    // The quote belongs to the text searched for and does not end it.
    QTest::newRow("quote") << "O'Neill" << QStringList{"O'Neill's Gift"};
    // Wildcards keep their LIKE meaning. The underscore stands for exactly one character, so it
    // finds any name that is not empty.
    QTest::newRow("underscore") << "_" << named;
    // The percent sign also matches an empty name, which adds horse 8, but NULL matches no
    // pattern, so horse 7 stays out: 8 of 9 horses.
    QTest::newRow("percent") << "%"
                             << QStringList{"Bramble",   "Duke",           "Pepper", "Lone Star",
                                            // clang-format on
                                            "STARLIGHT", "O'Neill's Gift", "", "Stár Café"};
    // Taken as part of a name this finds nothing; read as SQL the condition would hold for each
    // horse and list them all.
    QTest::newRow("sql in text") << "x' OR '1'='1" << QStringList();
    // Letter case is ignored for A to Z only, as SQLite's LIKE does.
    // clang-format off
    QTest::newRow("non-ascii letters") << "STÁR" << QStringList();
    // Letters beyond ASCII are found when their case is the same.
    QTest::newRow("non-ascii text") << "ár C" << QStringList{"Stár Café"};
    // An empty text lists even horse 7, whose NULL name no LIKE pattern would match.
    QTest::newRow("empty lists all")
        << "" << QStringList{"Bramble",        "Duke", "Pepper", "Lone Star", "STARLIGHT",
                       // clang-format on
                       "O'Neill's Gift", "", "", "Stár Café"};
}

void TestListsSearch::searchMatchesPartOfName() {
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    start(true, QString::fromUtf8(MoreHorses));
    QStringList found;
    QStringList afterClear;
    QString boxAfterClear;
    const int result = search([&](QDialog* dialog) {
        auto* box = child<QLineEdit>(dialog, "e_search");
        QCOMPARE(box->text(), QString());
        QCOMPARE(box->placeholderText(), QStringLiteral("Enter search text"));
        // Before any search all horses are listed: 3 from the demo and 6 from MoreHorses.
        QCOMPARE(listed(dialog).size(), 9);
        // As pasted: key clicks carry no letters beyond ASCII.
        box->insert(text);
        click(dialog, "btn_search");
        found = listed(dialog);
        click(dialog, "btn_clear");
        afterClear = listed(dialog);
        // Clear brings the whole list back but keeps the text, which is why Enter can repeat the
        // same search straight after.
        boxAfterClear = box->text();
        // Enter in the box searches as the button does.
        QTest::keyClick(box, Qt::Key_Return);
        QCOMPARE(listed(dialog), found);
        click(dialog, "btn_close");
    });
    QCOMPARE(found, names);
    QCOMPARE(afterClear.size(), 9);
    QCOMPARE(boxAfterClear, text);
    QCOMPARE(result, 2);
    QCOMPARE(m_app->dialogs->texts("error"), QStringList());
}

void TestListsSearch::searchShowsAgeFromBirth() {
    const QDate today = QDate::currentDate();
    // Gives the birth date of a horse that is so many months and days old today. Negative days
    // make it younger: born(36, -1) turns three only tomorrow, so 35 full months count and it
    // shows "2 years". Ages are in months up to 23 and in full years from 24 on; 12 * 25 + 5 = 305
    // months give "25 years".
    const auto born = [&](int months, int days) {
        return today.addMonths(-months).addDays(-days).toString(Qt::ISODate);
    };
    // clang-format off
    const struct { const char* name; QString birth; QString age; } horses[] = {
        {"Foal", born(0, 20), "0 months"},
        {"Weanling", born(1, 0), "1 month"},
        {"Yearling", born(23, 0), "23 months"},
        {"Two", born(24, 0), "2 years"},
        {"Not quite three", born(36, -1), "2 years"},
        {"Veteran", born(12 * 25 + 5, 0), "25 years"},
        {"No birth", QString(), ""},
        {"Unreadable birth", "spring 2019", ""},
        {"Not born yet", born(0, -30), ""},
    };
    // clang-format on
    QString sql = QStringLiteral("DELETE FROM horse_info;");
    // Each horse also gets a stored age of 7, which no expected text contains, so a grid showing
    // the stored column would fail. A null birth is written as NULL, while "spring 2019" goes in
    // as text that is no date.
    for (const auto& horse : horses)
        sql += QStringLiteral("INSERT INTO horse_info (stable_name, birth, age) VALUES "
                              "('%1', %2, 7);")
                   .arg(QLatin1String(horse.name),
                        horse.birth.isNull() ? QStringLiteral("NULL") : "'" + horse.birth + "'");
    start(true, sql);
    QStringList ages;
    search([&](QDialog* dialog) {
        auto* grid = child<QTableView>(dialog, "DBGrid1");
        // Makes sure that column 3 is the age before its cells are read.
        QCOMPARE(grid->model()->headerData(3, Qt::Horizontal).toString(), QStringLiteral("Age"));
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            ages.append(grid->model()->index(row, 3).data().toString());
        click(dialog, "btn_close");
    });
    QStringList expected;
    for (const auto& horse : horses)
        expected.append(horse.age);
    // Compared by position, so the search has to list the horses in the order they were inserted.
    QCOMPARE(ages, expected);
}

void TestListsSearch::viewMakesHorseCurrent_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QStringList>("messages");
    // clang-format off
    QTest::newRow("button") << "pep"
                            << "button"
                            << "Pepper" << QStringList();
    QTest::newRow("enter") << "duk"
                           << "enter"
                           << "Duke" << QStringList();
    QTest::newRow("double click") << "pep"
                                  << "double click"
                                  << "Pepper" << QStringList();
    // With no row to view, the window still closes with 1, but the message appears and the horse
    // that was current before stays so.
    QTest::newRow("empty result") << "nobody"
                                  << "button"
                                  << "Bramble" << QStringList{"E51: Can't Find Horse ID!"};
    // clang-format on
}

void TestListsSearch::viewMakesHorseCurrent() {
    QFETCH(QString, text);
    QFETCH(QString, how);
    QFETCH(QString, current);
    QFETCH(QStringList, messages);
    start(true);
    bool closed = false;
    const int result = search([&](QDialog* dialog) {
        // The window has to be on screen: the double click needs laid-out cells, and the check for
        // closing needs it visible beforehand.
        dialog->show();
        QTest::keyClicks(child<QLineEdit>(dialog, "e_search"), text);
        click(dialog, "btn_search");
        auto* grid = child<DBGrid>(dialog, "DBGrid1");
        if (how == QLatin1String("enter")) {
            QTest::keyClick(grid, Qt::Key_Return);
        } else if (how == QLatin1String("double click")) {
            const QRect cell = grid->visualRect(grid->model()->index(0, 0));
            // A double click starts with a press, as the desktop sends it.
            QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
            QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
        } else {
            click(dialog, "btn_view");
        }
        // Read inside the script, because the form is destroyed when search() returns.
        closed = !dialog->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(result, 1);
    QCOMPARE(m_app->module->GetHorseName(), current);
    QCOMPARE(m_app->dialogs->texts("message"), messages);
    // The main window shows the horse with its records.
    QCOMPARE(find<QLineEdit>("DBEdit1")->text(), current);
    // Checks the farrier record the query stands on, so the care records must have followed the
    // horse and not only its name.
    QCOMPARE(m_app->module->ZQueryFarrier->value(QStringLiteral("horse_id")).toInt(),
             m_app->module->GetHorseId());
}

void TestListsSearch::deleteFromSearch() {
    start(true);
    const QString careOfDuke =
        QStringLiteral("SELECT (SELECT count(*) FROM farrier WHERE horse_id=2) || ' ' || "
                       "(SELECT count(*) FROM vaccination WHERE horse_id=2)");
    const QStringList careBefore = rows(careOfDuke);
    // Guards the comparison at the end: if Duke had no records, finding the same count after the
    // delete would prove nothing.
    QVERIFY(careBefore != QStringList{"0 0"});
    auto* horses = find<DBPictureList>("DBHorseImageThumbs");
    // Typing in the main window is not lost by the refresh of its list.
    QTest::keyClick(find<QLineEdit>("DBEdit2"), Qt::Key_End);
    QTest::keyClicks(find<QLineEdit>("DBEdit2"), QStringLiteral(" cross"));
    QStringList afterDelete;
    const int result = search([&](QDialog* dialog) {
        // Of the three names only Duke contains a "u".
        QTest::keyClicks(child<QLineEdit>(dialog, "e_search"), QStringLiteral("u"));
        click(dialog, "btn_search");
        QCOMPARE(listed(dialog), QStringList{"Duke"});
        // The first press of Delete is answered "no" and must leave the list alone; the second
        // confirms, in mixed case.
        m_app->dialogs->modalScripts = {answerDelete({"no"}), answerDelete({"Yes"})};
        click(dialog, "btn_delete");
        QCOMPARE(listed(dialog), QStringList{"Duke"});
        click(dialog, "btn_delete");
        // The deleted horse leaves the result list at once, without a new search.
        afterDelete = listed(dialog);
        // Nothing to delete: no question.
        m_app->dialogs->shown.clear();
        click(dialog, "btn_delete");
        QVERIFY(m_app->dialogs->shown.isEmpty());
        click(dialog, "btn_clear");
        QCOMPARE(listed(dialog), (QStringList{"Bramble", "Pepper"}));
        click(dialog, "btn_close");
    });
    QCOMPARE(result, 2);
    QCOMPARE(afterDelete, QStringList());
    QCOMPARE(rows("SELECT id_horse FROM horse_info"), (QStringList{"1", "3"}));
    QCOMPARE(horses->model()->rowCount(), 2);
    // Deleting a horse other than the current one does not change which is current.
    QCOMPARE(m_app->module->GetHorseName(), QStringLiteral("Bramble"));
    // The " cross" typed before the search was opened has been stored, not merely kept on screen.
    QCOMPARE(rows("SELECT breed FROM horse_info WHERE id_horse=1"),
             QStringList{"Irish Draught cross"});
    QCOMPARE(rows(careOfDuke), careBefore);
    QCOMPARE(m_app->dialogs->texts("error"), QStringList());
}

void TestListsSearch::printListsTheResultRows() {
    // A column name SQL reads only when quoted, as a file from elsewhere may have.
    start(true, QStringLiteral("ALTER TABLE horse_info ADD COLUMN \"my col\" TEXT"));
    QFile layout(m_app->module->ReportsDir + QStringLiteral("horse_list.fr3"));
    QVERIFY(layout.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // A template of its own with one table row per horse, so the test knows which columns to look
    // for in the print.
    layout.write("<html><body><h1>Horse List</h1><table>{{#frxDBSearchData.rows}}"
                 "<tr><td>{{stable_name}}</td><td>{{breed}}</td><td>{{age}}</td></tr>"
                 "{{/frxDBSearchData.rows}}</table></body></html>");
    // Closed before printing, so the whole template is on disk when it is read.
    layout.close();
    QTemporaryDir out;
    const QString pdf = out.filePath(QStringLiteral("list.pdf"));
    search([&](QDialog* dialog) {
        // "r" is in Bramble and Pepper but not in Duke, who serves below as the horse that must
        // not be printed.
        QTest::keyClicks(child<QLineEdit>(dialog, "e_search"), QStringLiteral("r"));
        click(dialog, "btn_search");
        // The printer dialog: print into a file.
        m_app->dialogs->modalScripts = {[&](QDialog* printDialog) {
            // Redirects the printer the dialog is about to hand back, so the output goes to a file
            // that can be read again.
            auto* printer = qobject_cast<QPrintDialog*>(printDialog)->printer();
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            printDialog->done(1);
        }};
        click(dialog, "btn_print");
    });
    QProcess pdftotext;
    // Needs the pdftotext program on the path; without it the wait below fails. The -layout option
    // keeps the cells of a table row on one line, which the pattern below relies on, and "-"
    // writes the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QVERIFY2(text.contains(QStringLiteral("Horse List")), qPrintable(text));
    // The rows of the result list, not the register.
    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("Bramble\\s+Irish Draught\\s+12"))),
             qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("Pepper")));
    QVERIFY(!text.contains(QStringLiteral("Duke")));
    QCOMPARE(m_app->dialogs->texts("error"), QStringList());
}

void TestListsSearch::printWithoutTemplate() {
    start(true);
    const QString path = m_app->module->ReportsDir + QStringLiteral("horse_list.fr3");
    QFile::remove(path);
    // No script is queued for a printer dialog, as printing has to stop before it gets that far.
    search([&](QDialog* dialog) { click(dialog, "btn_print"); });
    // The box names the full path, so the user can see where the file is expected.
    QCOMPARE(m_app->dialogs->texts("box"), QStringList{QStringLiteral("Can't find file: ") + path});
}

// Supplies main() with the QApplication that widgets need. The .moc include goes with it because
// the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestListsSearch)
#include "test_lists_search.moc"
