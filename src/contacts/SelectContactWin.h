#pragma once

#include <QDialog>

class DBGrid;
class QComboBox;

// The contact picker: chooses one contact of the address book, optionally
// narrowed to one type. The chosen contact is the current row of the shared
// contacts query when the picker returns 1; no filter is left on afterwards.
class TSelectContactFrom : public QDialog {
    Q_OBJECT
public:
    explicit TSelectContactFrom(QWidget* parent = nullptr);
    ~TSelectContactFrom() override;

    // Shows the picker modally: 1 when a contact was chosen, 2 when cancelled.
    int SelectContact();

    void done(int result) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cb_filterChange(int index);
    void btn_selectClick();
    void AdvGlowButton1Click();
    void DBGrid1DblClick();
    void FormClose();

    QComboBox* cb_filter;
    DBGrid* DBGrid1;
};

// The picker of the run; null before it is created.
extern TSelectContactFrom* SelectContactFrom;
