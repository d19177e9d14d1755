-- A small, lived-in register for a first look at Hoofmark. Dates are relative
-- to the day the demo is laid out, so the calendar always has something near.

INSERT INTO horse_status (id, status_name) VALUES
  (1, 'In work'), (2, 'Resting'), (3, 'Retired'), (4, 'For sale');

INSERT INTO wormers (id, name, description) VALUES
  (1, 'Equest Pramox', 'Moxidectin and praziquantel: encysted small redworm and tapeworm.'),
  (2, 'Panacur Equine Guard', 'Fenbendazole five-day course.'),
  (3, 'Strongid-P', 'Pyrantel paste; double dose for tapeworm.');

INSERT INTO vaccination_type (id, name, description) VALUES
  (1, 'Equine influenza', 'Annual booster; needed for competition passports.'),
  (2, 'Tetanus', 'Booster every two years.'),
  (3, 'Equine herpes virus (EHV-1/4)', 'Recommended for horses that travel to shows.');

INSERT INTO contacts (id, create_date, type, name, company, phone, mobile, fax, email, web,
                      address1, address2, city, county, post_code, country, comment, status) VALUES
  (1, date('now','localtime','-400 days'), 0, 'Sarah Whitfield', '', '01632 960111', '07700 900111', '',
      'sarah.whitfield@example.org', '', '4 Mill Lane', '', 'Ashby', 'Leicestershire', 'LE65 1AB',
      'United Kingdom', 'Shares the top paddock with us.', 1),
  (2, date('now','localtime','-400 days'), 1, 'Tom Harding', 'Harding Farriery', '01632 960222', '07700 900222', '',
      'tom@hardingfarriery.example', 'hardingfarriery.example', 'Forge Cottage', 'Church St', 'Melbourne',
      'Derbyshire', 'DE73 8EJ', 'United Kingdom', 'Comes every six weeks; prefers mornings.', 1),
  (3, date('now','localtime','-400 days'), 2, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', '01632 960333',
      '07700 900333', '01632 960334', 'reception@greenfields.example', 'greenfields.example',
      'Greenfields Farm', 'Station Road', 'Castle Donington', 'Leicestershire', 'DE74 2PP',
      'United Kingdom', 'Out-of-hours line on the clinic number.', 1),
  (4, date('now','localtime','-300 days'), 3, 'Jo Barker', 'The Tack Room', '01632 960444', '', '',
      'shop@tackroom.example', 'tackroom.example', 'Unit 3, Market Yard', '', 'Loughborough',
      'Leicestershire', 'LE11 3EA', 'United Kingdom', '', 1),
  (5, date('now','localtime','-300 days'), 4, 'Meadow View Livery', 'Meadow View Livery', '01632 960555',
      '07700 900555', '', 'yard@meadowview.example', '', 'Meadow View', 'Back Lane', 'Kegworth',
      'Leicestershire', 'DE74 2FR', 'United Kingdom', 'Part livery; hay included.', 1),
  (6, date('now','localtime','-200 days'), 5, 'Claire Donovan', 'Donovan Eventing', '01632 960666', '07700 900666',
      '', 'claire@donovaneventing.example', 'donovaneventing.example', 'Hill Top Farm', '', 'Diseworth',
      'Leicestershire', 'DE74 2QD', 'United Kingdom', 'Flatwork and jumping lessons.', 1),
  (7, date('now','localtime','-200 days'), 6, 'Emily Shaw', '', '', '07700 900777', '', 'emily.shaw@example.org',
      '', '12 Orchard Close', '', 'Ashby', 'Leicestershire', 'LE65 2XY', 'United Kingdom',
      'Rides Duke at weekends.', 1),
  (8, date('now','localtime','-100 days'), 2, 'Mark Ellis', 'Ellis Equine Dentistry', '01632 960888',
      '07700 900888', '', 'mark@ellisdental.example', '', '', '', 'Nottingham', 'Nottinghamshire',
      'NG1 5AA', 'United Kingdom', 'Qualified equine dental technician.', 1);

INSERT INTO horse_info (id_horse, create_date, stable_name, reg_name, yard_name, breed, sex, age,
                        acquired, birth, height, colour, markings, allergies, status_id, mc_number,
                        mc_date, mc_vet_clinic, mc_vet_name, sold_date, buy_date, buy_from,
                        buy_price, buy_notes, user_id, size_bit, size_rug, size_girth,
                        passport_agency, passport_number) VALUES
  (1, date('now','localtime','-700 days'), 'Bramble', 'Bramblewood Lady', 'Meadow View', 'Irish Draught', 'Mare', 12,
      date('now','localtime','-700 days'), date('now','localtime','-12 years'), '16.1hh', 'Bay', 'Star and snip', 'None known', 1,
      '826098100123456', date('now','localtime','-9 years'), 'Greenfields Equine Clinic', 'Dr Anna Kowalski',
      NULL, date('now','localtime','-700 days'), 'Private sale, Co. Kildare', '6500', 'Came with her own rugs.',
      1, '5.5"', '6''6"', '48"', 'Horse Sport Ireland', '372004IE0001234'),
  (2, date('now','localtime','-500 days'), 'Duke', 'Dukes Delight', 'Meadow View', 'Warmblood', 'Gelding', 9,
      date('now','localtime','-500 days'), date('now','localtime','-9 years'), '17.0hh', 'Chestnut', 'Blaze, two white socks',
      'Sensitive to fly spray', 1, '826098100654321', date('now','localtime','-8 years'), 'Greenfields Equine Clinic',
      'Dr Anna Kowalski', NULL, date('now','localtime','-500 days'), 'Hill Top Farm', '12000',
      'Bought to event; vetted five stage.', 1, '6"', '7''0"', '52"', 'British Equestrian', 'GBR826001002'),
  (3, date('now','localtime','-300 days'), 'Pepper', 'Moorland Pepper', 'Meadow View', 'Connemara', 'Mare', 17,
      date('now','localtime','-300 days'), date('now','localtime','-17 years'), '14.2hh', 'Grey', 'None', 'Sweet itch', 2,
      '826098100777888', date('now','localtime','-15 years'), 'Greenfields Equine Clinic', 'Dr Anna Kowalski',
      NULL, date('now','localtime','-300 days'), 'Sarah Whitfield', '2500',
      'Semi-retired schoolmistress pony.', 1, '5"', '6''0"', '44"', 'Connemara Pony Breeders', 'IE-CPBS-4471');

INSERT INTO farrier (horse_id, farrier_id, farrier_name, user_id, date, trim, shoe, lost_shoe, notes, total) VALUES
  (1, 2, 'Tom Harding', 1, datetime(date('now','localtime','-90 days')), 'N', 'Y', 'N', 'Full set, front pads.', '95.00'),
  (1, 2, 'Tom Harding', 1, datetime(date('now','localtime','-48 days')), 'N', 'Y', 'N', 'Full set.', '95.00'),
  (1, 2, 'Tom Harding', 1, datetime(date('now','localtime','-6 days')), 'N', 'Y', 'Y', 'Replaced lost near fore.', '30.00'),
  (2, 2, 'Tom Harding', 1, datetime(date('now','localtime','-45 days')), 'N', 'Y', 'N', 'Studs fitted for eventing.', '110.00'),
  (2, 2, 'Tom Harding', 1, datetime(date('now','localtime','-3 days')), 'N', 'Y', 'N', 'Full set.', '110.00'),
  (3, 2, 'Tom Harding', 1, datetime(date('now','localtime','-60 days')), 'Y', 'N', 'N', 'Barefoot trim.', '35.00'),
  (3, 2, 'Tom Harding', 1, datetime(date('now','localtime','-12 days')), 'Y', 'N', 'N', 'Barefoot trim, hooves good.', '35.00');

INSERT INTO worming (horse_id, user_id, date, amount_used, test_date, company, contact_id, test_results, notes, wormer_id, total) VALUES
  (1, 1, date('now','localtime','-150 days'), 1, date('now','localtime','-160 days'), 'Jo Barker', 4, 'FWEC below 50 epg.', 'Spring dose.', 1, '24.50'),
  (1, 1, date('now','localtime','-20 days'), 1, date('now','localtime','-25 days'), 'Jo Barker', 4, 'FWEC 100 epg.', 'Autumn dose.', 2, '18.00'),
  (2, 1, date('now','localtime','-20 days'), 1, date('now','localtime','-25 days'), 'Jo Barker', 4, 'FWEC 250 epg.', 'Weighed at 610 kg before dosing.', 2, '18.00'),
  (3, 1, date('now','localtime','-35 days'), 1, date('now','localtime','-40 days'), 'Jo Barker', 4, 'Clear.', 'Tapeworm saliva test negative.', 3, '12.75');

INSERT INTO vaccination (horse_id, user_id, date, type, next_due, vet_id, vet_name, vet_clinic, notes, type_id, total) VALUES
  (1, 1, date('now','localtime','-330 days'), 'Equine influenza', date('now','localtime','+35 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 'Annual booster.', 1, '45.00'),
  (1, 1, date('now','localtime','-330 days'), 'Tetanus', date('now','localtime','+400 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 'Given with flu.', 2, '20.00'),
  (2, 1, date('now','localtime','-200 days'), 'Equine influenza', date('now','localtime','+165 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 'Six-monthly for FEI.', 1, '45.00'),
  (2, 1, date('now','localtime','-120 days'), 'Equine herpes virus (EHV-1/4)', date('now','localtime','+60 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', '', 3, '38.00'),
  (3, 1, date('now','localtime','-250 days'), 'Equine influenza', date('now','localtime','+115 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 'Slight swelling at site, settled.', 1, '45.00');

INSERT INTO dentistry (horse_id, dentist_id, user_id, date, next_date, name, problems, assessment, treatment, post_care, total) VALUES
  (1, 8, 1, date('now','localtime','-180 days'), date('now','localtime','+185 days'), 'Mark Ellis', 'Quidding hay.', 'Sharp enamel points upper cheek teeth.', 'Routine rasp.', 'Soft feed for two days.', '60.00'),
  (2, 8, 1, date('now','localtime','-180 days'), date('now','localtime','+185 days'), 'Mark Ellis', 'None.', 'Small hooks on 106 and 206.', 'Reduced hooks, routine rasp.', 'None.', '60.00'),
  (3, 8, 1, date('now','localtime','-95 days'), date('now','localtime','+90 days'), 'Mark Ellis', 'Dropping feed.', 'Diastema lower left.', 'Cleaned and packed diastema.', 'Soaked feed; recheck in three months.', '85.00');

INSERT INTO veterinary (horse_id, user_id, date, vet_name, vet_clinic, vet_id, next_appointment, problem, diagnosis, treatment, vet_phone, notes, total) VALUES
  (1, 1, date('now','localtime','-75 days'), 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 3, datetime(date('now','localtime','+10 days')), 'Lame right fore after hacking.', 'Bruised sole.', 'Poultice three days, box rest.', '01632 960333', 'Sound again after a week.', '145.00'),
  (2, 1, date('now','localtime','-30 days'), 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 3, datetime(date('now','localtime','+20 days')), 'Pre-season check.', 'Fit to compete.', 'None.', '01632 960333', 'Heart and wind clear.', '90.00'),
  (3, 1, date('now','localtime','-140 days'), 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 3, datetime(date('now','localtime','+30 days')), 'Sweet itch flare-up.', 'Culicoides hypersensitivity.', 'Steroid cream, fly rug day and night.', '01632 960333', '', '65.00');

INSERT INTO health (horse_id, user_id, date, vet_id, vet_name, vet_clinic, feet_legs, digestive, back, ears_eyes_nose, mouth_teeth, weight, total) VALUES
  (1, 1, date('now','localtime','-120 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 'Cool and tight.', 'Normal.', 'No soreness.', 'Clear.', 'Rasped in spring.', '585', '0.00'),
  (1, 1, date('now','localtime','-60 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 'Slight windgall near hind.', 'Normal.', 'No soreness.', 'Clear.', 'Good.', '592', '0.00'),
  (1, 1, date('now','localtime','-5 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 'Cool and tight.', 'Normal.', 'Slight tension left of withers.', 'Clear.', 'Good.', '598', '40.00'),
  (2, 1, date('now','localtime','-90 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 'Good.', 'Normal.', 'Saddle checked.', 'Clear.', 'Good.', '612', '0.00'),
  (2, 1, date('now','localtime','-10 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 'Good.', 'Normal.', 'Good.', 'Clear.', 'Good.', '605', '0.00'),
  (3, 1, date('now','localtime','-45 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 'Mild arthritis both hocks.', 'Normal.', 'Dipped back with age.', 'Slight discharge left eye.', 'Diastema, see dentistry.', '410', '40.00');

INSERT INTO training (horse_id, user_id, date, trainer_id, trainer, type, work, length, rider, rider_id, total) VALUES
  (1, 1, date('now','localtime','-14 days'), 6, 'Claire Donovan', 'Flatwork', 'Transitions and shoulder-in.', 45, 'Sarah Whitfield', 1, '35.00'),
  (2, 1, date('now','localtime','-21 days'), 6, 'Claire Donovan', 'Show jumping', 'Related distances, grid work.', 60, 'Emily Shaw', 7, '40.00'),
  (2, 1, date('now','localtime','-7 days'), 6, 'Claire Donovan', 'Cross country', 'Water and ditches schooling.', 90, 'Emily Shaw', 7, '55.00'),
  (3, 1, date('now','localtime','-28 days'), 6, 'Claire Donovan', 'Lunging', 'Long and low, poles.', 30, '', 0, '20.00');

INSERT INTO events (id, horse_id, user_id, date, event_name, total) VALUES
  (1, 1, 1, date('now','localtime','-55 days'), 'Ashby Riding Club Show', '28.00'),
  (2, 2, 1, date('now','localtime','-40 days'), 'Hill Top Unaffiliated Horse Trials', '85.00'),
  (3, 2, 1, date('now','localtime','-12 days'), 'County Show', '45.00'),
  (4, 3, 1, date('now','localtime','-70 days'), 'Pony Club Rally', '15.00');

INSERT INTO event_records (event_id, horse_id, class_name, position, rider) VALUES
  (1, 1, 'Working Hunter', '3rd', 'Sarah Whitfield'),
  (1, 1, 'Veteran Showing', '1st', 'Sarah Whitfield'),
  (2, 2, 'BE90 Open', '5th', 'Emily Shaw'),
  (3, 2, 'Ridden Sports Horse', '2nd', 'Emily Shaw'),
  (3, 2, 'Clear Round Jumping', 'Clear', 'Emily Shaw'),
  (4, 3, 'Mounted Games', '1st', 'Sarah Whitfield');

INSERT INTO insurance (horse_id, user_id, start_date, end_date, company_name, contact_name, policy_nr, status, notes, price) VALUES
  (1, 1, date('now','localtime','-200 days'), date('now','localtime','+165 days'), 'Stirrup Mutual', 'Claims desk', 'SM-448812', 'Active', 'Vet fees to 5,000; third-party liability.', '420.00'),
  (2, 1, date('now','localtime','-100 days'), date('now','localtime','+265 days'), 'Stirrup Mutual', 'Claims desk', 'SM-448990', 'Active', 'Competition cover included.', '615.00'),
  (3, 1, date('now','localtime','-500 days'), date('now','localtime','-135 days'), 'Paddock Cover Ltd', 'Helen Price', 'PC-10023', 'Ended', 'Replaced by yard policy.', '180.00');

INSERT INTO tack (horse_id, user_id, name, date, shop_from, description, manufacturer, used, price) VALUES
  (1, 1, 'General purpose saddle 17.5"', date('now','localtime','-600 days'), 'The Tack Room', 'Medium-wide tree, fitted by saddler.', 'Albion', 'Y', '850.00'),
  (1, 1, 'Turnout rug 200g', date('now','localtime','-60 days'), 'The Tack Room', 'Heavyweight, neck cover.', 'Weatherbeeta', 'N', '129.99'),
  (2, 1, 'Jumping saddle 18"', date('now','localtime','-450 days'), 'The Tack Room', 'Forward cut, wide.', 'Butet', 'Y', '1450.00'),
  (2, 1, 'Cross country boots', date('now','localtime','-30 days'), 'The Tack Room', 'Front and hind set.', 'Woof Wear', 'N', '95.00'),
  (3, 1, 'Fly rug', date('now','localtime','-100 days'), 'The Tack Room', 'Sweet itch rug with belly flap.', 'Boett', 'N', '175.00');

INSERT INTO feed (id, horse_id, user_id, name, from_date, to_date, feed_note, total) VALUES
  (1, 1, 1, 'Winter ration', date('now','localtime','-50 days'), date('now','localtime','+90 days'), 'Two feeds a day; ad-lib hay.', '62.00'),
  (2, 2, 1, 'Competition ration', date('now','localtime','-80 days'), date('now','localtime','+100 days'), 'Three feeds on event days.', '88.50'),
  (3, 3, 1, 'Veteran ration', date('now','localtime','-120 days'), date('now','localtime','+60 days'), 'Soaked; small and often.', '54.00');

INSERT INTO feed_item (feed_id, horse_id, feed_name, qty, units) VALUES
  (1, 1, 'Hay', '10', 'kg'),
  (1, 1, 'Alfalfa chaff', '1', 'scoop'),
  (1, 1, 'Balancer', '500', 'g'),
  (2, 2, 'Haylage', '12', 'kg'),
  (2, 2, 'Conditioning mix', '2', 'kg'),
  (2, 2, 'Electrolytes', '60', 'g'),
  (3, 3, 'Veteran mash', '1.5', 'kg'),
  (3, 3, 'Unmolassed beet', '1', 'scoop');

INSERT INTO calendar (subject, notes, due_date, contact, alarm_active, alarm_1, alarm_2, time, link_id, link_type) VALUES
  ('Farrier: Bramble', 'Full set due.', date('now','localtime','+36 days'), 'Tom Harding', 'N', 'No', 'No', '09:00:00', 2, 1),
  ('Vaccination: Bramble', 'Influenza booster.', date('now','localtime','+35 days'), 'Dr Anna Kowalski', 'Y', 'Yes', 'No', '14:30:00', 1, 3),
  ('Veterinary: Duke', 'Follow-up check.', date('now','localtime','+20 days'), 'Dr Anna Kowalski', 'N', 'No', 'No', '11:00:00', 2, 5),
  ('Dentistry: Pepper', 'Recheck diastema.', date('now','localtime','+90 days'), 'Mark Ellis', 'N', 'No', 'No', '10:00:00', 3, 4),
  ('Yard meeting', 'Winter turnout rota.', date('now','localtime','+3 days'), 'Meadow View Livery', 'N', 'No', 'No', '19:00:00', 0, 0),
  ('Order hay', 'Twenty bales for December.', date('now','localtime','+1 days'), 'Meadow View Livery', 'N', 'No', 'No', '08:00:00', 0, 0),
  ('Lesson with Claire', 'Bring Duke''s XC boots.', date('now','localtime'), 'Claire Donovan', 'N', 'No', 'No', '16:00:00', 0, 0);

INSERT INTO notes (date, subject, note, note_type) VALUES
  (date('now','localtime','-30 days'), 'Moved to winter paddocks', 'All three horses moved to the lower field; water trough checked.', 1),
  (date('now','localtime','-9 days'), 'Bramble off her feed', 'Left half her breakfast; ate well by evening. Keep an eye.', 1),
  (date('now','localtime','-2 days'), 'Hay delivery', 'Forty bales delivered and stacked in the barn.', 1);

-- A few weeks of the yard's log book.
INSERT INTO notes (date, subject, note, note_type) VALUES
  (date('now','localtime','-27 days'), 'Farrier visit', 'Tom reset Bramble''s fronts and trimmed Pepper.' || char(13,10) || 'Duke''s near hind clench risen; he will come back next week.', 1),
  (date('now','localtime','-24 days'), 'Hack with Duke', 'Ninety minutes round the forestry loop. Forward and settled; walked the last mile home on a long rein.', 1),
  (date('now','localtime','-21 days'), 'Heavy rain', 'Gateways poached. Horses in overnight; rugs dried in the tack room.', 1),
  (date('now','localtime','-18 days'), 'Worm egg counts sent', 'Dung samples from all three posted to the lab.', 1),
  (date('now','localtime','-16 days'), 'Lesson with Claire', 'Pole work with Duke: three trot poles, then a bounce.' || char(13,10) || 'Homework: transitions on a twenty metre circle.', 1),
  (date('now','localtime','-13 days'), 'Egg count results', 'Bramble 50 epg, Duke 0, Pepper 150. Only Pepper to be wormed.', 1),
  (date('now','localtime','-11 days'), 'Frosty morning', 'Water troughs iced over; broke them twice. Turnout delayed until ten.', 1),
  (date('now','localtime','-9 days'), 'Vet visited Pepper', 'Slight heat in the near fore after turnout. Cold hosed twice; box rest for two days.', 1),
  (date('now','localtime','-6 days'), 'Pepper sound again', 'Trotted up on the yard: level. Back out in the small paddock.', 1),
  (date('now','localtime','-4 days'), 'Saddle fitter', 'Duke''s saddle re-flocked; Bramble''s fits as it is.', 1),
  (date('now','localtime','-1 days'), 'Yard tidy', 'Muck heap moved, hay barn swept, fencing on the top field checked.', 1),
  (date('now','localtime'), 'Clipping', 'Gave Duke a hunter clip. Heavier rug on tonight.', 1);

-- Two years of health checks and dental visits, so that the weight charts and
-- the money report's months have a history. Each horse's checks start when it
-- came to the yard.
INSERT INTO health (horse_id, user_id, date, vet_id, vet_name, vet_clinic, feet_legs, digestive, back, ears_eyes_nose, mouth_teeth, weight, total)
WITH RECURSIVE
  horse(id, since, weight) AS (VALUES (1, 700, 580), (2, 500, 600), (3, 300, 405)),
  visit(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM visit WHERE n < 24)
SELECT id, 1, date('now','localtime', printf('-%d days', 120 + n * 28)), 3, 'Dr Anna Kowalski',
       'Greenfields Equine Clinic', 'Good.', 'Normal.', 'No soreness.', 'Clear.',
       CASE WHEN n % 6 = 0 THEN 'Bloods taken; all in range.' ELSE 'Good.' END,
       -- lighter after winter, heavier on summer grass
       CAST(weight + abs(n % 13 - 6) * 3 - 9 + (n * 7) % 5 AS TEXT),
       CASE WHEN n % 6 = 0 THEN '95.00' ELSE '35.00' END
FROM horse, visit WHERE 120 + n * 28 <= since;

INSERT INTO dentistry (horse_id, dentist_id, user_id, date, next_date, name, problems, assessment, treatment, post_care, total)
WITH RECURSIVE
  horse(id, since) AS (VALUES (1, 700), (2, 500), (3, 300)),
  visit(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM visit WHERE n < 4)
SELECT id, 8, 1, date('now','localtime', printf('-%d days', 180 + n * 182)),
       date('now','localtime', printf('-%d days', n * 182)), 'Mark Ellis', 'None.',
       'Sharp enamel points.', 'Routine rasp.', 'None.', '60.00'
FROM horse, visit WHERE 180 + n * 182 <= since;

-- What is due: entries overdue and not done, one done, some next week; an
-- overdue vaccination, one due within the week, and an influenza booster
-- superseded by the later one above.
INSERT INTO calendar (subject, notes, due_date, contact, alarm_active, alarm_1, alarm_2, time, link_id, link_type, complete) VALUES
  ('Send worm egg count samples', 'Three pots to the lab.', date('now','localtime','-4 days'), 'Jo Barker', 'N', 'No', 'No', '09:00:00', 0, 0, NULL),
  ('Clip Duke', 'Trace clip before the show season.', date('now','localtime','-2 days'), 'Emily Shaw', 'N', 'No', 'No', '', 0, 0, 'N'),
  ('Pay livery bill', 'Paid by transfer.', date('now','localtime','-9 days'), 'Meadow View Livery', 'N', 'No', 'No', '', 0, 0, 'Y'),
  ('Saddle fitter: Bramble', 'Check the GP saddle after her weight gain.', date('now','localtime','+5 days'), 'Jo Barker', 'N', 'No', 'No', '10:30:00', 0, 0, NULL),
  ('Entries close: County Show', 'Enter Duke for the Ridden Sports Horse.', date('now','localtime','+6 days'), '', 'N', 'No', 'No', '', 0, 0, NULL);

INSERT INTO vaccination (horse_id, user_id, date, type, next_due, vet_id, vet_name, vet_clinic, notes, type_id, total) VALUES
  (3, 1, date('now','localtime','-742 days'), 'Tetanus', date('now','localtime','-12 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 'Two-yearly booster.', 2, '20.00'),
  (1, 1, date('now','localtime','-361 days'), 'Equine herpes virus (EHV-1/4)', date('now','localtime','+4 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', '', 3, '38.00'),
  (2, 1, date('now','localtime','-565 days'), 'Equine influenza', date('now','localtime','-200 days'), 3, 'Dr Anna Kowalski', 'Greenfields Equine Clinic', 'Superseded by the later booster.', 1, '45.00');

-- Whom to call in an emergency, as the profile's Emergency tab keeps it.
UPDATE horse_info SET vet_name='Dr Anna Kowalski', vet_phone='01632 960333',
                      contact_name='Sarah Whitfield', contact_phone='07700 900111';
