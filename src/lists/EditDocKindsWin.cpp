/*
 * Sets up the shared list editor for document kinds: the table below describes the window, and the
 * constructor hands it to TListEditForm.
 */
#include "EditDocKindsWin.h"

#include "DModuleWin.h"

namespace {

// QT_TRANSLATE_NOOP only marks a text for translation, so its context must match the one used when
// it is looked up.
const ListEditorShape DocumentKindList = {
    .objectName = "EditDocKindsForm",
    .caption = QT_TRANSLATE_NOOP("TListEditForm", "Document Kinds"),
    .list = &TDModule::ZQDocumentKinds,
    .gridTitle = QT_TRANSLATE_NOOP("TListEditForm", "Kind"),
    .column = "name",
    .nameLabel = nullptr,
    .descriptionLabel = nullptr,
    .newCaption = QT_TRANSLATE_NOOP("TListEditForm", "New"),
    .newName = "btn_new",
    // Never the documents' bytes: one row tells.
    .inUseSql = "SELECT id FROM document WHERE kind_id=%1 LIMIT 1",
    .inUseMessage = QT_TRANSLATE_NOOP("TListEditForm", "Document kind in use, can't delete!"),
    .width = 360,
    .height = 380,
};

} // namespace

TEditDocKindsForm::TEditDocKindsForm(QWidget* parent) : TListEditForm(DocumentKindList, parent) {}
