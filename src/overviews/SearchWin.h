#pragma once

#include <QDialog>

class DBGrid;
class QLineEdit;
class RecordSet;

// The horse search: lists the horses of the register, narrows the list to
// the stable names that contain a text, and from the list makes a horse the
// current one, deletes a horse or prints the list. Its own query reads the
// register, only the columns the list shows: the search stays quick on a
// large register. The shared horse query moves only through View and Delete.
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
    // e_searchEnter and e_searchExit have nothing to do: the prompt is the
    // box's placeholder, shown while it is empty and never searched for.
    void btn_searchClick();
    void btn_clearClick();
    void btn_viewClick();
    void btn_deleteClick();
    void btn_printClick();
    void btn_closeClick();

    // Lists the horses whose stable name is LIKE the pattern; every horse
    // when it is null.
    void openResults(const QString& pattern);
    // The search as it stands, with the list's columns or with all of them.
    QString statement(bool allColumns) const;
    void openRows(RecordSet* rows, bool allColumns) const;

    // The LIKE pattern of the rows listed; null when all are listed.
    QString m_pattern;
    QLineEdit* e_search;
    DBGrid* DBGrid1;
};
