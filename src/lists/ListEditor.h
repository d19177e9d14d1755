#pragma once

#include <QDialog>

class DBGrid;
class RecordSet;
class TDModule;

// What sets one lookup list editor apart from the others.
struct ListEditorShape {
    const char* objectName;
    const char* caption;
    // The shared query of the list, so every drop-down sees a change at once.
    RecordSet* TDModule::*list;
    const char* gridTitle;
    const char* column;
    // The labels of the bound name and description below the grid; without
    // them names are typed into the grid's cells.
    const char* nameLabel;
    const char* descriptionLabel;
    // The button that makes a new row: "Add" or "New".
    const char* newCaption;
    const char* newName;
    // Rows of the care records that use an item ("%1" its id) and the
    // message that refuses its delete; none when items are deleted unchecked.
    const char* inUseSql;
    const char* inUseMessage;
    int width;
    int height;
};

// A small modal editor of one lookup list: a grid, the bound name and
// description (or in-place cells), and New, Save, Delete and Close.
class TListEditForm : public QDialog {
    Q_OBJECT
public:
    using Handler = void (TListEditForm::*)();
    // newHandler: the handler of the "New" or "Add" button.
    TListEditForm(const ListEditorShape& shape, QWidget* parent,
                  Handler newHandler = &TListEditForm::btn_newClick);

    // Every way out keeps what was typed: a pending row is posted (a new row
    // nothing was typed into is dropped); a refused one keeps the editor open.
    void done(int result) override;

protected:
    // Shows the editor modally; its result (1 by "Close").
    int showEditor();

    // A new empty row at the end of the list, its name ready for typing.
    void btn_newClick();
    void btn_saveClick();
    void btn_deleteClick();
    void btn_closeClick();

private:
    RecordSet* list() const;
    bool inUse(qint64 id) const;
    // Asked before every post of the list: a row without a name is never
    // written. An untouched new row is dropped; any other is refused, and
    // the user told why.
    bool nameGiven();
    static bool typedInto(const RecordSet& items);
    void finishPending();

    const ListEditorShape& m_shape;
    DBGrid* DBGrid1;
    QWidget* m_nameEdit = nullptr;
};
