/*
 * Sets up the shared editor for the horse statuses, without inputs below the grid, and keeps
 * HorseStatusForm pointing at the latest form built.
 */
#include "HorseStatusWin.h"

#include "DModuleWin.h"

THorseStatusForm* HorseStatusForm = nullptr;

namespace {

const ListEditorShape StatusList = {
    .objectName = "HorseStatusForm",
    .caption = QT_TRANSLATE_NOOP("TListEditForm", "Horse Status Edit"),
    .list = &TDModule::ZQueryHorseStatus,
    .gridTitle = QT_TRANSLATE_NOOP("TListEditForm", "Status"),
    .column = "status_name",
    .nameLabel = nullptr,
    .descriptionLabel = nullptr,
    .newCaption = QT_TRANSLATE_NOOP("TListEditForm", "Add"),
    .newName = "btn_add",
    // A status is deleted whether or not horses have it.
    .inUseSql = nullptr,
    .inUseMessage = nullptr,
    .width = 320,
    .height = 360,
};

} // namespace

// The cast to the base's Handler type is valid because the base calls it on this same object.
THorseStatusForm::THorseStatusForm(QWidget* parent)
    : TListEditForm(StatusList, parent, static_cast<Handler>(&THorseStatusForm::btn_addClick)) {
    HorseStatusForm = this;
}

THorseStatusForm::~THorseStatusForm() {
    // An older form must not clear the pointer of a newer one.
    if (HorseStatusForm == this)
        HorseStatusForm = nullptr;
}
