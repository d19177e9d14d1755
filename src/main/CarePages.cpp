#include "CarePages.h"

#include "DModuleWin.h"

namespace {

using K = FieldKind;
using T = SaveTracker;
using G = GroupSpec;

FieldSpec date(const char* label, const char* column, T tracker = T::None,
               const char* name = nullptr) {
    return {label, column, K::Date, tracker, nullptr, nullptr, name};
}
FieldSpec text(const char* label, const char* column, T tracker = T::None) {
    return {label, column, K::Text, tracker};
}
FieldSpec selectable(const char* label, const char* column, T tracker, const char* linkName,
                     const char* name = nullptr) {
    return {label, column, K::Text, tracker, "Select..", linkName, name};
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
    &TDModule::ZQEventRecords,
    &TDModule::ZQueryEvents,
    "DBClassGrid",
    {{"Class", "class_name"}, {"Position", "position"}, {"Rider", "rider"}},
    "btn_newclass",
    "btn_deleteclass",
    "btn_save_class",
    "Select/Create Event First!",
    "event_id",
    TDModule::EventRecordsSql};

const SubListSpec FeedItems{&TDModule::ZQFeedItems,
                            &TDModule::ZQueryFeed,
                            "DBGrid4",
                            {{"Feed Name", "feed_name"}, {"Qty", "qty"}, {"Unit", "units"}},
                            "btn_new_feeditem",
                            "btn_delete_feeditem",
                            "btn_save_feeditem",
                            "Select/Create Feed First!",
                            "feed_id",
                            TDModule::FeedItemsSql};

} // namespace

const std::vector<CarePageSpec>& carePages() {
    static const std::vector<CarePageSpec> pages = {
        {1,
         "Farrier",
         "AdvTabFarrier",
         &TDModule::ZQueryFarrier,
         "farrier",
         "lb_farrier_text1",
         "DBAdvGridFarrier",
         {{"Farrier Name", "farrier_name"}, Date},
         {{"Edit Details",
           G::Form,
           {date("Date:", "date", T::Farrier),
            selectable("Name:", "farrier_name", T::Farrier, "lb_select_farrier", "DBEdit28"),
            check("Trim", "trim", T::Farrier), check("Shoe", "shoe", T::Farrier),
            check("Lost Shoe", "lost_shoe", T::Farrier), cost("Total Cost:", "total")}},
          {"Notes", G::Memo, {memo("Notes:", "notes")}}},
         {{"date", PresetSpec::Today}, {"farrier_id", PresetSpec::Zero}},
         {"btn_farrier_new", "btn_farrier_save", "btn_farrier_delete", "btn_farrier_print",
          "btn_farrier_cadd", "btn_farrier_preview"},
         "Delete: ",
         "farrier_name",
         false,
         1,
         false},

        {2,
         "Worming",
         "AdvTabWorming",
         &TDModule::ZQueryWormin,
         "worming",
         "lb_wormin_text1",
         "DBAdvGridWorming",
         {Date, {"Wormer Used", "wormer_name"}},
         {{"Worming Details",
           G::Form,
           {date("Date:", "date", T::Farrier),
            lookup("Wormer:", "wormer_id", &TDModule::ZQWormers, "name", "le_edit_wormer"),
            integer("Qty Used:", "amount_used", T::Farrier),
            date("Test Date:", "test_date", T::Farrier),
            selectable("Company:", "company", T::Farrier, "lb_select_worm_comp"),
            memo("Worm Count Results:", "test_results"), cost("Total Cost:", "total")}},
          {"Notes", G::Memo, {memo("Notes:", "notes")}}},
         {{"date", PresetSpec::Today}, {"test_date", PresetSpec::Today}},
         {"btn_worm_new", "btn_worm_save", "btn_worm_delete", "btn_worm_print", "btn_worming_cadd",
          "btn_worming_preview"},
         "Delete: ",
         "type_worming",
         false,
         2,
         false},

        {3,
         "Vaccinations",
         "AdvTabVaccinations",
         &TDModule::ZQueryVacc,
         "vaccination",
         "lb_vacc_text1",
         "DBAdvGridVacc",
         {Date, {"Vaccination", "vcc_name"}},
         {{"Vaccinations Details",
           G::Form,
           {date("Date:", "date", T::Farrier),
            lookup("Type:", "type_id", &TDModule::ZQVccType, "name", "le_vacc_edit"),
            date("Next:", "next_due", T::Farrier),
            selectable("Vet Used:", "vet_name", T::Farrier, "lb_vacc_vet_select"),
            text("Vet Clinic:", "vet_clinic", T::Vet), cost("Total Cost:", "total")}},
          {"Notes", G::Memo, {memo("Notes:", "notes")}}},
         {{"date", PresetSpec::Today}, {"next_due", PresetSpec::Today}},
         {"btn_new_vacc", "btn_save_vacc", "btn_delete_vacc", "btn_vcc_print", "btn_vacc_cadd",
          "btn_vacc_preview"},
         "Delete: ",
         "type",
         false,
         3,
         false},

        {4,
         "Dentistry",
         "AdvTabDentistry",
         &TDModule::ZQueryDentist,
         "dentistry",
         "lb_dentist_text1",
         "DBAdvGridDentist",
         {Date, {"Name", "name"}},
         {{"Dentistry Details",
           G::Form,
           {date("Date:", "date", T::Farrier),
            selectable("Name:", "name", T::None, "lb_select_dentist"),
            cost("Total Cost:", "total")}},
          {"",
           G::Tabs,
           {memo("Assessment", "assessment", T::Vet), memo("Problems", "problems", T::Vet),
            memo("Treatment", "treatment", T::Vet), memo("Post Care", "post_care", T::Vet)}}},
         {{"date", PresetSpec::Today}, {"next_date", PresetSpec::Today}},
         {"btn_new_dentist", "btn_save_dentist", "btn_delete_dentist", "btn_dentist_print",
          "btn_dentist_cadd", "btn_dentist_preview", "Print"},
         "Delete: ",
         "name",
         false,
         4,
         false},

        {5,
         "Veterinary",
         "AdvTabVet",
         &TDModule::ZQueryVets,
         "veterinary",
         "lb_vet_text1",
         "DBAdvGridVet",
         {Date, {"Veterinary Name", "vet_name"}},
         {{"Details",
           G::Form,
           {date("Treatment Date:", "date", T::Vet, "adv_vet_date"),
            selectable("Vet Clinic:", "vet_clinic", T::Vet, "lb_slect_vet"),
            text("Vet Name:", "vet_name", T::Vet), cost("Total Cost:", "total")}},
          {"",
           G::Tabs,
           {memo("Problem", "problem", T::Vet), memo("Diagnosis", "diagnosis", T::Vet),
            memo("Treatment", "treatment", T::Vet), memo("Notes", "notes")}}},
         {{"date", PresetSpec::Today}, {"next_appointment", PresetSpec::Today}},
         {"btn_vet_new", "btn_vet_save", "btn_vet_delete", "btn_vet_print", "btn_vet_cadd",
          "btn_vet_preview"},
         "Delete: ",
         "vet_name",
         false,
         5,
         false},

        {6,
         "Health Check",
         "AdvTabHealth",
         &TDModule::ZQueryHealth,
         "health",
         "lb_health_text1",
         "DBAdvGridHealth",
         {Date},
         {{"Health Check",
           G::Form,
           {date("Date:", "date", T::Farrier),
            selectable("Clinic:", "vet_clinic", T::Farrier, "lb_select_health_vet"),
            text("Name:", "vet_name", T::Farrier), cost("Total Cost:", "total")}},
          {"",
           G::MemoGrid,
           {memo("Feet / Legs:", "feet_legs"), memo("Ears / Nose / Eyes:", "ears_eyes_nose"),
            memo("Mouth / Teeth:", "mouth_teeth"), memo("Digestive:", "digestive"),
            memo("Back:", "back"), text("Weight:", "weight", T::Farrier)}}},
         {{"date", PresetSpec::Today}},
         {"btn_hl_new", "btn_hl_save", "btn_hl_delete", "btn_health_print", "btn_health_cadd",
          "btn_health_preview"},
         "Delete Health Check Date: ",
         "date",
         true,
         6,
         false},

        {7,
         "Training",
         "AdvTabTraining",
         &TDModule::ZQueryTraining,
         "training",
         "lb_training_text1",
         "DBAdvGridTraining",
         {Date, {"Training", "type"}},
         {{"Training Details",
           G::Form,
           {date("Date:", "date", T::Farrier), text("Training:", "type", T::Farrier),
            selectable("Trainer:", "trainer", T::Farrier, "lb_select_trainer"),
            selectable("Rider:", "rider", T::Farrier, "lb_select_rider"),
            integer("Length in min:", "length", T::Farrier), memo("Work:", "work"),
            cost("Total Cost:", "total")}}},
         {{"date", PresetSpec::Today}},
         {"btn_tr_new", "btn_tr_save", "btn_tr_delete", "btn_training_print", "btn_training_cadd",
          "btn_training_preview"},
         "Delete Training: ",
         "type",
         false,
         7,
         false},

        {8,
         "Event Records",
         "AdvTabEvents",
         &TDModule::ZQueryEvents,
         "events",
         "lb_event_text1",
         "DBAdvEventGrid",
         {Date, {"Event", "event_name"}},
         {{"Event Info",
           G::Form,
           {date("Date:", "date", T::Farrier), text("Event Name:", "event_name", T::Farrier),
            cost("Total Cost:", "total")}},
          {"Classes", G::SubList, {}, &EventClasses}},
         {{"date", PresetSpec::Today}},
         {"btn_ev_new", "btn_ev_save", "btn_ev_delete", "btn_event_print", "btn_events_cadd",
          "btn_event_preview"},
         "Delete Event: ",
         "event_name",
         false,
         8,
         true},

        {9,
         "Insurance",
         "AdvTabInsurance",
         &TDModule::ZQueryInsurance,
         "insurance",
         "lb_in_text1",
         "DBAdvGridInsurance",
         {{"Start", "start_date", CellKind::Date},
          {"End", "end_date", CellKind::Date},
          {"Company", "company_name"},
          {"Policy Nr", "policy_nr"},
          {"Status", "status"},
          {"Price", "price", CellKind::Money}},
         {{"Insurance Details",
           G::Form,
           {date("Start Date:", "start_date", T::Farrier),
            date("End Date:", "end_date", T::Farrier),
            combo("Status:", "status", {"Active", "Ended"}), text("Company:", "company_name"),
            text("Contact:", "contact_name"), text("Policy Nr:", "policy_nr"),
            cost("Price:", "price", "(Annual Premium)"), memo("Note:", "notes")}}},
         {{"start_date", PresetSpec::Today},
          {"end_date", PresetSpec::Today},
          {"status", PresetSpec::Text, "Active"}},
         {"btn_in_new", "btn_in_save", "btn_in_delete", nullptr, "btn_insurance_cadd"},
         "Delete Insurance: ",
         "company_name",
         false,
         0,
         false},

        {10,
         "Tack",
         "AdvTabTack",
         &TDModule::ZQueryTack,
         "tack",
         "lb_tack_text1",
         "DBAdvGridTack",
         {{"Tack Name", "name"},
          Date,
          {"Shop", "shop_from"},
          {"Price", "price", CellKind::Money},
          {"Manufacturer", "manufacturer"}},
         {{"Tack Description",
           G::Form,
           {text("Name:", "name", T::Farrier), text("Manufacturer:", "manufacturer", T::Farrier),
            memo("Description:", "description")}},
          {"Shop",
           G::Form,
           {text("Shop Name:", "shop_from", T::Farrier), cost("Price:", "price"),
            date("Date:", "date", T::Farrier), check("Bought Used", "used")}},
          {"Horse Details",
           G::Form,
           {horseText("Bit Size:", "size_bit"), horseText("Rug Size:", "size_rug"),
            horseText("Girth Size:", "size_girth")}}},
         // A new item is not bought used; booleans are written "Y" or "N".
         {{"date", PresetSpec::Today}, {"used", PresetSpec::Text, "N"}},
         {"bn_new_tack", "btn_save_tack", "btn_delete_tack"},
         "Delete: ",
         "name",
         false,
         0,
         false},

        {11,
         "Feed",
         "AdvTabFeed",
         &TDModule::ZQueryFeed,
         "feed",
         "lb_feed_text1",
         "DBAdvGridFeed",
         {{"Start Date", "from_date", CellKind::Date}, {"Feed Plan Name", "name"}},
         {{"",
           G::Form,
           {date("Start Date:", "from_date", T::Farrier),
            text("Feed Plan Name:", "name", T::Farrier), memo("Note:", "feed_note"),
            cost("Total:", "total")}},
          {"Feed", G::SubList, {}, &FeedItems}},
         {{"from_date", PresetSpec::Today}, {"to_date", PresetSpec::Today}},
         {"btn_new_feed", "btn_save_feed", "btn_delete_feed", "btn_feed_print", "btn_feed_cadd",
          "btn_feed_preview"},
         "Delete Feed Plan: ",
         "name",
         false,
         9,
         false},
    };
    return pages;
}

const std::vector<ContactPick>& contactPicks() {
    static const std::vector<ContactPick> picks = {
        {"lb_select_farrier", 1, {{"farrier_id", "id"}, {"farrier_name", "name"}}},
        {"lb_select_worm_comp", 2, {{"contact_id", "id"}, {"company", "name"}}},
        {"lb_vacc_vet_select",
         3,
         {{"vet_id", "id"}, {"vet_name", "name"}, {"vet_clinic", "company"}}},
        {"lb_select_dentist", 4, {{"dentist_id", "id"}, {"name", "name"}}},
        {"lb_slect_vet",
         5,
         {{"vet_id", "id"},
          {"vet_name", "name"},
          {"vet_clinic", "company"},
          {"vet_phone", "phone"}}},
        {"lb_select_health_vet",
         6,
         {{"vet_id", "id"}, {"vet_name", "name"}, {"vet_clinic", "company"}}},
        {"lb_select_trainer", 7, {{"trainer_id", "id"}, {"trainer", "name"}}},
        {"lb_select_rider", 7, {{"rider_id", "id"}, {"rider", "name"}}},
    };
    return picks;
}

const std::vector<CalendarLink>& calendarLinks() {
    static const std::vector<CalendarLink> links = {
        {1, "Farrier: ", "date", "farrier_name"},
        {2, "Worming: ", "date", "company"},
        {3, "Vaccinations: ", "date", "vet_name"},
        {4, "Dentistry: ", "date", "name"},
        {5, "Veterinary: ", "date", "vet_clinic"},
        {6, "Health Check: ", "date", "vet_clinic"},
        {7, "Training: ", "date", "trainer"},
        {8, "Event Records: ", "date", "event_name"},
        {9, "Insurance: ", "start_date", "company_name"},
        {11, "Feed: ", "from_date", "name"},
    };
    return links;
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
