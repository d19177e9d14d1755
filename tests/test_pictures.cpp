/*
 * Checks that horse pictures are decoded upright and within bounds, that a post writes the image
 * column only when it changed, and that the form shows what is stored. Some tests call
 * decodePicture or put a RecordSet on a newly created data file. The others start the program
 * through start() and drive its form. There, thumbnails and the photo arrive some time after the
 * data, so waitForPictures() has to run before thumbnail() or photo() is read. Writes to the image
 * column are counted by a trigger on the program's connection that fills a table in the file.
 */
#include "Connection.h"
#include "DModuleWin.h"
#include "Installer.h"
#include "MainWin.h"
#include "Picture.h"
#include "PictureBinding.h"
#include "PictureList.h"
#include "RecordSet.h"
#include "Report.h"
#include "RunningApp.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QImageWriter>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

namespace {

// A JPEG whose left half is red and right half blue, optionally tagged to be
// turned a quarter clockwise, as a phone held upright writes it.
QByteArray halvesJpeg(QSize size, bool turned) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width() / 2; ++x)
            image.setPixel(x, y, qRgb(255, 0, 0));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    // Top quality keeps the two colours close to pure, so that isRed and isBlue still recognise
    // them after JPEG loss.
    writer.setQuality(100);
    // The tag leaves the pixels as they lie: a 400x200 image is stored 400x200 and becomes 200x400
    // with red on top only when the reader applies the turn.
    if (turned)
        writer.setTransformation(QImageIOHandler::TransformationRotate90);
    writer.write(image);
    return bytes;
}

// The margins allow for JPEG loss and for blending while scaling. White, grey and black are
// neither red nor blue here, so background pixels fail both checks.
bool isRed(QColor c) {
    return c.red() > 180 && c.blue() < 80;
}
bool isBlue(QColor c) {
    return c.blue() > 180 && c.red() < 80;
}

// Upper case, because SQLite's hex() returns upper case and the two are compared as text.
QString hex(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toHex().toUpper());
}

// Counts every write of horse_info.image, even of the same bytes: the table
// goes into the file, the trigger onto the program's connection.
const char* const PictureWritesTable = "CREATE TABLE picture_writes (n INTEGER);";
// SQLite fires an UPDATE OF trigger when the statement names the column, whatever the value, so a
// count of 0 shows that image was left out of the UPDATE. Being TEMP, the trigger belongs to the
// one connection that creates it.
const char* const CountPictureWrites =
    "CREATE TEMP TRIGGER count_picture_writes AFTER UPDATE OF image ON horse_info"
    " BEGIN INSERT INTO picture_writes VALUES (1); END;";

} // namespace

class TestPictures : public QObject {
    Q_OBJECT
private slots:
    void cleanup();

    void decodesUprightWithinBounds_data();
    void decodesUprightWithinBounds();
    void largeColumnsReadByIdentity();
    void postWritesPictureOnlyWhenChanged();
    void selectPhotoKeepsBytesAndShowsUpright();
    void profileSaveLeavesPictureAlone();
    void bytesThatAreNoPictureShowPlaceholder();

private:
    void start(const QString& extraSql = QString());
    void waitForPictures();
    QImage thumbnail(int row) const;
    QLabel* photo() const;

    // Stays null in tests that work without the form.
    std::unique_ptr<RunningApp> m_app;
};

// Qt Test calls this after each test function and each data row, so no program outlives its test.
// Resetting an empty pointer does nothing.
void TestPictures::cleanup() {
    m_app.reset();
}

void TestPictures::start(const QString& extraSql) {
    m_app = std::make_unique<RunningApp>(true, extraSql);
    waitForPictures();
}

// QTRY_VERIFY keeps the event loop running while it polls, which lets pending pictures arrive.
// Both the list and the large photo must be done, as they load independently of each other.
void TestPictures::waitForPictures() {
    auto* list = m_app->form->findChild<DBPictureList*>(QStringLiteral("DBHorseImageThumbs"));
    auto* binding = photo()->findChild<PictureBinding*>();
    QVERIFY(list && binding);
    QTRY_VERIFY(!list->pictureModel()->hasWaitingPictures() && !binding->isWaiting());
}

// The row counts from 0 in the list's model, so horse 2 is row 1 in these tests. The pixmap is
// turned into an image so that single pixels can be read.
QImage TestPictures::thumbnail(int row) const {
    auto* list = m_app->form->findChild<DBPictureList*>(QStringLiteral("DBHorseImageThumbs"));
    return list->model()->index(row, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
}

QLabel* TestPictures::photo() const {
    return m_app->form->findChild<QLabel*>(QStringLiteral("DBAdvGDIPPicture1"));
}

// An expected size of QSize() stands for "no image". The flag redOnTop tells the test whether to
// look for the colours above each other or side by side.
void TestPictures::decodesUprightWithinBounds_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("bounds");
    QTest::addColumn<QSize>("expected");
    QTest::addColumn<bool>("redOnTop");

    // clang-format off
    QTest::newRow("small picture is not enlarged")
        << halvesJpeg({40, 20}, false) << QSize(70, 70) << QSize(40, 20) << false;
    // The longer side decides: 70/400 is 0.175, and 200 * 0.175 gives 35.
    QTest::newRow("large picture shrinks into the bounds")
        << halvesJpeg({400, 200}, false) << QSize(70, 70) << QSize(70, 35) << false;
    // Upright the picture is 200x400, so the height is now the limit: 70/400 turns the width of
    // 200 into 35.
    QTest::newRow("turned picture stands upright")
        << halvesJpeg({400, 200}, true) << QSize(70, 70) << QSize(35, 70) << true;
    // Upright 200x400 in 300x100 allows a factor of 1.5 by width but 0.25 by height; the smaller
    // gives 50x100. Fitting before turning would give another size.
    QTest::newRow("turned picture fits a wide room by its height")
        << halvesJpeg({400, 200}, true) << QSize(300, 100) << QSize(50, 100) << true;
    QTest::newRow("no picture") << QByteArray("GIF89a, or so it says") << QSize(70, 70) << QSize()
                                << false;
    QTest::newRow("no bytes") << QByteArray() << QSize(70, 70) << QSize() << false;
    // clang-format on
}

void TestPictures::decodesUprightWithinBounds() {
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, bounds);
    QFETCH(QSize, expected);
    QFETCH(bool, redOnTop);
    const QImage image = decodePicture(bytes, bounds);
    // A null QImage reports 0x0 while a default QSize is -1x-1, so the invalid size is translated
    // before comparing.
    QCOMPARE(image.size(), expected.isValid() ? expected : QSize(0, 0));
    if (redOnTop) {
        // Samples lie near the outer edges, away from the blurred seam: in a 35x70 image they are
        // at y 2 and y 67, with the seam at 35.
        QVERIFY(isRed(image.pixelColor(image.width() / 2, 2)));
        QVERIFY(isBlue(image.pixelColor(image.width() / 2, image.height() - 3)));
    } else if (!image.isNull()) {
        QVERIFY(isRed(image.pixelColor(2, image.height() / 2)));
        QVERIFY(isBlue(image.pixelColor(image.width() - 3, image.height() / 2)));
    }
}

// The picture and the columns stored behind it are read by row identity, for
// any row, and give what the file holds.
void TestPictures::largeColumnsReadByIdentity() {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/horsedata.db3");
    QString error;
    QVERIFY2(Installer::createDataFile(file, false, &error), qPrintable(error));
    // One row lacks a picture and another a passport number. Sorting by passport number downwards
    // gives Duke, Bramble, Pepper, which is not the order of the keys, so a picture fetched by row
    // position would land on the wrong horse.
    execSql(file, "INSERT INTO horse_info (id_horse, stable_name, image, passport_number) VALUES"
                  " (1, 'Bramble', X'0102', 'P-1'), (2, 'Duke', NULL, 'P-2'),"
                  " (3, 'Pepper', X'0304', NULL)");
    Connection connection(QStringLiteral("ZConnectSqlLite"));
    connection.setDatabase(file);
    connection.open();
    RecordSet horses(&connection, QStringLiteral("ZQueryHorses"));
    horses.setSql(QStringLiteral("SELECT * FROM horse_info"));
    horses.setSort(QStringLiteral("passport_number"), Qt::DescendingOrder);
    horses.open();

    QVERIFY(horses.isDeferred(horses.columnIndex(QStringLiteral("image"))));
    QVERIFY(!horses.isDeferred(horses.columnIndex(QStringLiteral("stable_name"))));
    // Deferring a column does not alter the statement the set reports.
    QCOMPARE(horses.sql(), QStringLiteral("SELECT * FROM horse_info"));
    const QStringList expected{"Duke||P-2", "Bramble|0102|P-1", "Pepper|0304|"};
    for (int pass = 0; pass < 2; ++pass) { // the second pass reads what the first kept
        QStringList rows;
        for (int row = 0; row < horses.rowCount(); ++row)
            rows.append(horses.value(row, QStringLiteral("stable_name")).toString() + u'|' +
                        hex(horses.value(row, QStringLiteral("image")).toByteArray()) + u'|' +
                        horses.value(row, QStringLiteral("passport_number")).toString());
        QCOMPARE(rows, expected);
    }
    // The hex text above is empty for NULL and for zero bytes alike, so NULL is checked on its
    // own.
    QVERIFY(horses.value(0, QStringLiteral("image")).isNull());

    // A report is offered the current horse's picture only, with every other column.
    horses.setCurrentRow(1);
    const ReportRows report = ReportRows::fromRecordSet(horses);
    const int image = horses.columnIndex(QStringLiteral("image"));
    const int passport = horses.columnIndex(QStringLiteral("passport_number"));
    QCOMPARE(report.current, 1);
    QCOMPARE(hex(report.values.at(1).at(image).toByteArray()), QStringLiteral("0102"));
    // Pepper has a picture in the file (0304), but is not the current row, so the report gets NULL
    // for it.
    QVERIFY(report.values.at(2).at(image).isNull());
    QCOMPARE(report.values.at(0).at(passport).toString(), QStringLiteral("P-2"));
}

void TestPictures::postWritesPictureOnlyWhenChanged() {
    QTemporaryDir dir;
    const QString file = dir.path() + QStringLiteral("/horsedata.db3");
    QString error;
    QVERIFY2(Installer::createDataFile(file, false, &error), qPrintable(error));
    execSql(file, QStringLiteral("INSERT INTO horse_info (id_horse, stable_name, image, "
                                 "passport_number) VALUES (1, 'Bramble', X'0102', 'P-1');") +
                      QLatin1String(PictureWritesTable));
    Connection connection(QStringLiteral("ZConnectSqlLite"));
    connection.setDatabase(file);
    connection.open();
    // The trigger has to be on the connection the record set writes through, or nothing would be
    // counted.
    execOnConnection(&connection, QLatin1String(CountPictureWrites));
    RecordSet horses(&connection, QStringLiteral("ZQueryHorses"));
    horses.setSql(QStringLiteral("SELECT * FROM horse_info"));
    horses.open();

    // Editing another column must leave the deferred values readable and must not mark them as
    // changed.
    horses.setValue(QStringLiteral("breed"), QStringLiteral("Cob"));
    QCOMPARE(horses.value(QStringLiteral("image")).toByteArray(), QByteArray("\x01\x02"));
    QCOMPARE(horses.text(QStringLiteral("passport_number")), QStringLiteral("P-1"));
    horses.post();
    horses.setValue(QStringLiteral("passport_number"), QStringLiteral("P-9"));
    horses.post();
    QCOMPARE(selectRows(file, "SELECT count(*) FROM picture_writes"), QStringList{"0"});
    QCOMPARE(selectRows(file, "SELECT breed, hex(image), passport_number FROM horse_info"),
             QStringList{"Cob|0102|P-9"});

    const QByteArray picture = halvesJpeg({8, 8}, false);
    horses.setValue(QStringLiteral("image"), picture);
    QCOMPARE(horses.value(QStringLiteral("image")).toByteArray(), picture);
    horses.post();
    QCOMPARE(selectRows(file, "SELECT count(*) FROM picture_writes"), QStringList{"1"});
    QCOMPARE(horses.value(QStringLiteral("image")).toByteArray(), picture);
    // Opening again reads the rows anew, so the next comparison goes by the file and not by the
    // value just set.
    horses.open();
    QCOMPARE(horses.value(QStringLiteral("image")).toByteArray(), picture);
    QCOMPARE(selectRows(file, "SELECT hex(image) FROM horse_info"), QStringList{hex(picture)});
}

void TestPictures::selectPhotoKeepsBytesAndShowsUpright() {
    start();
    m_app->module->GotoHorse(2);
    const QByteArray bytes = halvesJpeg({400, 200}, true);
    QTemporaryFile file(QDir::tempPath() + "/phoneXXXXXX.jpg");
    QVERIFY(file.open());
    file.write(bytes);
    file.close();
    // The answer to the file dialog has to be in place before the click that asks for it.
    m_app->dialogs->files = {file.fileName()};
    QTest::mouseClick(m_app->form->findChild<QPushButton*>(QStringLiteral("btn_photo")),
                      Qt::LeftButton);
    waitForPictures();

    // The stored bytes equal the file's, turn tag included: the picture is turned for showing and
    // not re-encoded.
    QCOMPARE(
        selectRows(m_app->home->dataFile(), "SELECT hex(image) FROM horse_info WHERE id_horse=2"),
        QStringList{hex(bytes)});
    RecordSet* horses = m_app->module->ZQueryHorses;
    horses->open();
    QVERIFY(horses->locate(QStringLiteral("id_horse"), 2));
    QCOMPARE(horses->value(QStringLiteral("image")).toByteArray(), bytes);
    waitForPictures();

    const QImage small = thumbnail(1);
    QCOMPARE(small.size(), QSize(70, 70));
    // The upright picture is 35x70, centred in the 70x70 thumbnail, so it covers x from about 17
    // to 52. The point at x 5 is therefore background.
    QVERIFY(isRed(small.pixelColor(35, 5)));
    QVERIFY(isBlue(small.pixelColor(35, 64)));
    QVERIFY(!isRed(small.pixelColor(5, 35)) && !isBlue(small.pixelColor(5, 35)));

    const QImage shown = photo()->pixmap().toImage();
    QVERIFY(shown.height() > shown.width());
    QVERIFY(isRed(shown.pixelColor(shown.width() / 2, 3)));
    QVERIFY(isBlue(shown.pixelColor(shown.width() / 2, shown.height() - 4)));
}

// Typing into the profile and saving writes what was typed, the passport
// number stored behind the picture included, and leaves the picture as it is.
void TestPictures::profileSaveLeavesPictureAlone() {
    start(QLatin1String(PictureWritesTable));
    // A TEMP trigger cannot be prepared in the file beforehand; it is added once the program's own
    // connection is open.
    execOnConnection(m_app->module->ZConnectSqlLite, QLatin1String(CountPictureWrites));
    const QStringList before =
        selectRows(m_app->home->dataFile(), "SELECT hex(image) FROM horse_info");
    const QList<QLineEdit*> passport = m_app->form->findChildren<QLineEdit*>(
        QRegularExpression(QStringLiteral("passport_number$")));
    // Matching by the end of the object name must find exactly one field, as first() below relies
    // on it.
    QCOMPARE(passport.size(), 1);
    for (QLineEdit* edit :
         {m_app->form->findChild<QLineEdit*>(QStringLiteral("DBEdit2")), passport.first()}) {
        edit->setFocus();
        // The cursor goes to the end first, so that the typing is appended instead of replacing
        // the text.
        QTest::keyClick(edit, Qt::Key_End);
        QTest::keyClicks(edit, QStringLiteral(" X"));
    }
    QTest::mouseClick(m_app->form->findChild<QPushButton*>(QStringLiteral("btn_save_horse")),
                      Qt::LeftButton);
    QCOMPARE(selectRows(m_app->home->dataFile(),
                        "SELECT breed, passport_number FROM horse_info WHERE id_horse=1"),
             QStringList{"Irish Draught X|372004IE0001234 X"});
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT count(*) FROM picture_writes"),
             QStringList{"0"});
    QCOMPARE(selectRows(m_app->home->dataFile(), "SELECT hex(image) FROM horse_info"), before);
    waitForPictures();
    QVERIFY(!photo()->pixmap().isNull());
}

void TestPictures::bytesThatAreNoPictureShowPlaceholder() {
    start("UPDATE horse_info SET image = X'FFD8FFE000104A4649460001' WHERE id_horse = 1;"
          "UPDATE horse_info SET image = NULL WHERE id_horse = 3;");
    // Horse 1 has undecodable bytes and horse 3 has NULL; both must give the same thumbnail,
    // unlike horse 2.
    QCOMPARE(thumbnail(0), thumbnail(2));
    QVERIFY(thumbnail(0) != thumbnail(1));
    QVERIFY(photo()->pixmap().isNull());
    QCOMPARE(photo()->text(), QStringLiteral("No photo"));
    // Undecodable bytes are no reason to interrupt the user with a message.
    QVERIFY(m_app->dialogs->shown.isEmpty());
}

// The form needs widgets, so this main creates a full QApplication.
QTEST_MAIN(TestPictures)
#include "test_pictures.moc"
