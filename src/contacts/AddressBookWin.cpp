/*
 * Builds the contact editing window on DModule's shared ZQueryContacts, so the data module must
 * exist before the form does. The constructor ties the grid and the edit boxes to that one record
 * set, and the button handlers act on whichever record is current in it. Edits travel through the
 * bindings into the record set, where Save posts them; New posts a starter record at once, and
 * Delete asks first. ShowAddressBook opens the query when needed, and Close only hides the window,
 * so the same form can be shown again.
 */
#include "AddressBookWin.h"

#include "Bindings.h"
#include "Clock.h"
#include "ContactTypes.h"
#include "DBGrid.h"
#include "DModuleWin.h"
#include "Dialogs.h"
#include "Encodings.h"
#include "NamedButton.h"
#include "RecordSet.h"
#include "ReportingConnect.h"
#include "WindowPlacement.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TAddressBookForm* AddressBookForm = nullptr;

namespace {

// The one-line boxes of "Contact Details", in order; widths come from the file.
const struct {
    // Marked for translation but stored untranslated; the constructor passes it to tr(), whose
    // context must stay the TAddressBookForm named in the marks.
    const char* label;
    // Serves both as the bound column and as the tail of the object name: "post_code" gives the
    // box "e_post_code".
    const char* column;
} TextBoxes[] = {{QT_TRANSLATE_NOOP("TAddressBookForm", "Name:"), "name"},
                 {QT_TRANSLATE_NOOP("TAddressBookForm", "Company:"), "company"},
                 {QT_TRANSLATE_NOOP("TAddressBookForm", "Address:"), "address1"},
                 {QT_TRANSLATE_NOOP("TAddressBookForm", "Address:"), "address2"},
                 {QT_TRANSLATE_NOOP("TAddressBookForm", "City:"), "city"},
                 {QT_TRANSLATE_NOOP("TAddressBookForm", "Post Code:"), "post_code"},
                 {QT_TRANSLATE_NOOP("TAddressBookForm", "Country:"), "country"},
                 {QT_TRANSLATE_NOOP("TAddressBookForm", "E-Mail:"), "email"},
                 {QT_TRANSLATE_NOOP("TAddressBookForm", "Phone:"), "phone"},
                 {QT_TRANSLATE_NOOP("TAddressBookForm", "Mobile:"), "mobile"},
                 {QT_TRANSLATE_NOOP("TAddressBookForm", "Fax:"), "fax"},
                 {QT_TRANSLATE_NOOP("TAddressBookForm", "Web:"), "web"}};

} // namespace

TAddressBookForm::TAddressBookForm(QWidget* parent) : TopLevelWindow(parent) {
    setObjectName(QStringLiteral("AddressBookForm"));
    setWindowTitle(tr("Address Book"));
    resize(855, 556);
    AddressBookForm = this;
    RecordSet* contacts = DModule->ZQueryContacts;

    DBGrid1 = new DBGrid(contacts, {{tr("Name"), QStringLiteral("name")}}, this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setFixedWidth(280);
    DBGrid1->setAccessibleName(tr("Contacts"));

    auto* details = new QGroupBox(tr("Contact Details"), this);
    details->setObjectName(QStringLiteral("AdvGroupBox1"));
    auto* form = new QFormLayout(details);
    for (const auto& box : TextBoxes) {
        auto* edit = new QLineEdit(details);
        edit->setObjectName(QStringLiteral("e_") + QLatin1String(box.column));
        new LineEditBinding(edit, contacts, QLatin1String(box.column));
        auto* label = new QLabel(tr(box.label), details);
        label->setBuddy(edit);
        form->addRow(label, edit);
    }
    auto* type = new QComboBox(details);
    type->setObjectName(QStringLiteral("cb_type"));
    new IndexComboBinding(type, contactTypeNames(), contacts, QStringLiteral("type"));
    auto* typeLabel = new QLabel(tr("Type:"), details);
    typeLabel->setBuddy(type);
    form->addRow(typeLabel, type);
    auto* info = new QPlainTextEdit(details);
    info->setObjectName(QStringLiteral("mem_comment"));
    // Without this, Tab would type a tab character into the memo, and keyboard users could not
    // leave it with that key.
    info->setTabChangesFocus(true);
    info->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    new MemoBinding(info, contacts, QStringLiteral("comment"));
    auto* infoLabel = new QLabel(tr("Info:"), details);
    infoLabel->setBuddy(info);
    form->addRow(infoLabel, info);

    QPushButton* add = makeButton(tr("New"), "btn_new", this);
    add->setToolTip(tr("New Contact"));
    QPushButton* save = makeButton(tr("Save"), "btn_save", this);
    save->setToolTip(tr("Save Contact"));
    QPushButton* remove = makeButton(tr("Delete"), "btn_del", this);
    remove->setToolTip(tr("Delete Contact"));
    QPushButton* close = makeButton(tr("Close"), "btn_close", this);
    onClick(add, [this] { btn_newClick(); });
    onClick(save, [this] { btn_saveClick(); });
    onClick(remove, [this] { btn_delClick(); });
    onClick(close, [this] { btn_closeClick(); });

    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {add, save, remove})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(close);
    auto* columns = new QHBoxLayout;
    columns->addWidget(DBGrid1);
    // The grid keeps its fixed width of 280, so the stretch factor gives all further width to the
    // details.
    columns->addWidget(details, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns, 1);
    layout->addLayout(buttons);
}

TAddressBookForm::~TAddressBookForm() {
    // A newer form may have taken the pointer over since; clearing it then would lose that form.
    if (AddressBookForm == this)
        AddressBookForm = nullptr;
}

void TAddressBookForm::ShowAddressBook() {
    if (!DModule->ZQueryContacts->isOpen())
        DModule->ZQueryContacts->open();
    // Made at start-up, before the main window had its place: placed at
    // each opening instead.
    if (!isVisible())
        centreOnOwner(this);
    bringToFront(this);
}

// Stores the new record straight away, before the user has typed anything: append() starts it, the
// three values fill it and post() writes it. What is typed afterwards is a further edit, which
// Save posts.
void TAddressBookForm::btn_newClick() {
    RecordSet* contacts = DModule->ZQueryContacts;
    contacts->append();
    contacts->setValue(QStringLiteral("create_date"), Encoding::dateText(Clock::today()));
    contacts->setValue(QStringLiteral("type"), ContactGeneral);
    contacts->setValue(QStringLiteral("status"), 1);
    contacts->post();
}

void TAddressBookForm::btn_saveClick() {
    RecordSet* contacts = DModule->ZQueryContacts;
    // With no connection or no edit under way, Save does nothing and says nothing.
    if (DModule->IsConnected() && contacts->isEditing())
        contacts->post();
}

void TAddressBookForm::btn_delClick() {
    RecordSet* contacts = DModule->ZQueryContacts;
    // There must be a current record to name in the question and to remove.
    if (!contacts->isOpen() || contacts->isEmpty())
        return;
    // Only the answer 1 deletes; any other result leaves the contact. For a contact named "Hill
    // Farm" the question reads "Delete Contact: Hill Farm ?".
    if (DModule->ShowMessageForm(
            tr("Delete Contact: ") + contacts->text(QStringLiteral("name")) + tr(" ?"), 0) == 1)
        contacts->remove();
}

void TAddressBookForm::btn_closeClick() {
    hide();
}
