#pragma once

#include <QDialog>

class DBGrid;
class QLineEdit;
class RecordSet;

// The horse search: lists the horses of the register, narrows the list to
// the stable names that contain a text, and from the list makes a horse the
// current one, deletes a horse or prints the list. Its own query reads the
// register; the shared horse query moves only through View and Delete.
class TSearchForm : public QDialog {
    Q_OBJECT
public:
    explicit TSearchForm(QWidget* parent = nullptr);

    // Lists every horse and shows the window modally; its result (1 after
    // View, 2 otherwise).
    int ShowSearch();

    // The close box and Escape count as Close.
    void done(int result) override;

    RecordSet* ZSearchHorses;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void btn_searchClick();
    void btn_clearClick();
    void btn_viewClick();
    void btn_deleteClick();
    void btn_printClick();
    void btn_closeClick();

    // Opens the result list on the statement, with the LIKE pattern when given.
    void openResults(const QString& pattern);
    QString allHorsesSql() const;

    QLineEdit* e_search;
    DBGrid* DBGrid1;
};
