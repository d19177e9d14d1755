/*
 * Describes the care pages, the horse details group and the horse information pages as plain data:
 * which control edits which column, under which caption and object name. Small builder functions
 * turn a caption and a column into a FieldSpec, and the tables assemble those into groups and
 * pages. Each table is a static inside its function, built on the first call and then returned by
 * reference. Captions are kept in the source language and become display text only through
 * carePageText or shownColumns, so a caption shown straight from a table would appear
 * untranslated.
 */
#include "CarePages.h"

#include "DModuleWin.h"

#include <QCoreApplication>

namespace {

using K = FieldKind;
using T = SaveTracker;
using G = GroupSpec;
// Despite its name this tracker is not confined to the Farrier page: fields on every care page
// except Veterinary use it, such as test_date in Worming and both dates in Insurance. Pointing the
// constant at another tracker would move fields on ten pages at once.
constexpr T FarrierSave = T::btn_farrier_save;
// All tracked fields of Veterinary use this one, and so do the four Dentistry memos and the
// vet_clinic text in Vaccinations. A page can mix both trackers: the date in Dentistry is under
// FarrierSave.
constexpr T VetSave = T::btn_vet_save;

FieldSpec date(const char* label, const char* column, T tracker = T::None,
               const char* name = nullptr) {
    // The values go in by position: caption, column, kind, tracker, link caption, link name,
    // object name. The two nulls say that a date has no link; without them the object name would
    // land in the link caption's place. Since the name comes after the tracker, the birth date has
    // to spell out T::None to reach it.
    return {label, column, K::Date, tracker, nullptr, nullptr, name};
}
FieldSpec text(const char* label, const char* column, T tracker = T::None) {
    return {label, column, K::Text, tracker};
}
// A text with a "Select.." link that copies columns of the picked contact.
FieldSpec selectable(const char* label, const char* column, T tracker, const char* linkName,
                     ContactColumns picks, const char* name = nullptr) {
    FieldSpec field{label,    column, K::Text, tracker, QT_TRANSLATE_NOOP("CarePages", "Select.."),
                    linkName, name};
    // Each pair names the record's column first and the contact's column second. With farrier_id
    // from id and farrier_name from name, picking a contact fills both columns, so the id follows
    // the pick although no field shows it. The list is taken by value, which lets it be moved
    // here.
    field.picks = std::move(picks);
    // In Veterinary one pick fills four columns: vet_id, vet_name, vet_clinic and vet_phone. Two
    // of them have fields on that page, so the vet's name changes together with the clinic, while
    // the id and the phone change unseen.
    return field;
}
// The tracker is fixed here, where text() and memo() take it as a parameter. The only use is the
// last cell of the Health Check memo grid, whose five memos have no tracker.
FieldSpec weight(const char* label, const char* column) {
    return {label, column, K::Weight, FarrierSave};
}
// Serves Form, Memo, Tabs and MemoGrid groups alike; the difference lies in the kind of the group
// around it. The notes memos pass no tracker, while those for Dentistry and for the problem,
// diagnosis and treatment in Veterinary pass VetSave.
FieldSpec memo(const char* label, const char* column, T tracker = T::None) {
    return {label, column, K::Memo, tracker};
}
FieldSpec check(const char* label, const char* column, T tracker = T::None) {
    return {label, column, K::Check, tracker};
}
FieldSpec integer(const char* label, const char* column, T tracker = T::None) {
    return {label, column, K::Integer, tracker};
}
// Takes no tracker, so a total or a price cannot be given one through this builder. The suffix is
// a further caption, used only for the annual premium in Insurance; like the other captions it has
// to be marked with QT_TRANSLATE_NOOP by the caller.
FieldSpec cost(const char* label, const char* column, const char* suffix = nullptr) {
    FieldSpec field{label, column, K::Money};
    field.suffix = suffix;
    return field;
}
// Edits an id column by a choice from a shared list. For the wormer the edited column is
// wormer_id, the list is ZQWormers and the text shown is its name column. The link is captioned
// "Edit.." unless the caller passes another text, as the horse status does with "Edit".
FieldSpec lookup(const char* label, const char* column, SharedQuery list, const char* display,
                 const char* linkName,
                 const char* link = QT_TRANSLATE_NOOP("CarePages", "Edit..")) {
    FieldSpec field{label, column, K::Lookup, T::None, link, linkName};
    // The list is given as the address of a TDModule member, so the table can say which query it
    // means without opening it here. The display column has to exist in that query, not in the
    // record being edited.
    field.list = list;
    field.listDisplay = display;
    return field;
}
// The drop-down offers the column's stored words.
FieldSpec combo(const char* label, const char* column, const char* name = nullptr) {
    // The nulls fill the link caption and link name, as in date(), so that the object name lands
    // in its own place. No tracker can be passed: Status in Insurance and Gender in the horse
    // details both get T::None.
    return {label, column, K::Combo, T::None, nullptr, nullptr, name};
}
// For a column of the horse, not of the page's own record. The Tack page uses it for the bit, rug
// and girth sizes: they stand beside the tack's columns, and only the flag set here tells them
// apart. The kind is left at FieldSpec's default.
FieldSpec horseText(const char* label, const char* column) {
    FieldSpec field{label, column};
    field.horseColumn = true;
    return field;
}
// Works on a copy and returns it, so it can be wrapped around another builder inside a table. It
// serves text() and lookup(), which have no name parameter; date() and combo() take theirs
// directly.
FieldSpec named(FieldSpec field, const char* name) {
    field.name = name;
    return field;
}

// Shared by the grids whose day is held in a column called date. Insurance and Feed define their
// own, because theirs are start_date, end_date and from_date. The header is a QString, so this
// object is built during static initialisation; carePages() must first be called after that, since
// it copies the object into its grids.
const GridColumn Date{QT_TRANSLATE_NOOP("CarePages", "Date"), "date", CellKind::Date};

// The sub-list comes from the care kind of the events table, so that kind has to exist: the result
// is used at once, during static initialisation. The Event Records page keeps only the address of
// this object, which is why it lives at namespace scope and not inside carePages().
const SubListSpec EventClasses{careKindOfTable(u"events")->subList,
                               "DBClassGrid",
                               {{QT_TRANSLATE_NOOP("CarePages", "Class"), "class_name"},
                                {QT_TRANSLATE_NOOP("CarePages", "Position"), "position"},
                                {QT_TRANSLATE_NOOP("CarePages", "Rider"), "rider"}},
                               "btn_newclass",
                               "btn_deleteclass",
                               "btn_save_class",
                               QT_TRANSLATE_NOOP("CarePages", "Select/Create Event First!")};

// The same arrangement for Feed: the page's own record is the feed plan, and these are the items
// under it, each with a name, a quantity and a unit. The button names here are separate from those
// the page gives for the plan itself.
const SubListSpec FeedItems{careKindOfTable(u"feed")->subList,
                            "DBGrid4",
                            {{QT_TRANSLATE_NOOP("CarePages", "Feed Name"), "feed_name"},
                             {QT_TRANSLATE_NOOP("CarePages", "Qty"), "qty"},
                             {QT_TRANSLATE_NOOP("CarePages", "Unit"), "units"}},
                            "btn_new_feeditem",
                            "btn_delete_feeditem",
                            "btn_save_feeditem",
                            QT_TRANSLATE_NOOP("CarePages", "Select/Create Feed First!")};

} // namespace

// Returns the pages in index order. The indexes run from 1 to 11, so a page sits one position
// below its index: Feed has index 11 and is element 10 of the vector. A page inserted in the
// middle breaks that relation unless the later ones are renumbered.
const std::vector<CarePageSpec>& carePages() {
    // Members left out of an initialiser keep their defaults, and that is how a page lacks
    // something: Insurance names no print or preview button, and Tack has only new, save and
    // delete. Event Records alone sets reloadsEventClasses. It and Feed have a sub-list group,
    // which carries no fields of its own but the address of EventClasses or FeedItems. The
    // designated initialisers have to follow the members' declaration order, as C++ requires.
    static const std::vector<CarePageSpec> pages = {
        {.index = 1,
         .caption = QT_TRANSLATE_NOOP("CarePages", "Farrier"),
         .tabName = "AdvTabFarrier",
         .hintName = "lb_farrier_text1",
         .gridName = "DBAdvGridFarrier",
         .grid = {{QT_TRANSLATE_NOOP("CarePages", "Farrier Name"), "farrier_name"}, Date},
         .groups = {{QT_TRANSLATE_NOOP("CarePages", "Edit Details"),
                     G::Form,
                     {date(QT_TRANSLATE_NOOP("CarePages", "Date:"), "date", FarrierSave),
                      selectable(QT_TRANSLATE_NOOP("CarePages", "Name:"), "farrier_name",
                                 FarrierSave, "lb_select_farrier",
                                 {{"farrier_id", "id"}, {"farrier_name", "name"}}, "DBEdit28"),
                      check(QT_TRANSLATE_NOOP("CarePages", "Trim"), "trim", FarrierSave),
                      check(QT_TRANSLATE_NOOP("CarePages", "Shoe"), "shoe", FarrierSave),
                      check(QT_TRANSLATE_NOOP("CarePages", "Lost Shoe"), "lost_shoe", FarrierSave),
                      cost(QT_TRANSLATE_NOOP("CarePages", "Total Cost:"), "total")}},
                    {QT_TRANSLATE_NOOP("CarePages", "Notes"),
                     G::Memo,
                     {memo(QT_TRANSLATE_NOOP("CarePages", "Notes:"), "notes")}}},
         .buttons = {.newName = "btn_farrier_new",
                     .saveName = "btn_farrier_save",
                     .deleteName = "btn_farrier_delete",
                     .printName = "btn_farrier_print",
                     .calendarName = "btn_farrier_cadd",
                     .previewName = "btn_farrier_preview"}},

        {.index = 2,
         .caption = QT_TRANSLATE_NOOP("CarePages", "Worming"),
         .tabName = "AdvTabWorming",
         .hintName = "lb_wormin_text1",
         .gridName = "DBAdvGridWorming",
         .grid = {Date, {QT_TRANSLATE_NOOP("CarePages", "Wormer Used"), "wormer_name"}},
         .groups =
             {{QT_TRANSLATE_NOOP("CarePages", "Worming Details"),
               G::Form,
               {date(QT_TRANSLATE_NOOP("CarePages", "Date:"), "date", FarrierSave),
                lookup(QT_TRANSLATE_NOOP("CarePages", "Wormer:"), "wormer_id", &TDModule::ZQWormers,
                       "name", "le_edit_wormer"),
                integer(QT_TRANSLATE_NOOP("CarePages", "Qty Used:"), "amount_used", FarrierSave),
                date(QT_TRANSLATE_NOOP("CarePages", "Test Date:"), "test_date", FarrierSave),
                selectable(QT_TRANSLATE_NOOP("CarePages", "Company:"), "company", FarrierSave,
                           "lb_select_worm_comp", {{"contact_id", "id"}, {"company", "name"}}),
                memo(QT_TRANSLATE_NOOP("CarePages", "Worm Count Results:"), "test_results"),
                cost(QT_TRANSLATE_NOOP("CarePages", "Total Cost:"), "total")}},
              {QT_TRANSLATE_NOOP("CarePages", "Notes"),
               G::Memo,
               {memo(QT_TRANSLATE_NOOP("CarePages", "Notes:"), "notes")}}},
         .buttons = {.newName = "btn_worm_new",
                     .saveName = "btn_worm_save",
                     .deleteName = "btn_worm_delete",
                     .printName = "btn_worm_print",
                     .calendarName = "btn_worming_cadd",
                     .previewName = "btn_worming_preview"}},

        {.index = 3,
         .caption = QT_TRANSLATE_NOOP("CarePages", "Vaccinations"),
         .tabName = "AdvTabVaccinations",
         .hintName = "lb_vacc_text1",
         .gridName = "DBAdvGridVacc",
         .grid = {Date, {QT_TRANSLATE_NOOP("CarePages", "Vaccination"), "vcc_name"}},
         .groups =
             {{QT_TRANSLATE_NOOP("CarePages", "Vaccinations Details"),
               G::Form,
               {date(QT_TRANSLATE_NOOP("CarePages", "Date:"), "date", FarrierSave),
                lookup(QT_TRANSLATE_NOOP("CarePages", "Type:"), "type_id", &TDModule::ZQVccType,
                       "name", "le_vacc_edit"),
                date(QT_TRANSLATE_NOOP("CarePages", "Next:"), "next_due", FarrierSave),
                selectable(QT_TRANSLATE_NOOP("CarePages", "Vet Used:"), "vet_name", FarrierSave,
                           "lb_vacc_vet_select",
                           {{"vet_id", "id"}, {"vet_name", "name"}, {"vet_clinic", "company"}}),
                text(QT_TRANSLATE_NOOP("CarePages", "Vet Clinic:"), "vet_clinic", VetSave),
                cost(QT_TRANSLATE_NOOP("CarePages", "Total Cost:"), "total")}},
              {QT_TRANSLATE_NOOP("CarePages", "Notes"),
               G::Memo,
               {memo(QT_TRANSLATE_NOOP("CarePages", "Notes:"), "notes")}}},
         .buttons = {.newName = "btn_new_vacc",
                     .saveName = "btn_save_vacc",
                     .deleteName = "btn_delete_vacc",
                     .printName = "btn_vcc_print",
                     .calendarName = "btn_vacc_cadd",
                     .previewName = "btn_vacc_preview"}},

        {.index = 4,
         .caption = QT_TRANSLATE_NOOP("CarePages", "Dentistry"),
         .tabName = "AdvTabDentistry",
         .hintName = "lb_dentist_text1",
         .gridName = "DBAdvGridDentist",
         .grid = {Date, {QT_TRANSLATE_NOOP("CarePages", "Name"), "name"}},
         .groups = {{QT_TRANSLATE_NOOP("CarePages", "Dentistry Details"),
                     G::Form,
                     {date(QT_TRANSLATE_NOOP("CarePages", "Date:"), "date", FarrierSave),
                      selectable(QT_TRANSLATE_NOOP("CarePages", "Name:"), "name", T::None,
                                 "lb_select_dentist", {{"dentist_id", "id"}, {"name", "name"}}),
                      date(QT_TRANSLATE_NOOP("CarePages", "Next Visit:"), "next_date"),
                      cost(QT_TRANSLATE_NOOP("CarePages", "Total Cost:"), "total")}},
                    {"",
                     G::Tabs,
                     {memo(QT_TRANSLATE_NOOP("CarePages", "Assessment"), "assessment", VetSave),
                      memo(QT_TRANSLATE_NOOP("CarePages", "Problems"), "problems", VetSave),
                      memo(QT_TRANSLATE_NOOP("CarePages", "Treatment"), "treatment", VetSave),
                      memo(QT_TRANSLATE_NOOP("CarePages", "Post Care"), "post_care", VetSave)}}},
         .buttons = {.newName = "btn_new_dentist",
                     .saveName = "btn_save_dentist",
                     .deleteName = "btn_delete_dentist",
                     .printName = "btn_dentist_print",
                     .calendarName = "btn_dentist_cadd",
                     .previewName = "btn_dentist_preview",
                     .previewCaption = QT_TRANSLATE_NOOP("CarePages", "Print")}},

        {.index = 5,
         .caption = QT_TRANSLATE_NOOP("CarePages", "Veterinary"),
         .tabName = "AdvTabVet",
         .hintName = "lb_vet_text1",
         .gridName = "DBAdvGridVet",
         .grid = {Date, {QT_TRANSLATE_NOOP("CarePages", "Veterinary Name"), "vet_name"}},
         .groups = {{QT_TRANSLATE_NOOP("CarePages", "Details"),
                     G::Form,
                     {date(QT_TRANSLATE_NOOP("CarePages", "Treatment Date:"), "date", VetSave,
                           "adv_vet_date"),
                      selectable(QT_TRANSLATE_NOOP("CarePages", "Vet Clinic:"), "vet_clinic",
                                 VetSave, "lb_slect_vet",
                                 {{"vet_id", "id"},
                                  {"vet_name", "name"},
                                  {"vet_clinic", "company"},
                                  {"vet_phone", "phone"}}),
                      text(QT_TRANSLATE_NOOP("CarePages", "Vet Name:"), "vet_name", VetSave),
                      date(QT_TRANSLATE_NOOP("CarePages", "Next Appointment:"), "next_appointment",
                           VetSave),
                      cost(QT_TRANSLATE_NOOP("CarePages", "Total Cost:"), "total")}},
                    {"",
                     G::Tabs,
                     {memo(QT_TRANSLATE_NOOP("CarePages", "Problem"), "problem", VetSave),
                      memo(QT_TRANSLATE_NOOP("CarePages", "Diagnosis"), "diagnosis", VetSave),
                      memo(QT_TRANSLATE_NOOP("CarePages", "Treatment"), "treatment", VetSave),
                      memo(QT_TRANSLATE_NOOP("CarePages", "Notes"), "notes")}}},
         .buttons = {.newName = "btn_vet_new",
                     .saveName = "btn_vet_save",
                     .deleteName = "btn_vet_delete",
                     .printName = "btn_vet_print",
                     .calendarName = "btn_vet_cadd",
                     .previewName = "btn_vet_preview"}},

        {.index = 6,
         .caption = QT_TRANSLATE_NOOP("CarePages", "Health Check"),
         .tabName = "AdvTabHealth",
         .hintName = "lb_health_text1",
         .gridName = "DBAdvGridHealth",
         .grid = {Date},
         .groups =
             {{QT_TRANSLATE_NOOP("CarePages", "Health Check"),
               G::Form,
               {date(QT_TRANSLATE_NOOP("CarePages", "Date:"), "date", FarrierSave),
                selectable(QT_TRANSLATE_NOOP("CarePages", "Clinic:"), "vet_clinic", FarrierSave,
                           "lb_select_health_vet",
                           {{"vet_id", "id"}, {"vet_name", "name"}, {"vet_clinic", "company"}}),
                text(QT_TRANSLATE_NOOP("CarePages", "Name:"), "vet_name", FarrierSave),
                cost(QT_TRANSLATE_NOOP("CarePages", "Total Cost:"), "total")}},
              {"",
               G::MemoGrid,
               {memo(QT_TRANSLATE_NOOP("CarePages", "Feet / Legs:"), "feet_legs"),
                memo(QT_TRANSLATE_NOOP("CarePages", "Ears / Nose / Eyes:"), "ears_eyes_nose"),
                memo(QT_TRANSLATE_NOOP("CarePages", "Mouth / Teeth:"), "mouth_teeth"),
                memo(QT_TRANSLATE_NOOP("CarePages", "Digestive:"), "digestive"),
                memo(QT_TRANSLATE_NOOP("CarePages", "Back:"), "back"),
                weight(QT_TRANSLATE_NOOP("CarePages", "Weight (kg):"), "weight")}}},
         .buttons = {.newName = "btn_hl_new",
                     .saveName = "btn_hl_save",
                     .deleteName = "btn_hl_delete",
                     .printName = "btn_health_print",
                     .calendarName = "btn_health_cadd",
                     .previewName = "btn_health_preview"}},

        {.index = 7,
         .caption = QT_TRANSLATE_NOOP("CarePages", "Training"),
         .tabName = "AdvTabTraining",
         .hintName = "lb_training_text1",
         .gridName = "DBAdvGridTraining",
         .grid = {Date, {QT_TRANSLATE_NOOP("CarePages", "Training"), "type"}},
         .groups = {{QT_TRANSLATE_NOOP("CarePages", "Training Details"),
                     G::Form,
                     {date(QT_TRANSLATE_NOOP("CarePages", "Date:"), "date", FarrierSave),
                      text(QT_TRANSLATE_NOOP("CarePages", "Training:"), "type", FarrierSave),
                      selectable(QT_TRANSLATE_NOOP("CarePages", "Trainer:"), "trainer", FarrierSave,
                                 "lb_select_trainer", {{"trainer_id", "id"}, {"trainer", "name"}}),
                      selectable(QT_TRANSLATE_NOOP("CarePages", "Rider:"), "rider", FarrierSave,
                                 "lb_select_rider", {{"rider_id", "id"}, {"rider", "name"}}),
                      integer(QT_TRANSLATE_NOOP("CarePages", "Length in min:"), "length",
                              FarrierSave),
                      memo(QT_TRANSLATE_NOOP("CarePages", "Work:"), "work"),
                      cost(QT_TRANSLATE_NOOP("CarePages", "Total Cost:"), "total")}}},
         .buttons = {.newName = "btn_tr_new",
                     .saveName = "btn_tr_save",
                     .deleteName = "btn_tr_delete",
                     .printName = "btn_training_print",
                     .calendarName = "btn_training_cadd",
                     .previewName = "btn_training_preview"}},

        {.index = 8,
         .caption = QT_TRANSLATE_NOOP("CarePages", "Event Records"),
         .tabName = "AdvTabEvents",
         .hintName = "lb_event_text1",
         .gridName = "DBAdvEventGrid",
         .grid = {Date, {QT_TRANSLATE_NOOP("CarePages", "Event"), "event_name"}},
         .groups = {{QT_TRANSLATE_NOOP("CarePages", "Event Info"),
                     G::Form,
                     {date(QT_TRANSLATE_NOOP("CarePages", "Date:"), "date", FarrierSave),
                      text(QT_TRANSLATE_NOOP("CarePages", "Event Name:"), "event_name",
                           FarrierSave),
                      cost(QT_TRANSLATE_NOOP("CarePages", "Total Cost:"), "total")}},
                    {QT_TRANSLATE_NOOP("CarePages", "Classes"), G::SubList, {}, &EventClasses}},
         .buttons = {.newName = "btn_ev_new",
                     .saveName = "btn_ev_save",
                     .deleteName = "btn_ev_delete",
                     .printName = "btn_event_print",
                     .calendarName = "btn_events_cadd",
                     .previewName = "btn_event_preview"},
         .reloadsEventClasses = true},

        {.index = 9,
         .caption = QT_TRANSLATE_NOOP("CarePages", "Insurance"),
         .tabName = "AdvTabInsurance",
         .hintName = "lb_in_text1",
         .gridName = "DBAdvGridInsurance",
         .grid = {{QT_TRANSLATE_NOOP("CarePages", "Start"), "start_date", CellKind::Date},
                  {QT_TRANSLATE_NOOP("CarePages", "End"), "end_date", CellKind::Date},
                  {QT_TRANSLATE_NOOP("CarePages", "Company"), "company_name"},
                  {QT_TRANSLATE_NOOP("CarePages", "Policy Nr"), "policy_nr"},
                  {QT_TRANSLATE_NOOP("CarePages", "Status"), "status"},
                  {QT_TRANSLATE_NOOP("CarePages", "Price"), "price", CellKind::Money}},
         .groups =
             {{QT_TRANSLATE_NOOP("CarePages", "Insurance Details"),
               G::Form,
               {date(QT_TRANSLATE_NOOP("CarePages", "Start Date:"), "start_date", FarrierSave),
                date(QT_TRANSLATE_NOOP("CarePages", "End Date:"), "end_date", FarrierSave),
                combo(QT_TRANSLATE_NOOP("CarePages", "Status:"), "status"),
                selectable(QT_TRANSLATE_NOOP("CarePages", "Company:"), "company_name", T::None,
                           "lb_select_insurer", {{"company_id", "id"}, {"company_name", "name"}}),
                text(QT_TRANSLATE_NOOP("CarePages", "Contact:"), "contact_name"),
                text(QT_TRANSLATE_NOOP("CarePages", "Policy Nr:"), "policy_nr"),
                cost(QT_TRANSLATE_NOOP("CarePages", "Price:"), "price",
                     QT_TRANSLATE_NOOP("CarePages", "(Annual Premium)")),
                memo(QT_TRANSLATE_NOOP("CarePages", "Note:"), "notes")}}},
         .buttons = {.newName = "btn_in_new",
                     .saveName = "btn_in_save",
                     .deleteName = "btn_in_delete",
                     .calendarName = "btn_insurance_cadd"}},

        {.index = 10,
         .caption = QT_TRANSLATE_NOOP("CarePages", "Tack"),
         .tabName = "AdvTabTack",
         .hintName = "lb_tack_text1",
         .gridName = "DBAdvGridTack",
         .grid = {{QT_TRANSLATE_NOOP("CarePages", "Tack Name"), "name"},
                  Date,
                  {QT_TRANSLATE_NOOP("CarePages", "Shop"), "shop_from"},
                  {QT_TRANSLATE_NOOP("CarePages", "Price"), "price", CellKind::Money},
                  {QT_TRANSLATE_NOOP("CarePages", "Manufacturer"), "manufacturer"}},
         .groups = {{QT_TRANSLATE_NOOP("CarePages", "Tack Description"),
                     G::Form,
                     {text(QT_TRANSLATE_NOOP("CarePages", "Name:"), "name", FarrierSave),
                      text(QT_TRANSLATE_NOOP("CarePages", "Manufacturer:"), "manufacturer",
                           FarrierSave),
                      memo(QT_TRANSLATE_NOOP("CarePages", "Description:"), "description")}},
                    {QT_TRANSLATE_NOOP("CarePages", "Shop"),
                     G::Form,
                     {text(QT_TRANSLATE_NOOP("CarePages", "Shop Name:"), "shop_from", FarrierSave),
                      cost(QT_TRANSLATE_NOOP("CarePages", "Price:"), "price"),
                      date(QT_TRANSLATE_NOOP("CarePages", "Date:"), "date", FarrierSave),
                      check(QT_TRANSLATE_NOOP("CarePages", "Bought Used"), "used")}},
                    {QT_TRANSLATE_NOOP("CarePages", "Horse Details"),
                     G::Form,
                     {horseText(QT_TRANSLATE_NOOP("CarePages", "Bit Size:"), "size_bit"),
                      horseText(QT_TRANSLATE_NOOP("CarePages", "Rug Size:"), "size_rug"),
                      horseText(QT_TRANSLATE_NOOP("CarePages", "Girth Size:"), "size_girth")}}},
         .buttons = {.newName = "bn_new_tack",
                     .saveName = "btn_save_tack",
                     .deleteName = "btn_delete_tack"}},

        {.index = 11,
         .caption = QT_TRANSLATE_NOOP("CarePages", "Feed"),
         .tabName = "AdvTabFeed",
         .hintName = "lb_feed_text1",
         .gridName = "DBAdvGridFeed",
         .grid = {{QT_TRANSLATE_NOOP("CarePages", "Start Date"), "from_date", CellKind::Date},
                  {QT_TRANSLATE_NOOP("CarePages", "Feed Plan Name"), "name"}},
         .groups = {{"",
                     G::Form,
                     {date(QT_TRANSLATE_NOOP("CarePages", "Start Date:"), "from_date", FarrierSave),
                      text(QT_TRANSLATE_NOOP("CarePages", "Feed Plan Name:"), "name", FarrierSave),
                      memo(QT_TRANSLATE_NOOP("CarePages", "Note:"), "feed_note"),
                      cost(QT_TRANSLATE_NOOP("CarePages", "Total:"), "total")}},
                    {QT_TRANSLATE_NOOP("CarePages", "Feed"), G::SubList, {}, &FeedItems}},
         .buttons = {.newName = "btn_new_feed",
                     .saveName = "btn_save_feed",
                     .deleteName = "btn_delete_feed",
                     .printName = "btn_feed_print",
                     .calendarName = "btn_feed_cadd",
                     .previewName = "btn_feed_preview"}},
    };
    // The vector is constant and never grows, so the reference, and pointers to a page or group
    // inside it, stay good for the rest of the run.
    return pages;
}

// The fields of the horse itself, as one group without a grid or buttons. Each field has an object
// name, given directly where the builder takes one and through named() otherwise; a lookup by
// object name depends on these exact strings. None has a tracker. Unlike the sizes in Tack, the
// columns are not flagged with horseColumn, so the user of this group has to know that they belong
// to the horse.
const GroupSpec& horseDetailsSpec() {
    // The status shows how the builders nest: lookup() makes a field on status_id with status_name
    // as its visible column, then named() puts DBLookupComboBox3 on the copy.
    static const GroupSpec details{
        QT_TRANSLATE_NOOP("CarePages", "Horse Details"),
        G::Form,
        {named(text(QT_TRANSLATE_NOOP("CarePages", "Stable Name:"), "stable_name"), "DBEdit1"),
         named(text(QT_TRANSLATE_NOOP("CarePages", "Registered Name:"), "reg_name"), "DBEdit53"),
         named(text(QT_TRANSLATE_NOOP("CarePages", "Breed:"), "breed"), "DBEdit2"),
         date(QT_TRANSLATE_NOOP("CarePages", "Birth:"), "birth", T::None, "AdvDBDateTimePicker4"),
         named(text(QT_TRANSLATE_NOOP("CarePages", "Height:"), "height"), "DBEdit4"),
         named(text(QT_TRANSLATE_NOOP("CarePages", "Colour:"), "colour"), "DBEdit5"),
         named(text(QT_TRANSLATE_NOOP("CarePages", "Markings:"), "markings"), "DBEdit6"),
         named(text(QT_TRANSLATE_NOOP("CarePages", "Allergies:"), "allergies"), "DBEdit7"),
         named(lookup(QT_TRANSLATE_NOOP("CarePages", "Status:"), "status_id",
                      &TDModule::ZQueryHorseStatus, "status_name", "lb_profile_edit1",
                      QT_TRANSLATE_NOOP("CarePages", "Edit")),
               "DBLookupComboBox3"),
         combo(QT_TRANSLATE_NOOP("CarePages", "Gender:"), "sex", "DBComboBox2")}};
    return details;
}

// Each pair is a page caption and its fields; there is no index, grid or button set as in
// CarePageSpec. None of the fields has a tracker or an object name. In Registration the captions
// for name and ID occur twice, so only the columns, other_reg1 or other_reg2, tell the two
// registrations apart. The purchase price is a text field, unlike the money fields of the care
// pages.
const std::vector<std::pair<const char*, std::vector<FieldSpec>>>& horseInfoPages() {
    // A pick in Emergency copies a name and a phone number, with no id among the pairs. Choosing a
    // vet sets vet_name from name and vet_phone from phone; the phone also has a text field of its
    // own, without a link.
    static const std::vector<std::pair<const char*, std::vector<FieldSpec>>> pages = {
        // What the printed summary lists under "In an emergency", with the
        // phone numbers copied from the address book.
        {QT_TRANSLATE_NOOP("CarePages", "Emergency"),
         {selectable(QT_TRANSLATE_NOOP("CarePages", "Vet:"), "vet_name", T::None,
                     "lb_select_horse_vet", {{"vet_name", "name"}, {"vet_phone", "phone"}}),
          text(QT_TRANSLATE_NOOP("CarePages", "Vet Phone:"), "vet_phone"),
          selectable(QT_TRANSLATE_NOOP("CarePages", "Owner:"), "contact_name", T::None,
                     "lb_select_horse_owner",
                     {{"contact_name", "name"}, {"contact_phone", "phone"}}),
          text(QT_TRANSLATE_NOOP("CarePages", "Owner Phone:"), "contact_phone")}},
        {QT_TRANSLATE_NOOP("CarePages", "Passport"),
         {text(QT_TRANSLATE_NOOP("CarePages", "Agency:"), "passport_agency"),
          text(QT_TRANSLATE_NOOP("CarePages", "Number:"), "passport_number")}},
        {QT_TRANSLATE_NOOP("CarePages", "Microchip"),
         {text(QT_TRANSLATE_NOOP("CarePages", "Number:"), "mc_number"),
          date(QT_TRANSLATE_NOOP("CarePages", "Date:"), "mc_date"),
          text(QT_TRANSLATE_NOOP("CarePages", "Vet Clinic:"), "mc_vet_clinic"),
          text(QT_TRANSLATE_NOOP("CarePages", "Vet Name:"), "mc_vet_name")}},
        {QT_TRANSLATE_NOOP("CarePages", "Registration"),
         {text(QT_TRANSLATE_NOOP("CarePages", "Name:"), "other_reg1_name"),
          text(QT_TRANSLATE_NOOP("CarePages", "ID:"), "other_reg1_id"),
          text(QT_TRANSLATE_NOOP("CarePages", "Name:"), "other_reg2_name"),
          text(QT_TRANSLATE_NOOP("CarePages", "ID:"), "other_reg2_id")}},
        {QT_TRANSLATE_NOOP("CarePages", "Purchase Information"),
         {date(QT_TRANSLATE_NOOP("CarePages", "Date:"), "buy_date"),
          text(QT_TRANSLATE_NOOP("CarePages", "From:"), "buy_from"),
          text(QT_TRANSLATE_NOOP("CarePages", "Price:"), "buy_price"),
          memo(QT_TRANSLATE_NOOP("CarePages", "Note:"), "buy_notes")}},
        {QT_TRANSLATE_NOOP("CarePages", "Sale Information"),
         {date(QT_TRANSLATE_NOOP("CarePages", "Date:"), "sold_date"),
          text(QT_TRANSLATE_NOOP("CarePages", "Name:"), "sold_to"),
          text(QT_TRANSLATE_NOOP("CarePages", "Address:"), "sold_address"),
          text(QT_TRANSLATE_NOOP("CarePages", "Place:"), "sold_city"),
          text(QT_TRANSLATE_NOOP("CarePages", "Post Code:"), "sold_postcode"),
          text(QT_TRANSLATE_NOOP("CarePages", "Phone:"), "sold_phone"),
          text(QT_TRANSLATE_NOOP("CarePages", "e-mail:"), "sold_email")}},
    };
    return pages;
}

// Gives the display text for a caption from the tables. The context has to be the same "CarePages"
// that QT_TRANSLATE_NOOP was given, because texts are looked up by context and source together.
// Without a translation the source text itself comes back. The lookup is made on each call, so
// text already handed out does not follow a later change of language.
QString carePageText(const char* source) {
    return QCoreApplication::translate("CarePages", source);
}

// Prepares a table's columns for a grid: order, column names and cell kinds stay, and only the
// headers are translated. The argument has to hold source texts, since a header that is already
// translated would be looked up as if it were a source. An empty vector gives an empty list.
QList<GridColumn> shownColumns(const std::vector<GridColumn>& columns) {
    // The tables are constant and shared, so the headers are changed in a copy. The source texts
    // survive, and a call after a change of language starts from them again.
    QList<GridColumn> shown(columns.begin(), columns.end());
    // Taken by reference, so that the elements of the copy change. With a German translation
    // loaded, the header "Date" could become "Datum" while its column stays "date". The header
    // goes back to UTF-8 because carePageText takes a char pointer; the temporary bytes live until
    // the end of the statement, long enough for the call.
    for (GridColumn& column : shown)
        column.header = carePageText(column.header.toUtf8().constData());
    return shown;
}
