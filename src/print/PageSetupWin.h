#pragma once

#include <QDialog>
#include <QPageLayout>

class QComboBox;
class QDoubleSpinBox;

// Paper, orientation and margins of a report. Qt's own page setup works only
// with an installed printer; this one also serves for PDF output.
class TPageSetupForm : public QDialog {
    Q_OBJECT
public:
    explicit TPageSetupForm(const QPageLayout& layout, QWidget* parent = nullptr);

    QPageLayout pageLayout() const;

private:
    QComboBox* cb_paper;
    QComboBox* cb_orientation;
    QDoubleSpinBox* e_margin_top;
    QDoubleSpinBox* e_margin_bottom;
    QDoubleSpinBox* e_margin_left;
    QDoubleSpinBox* e_margin_right;
};
