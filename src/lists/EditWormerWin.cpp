/*
 * Opens the shared editor on DModule's wormers, leaving the grid, buttons and in-use check to
 * TListEditForm.
 */
#include "EditWormerWin.h"

#include "DModuleWin.h"

namespace {

// TListEditForm keeps a reference to this shape, not a copy, so it has to live as long as the
// program's editors do.
const ListEditorShape WormerList = {
    .objectName = "EditWormerForm",
    .caption = QT_TRANSLATE_NOOP("TListEditForm", "Wormer"),
    .list = &TDModule::ZQWormers,
    .gridTitle = QT_TRANSLATE_NOOP("TListEditForm", "Wormer Name"),
    .column = "name",
    .nameLabel = QT_TRANSLATE_NOOP("TListEditForm", "Wormer Name:"),
    .descriptionLabel = QT_TRANSLATE_NOOP("TListEditForm", "Description:"),
    .newCaption = QT_TRANSLATE_NOOP("TListEditForm", "New"),
    .newName = "btn_new",
    .inUseSql = "SELECT * FROM worming WHERE wormer_id=%1",
    .inUseMessage = QT_TRANSLATE_NOOP("TListEditForm", "Wormer in use, can't delete!"),
    .width = 420,
    .height = 460,
};

} // namespace

TEditWormerForm::TEditWormerForm(QWidget* parent) : TListEditForm(WormerList, parent) {}
