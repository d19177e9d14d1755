#include "EditWormerWin.h"

#include "DModuleWin.h"

namespace {

const ListEditorShape WormerList = {
    .objectName = "EditWormerForm",
    .caption = "Wormer",
    .list = &TDModule::ZQWormers,
    .gridTitle = "Wormer Name",
    .column = "name",
    .nameLabel = "Wormer Name:",
    .descriptionLabel = "Description:",
    .newCaption = "New",
    .newName = "btn_new",
    .inUseSql = "SELECT * FROM worming WHERE wormer_id=%1",
    .inUseMessage = "Wormer in use, can't delete!",
    .width = 420,
    .height = 460,
};

} // namespace

TEditWormerForm::TEditWormerForm(QWidget* parent) : TListEditForm(WormerList, parent) {}
