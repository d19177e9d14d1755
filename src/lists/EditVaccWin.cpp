#include "EditVaccWin.h"

#include "DModuleWin.h"

namespace {

const ListEditorShape VaccinationTypeList = {
    .objectName = "EditVaccForm",
    .caption = "Edit Vaccinations",
    .list = &TDModule::ZQVccType,
    .gridTitle = "Vaccinations Name",
    .column = "name",
    .nameLabel = "Vaccinations Name:",
    .descriptionLabel = "Description:",
    .newCaption = "New",
    .newName = "btn_new",
    .inUseSql = "SELECT * FROM vaccination WHERE type_id=%1",
    .inUseMessage = "Vaccinations in use, can't delete!",
    .width = 420,
    .height = 460,
};

} // namespace

TEditVaccForm::TEditVaccForm(QWidget* parent) : TListEditForm(VaccinationTypeList, parent) {}
