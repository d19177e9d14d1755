#pragma once

#include "TopLevelWindow.h"

class DBGrid;

// The address book: the one place where contacts are created, edited and
// deleted. One window for the whole run, shown without blocking; it works on
// the shared contacts query, as the contact picker does.
class TAddressBookForm : public TopLevelWindow {
    Q_OBJECT
public:
    explicit TAddressBookForm(QWidget* parent = nullptr);
    ~TAddressBookForm() override;

    // Opens the contacts when they are not open and shows the window.
    void ShowAddressBook();

private:
    void btn_newClick();
    void btn_saveClick();
    void btn_delClick();
    void btn_closeClick();

    DBGrid* DBGrid1;
};

// The address book window of the run; null before it is created.
extern TAddressBookForm* AddressBookForm;
