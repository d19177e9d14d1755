/*
 * Opens the shared editor on DModule's vaccination types: everything particular to this list sits
 * in the shape, and TListEditForm does the work.
 */
#include "EditVaccWin.h"

#include "DModuleWin.h"

namespace {

// The texts are only marked here; TListEditForm translates them with its own tr(), so their
// context must stay "TListEditForm".
const ListEditorShape VaccinationTypeList = {
    .objectName = "EditVaccForm",
    .caption = QT_TRANSLATE_NOOP("TListEditForm", "Edit Vaccinations"),
    .list = &TDModule::ZQVccType,
    .gridTitle = QT_TRANSLATE_NOOP("TListEditForm", "Vaccinations Name"),
    .column = "name",
    .nameLabel = QT_TRANSLATE_NOOP("TListEditForm", "Vaccinations Name:"),
    .descriptionLabel = QT_TRANSLATE_NOOP("TListEditForm", "Description:"),
    .newCaption = QT_TRANSLATE_NOOP("TListEditForm", "New"),
    .newName = "btn_new",
    .inUseSql = "SELECT * FROM vaccination WHERE type_id=%1",
    .inUseMessage = QT_TRANSLATE_NOOP("TListEditForm", "Vaccinations in use, can't delete!"),
    .width = 420,
    .height = 460,
};

} // namespace

TEditVaccForm::TEditVaccForm(QWidget* parent) : TListEditForm(VaccinationTypeList, parent) {}
