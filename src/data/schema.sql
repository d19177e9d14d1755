-- The Hoofmark data file: twenty tables.
-- Declared types tell the program each column's logical type and width:
-- VARCHAR(n) text of n characters, TEXT multi-line memo, DATE "yyyy-mm-dd",
-- DATETIME "yyyy-mm-dd hh:mm:ss", BOOLEAN "Y"/"N"; costs are VARCHAR(9) text
-- with a '.' decimal point. Keys are assigned by SQLite and never reused.

-- the register of horses
CREATE TABLE horse_info (
    "id_horse" INTEGER PRIMARY KEY AUTOINCREMENT,
    "create_date" DATE,
    "stable_name" VARCHAR(45),
    "reg_name" VARCHAR(45),
    "yard_name" VARCHAR(45),
    "breed" VARCHAR(45),
    "sex" VARCHAR(25),
    "age" INTEGER,
    "acquired" DATE,
    "birth" DATE,
    "height" VARCHAR(15),
    "colour" VARCHAR(35),
    "markings" VARCHAR(45),
    "allergies" VARCHAR(45),
    "status_id" INTEGER,
    "mc_number" VARCHAR(45),
    "mc_date" DATE,
    "mc_vet_clinic" VARCHAR(45),
    "mc_vet_name" VARCHAR(45),
    "fei_reg_number" VARCHAR(45),
    "sold_date" DATE,
    "sold_to" VARCHAR(45),
    "sold_address" VARCHAR(45),
    "sold_phone" VARCHAR(25),
    "sold_postcode" VARCHAR(15),
    "sold_city" VARCHAR(35),
    "sold_email" VARCHAR(45),
    "other_reg1_name" VARCHAR(45),
    "other_reg1_id" VARCHAR(45),
    "other_reg2_name" VARCHAR(45),
    "other_reg2_id" VARCHAR(45),
    "buy_date" DATE,
    "buy_from" VARCHAR(45),
    "buy_price" VARCHAR(45),
    "pre_owner" VARCHAR(45),
    "buy_notes" TEXT,
    "vet_name" VARCHAR(45),
    "vet_phone" VARCHAR(25),
    "contact_name" VARCHAR(45),
    "contact_phone" VARCHAR(25),
    "user_id" INTEGER,
    "size_bit" VARCHAR(15),
    "size_rug" VARCHAR(15),
    "size_girth" VARCHAR(15),
    "yard_id" INTEGER,
    "sold_price" VARCHAR(45),
    "image" BLOB,
    "passport_agency" VARCHAR(45),
    "passport_number" VARCHAR(55)
);

-- status names offered for a horse
CREATE TABLE horse_status (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "status_name" VARCHAR(45)
);

-- worming products
CREATE TABLE wormers (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "name" VARCHAR(35),
    "description" TEXT
);

-- vaccinations
CREATE TABLE vaccination_type (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "name" VARCHAR(65),
    "description" TEXT
);

-- the address book
CREATE TABLE contacts (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "create_date" DATE,
    "type" INTEGER,
    "name" VARCHAR(45),
    "company" VARCHAR(45),
    "phone" VARCHAR(25),
    "mobile" VARCHAR(25),
    "fax" VARCHAR(25),
    "email" VARCHAR(65),
    "web" VARCHAR(65),
    "address1" VARCHAR(65),
    "address2" VARCHAR(25),
    "city" VARCHAR(45),
    "county" VARCHAR(45),
    "post_code" VARCHAR(15),
    "country" VARCHAR(35),
    "comment" TEXT,
    "status" INTEGER
);

-- farrier visits
CREATE TABLE farrier (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "farrier_id" INTEGER,
    "horse_id" INTEGER,
    "farrier_name" VARCHAR(45),
    "calender_id" INTEGER,
    "notes_id" INTEGER,
    "user_id" INTEGER,
    "date" DATETIME,
    "next" DATETIME,
    "trim" BOOLEAN,
    "shoe" BOOLEAN,
    "lost_shoe" BOOLEAN,
    "notes" TEXT,
    "total" VARCHAR(9)
);

-- worming treatments and worm-count tests
CREATE TABLE worming (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "date" DATE,
    "type_worming" VARCHAR(45),
    "amount_used" INTEGER,
    "next" DATE,
    "worm_count" INTEGER,
    "test_type" VARCHAR(45),
    "test_date" DATE,
    "company" VARCHAR(45),
    "test_results" TEXT,
    "contact_id" INTEGER,
    "user_id" INTEGER,
    "horse_id" INTEGER,
    "notes" TEXT,
    "wormer_id" INTEGER,
    "total" VARCHAR(9)
);

-- vaccinations given
CREATE TABLE vaccination (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "date" DATE,
    "horse_id" INTEGER,
    "user_id" INTEGER,
    "type" VARCHAR(65),
    "next_due" DATE,
    "vet_id" INTEGER,
    "vet_name" VARCHAR(45),
    "vet_clinic" VARCHAR(45),
    "notes" TEXT,
    "type_id" INTEGER,
    "total" VARCHAR(9)
);

-- dental treatments
CREATE TABLE dentistry (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "horse_id" INTEGER,
    "dentist_id" INTEGER,
    "user_id" INTEGER,
    "date" DATE,
    "next_date" DATE,
    "name" VARCHAR(45),
    "problems" TEXT,
    "assessment" TEXT,
    "treatment" TEXT,
    "post_care" TEXT,
    "calender_id" INTEGER,
    "total" VARCHAR(9)
);

-- visits of the vet
CREATE TABLE veterinary (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "date" DATE,
    "vet_name" VARCHAR(45),
    "vet_clinic" VARCHAR(45),
    "vet_id" INTEGER,
    "horse_id" INTEGER,
    "next_appointment" DATETIME,
    "problem" TEXT,
    "diagnosis" TEXT,
    "treatment" TEXT,
    "user_id" INTEGER,
    "follow_up" INTEGER,
    "vet_phone" VARCHAR(25),
    "notes" TEXT,
    "total" VARCHAR(9)
);

-- health checks
CREATE TABLE health (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "date" DATE,
    "user_id" INTEGER,
    "horse_id" INTEGER,
    "vet_id" INTEGER,
    "vet_name" VARCHAR(45),
    "feet_legs" TEXT,
    "digestive" TEXT,
    "back" TEXT,
    "ears_eyes_nose" TEXT,
    "mouth_teeth" TEXT,
    "other" TEXT,
    "vet_clinic" VARCHAR(45),
    "weight" VARCHAR(10),
    "total" VARCHAR(9)
);

-- training records
CREATE TABLE training (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "date" DATE,
    "user_id" INTEGER,
    "horse_id" INTEGER,
    "trainer_id" INTEGER,
    "trainer" VARCHAR(45),
    "type" VARCHAR(45),
    "work" TEXT,
    "length" INTEGER,
    "rider" VARCHAR(45),
    "rider_id" INTEGER,
    "notes" TEXT,
    "total" VARCHAR(9)
);

-- competitions and shows
CREATE TABLE events (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "date" DATE,
    "event_name" VARCHAR(45),
    "horse_id" INTEGER,
    "user_id" INTEGER,
    "total" VARCHAR(9)
);

-- the classes entered at one event
CREATE TABLE event_records (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "event_id" INTEGER,
    "horse_id" INTEGER,
    "rider_id" INTEGER,
    "class_name" VARCHAR(45),
    "position" VARCHAR(15),
    "rider" VARCHAR(40)
);

-- insurance policies
CREATE TABLE insurance (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "start_date" DATE,
    "end_date" DATE,
    "company_id" INTEGER,
    "company_name" VARCHAR(45),
    "contact_name" VARCHAR(45),
    "horse_id" INTEGER,
    "user_id" INTEGER,
    "policy_nr" VARCHAR(45),
    "status" VARCHAR(25),
    "calendar_id" INTEGER,
    "notes" TEXT,
    "price" VARCHAR(9)
);

-- saddlery and equipment
CREATE TABLE tack (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "name" VARCHAR(65),
    "date" DATE,
    "shop_from" VARCHAR(45),
    "description" TEXT,
    "note" TEXT,
    "manufacturer" VARCHAR(45),
    "used" BOOLEAN,
    "horse_id" INTEGER,
    "user_id" INTEGER,
    "price" VARCHAR(9)
);

-- feeding plans
CREATE TABLE feed (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "name" VARCHAR(45),
    "from_date" DATE,
    "to_date" DATE,
    "horse_id" INTEGER,
    "user_id" INTEGER,
    "feed_note" TEXT,
    "total" VARCHAR(9)
);

-- the feeds of one feeding plan
CREATE TABLE feed_item (
    "id" INTEGER PRIMARY KEY AUTOINCREMENT,
    "feed_id" INTEGER,
    "horse_id" INTEGER,
    "feed_name" VARCHAR(45),
    "qty" VARCHAR(15),
    "units" VARCHAR(15)
);

-- the log book
CREATE TABLE notes (
    "idnotes" INTEGER PRIMARY KEY AUTOINCREMENT,
    "date" DATE,
    "subject" VARCHAR(85),
    "note" TEXT,
    "note_type" INTEGER,
    "user_id" INTEGER,
    "link_id" INTEGER,
    "horse_id" INTEGER,
    "star" INTEGER
);

-- the calendar and to-do list
CREATE TABLE calendar (
    "key" INTEGER PRIMARY KEY AUTOINCREMENT,
    "subject" VARCHAR(60),
    "notes" VARCHAR(255),
    "create_date" DATE,
    "due_date" DATE,
    "complete" BOOLEAN,
    "status" FLOAT,
    "image_id" INTEGER,
    "horse_id" INTEGER,
    "alarm_id" INTEGER,
    "contact" VARCHAR(40),
    "alarm_active" BOOLEAN,
    "alarm_1" VARCHAR(20),
    "alarm_2" VARCHAR(20),
    "alarm_3" VARCHAR(20),
    "time" VARCHAR(20),
    "link_id" INTEGER,
    "link_type" INTEGER
);

CREATE INDEX idx_farrier_horse_id ON farrier (horse_id);
CREATE INDEX idx_worming_horse_id ON worming (horse_id);
CREATE INDEX idx_vaccination_horse_id ON vaccination (horse_id);
CREATE INDEX idx_dentistry_horse_id ON dentistry (horse_id);
CREATE INDEX idx_veterinary_horse_id ON veterinary (horse_id);
CREATE INDEX idx_health_horse_id ON health (horse_id);
CREATE INDEX idx_training_horse_id ON training (horse_id);
CREATE INDEX idx_events_horse_id ON events (horse_id);
CREATE INDEX idx_event_records_horse_id ON event_records (horse_id);
CREATE INDEX idx_insurance_horse_id ON insurance (horse_id);
CREATE INDEX idx_tack_horse_id ON tack (horse_id);
CREATE INDEX idx_feed_horse_id ON feed (horse_id);
CREATE INDEX idx_feed_item_horse_id ON feed_item (horse_id);
CREATE INDEX idx_notes_horse_id ON notes (horse_id);
CREATE INDEX idx_calendar_horse_id ON calendar (horse_id);
CREATE INDEX idx_calendar_due_date ON calendar (due_date);
CREATE INDEX idx_calendar_link ON calendar (link_type, link_id);
CREATE INDEX idx_notes_date ON notes (date);
-- The money report's month list: the costs of each day read in date order.
CREATE INDEX idx_farrier_date_total ON farrier (date, total);
CREATE INDEX idx_worming_date_total ON worming (date, total);
CREATE INDEX idx_vaccination_date_total ON vaccination (date, total);
CREATE INDEX idx_dentistry_date_total ON dentistry (date, total);
CREATE INDEX idx_veterinary_date_total ON veterinary (date, total);
CREATE INDEX idx_health_date_total ON health (date, total);
CREATE INDEX idx_training_date_total ON training (date, total);
CREATE INDEX idx_events_date_total ON events (date, total);
CREATE INDEX idx_feed_from_date_total ON feed (from_date, total);
