#pragma once

#include "ListEditor.h"

// The horse status list, edited in the grid's cells. One editor for the
// whole run, made at start-up and shown again at each use.
class THorseStatusForm : public TListEditForm {
    Q_OBJECT
public:
    explicit THorseStatusForm(QWidget* parent = nullptr);
    ~THorseStatusForm() override;

    int ShowStatusEditor() { return showEditor(); }

private:
    void btn_addClick() { btn_newClick(); }
};

// The status editor of the run; null before it is created.
extern THorseStatusForm* HorseStatusForm;
