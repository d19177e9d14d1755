#pragma once

#include "ListEditor.h"

// The wormer list. A wormer that any horse's worming record uses stays.
class TEditWormerForm : public TListEditForm {
    Q_OBJECT
public:
    explicit TEditWormerForm(QWidget* parent = nullptr);

    int ShowWormerEditor() { return showEditor(); }
};
