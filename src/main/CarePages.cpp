#include "CarePages.h"

#include "DModuleWin.h"

namespace {

using K = FieldKind;
using T = SaveTracker;
using G = GroupSpec;
constexpr T FarrierSave = T::btn_farrier_save;
constexpr T VetSave = T::btn_vet_save;

FieldSpec date(const char* label, const char* column, T tracker = T::None,
               const char* name = nullptr) {
    return {label, column, K::Date, tracker, nullptr, nullptr, name};
}
FieldSpec text(const char* label, const char* column, T tracker = T::None) {
    return {label, column, K::Text, tracker};
}
// A text with a "Select.." link that copies columns of the picked contact.
FieldSpec selectable(const char* label, const char* column, T tracker, const char* linkName,
                     ContactColumns picks, const char* name = nullptr) {
    FieldSpec field{label, column, K::Text, tracker, "Select..", linkName, name};
    field.picks = std::move(picks);
    return field;
}
FieldSpec memo(const char* label, const char* column, T tracker = T::None) {
    return {label, column, K::Memo, tracker};
}
FieldSpec check(const char* label, const char* column, T tracker = T::None) {
    return {label, column, K::Check, tracker};
}
FieldSpec integer(const char* label, const char* column, T tracker = T::None) {
    return {label, column, K::Integer, tracker};
}
FieldSpec cost(const char* label, const char* column, const char* suffix = nullptr) {
    FieldSpec field{label, column, K::Money};
    field.suffix = suffix;
    return field;
}
FieldSpec lookup(const char* label, const char* column, SharedQuery list, const char* display,
                 const char* linkName, const char* link = "Edit..") {
    FieldSpec field{label, column, K::Lookup, T::None, link, linkName};
    field.list = list;
    field.listDisplay = display;
    return field;
}
FieldSpec combo(const char* label, const char* column, QStringList items,
                const char* name = nullptr) {
    FieldSpec field{label, column, K::Combo, T::None, nullptr, nullptr, name};
    field.items = std::move(items);
    return field;
}
FieldSpec horseText(const char* label, const char* column) {
    FieldSpec field{label, column};
    field.horseColumn = true;
    return field;
}
FieldSpec named(FieldSpec field, const char* name) {
    field.name = name;
    return field;
}

const GridColumn Date{"Date", "date", CellKind::Date};

const SubListSpec EventClasses{
    careKindOfTable(u"events")->subList,
    "DBClassGrid",
    {{"Class", "class_name"}, {"Position", "position"}, {"Rider", "rider"}},
    "btn_newclass",
    "btn_deleteclass",
    "btn_save_class",
    "Select/Create Event First!"};

const SubListSpec FeedItems{careKindOfTable(u"feed")->subList,
                            "DBGrid4",
                            {{"Feed Name", "feed_name"}, {"Qty", "qty"}, {"Unit", "units"}},
                            "btn_new_feeditem",
                            "btn_delete_feeditem",
                            "btn_save_feeditem",
                            "Select/Create Feed First!"};

} // namespace

const std::vector<CarePageSpec>& carePages() {
    static const std::vector<CarePageSpec> pages = {
        {.index = 1,
         .caption = "Farrier",
         .tabName = "AdvTabFarrier",
         .hintName = "lb_farrier_text1",
         .gridName = "DBAdvGridFarrier",
         .grid = {{"Farrier Name", "farrier_name"}, Date},
         .groups = {{"Edit Details",
                     G::Form,
                     {date("Date:", "date", FarrierSave),
                      selectable("Name:", "farrier_name", FarrierSave, "lb_select_farrier",
                                 {{"farrier_id", "id"}, {"farrier_name", "name"}}, "DBEdit28"),
                      check("Trim", "trim", FarrierSave), check("Shoe", "shoe", FarrierSave),
                      check("Lost Shoe", "lost_shoe", FarrierSave), cost("Total Cost:", "total")}},
                    {"Notes", G::Memo, {memo("Notes:", "notes")}}},
         .buttons = {.newName = "btn_farrier_new",
                     .saveName = "btn_farrier_save",
                     .deleteName = "btn_farrier_delete",
                     .printName = "btn_farrier_print",
                     .calendarName = "btn_farrier_cadd",
                     .previewName = "btn_farrier_preview"}},

        {.index = 2,
         .caption = "Worming",
         .tabName = "AdvTabWorming",
         .hintName = "lb_wormin_text1",
         .gridName = "DBAdvGridWorming",
         .grid = {Date, {"Wormer Used", "wormer_name"}},
         .groups = {{"Worming Details",
                     G::Form,
                     {date("Date:", "date", FarrierSave),
                      lookup("Wormer:", "wormer_id", &TDModule::ZQWormers, "name",
                             "le_edit_wormer"),
                      integer("Qty Used:", "amount_used", FarrierSave),
                      date("Test Date:", "test_date", FarrierSave),
                      selectable("Company:", "company", FarrierSave, "lb_select_worm_comp",
                                 {{"contact_id", "id"}, {"company", "name"}}),
                      memo("Worm Count Results:", "test_results"), cost("Total Cost:", "total")}},
                    {"Notes", G::Memo, {memo("Notes:", "notes")}}},
         .buttons = {.newName = "btn_worm_new",
                     .saveName = "btn_worm_save",
                     .deleteName = "btn_worm_delete",
                     .printName = "btn_worm_print",
                     .calendarName = "btn_worming_cadd",
                     .previewName = "btn_worming_preview"}},

        {.index = 3,
         .caption = "Vaccinations",
         .tabName = "AdvTabVaccinations",
         .hintName = "lb_vacc_text1",
         .gridName = "DBAdvGridVacc",
         .grid = {Date, {"Vaccination", "vcc_name"}},
         .groups = {{"Vaccinations Details",
                     G::Form,
                     {date("Date:", "date", FarrierSave),
                      lookup("Type:", "type_id", &TDModule::ZQVccType, "name", "le_vacc_edit"),
                      date("Next:", "next_due", FarrierSave),
                      selectable(
                          "Vet Used:", "vet_name", FarrierSave, "lb_vacc_vet_select",
                          {{"vet_id", "id"}, {"vet_name", "name"}, {"vet_clinic", "company"}}),
                      text("Vet Clinic:", "vet_clinic", VetSave), cost("Total Cost:", "total")}},
                    {"Notes", G::Memo, {memo("Notes:", "notes")}}},
         .buttons = {.newName = "btn_new_vacc",
                     .saveName = "btn_save_vacc",
                     .deleteName = "btn_delete_vacc",
                     .printName = "btn_vcc_print",
                     .calendarName = "btn_vacc_cadd",
                     .previewName = "btn_vacc_preview"}},

        {.index = 4,
         .caption = "Dentistry",
         .tabName = "AdvTabDentistry",
         .hintName = "lb_dentist_text1",
         .gridName = "DBAdvGridDentist",
         .grid = {Date, {"Name", "name"}},
         .groups =
             {{"Dentistry Details",
               G::Form,
               {date("Date:", "date", FarrierSave),
                selectable("Name:", "name", T::None, "lb_select_dentist",
                           {{"dentist_id", "id"}, {"name", "name"}}),
                cost("Total Cost:", "total")}},
              {"",
               G::Tabs,
               {memo("Assessment", "assessment", VetSave), memo("Problems", "problems", VetSave),
                memo("Treatment", "treatment", VetSave), memo("Post Care", "post_care", VetSave)}}},
         .buttons = {.newName = "btn_new_dentist",
                     .saveName = "btn_save_dentist",
                     .deleteName = "btn_delete_dentist",
                     .printName = "btn_dentist_print",
                     .calendarName = "btn_dentist_cadd",
                     .previewName = "btn_dentist_preview",
                     .previewCaption = "Print"}},

        {.index = 5,
         .caption = "Veterinary",
         .tabName = "AdvTabVet",
         .hintName = "lb_vet_text1",
         .gridName = "DBAdvGridVet",
         .grid = {Date, {"Veterinary Name", "vet_name"}},
         .groups = {{"Details",
                     G::Form,
                     {date("Treatment Date:", "date", VetSave, "adv_vet_date"),
                      selectable("Vet Clinic:", "vet_clinic", VetSave, "lb_slect_vet",
                                 {{"vet_id", "id"},
                                  {"vet_name", "name"},
                                  {"vet_clinic", "company"},
                                  {"vet_phone", "phone"}}),
                      text("Vet Name:", "vet_name", VetSave), cost("Total Cost:", "total")}},
                    {"",
                     G::Tabs,
                     {memo("Problem", "problem", VetSave), memo("Diagnosis", "diagnosis", VetSave),
                      memo("Treatment", "treatment", VetSave), memo("Notes", "notes")}}},
         .buttons = {.newName = "btn_vet_new",
                     .saveName = "btn_vet_save",
                     .deleteName = "btn_vet_delete",
                     .printName = "btn_vet_print",
                     .calendarName = "btn_vet_cadd",
                     .previewName = "btn_vet_preview"}},

        {.index = 6,
         .caption = "Health Check",
         .tabName = "AdvTabHealth",
         .hintName = "lb_health_text1",
         .gridName = "DBAdvGridHealth",
         .grid = {Date},
         .groups =
             {{"Health Check",
               G::Form,
               {date("Date:", "date", FarrierSave),
                selectable("Clinic:", "vet_clinic", FarrierSave, "lb_select_health_vet",
                           {{"vet_id", "id"}, {"vet_name", "name"}, {"vet_clinic", "company"}}),
                text("Name:", "vet_name", FarrierSave), cost("Total Cost:", "total")}},
              {"",
               G::MemoGrid,
               {memo("Feet / Legs:", "feet_legs"), memo("Ears / Nose / Eyes:", "ears_eyes_nose"),
                memo("Mouth / Teeth:", "mouth_teeth"), memo("Digestive:", "digestive"),
                memo("Back:", "back"), text("Weight:", "weight", FarrierSave)}}},
         .buttons = {.newName = "btn_hl_new",
                     .saveName = "btn_hl_save",
                     .deleteName = "btn_hl_delete",
                     .printName = "btn_health_print",
                     .calendarName = "btn_health_cadd",
                     .previewName = "btn_health_preview"}},

        {.index = 7,
         .caption = "Training",
         .tabName = "AdvTabTraining",
         .hintName = "lb_training_text1",
         .gridName = "DBAdvGridTraining",
         .grid = {Date, {"Training", "type"}},
         .groups = {{"Training Details",
                     G::Form,
                     {date("Date:", "date", FarrierSave), text("Training:", "type", FarrierSave),
                      selectable("Trainer:", "trainer", FarrierSave, "lb_select_trainer",
                                 {{"trainer_id", "id"}, {"trainer", "name"}}),
                      selectable("Rider:", "rider", FarrierSave, "lb_select_rider",
                                 {{"rider_id", "id"}, {"rider", "name"}}),
                      integer("Length in min:", "length", FarrierSave), memo("Work:", "work"),
                      cost("Total Cost:", "total")}}},
         .buttons = {.newName = "btn_tr_new",
                     .saveName = "btn_tr_save",
                     .deleteName = "btn_tr_delete",
                     .printName = "btn_training_print",
                     .calendarName = "btn_training_cadd",
                     .previewName = "btn_training_preview"}},

        {.index = 8,
         .caption = "Event Records",
         .tabName = "AdvTabEvents",
         .hintName = "lb_event_text1",
         .gridName = "DBAdvEventGrid",
         .grid = {Date, {"Event", "event_name"}},
         .groups = {{"Event Info",
                     G::Form,
                     {date("Date:", "date", FarrierSave),
                      text("Event Name:", "event_name", FarrierSave),
                      cost("Total Cost:", "total")}},
                    {"Classes", G::SubList, {}, &EventClasses}},
         .buttons = {.newName = "btn_ev_new",
                     .saveName = "btn_ev_save",
                     .deleteName = "btn_ev_delete",
                     .printName = "btn_event_print",
                     .calendarName = "btn_events_cadd",
                     .previewName = "btn_event_preview"},
         .reloadsEventClasses = true},

        {.index = 9,
         .caption = "Insurance",
         .tabName = "AdvTabInsurance",
         .hintName = "lb_in_text1",
         .gridName = "DBAdvGridInsurance",
         .grid = {{"Start", "start_date", CellKind::Date},
                  {"End", "end_date", CellKind::Date},
                  {"Company", "company_name"},
                  {"Policy Nr", "policy_nr"},
                  {"Status", "status"},
                  {"Price", "price", CellKind::Money}},
         .groups = {{"Insurance Details",
                     G::Form,
                     {date("Start Date:", "start_date", FarrierSave),
                      date("End Date:", "end_date", FarrierSave),
                      combo("Status:", "status", {"Active", "Ended"}),
                      text("Company:", "company_name"), text("Contact:", "contact_name"),
                      text("Policy Nr:", "policy_nr"), cost("Price:", "price", "(Annual Premium)"),
                      memo("Note:", "notes")}}},
         .buttons = {.newName = "btn_in_new",
                     .saveName = "btn_in_save",
                     .deleteName = "btn_in_delete",
                     .calendarName = "btn_insurance_cadd"}},

        {.index = 10,
         .caption = "Tack",
         .tabName = "AdvTabTack",
         .hintName = "lb_tack_text1",
         .gridName = "DBAdvGridTack",
         .grid = {{"Tack Name", "name"},
                  Date,
                  {"Shop", "shop_from"},
                  {"Price", "price", CellKind::Money},
                  {"Manufacturer", "manufacturer"}},
         .groups = {{"Tack Description",
                     G::Form,
                     {text("Name:", "name", FarrierSave),
                      text("Manufacturer:", "manufacturer", FarrierSave),
                      memo("Description:", "description")}},
                    {"Shop",
                     G::Form,
                     {text("Shop Name:", "shop_from", FarrierSave), cost("Price:", "price"),
                      date("Date:", "date", FarrierSave), check("Bought Used", "used")}},
                    {"Horse Details",
                     G::Form,
                     {horseText("Bit Size:", "size_bit"), horseText("Rug Size:", "size_rug"),
                      horseText("Girth Size:", "size_girth")}}},
         .buttons = {.newName = "bn_new_tack",
                     .saveName = "btn_save_tack",
                     .deleteName = "btn_delete_tack"}},

        {.index = 11,
         .caption = "Feed",
         .tabName = "AdvTabFeed",
         .hintName = "lb_feed_text1",
         .gridName = "DBAdvGridFeed",
         .grid = {{"Start Date", "from_date", CellKind::Date}, {"Feed Plan Name", "name"}},
         .groups = {{"",
                     G::Form,
                     {date("Start Date:", "from_date", FarrierSave),
                      text("Feed Plan Name:", "name", FarrierSave), memo("Note:", "feed_note"),
                      cost("Total:", "total")}},
                    {"Feed", G::SubList, {}, &FeedItems}},
         .buttons = {.newName = "btn_new_feed",
                     .saveName = "btn_save_feed",
                     .deleteName = "btn_delete_feed",
                     .printName = "btn_feed_print",
                     .calendarName = "btn_feed_cadd",
                     .previewName = "btn_feed_preview"}},
    };
    return pages;
}

const GroupSpec& horseDetailsSpec() {
    static const GroupSpec details{
        "Horse Details",
        G::Form,
        {named(text("Stable Name:", "stable_name"), "DBEdit1"),
         named(text("Registered Name:", "reg_name"), "DBEdit53"),
         named(text("Breed:", "breed"), "DBEdit2"),
         date("Birth:", "birth", T::None, "AdvDBDateTimePicker4"),
         named(text("Height:", "height"), "DBEdit4"), named(text("Colour:", "colour"), "DBEdit5"),
         named(text("Markings:", "markings"), "DBEdit6"),
         named(text("Allergies:", "allergies"), "DBEdit7"),
         named(lookup("Status:", "status_id", &TDModule::ZQueryHorseStatus, "status_name",
                      "lb_profile_edit1", "Edit"),
               "DBLookupComboBox3"),
         combo("Gender:", "sex", {"Mare", "Gelding", "Stallion"}, "DBComboBox2")}};
    return details;
}

const std::vector<std::pair<const char*, std::vector<FieldSpec>>>& horseInfoPages() {
    static const std::vector<std::pair<const char*, std::vector<FieldSpec>>> pages = {
        {"Passport", {text("Agency:", "passport_agency"), text("Number:", "passport_number")}},
        {"Microchip",
         {text("Number:", "mc_number"), date("Date:", "mc_date"),
          text("Vet Clinic:", "mc_vet_clinic"), text("Vet Name:", "mc_vet_name")}},
        {"Registration",
         {text("Name:", "other_reg1_name"), text("ID:", "other_reg1_id"),
          text("Name:", "other_reg2_name"), text("ID:", "other_reg2_id")}},
        {"Purchase Information",
         {date("Date:", "buy_date"), text("From:", "buy_from"), text("Price:", "buy_price"),
          memo("Note:", "buy_notes")}},
        {"Sale Information",
         {date("Date:", "sold_date"), text("Name:", "sold_to"), text("Address:", "sold_address"),
          text("Place:", "sold_city"), text("Post Code:", "sold_postcode"),
          text("Phone:", "sold_phone"), text("e-mail:", "sold_email")}},
    };
    return pages;
}
