#include "EditDocKindsWin.h"

#include "DModuleWin.h"

namespace {

const ListEditorShape DocumentKindList = {
    .objectName = "EditDocKindsForm",
    .caption = "Document Kinds",
    .list = &TDModule::ZQDocumentKinds,
    .gridTitle = "Kind",
    .column = "name",
    .nameLabel = nullptr,
    .descriptionLabel = nullptr,
    .newCaption = "New",
    .newName = "btn_new",
    // Never the documents' bytes: one row tells.
    .inUseSql = "SELECT id FROM document WHERE kind_id=%1 LIMIT 1",
    .inUseMessage = "Document kind in use, can't delete!",
    .width = 360,
    .height = 380,
};

} // namespace

TEditDocKindsForm::TEditDocKindsForm(QWidget* parent) : TListEditForm(DocumentKindList, parent) {}
