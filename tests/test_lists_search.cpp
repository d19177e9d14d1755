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
#include "TestSupport.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QtTest>

// The three lookup list editors, the delete-horse confirmation and the horse
// search, driven through the main window.
class TestListsSearch : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void typedYesRule_data();
    void typedYesRule();
    void deleteFromMenuKeepsRecords();
    void deletingLastHorseShowsNoHorseState();
    void itemInUseByAnyHorseStays_data();
    void itemInUseByAnyHorseStays();
    void newSaveDeleteOnEmptyLists_data();
    void newSaveDeleteOnEmptyLists();
    void statusChangesReachProfileAtOnce();
    void refusedPostOrDeleteKeepsRow();
    void closingKeepsTyping();

private:
    void start(bool demo, const QString& extraSql = QString());
    template <typename T = QWidget> static T* child(QObject* parent, const QString& name) {
        T* found = parent->findChild<T*>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    template <typename T = QWidget> T* find(const QString& name) const {
        return child<T>(m_app->form.get(), name);
    }
    static void click(QObject* parent, const char* button) {
        QTest::mouseClick(child<QPushButton>(parent, QLatin1String(button)), Qt::LeftButton);
    }
    // Types into a line edit as a user would, replacing what it holds.
    static void retype(QLineEdit* edit, const QString& text) {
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
    QStringList rows(const QString& sql) const { return selectRows(m_app->home->dataFile(), sql); }

    std::unique_ptr<RunningApp> m_app;
};

void TestListsSearch::start(bool demo, const QString& extraSql) {
    m_app = std::make_unique<RunningApp>(demo, extraSql);
}

void TestListsSearch::cleanup() {
    m_app.reset();
}

std::function<void(QDialog*)> TestListsSearch::answerDelete(const QStringList& texts) {
    return [texts](QDialog* dialog) {
        for (const QString& text : texts)
            retype(child<QLineEdit>(dialog, "e_value"), text);
        click(dialog, "btn_delete");
    };
}

void TestListsSearch::typeName(QDialog* editor, const QString& name) {
    if (auto* edit = editor->findChild<QLineEdit*>(QStringLiteral("e_name"))) {
        QTest::keyClicks(edit, name);
        return;
    }
    auto* cell = child<DBGrid>(editor, "DBGrid1")->viewport()->findChild<QLineEdit*>();
    QVERIFY(cell);
    QTest::keyClicks(cell, name);
    QTest::keyClick(cell, Qt::Key_Return);
    // The view commits a cell on Return once control is back in the event loop.
    QCoreApplication::processEvents();
}

void TestListsSearch::typedYesRule_data() {
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("closeBox");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("result");
    QTest::newRow("yes") << QStringList{"yes"} << false << "DELETE" << 1;
    QTest::newRow("YES") << QStringList{"YES"} << false << "DELETE" << 1;
    QTest::newRow("yEs") << QStringList{"yEs"} << false << "DELETE" << 1;
    QTest::newRow("ye") << QStringList{"ye"} << false << "Cancel" << 2;
    QTest::newRow("yes then other") << QStringList{"yes", "no"} << false << "DELETE" << 1;
    QTest::newRow("yes then close box") << QStringList{"yes"} << true << "DELETE" << 2;
    QTest::newRow("yes with blanks") << QStringList{" yes"} << false << "Cancel" << 2;
}

void TestListsSearch::typedYesRule() {
    QFETCH(QStringList, texts);
    QFETCH(bool, closeBox);
    QFETCH(QString, caption);
    QFETCH(int, result);
    auto* dialogs = ScriptedDialogs::install();
    QString shownCaption;
    dialogs->modalScripts = {[&](QDialog* dialog) {
        dialog->show();
        QCOMPARE(child<QPushButton>(dialog, "btn_delete")->text(), QStringLiteral("Cancel"));
        for (const QString& text : texts)
            retype(child<QLineEdit>(dialog, "e_value"), text);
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
    Dialogs::install(nullptr);
}

void TestListsSearch::deleteFromMenuKeepsRecords() {
    start(true);
    auto* horses = find<DBPictureList>("DBHorseImageThumbs");
    QCOMPARE(horses->model()->rowCount(), 3);
    QString question;
    m_app->dialogs->modalScripts = {answerDelete({"ye"}), [&](QDialog* dialog) {
                                        question = child<QLabel>(dialog, "lb_horse_name")->text() +
                                                   u'|' +
                                                   child<QLabel>(dialog, "lb_records_kept")->text();
                                        answerDelete({"yes"})(dialog);
                                    }};
    find<QAction>("Delete1")->trigger();
    QCOMPARE(rows("SELECT count(*) FROM horse_info"), QStringList{"3"});
    find<QAction>("Delete1")->trigger();
    QVERIFY2(question.startsWith(QStringLiteral("Bramble|")) &&
                 question.contains(QStringLiteral("stay in the data file")),
             qPrintable(question));
    QCOMPARE(rows("SELECT id_horse FROM horse_info"), (QStringList{"2", "3"}));
    QCOMPARE(horses->model()->rowCount(), 2);
    // The neighbour is the current horse, with its own records loaded.
    QCOMPARE(m_app->module->GetHorseName(), QStringLiteral("Duke"));
    QCOMPARE(m_app->module->ZQueryFarrier->rowCount(), 2);
    // Nothing filed under the deleted horse went with it.
    QCOMPARE(rows("SELECT count(*) FROM farrier WHERE horse_id=1"), QStringList{"3"});
    QCOMPARE(rows("SELECT count(*) FROM worming WHERE horse_id=1"), QStringList{"2"});
    QVERIFY(m_app->dialogs->texts("error").isEmpty());
}

void TestListsSearch::deletingLastHorseShowsNoHorseState() {
    start(false, QStringLiteral("INSERT INTO horse_info (id_horse, stable_name) VALUES (7, 'Solo');"
                                "INSERT INTO farrier (horse_id, notes) VALUES (7, 'kept');"));
    auto* pager = find<QTabWidget>("AdvTabWindow");
    pager->setCurrentIndex(1);
    QCOMPARE(m_app->module->ZQueryFarrier->rowCount(), 1);
    m_app->dialogs->modalScripts = {answerDelete({"yes"})};
    find<QAction>("Delete1")->trigger();

    QCOMPARE(rows("SELECT count(*) FROM horse_info"), QStringList{"0"});
    QCOMPARE(rows("SELECT notes FROM farrier WHERE horse_id=7"), QStringList{"kept"});
    QCOMPARE(pager->currentIndex(), 0);
    QVERIFY(!pager->tabBar()->isEnabled());
    QVERIFY(find("AdvGroupBoxInfo")->isVisible());
    QVERIFY(!find("AdvHorseInfo")->isVisible());
    QVERIFY(!find<QAction>("View1_horse")->isEnabled());
    QVERIFY(!m_app->module->ZQueryFarrier->isOpen());

    // A new horse starts without the deleted horse's records, and its first
    // care record is filed under it.
    QTest::mouseClick(find<QPushButton>("btn_horse_new"), Qt::LeftButton);
    pager->setCurrentIndex(1);
    QVERIFY(find("lb_farrier_text1")->isVisible());
    QTest::mouseClick(find<QPushButton>("btn_farrier_new"), Qt::LeftButton);
    QCOMPARE(rows("SELECT horse_id FROM farrier ORDER BY id"), (QStringList{"7", "8"}));
    // With no horse at all, Delete asks nothing.
    m_app->dialogs->modalScripts = {answerDelete({"yes"})};
    find<QAction>("Delete1")->trigger();
    m_app->dialogs->shown.clear();
    find<QAction>("Delete1")->trigger();
    QVERIFY(m_app->dialogs->shown.isEmpty());
}

void TestListsSearch::itemInUseByAnyHorseStays_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("message");
    // Item 3 of each list is used only by horses other than the current one.
    QTest::newRow("wormer") << "le_edit_wormer"
                            << "wormers"
                            << "Wormer in use, can't delete!";
    QTest::newRow("vaccination type") << "le_vacc_edit"
                                      << "vaccination_type"
                                      << "Vaccinations in use, can't delete!";
}

void TestListsSearch::itemInUseByAnyHorseStays() {
    QFETCH(QString, link);
    QFETCH(QString, table);
    QFETCH(QString, message);
    start(true);
    QCOMPARE(m_app->module->GetHorseId(), 1);
    QString caption;
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        caption = editor->windowTitle();
        auto* grid = child<DBGrid>(editor, "DBGrid1");
        grid->selectRow(2);
        click(editor, "btn_delete");
        QCOMPARE(m_app->dialogs->texts("message"), QStringList{message});
        QCOMPARE(m_app->dialogs->shown.last().mode, 1);
        QCOMPARE(grid->model()->rowCount(), 3);

        click(editor, "btn_new");
        typeName(editor, QStringLiteral("Unused"));
        click(editor, "btn_save");
        QCOMPARE(rows(QStringLiteral("SELECT count(*) FROM %1").arg(table)), QStringList{"4"});
        click(editor, "btn_delete");
        click(editor, "btn_close");
    }};
    QTest::mouseClick(find<QLabel>(link), Qt::LeftButton);
    QVERIFY(!caption.isEmpty());
    QCOMPARE(rows(QStringLiteral("SELECT id FROM %1").arg(table)), (QStringList{"1", "2", "3"}));
    QCOMPARE(m_app->dialogs->texts("error"), QStringList());
}

void TestListsSearch::newSaveDeleteOnEmptyLists_data() {
    QTest::addColumn<QString>("menuItem");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("newButton");
    QTest::addColumn<QString>("sql");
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
        click(editor, "btn_delete");
        click(editor, "btn_save");
        QCOMPARE(rows(sql), QStringList());
        click(editor, qPrintable(newButton));
        typeName(editor, QStringLiteral("First"));
        if (auto* memo = editor->findChild<QPlainTextEdit*>(QStringLiteral("mem_description")))
            QTest::keyClicks(memo, QStringLiteral("about it"));
        click(editor, "btn_save");
        QCOMPARE(
            rows(sql),
            QStringList{sql.contains(QLatin1String("description")) ? "First|about it" : "First"});
        click(editor, "btn_delete");
        QCOMPARE(rows(sql), QStringList());
        click(editor, "btn_delete");
        click(editor, "btn_close");
    }};
    find<QAction>(menuItem)->trigger();
    QVERIFY(m_app->dialogs->modalScripts.isEmpty());
    QCOMPARE(m_app->dialogs->texts("error"), QStringList());
    QCOMPARE(m_app->dialogs->texts("message"), QStringList());
}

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
    QCOMPARE(status->currentIndex(), -1);
    QCOMPARE(status->currentText(), QString());
    QCOMPARE(status->count(), 4);
    QCOMPARE(rows("SELECT status_id FROM horse_info WHERE id_horse IN (1, 2)"),
             (QStringList{"1", "1"}));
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
    start(true, QStringLiteral("INSERT INTO wormers (id, name) VALUES (4, 'Spare');"
                               "CREATE TRIGGER no_new_wormer BEFORE INSERT ON wormers "
                               "BEGIN SELECT RAISE(ABORT, 'wormers are read-only'); END;"
                               "CREATE TRIGGER no_wormer_delete BEFORE DELETE ON wormers "
                               "BEGIN SELECT RAISE(ABORT, 'wormers stay'); END;"));
    RecordSet* wormers = m_app->module->ZQWormers;
    m_app->dialogs->modalScripts = {[&](QDialog* editor) {
        editor->show();
        click(editor, "btn_new");
        typeName(editor, QStringLiteral("Typed"));
        click(editor, "btn_save");
        QVERIFY(m_app->dialogs->texts("error").value(0).contains(
            QStringLiteral("wormers are read-only")));
        QCOMPARE(wormers->state(), RecordSet::State::Insert);
        QCOMPARE(child<QLineEdit>(editor, "e_name")->text(), QStringLiteral("Typed"));
        // Close posts again; refused, the editor stays with the typing.
        click(editor, "btn_close");
        QCOMPARE(editor->result(), 2);
        QCOMPARE(wormers->text(QStringLiteral("name")), QStringLiteral("Typed"));
        wormers->cancel();

        m_app->dialogs->shown.clear();
        child<DBGrid>(editor, "DBGrid1")->selectRow(3);
        click(editor, "btn_delete");
        QVERIFY(m_app->dialogs->texts("error").value(0).contains(QStringLiteral("wormers stay")));
        QCOMPARE(wormers->rowCount(), 4);
        QCOMPARE(wormers->text(QStringLiteral("name")), QStringLiteral("Spare"));
        editor->done(1);
    }};
    find<QAction>("EditWormers1")->trigger();
    // The lists have no error handlers of the data module: only the error box.
    QCOMPARE(m_app->dialogs->texts("message"), QStringList());
    QCOMPARE(rows("SELECT count(*) FROM wormers"), QStringList{"4"});
}

void TestListsSearch::closingKeepsTyping() {
    start(true);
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
    QCOMPARE(rows("SELECT name FROM wormers WHERE id > 3"), QStringList{"Typed, not saved"});
    QCOMPARE(m_app->module->ZQWormers->state(), RecordSet::State::Browse);
    QCOMPARE(m_app->module->ZQWormers->rowCount(), 4);
}

QTEST_MAIN(TestListsSearch)
#include "test_lists_search.moc"
