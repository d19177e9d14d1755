/*
 * Draws the weights of one horse's health checks as a line chart and saves the chart as a picture.
 * The constructor sets up an empty chart with its series and two axes; ShowWeightChart then reads
 * the checks in date order, turns each readable weight into a point, labels the date axis and fits
 * the ranges. The points are numbered 0, 1, 2 and so on, and the dates are only labels at those
 * numbers. ShowWeightChart is meant to run once per window, since it appends labels to the axis
 * without removing earlier ones. Saving renders the chart view as it stands, without reading the
 * data again.
 */
#include "WeightChartWin.h"

#include "DModuleWin.h"
#include "DateDisplay.h"
#include "ElidingLabel.h"
#include "Encodings.h"
#include "ExportFile.h"
#include "FollowDataFile.h"
#include "LongText.h"
#include "NamedButton.h"
#include "RecordSet.h"
#include "ReportingConnect.h"
#include "Weight.h"
#include "WindowPlacement.h"

#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImageWriter>
#include <QLabel>
#include <QLineSeries>
#include <QPainter>
#include <QSaveFile>
#include <QSet>
#include <QVBoxLayout>
#include <QValueAxis>
#include <cmath>
#include <stdexcept>

namespace {

// Beyond this many points the date labels are slanted so they do not overlap.
constexpr int UprightLabels = 10;
// Slanted labels fit this many across the chart; beyond it only every
// second (third, ...) point is labelled.
constexpr int MostLabels = 36;
// Beyond this many points their markers would run into one another; the
// line alone shows them.
constexpr int MostMarkers = 150;

// The format a chart is saved in: the one its name's extension names, BMP
// for any other name.
const char* imageFormatOf(const QString& path) {
    // The suffix is what follows the last dot: "a.PNG" gives PNG, while "a.png.old" and a name
    // without a suffix give BMP.
    return QFileInfo(path).suffix().compare(QLatin1String("png"), Qt::CaseInsensitive) == 0 ? "PNG"
                                                                                            : "BMP";
}

// The stored text stands in for a date that cannot be read, so the check keeps its point and still
// has a label.
QString dayLabel(const QVariant& stored) {
    const QDate day = Encoding::readDate(stored);
    return day.isValid() ? DateDisplay::text(day) : stored.toString();
}

} // namespace

TWeightChartForm::TWeightChartForm(QWidget* parent)
    : TopLevelWindow(parent),
      ZQHealth(new RecordSet(DModule->ZConnectSqlLite, QStringLiteral("ZQHealth"), this)) {
    setObjectName(QStringLiteral("WeightChartForm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(tr("Weight Chart"));
    ZQHealth->setReadOnly(true);
    // The order of the rows becomes the order of the points, so without this sort the line would
    // run back and forth in time.
    ZQHealth->setSort(QStringLiteral("date"), Qt::AscendingOrder);

    l_name = new ElidingLabel(this);
    l_name->setText(tr("Name"));
    l_name->setObjectName(QStringLiteral("l_name"));
    QFont large = l_name->font();
    large.setPointSize(20);
    large.setBold(true);
    l_name->setFont(large);

    QPushButton* save = makeButton(tr("Save To File"), "btn_save", this);
    QPushButton* close = makeButton(tr("Close"), "btn_close", this);
    onClick(save, [this] { btn_saveClick(); });
    onClick(close, [this] { btn_closeClick(); });

    Series1 = new QLineSeries;
    Series1->setObjectName(QStringLiteral("Series1"));
    QPen line(Qt::red);
    line.setWidth(2);
    Series1->setPen(line);
    Series1->setColor(Qt::red);
    Series1->setMarkerSize(6);

    Chart1 = new QChart;
    Chart1->setObjectName(QStringLiteral("Chart1"));
    Chart1->setTitle(tr("Weight Chart"));
    QFont titleFont = Chart1->titleFont();
    titleFont.setPointSize(12);
    titleFont.setBold(true);
    Chart1->setTitleFont(titleFont);
    Chart1->legend()->hide();
    Chart1->setBackgroundRoundness(0);
    Chart1->setBackgroundPen(QPen(Qt::darkGray));
    // The chart takes ownership of the series. Both the series and an axis must belong to the
    // chart before attachAxis can join them, hence the order here and below.
    Chart1->addSeries(Series1);

    // A category axis puts free text at chosen numbers. A true date axis would space the points by
    // the days between the checks instead of evenly.
    auto* dates = new QCategoryAxis;
    dates->setObjectName(QStringLiteral("BottomAxis"));
    dates->setTitleText(tr("Date"));
    // Puts each label at its point's own number; by default it would stand in the middle of the
    // stretch between two numbers.
    dates->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    dates->setTruncateLabels(false);
    Chart1->addAxis(dates, Qt::AlignBottom);
    Series1->attachAxis(dates);
    auto* weights = new QValueAxis;
    weights->setObjectName(QStringLiteral("LeftAxis"));
    // Drops needless zeros: 500 is written as "500" and 512.5 as "512.5".
    weights->setLabelFormat(QStringLiteral("%g"));
    Chart1->addAxis(weights, Qt::AlignLeft);
    Series1->attachAxis(weights);

    m_chartView = new QChartView(Chart1, this);
    m_chartView->setObjectName(QStringLiteral("ChartView"));
    m_chartView->setRenderHint(QPainter::Antialiasing);
    m_chartView->setAccessibleName(tr("Weight chart"));

    l_skipped = new QLabel(this);
    l_skipped->setObjectName(QStringLiteral("l_skipped"));
    l_skipped->hide();

    auto* top = new QHBoxLayout;
    top->addWidget(l_name, 1);
    top->addWidget(save);
    top->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->addLayout(top);
    layout->addWidget(m_chartView, 1);
    layout->addWidget(l_skipped);
    setFixedSize(1007, 474);
    centreOnOwner(this);
    // Drawn once, when the window opens: a chart of a replaced data file closes.
    followDataFile(this, &TWeightChartForm::btn_closeClick);
}

void TWeightChartForm::ShowWeightChart(qint64 horseId) {
    try {
        ZQHealth->close();
        // The id is a number and can be joined into the text directly. An id that no check has
        // gives no rows, and the window then shows an empty chart.
        ZQHealth->setSql(QStringLiteral("SELECT * FROM health WHERE horse_id=") +
                         QString::number(horseId));
        ZQHealth->open();
    } catch (...) {
        // The window has not been shown yet, so no close would come to trigger WA_DeleteOnClose;
        // it has to free itself here before the error goes on to the caller.
        deleteLater();
        throw;
    }

    // The constructor adds exactly one axis per direction, which is what makes constFirst valid
    // here.
    auto* dates = qobject_cast<QCategoryAxis*>(Chart1->axes(Qt::Horizontal).constFirst());
    auto* weights = qobject_cast<QValueAxis*>(Chart1->axes(Qt::Vertical).constFirst());
    QList<QPointF> points;
    QStringList labels;
    int skipped = 0;
    for (int row = 0; row < ZQHealth->rowCount(); ++row) {
        const auto weight = Weight::fromStored(ZQHealth->value(row, QStringLiteral("weight")));
        if (!weight) {
            ++skipped;
            continue;
        }
        labels.append(dayLabel(ZQHealth->value(row, QStringLiteral("date"))));
        // The point's number is the count of points so far, not the row, so a skipped check leaves
        // no gap: weights 500, unreadable, 510 become (0, 500) and (1, 510). Labels and points
        // stay equally long, and index n means the same check in both.
        points.append(QPointF(points.size(), *weight));
    }
    Series1->replace(points);
    // A single check still shows as a dot.
    Series1->setPointsVisible(points.size() <= MostMarkers);
    // Only the labelled points are categories of the axis, each with its grid
    // line. The axis takes a text once: a second check on a day already
    // labelled stays unlabelled.
    const int labelEvery = qMax(1, int(labels.size() + MostLabels - 1) / MostLabels);
    QSet<QString> placed;
    for (int n = 0; n < labels.size(); n += labelEvery) {
        if (!placed.contains(labels.at(n))) {
            placed.insert(labels.at(n));
            dates->append(labels.at(n), n);
        }
    }
    dates->setStartValue(-0.5);
    // Half a step of room on either side keeps the first and last point off the edges. Four points
    // span -0.5 to 3.5; with no points the range is -0.5 to 0.5, so it never has zero width.
    dates->setRange(-0.5, qMax(points.size(), 1) - 0.5);
    dates->setLabelsAngle(points.size() > UprightLabels ? -45 : 0);
    if (points.isEmpty()) {
        // Without points there is no lowest or highest weight; minmax_element would return the end
        // iterator, which must not be dereferenced.
        weights->setRange(0, 1);
    } else {
        const auto [low, high] =
            std::minmax_element(points.cbegin(), points.cend(),
                                [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
        // A tenth of the spread, but at least 1: weights from 480 to 520 give 476 to 524. When all
        // weights are equal, say 500, the minimum still opens a range of 499 to 501.
        // applyNiceNumbers then widens the range to round tick values.
        const double margin = qMax(1.0, (high->y() - low->y()) * 0.1);
        weights->setRange(low->y() - margin, high->y() + margin);
        weights->applyNiceNumbers();
    }
    showSkipped(skipped);
    // GetHorseName takes no id: the heading rests on DModule's state, not on horseId.
    l_name->setText(LongText::shown(DModule->GetHorseName()));
    show();
}

void TWeightChartForm::showSkipped(int skipped) {
    l_skipped->setVisible(skipped > 0);
    l_skipped->setText(skipped == 1 ? tr("1 health check without a readable weight is not shown")
                                    : tr("%1 health checks without a readable weight are not "
                                         "shown")
                                          .arg(skipped));
}

void TWeightChartForm::btn_saveClick() {
    const QString path = ExportFile::chooseOfTypes(tr("Save Chart"), tr("BMP (*.bmp);;PNG (*.png)"),
                                                   QStringLiteral("chart.bmp"));
    if (path.isEmpty())
        return;
    QImage image(m_chartView->size(), QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so whatever the view does not paint needs a colour
    // first.
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is written; an image should not be used
        // while a painter is still active on it.
        QPainter painter(&image);
        m_chartView->render(&painter);
    }
    // Written beside the target and moved over it when complete: a failed save
    // leaves no half-written picture and keeps a file that was there.
    QSaveFile file(path);
    QImageWriter writer(&file, imageFormatOf(path));
    // The order matters, and the first failure stops the chain. Without commit, the QSaveFile
    // drops its temporary file when it goes out of scope.
    if (!file.open(QIODevice::WriteOnly) || !writer.write(image) || !file.commit()) {
        // A failure of the file, such as a full disk, is the more exact cause; the writer's text
        // is used only when the file itself reports no error.
        const QString reason =
            file.error() != QFileDevice::NoError ? file.errorString() : writer.errorString();
        throw std::runtime_error(
            tr("The chart could not be saved to %1: %2").arg(path, reason).toStdString());
    }
}

void TWeightChartForm::btn_closeClick() {
    // WA_DeleteOnClose makes this free the window too, both for the button and when the data file
    // is replaced.
    close();
}
