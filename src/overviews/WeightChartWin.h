#pragma once

#include "TopLevelWindow.h"

#include <QLocale>
#include <QVariant>
#include <optional>

class QChart;
class QChartView;
class QLabel;
class QLineSeries;
class RecordSet;

// The weight chart: the weights of a horse's health checks as one line over
// the dates of the checks, at equal distances. Drawn once, when the window
// opens; it can be saved as a picture. Several may be open at once, each
// freeing itself when closed.
class TWeightChartForm : public TopLevelWindow {
    Q_OBJECT
public:
    explicit TWeightChartForm(QWidget* parent = nullptr);

    // Draws the checks of the horse (-1: none) and shows the window.
    void ShowWeightChart(qint64 horseId);

    // The chart and its one line, for whoever needs to look at the figures.
    QChart* Chart1;
    QLineSeries* Series1;

private:
    void btn_saveClick();
    void btn_closeClick();
    void showSkipped(int skipped);

    RecordSet* ZQHealth;
    QChartView* m_chartView;
    QLabel* l_name;
    QLabel* l_skipped;
};
