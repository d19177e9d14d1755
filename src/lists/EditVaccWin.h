#pragma once

#include "ListEditor.h"

// The vaccination types. A type that any horse's vaccination record uses stays.
class TEditVaccForm : public TListEditForm {
    Q_OBJECT
public:
    explicit TEditVaccForm(QWidget* parent = nullptr);

    int ShowVaccTypeEditor() { return showEditor(); }
};
