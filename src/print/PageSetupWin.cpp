/*
 * Builds a form for paper, orientation and margins from a page layout and reads the choice back as
 * a new one. The constructor fills the fields from the layout it is given and never writes to that
 * layout. pageLayout() computes its result from the fields as they stand, so a caller asks for it
 * once the dialog has ended with 1.
 */
#include "PageSetupWin.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QLabel>
#include <QPageSize>

namespace {

// The order here is the order in the list; the first entry, A4, stands in for a paper that is not
// among them.
constexpr QPageSize::PageSizeId Papers[] = {QPageSize::A4, QPageSize::A5, QPageSize::A3,
                                            QPageSize::Letter, QPageSize::Legal};

} // namespace

TPageSetupForm::TPageSetupForm(const QPageLayout& layout, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("PageSetupForm"));
    setWindowTitle(tr("Page Setup"));
    auto* form = new QFormLayout(this);

    cb_paper = new QComboBox(this);
    cb_paper->setObjectName(QStringLiteral("cb_paper"));
    for (QPageSize::PageSizeId paper : Papers)
        cb_paper->addItem(QPageSize::name(paper), int(paper));
    const int current = cb_paper->findData(int(layout.pageSize().id()));
    cb_paper->setCurrentIndex(current >= 0 ? current : 0);
    form->addRow(tr("&Paper:"), cb_paper);

    cb_orientation = new QComboBox(this);
    cb_orientation->setObjectName(QStringLiteral("cb_orientation"));
    cb_orientation->addItem(tr("Portrait"), int(QPageLayout::Portrait));
    cb_orientation->addItem(tr("Landscape"), int(QPageLayout::Landscape));
    cb_orientation->setCurrentIndex(layout.orientation() == QPageLayout::Landscape ? 1 : 0);
    form->addRow(tr("&Orientation:"), cb_orientation);

    const QMarginsF margins = layout.margins(QPageLayout::Millimeter);
    const auto margin = [&](const char* name, const QString& label, qreal value) {
        auto* edit = new QDoubleSpinBox(this);
        edit->setObjectName(QLatin1String(name));
        // setValue() below is held to this range, so a margin of 60 mm shows, and comes back, as
        // 50.
        edit->setRange(0, 50);
        edit->setDecimals(1);
        edit->setSuffix(tr(" mm"));
        edit->setValue(value);
        form->addRow(label, edit);
        return edit;
    };
    e_margin_top = margin("e_margin_top", tr("&Top margin:"), margins.top());
    e_margin_bottom = margin("e_margin_bottom", tr("&Bottom margin:"), margins.bottom());
    e_margin_left = margin("e_margin_left", tr("&Left margin:"), margins.left());
    e_margin_right = margin("e_margin_right", tr("&Right margin:"), margins.right());

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    // 1 is QDialog::Accepted, the result btn_page_setupClick() waits for; 2 counts as a refusal
    // there, as does the 0 that Escape gives.
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { done(1); });
    connect(buttons, &QDialogButtonBox::rejected, this, [this] { done(2); });
    form->addRow(buttons);
}

QPageLayout TPageSetupForm::pageLayout() const {
    // QMarginsF takes left, top, right, bottom, which is not the order of the rows on the form.
    return QPageLayout(QPageSize(QPageSize::PageSizeId(cb_paper->currentData().toInt())),
                       QPageLayout::Orientation(cb_orientation->currentData().toInt()),
                       QMarginsF(e_margin_left->value(), e_margin_top->value(),
                                 e_margin_right->value(), e_margin_bottom->value()),
                       QPageLayout::Millimeter);
}
