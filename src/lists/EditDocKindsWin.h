#pragma once

#include "ListEditor.h"

// The kinds a horse's documents are filed under. A kind that any document
// has stays.
class TEditDocKindsForm : public TListEditForm {
    Q_OBJECT
public:
    explicit TEditDocKindsForm(QWidget* parent = nullptr);

    int ShowDocKindsEditor() { return showEditor(); }
};
