-- The German demo register: the English demo's rows, keys, dates and amounts,
-- with the words a German-speaking yard would write. The fixed words of a
-- horse's gender and a policy's status are stored in English, as the program
-- stores them; it shows them in German. Dates are relative to the day the
-- demo is laid out, so the calendar always has something near.

INSERT INTO horse_status (id, status_name) VALUES
  (1, 'Im Training'), (2, 'Pause'), (3, 'Im Ruhestand'), (4, 'Zu verkaufen');

INSERT INTO wormers (id, name, description) VALUES
  (1, 'Equest Pramox', 'Moxidectin und Praziquantel: eingekapselte kleine Strongyliden und Bandwürmer.'),
  (2, 'Panacur', 'Fenbendazol, fünftägige Kur.'),
  (3, 'Banminth', 'Pyrantel-Paste; doppelte Dosis gegen Bandwürmer.');

INSERT INTO vaccination_type (id, name, description) VALUES
  (1, 'Influenza', 'Jährliche Wiederholungsimpfung; Pflicht für Turnierpferde.'),
  (2, 'Tetanus', 'Auffrischung alle zwei Jahre.'),
  (3, 'Herpes (EHV-1/4)', 'Empfohlen für Pferde, die auf Turniere fahren.');

INSERT INTO contacts (id, create_date, type, name, company, phone, mobile, fax, email, web,
                      address1, address2, city, county, post_code, country, comment, status) VALUES
  (1, date('now','localtime','-400 days'), 0, 'Sabine Winter', '', '04231 960111', '0151 2900111', '',
      'sabine.winter@example.org', '', 'Mühlenweg 4', '', 'Achim', 'Niedersachsen', '28832',
      'Deutschland', 'Teilt sich mit uns die obere Koppel.', 1),
  (2, date('now','localtime','-400 days'), 1, 'Thomas Hartmann', 'Hufbeschlag Hartmann', '04231 960222', '0151 2900222', '',
      'thomas@hufbeschlag-hartmann.example', 'hufbeschlag-hartmann.example', 'Schmiedestraße 7', 'Hinterhaus', 'Langwedel',
      'Niedersachsen', '27299', 'Deutschland', 'Kommt alle sechs Wochen; am liebsten vormittags.', 1),
  (3, date('now','localtime','-400 days'), 2, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', '04231 960333',
      '0151 2900333', '04231 960334', 'praxis@pferdeklinik-gruenfeld.example', 'pferdeklinik-gruenfeld.example',
      'Grünfelder Hof', 'Bahnhofstraße 12', 'Verden (Aller)', 'Niedersachsen', '27283',
      'Deutschland', 'Notdienst über die Kliniknummer.', 1),
  (4, date('now','localtime','-300 days'), 3, 'Jutta Becker', 'Reitsport Becker', '04231 960444', '', '',
      'laden@reitsport-becker.example', 'reitsport-becker.example', 'Marktplatz 3', '', 'Verden (Aller)',
      'Niedersachsen', '27283', 'Deutschland', '', 1),
  (5, date('now','localtime','-300 days'), 4, 'Pensionsstall Wiesengrund', 'Pensionsstall Wiesengrund', '04231 960555',
      '0151 2900555', '', 'stall@wiesengrund.example', '', 'Wiesengrund 1', 'Feldweg', 'Ottersberg',
      'Niedersachsen', '28870', 'Deutschland', 'Teilpension; Heu inklusive.', 1),
  (6, date('now','localtime','-200 days'), 5, 'Claudia Dorn', 'Ausbildungsstall Dorn', '04231 960666', '0151 2900666',
      '', 'claudia@ausbildungsstall-dorn.example', 'ausbildungsstall-dorn.example', 'Hof am Berge', '', 'Kirchlinteln',
      'Niedersachsen', '27308', 'Deutschland', 'Dressur- und Springunterricht.', 1),
  (7, date('now','localtime','-200 days'), 6, 'Emily Schuster', '', '', '0151 2900777', '', 'emily.schuster@example.org',
      '', 'Obstgartenweg 12', '', 'Achim', 'Niedersachsen', '28832', 'Deutschland',
      'Reitbeteiligung auf Duke, am Wochenende.', 1),
  (8, date('now','localtime','-100 days'), 2, 'Markus Ehlers', 'Pferdezahnpraxis Ehlers', '0421 960888',
      '0151 2900888', '', 'markus@pferdezahn-ehlers.example', '', '', '', 'Bremen', 'Bremen',
      '28195', 'Deutschland', 'Geprüfter Pferdezahnpfleger.', 1);

INSERT INTO horse_info (id_horse, create_date, stable_name, reg_name, yard_name, breed, sex, age,
                        acquired, birth, height, colour, markings, allergies, status_id, mc_number,
                        mc_date, mc_vet_clinic, mc_vet_name, sold_date, buy_date, buy_from,
                        buy_price, buy_notes, user_id, size_bit, size_rug, size_girth,
                        passport_agency, passport_number) VALUES
  (1, date('now','localtime','-700 days'), 'Bramble', 'Bramblewood Lady', 'Wiesengrund', 'Irish Draught', 'Mare', 12,
      date('now','localtime','-700 days'), date('now','localtime','-12 years'), '165 cm', 'Braun', 'Stern und Schnippe', 'Keine bekannt', 1,
      '276098100123456', date('now','localtime','-9 years'), 'Pferdeklinik Grünfeld', 'Dr. Anna Kowalski',
      NULL, date('now','localtime','-700 days'), 'Privatkauf, Irland', '6500', 'Kam mit ihren eigenen Decken.',
      1, '13,5 cm', '145 cm', '120 cm', 'Horse Sport Ireland', '372004IE0001234'),
  (2, date('now','localtime','-500 days'), 'Duke', 'Dukes Delight', 'Wiesengrund', 'Hannoveraner', 'Gelding', 9,
      date('now','localtime','-500 days'), date('now','localtime','-9 years'), '178 cm', 'Fuchs', 'Blesse, zwei weiße Fesseln',
      'Verträgt kein Fliegenspray', 1, '276098100654321', date('now','localtime','-8 years'), 'Pferdeklinik Grünfeld',
      'Dr. Anna Kowalski', NULL, date('now','localtime','-500 days'), 'Ausbildungsstall Dorn', '12000',
      'Für die Vielseitigkeit gekauft; große Ankaufsuntersuchung.', 1, '15 cm', '155 cm', '130 cm', 'Hannoveraner Verband', 'DE 331310123456'),
  (3, date('now','localtime','-300 days'), 'Pepper', 'Moorland Pepper', 'Wiesengrund', 'Connemara', 'Mare', 17,
      date('now','localtime','-300 days'), date('now','localtime','-17 years'), '148 cm', 'Schimmel', 'Keine', 'Sommerekzem', 2,
      '276098100777888', date('now','localtime','-15 years'), 'Pferdeklinik Grünfeld', 'Dr. Anna Kowalski',
      NULL, date('now','localtime','-300 days'), 'Sabine Winter', '2500',
      'Ehemaliges Schulpony, halb im Ruhestand.', 1, '12,5 cm', '135 cm', '110 cm', 'Pferdestammbuch Weser-Ems', 'DE 333330447100');

INSERT INTO farrier (horse_id, farrier_id, farrier_name, user_id, date, trim, shoe, lost_shoe, notes, total) VALUES
  (1, 2, 'Thomas Hartmann', 1, datetime(date('now','localtime','-90 days')), 'N', 'Y', 'N', 'Rundum beschlagen, vorne mit Einlagen.', '95.00'),
  (1, 2, 'Thomas Hartmann', 1, datetime(date('now','localtime','-48 days')), 'N', 'Y', 'N', 'Rundum beschlagen.', '95.00'),
  (1, 2, 'Thomas Hartmann', 1, datetime(date('now','localtime','-6 days')), 'N', 'Y', 'Y', 'Verlorenes Eisen vorne links ersetzt.', '30.00'),
  (2, 2, 'Thomas Hartmann', 1, datetime(date('now','localtime','-45 days')), 'N', 'Y', 'N', 'Stollenlöcher für die Vielseitigkeit.', '110.00'),
  (2, 2, 'Thomas Hartmann', 1, datetime(date('now','localtime','-3 days')), 'N', 'Y', 'N', 'Rundum beschlagen.', '110.00'),
  (3, 2, 'Thomas Hartmann', 1, datetime(date('now','localtime','-60 days')), 'Y', 'N', 'N', 'Barhuf ausgeschnitten.', '35.00'),
  (3, 2, 'Thomas Hartmann', 1, datetime(date('now','localtime','-12 days')), 'Y', 'N', 'N', 'Barhuf ausgeschnitten, Hufe in gutem Zustand.', '35.00');

INSERT INTO worming (horse_id, user_id, date, amount_used, test_date, company, contact_id, test_results, notes, wormer_id, total) VALUES
  (1, 1, date('now','localtime','-150 days'), 1, date('now','localtime','-160 days'), 'Jutta Becker', 4, 'Unter 50 EpG.', 'Frühjahrsentwurmung.', 1, '24.50'),
  (1, 1, date('now','localtime','-20 days'), 1, date('now','localtime','-25 days'), 'Jutta Becker', 4, '100 EpG.', 'Herbstentwurmung.', 2, '18.00'),
  (2, 1, date('now','localtime','-20 days'), 1, date('now','localtime','-25 days'), 'Jutta Becker', 4, '250 EpG.', 'Vor der Gabe gewogen: 610 kg.', 2, '18.00'),
  (3, 1, date('now','localtime','-35 days'), 1, date('now','localtime','-40 days'), 'Jutta Becker', 4, 'Ohne Befund.', 'Bandwurm-Speicheltest negativ.', 3, '12.75');

INSERT INTO vaccination (horse_id, user_id, date, type, next_due, vet_id, vet_name, vet_clinic, notes, type_id, total) VALUES
  (1, 1, date('now','localtime','-330 days'), 'Influenza', date('now','localtime','+35 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 'Jährliche Auffrischung.', 1, '45.00'),
  (1, 1, date('now','localtime','-330 days'), 'Tetanus', date('now','localtime','+400 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 'Zusammen mit Influenza geimpft.', 2, '20.00'),
  (2, 1, date('now','localtime','-200 days'), 'Influenza', date('now','localtime','+165 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 'Halbjährlich wegen der FEI-Regeln.', 1, '45.00'),
  (2, 1, date('now','localtime','-120 days'), 'Herpes (EHV-1/4)', date('now','localtime','+60 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', '', 3, '38.00'),
  (3, 1, date('now','localtime','-250 days'), 'Influenza', date('now','localtime','+115 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 'Leichte Schwellung an der Einstichstelle, abgeklungen.', 1, '45.00');

INSERT INTO dentistry (horse_id, dentist_id, user_id, date, next_date, name, problems, assessment, treatment, post_care, total) VALUES
  (1, 8, 1, date('now','localtime','-180 days'), date('now','localtime','+185 days'), 'Markus Ehlers', 'Lässt Heu aus dem Maul fallen.', 'Scharfe Schmelzkanten an den oberen Backenzähnen.', 'Routinemäßig geraspelt.', 'Zwei Tage weiches Futter.', '60.00'),
  (2, 8, 1, date('now','localtime','-180 days'), date('now','localtime','+185 days'), 'Markus Ehlers', 'Keine.', 'Kleine Haken an 106 und 206.', 'Haken gekürzt, routinemäßig geraspelt.', 'Keine.', '60.00'),
  (3, 8, 1, date('now','localtime','-95 days'), date('now','localtime','+90 days'), 'Markus Ehlers', 'Verliert Futter.', 'Zahnlücke (Diastema) unten links.', 'Diastema gereinigt und verschlossen.', 'Eingeweichtes Futter; Nachkontrolle in drei Monaten.', '85.00');

INSERT INTO veterinary (horse_id, user_id, date, vet_name, vet_clinic, vet_id, next_appointment, problem, diagnosis, treatment, vet_phone, notes, total) VALUES
  (1, 1, date('now','localtime','-75 days'), 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 3, datetime(date('now','localtime','+10 days')), 'Lahm vorne rechts nach dem Ausritt.', 'Sohlenprellung.', 'Drei Tage Angussverband, Boxenruhe.', '04231 960333', 'Nach einer Woche wieder lahmfrei.', '145.00'),
  (2, 1, date('now','localtime','-30 days'), 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 3, datetime(date('now','localtime','+20 days')), 'Untersuchung vor der Saison.', 'Turniertauglich.', 'Keine.', '04231 960333', 'Herz und Atmung ohne Befund.', '90.00'),
  (3, 1, date('now','localtime','-140 days'), 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 3, datetime(date('now','localtime','+30 days')), 'Sommerekzem verschlimmert.', 'Überempfindlichkeit gegen Kriebelmücken.', 'Kortisonsalbe, Ekzemerdecke Tag und Nacht.', '04231 960333', '', '65.00');

INSERT INTO health (horse_id, user_id, date, vet_id, vet_name, vet_clinic, feet_legs, digestive, back, ears_eyes_nose, mouth_teeth, weight, total) VALUES
  (1, 1, date('now','localtime','-120 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 'Kühl und trocken.', 'Normal.', 'Nicht empfindlich.', 'Ohne Befund.', 'Im Frühjahr geraspelt.', '585', '0.00'),
  (1, 1, date('now','localtime','-60 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 'Leichte Galle hinten links.', 'Normal.', 'Nicht empfindlich.', 'Ohne Befund.', 'Gut.', '592', '0.00'),
  (1, 1, date('now','localtime','-5 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 'Kühl und trocken.', 'Normal.', 'Leicht verspannt links am Widerrist.', 'Ohne Befund.', 'Gut.', '598', '40.00'),
  (2, 1, date('now','localtime','-90 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 'Gut.', 'Normal.', 'Sattel überprüft.', 'Ohne Befund.', 'Gut.', '612', '0.00'),
  (2, 1, date('now','localtime','-10 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 'Gut.', 'Normal.', 'Gut.', 'Ohne Befund.', 'Gut.', '605', '0.00'),
  (3, 1, date('now','localtime','-45 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 'Leichte Arthrose an beiden Sprunggelenken.', 'Normal.', 'Altersbedingter Senkrücken.', 'Leichter Augenausfluss links.', 'Diastema, siehe Zahnbehandlung.', '410', '40.00');

INSERT INTO training (horse_id, user_id, date, trainer_id, trainer, type, work, length, rider, rider_id, total) VALUES
  (1, 1, date('now','localtime','-14 days'), 6, 'Claudia Dorn', 'Dressur', 'Übergänge und Schulterherein.', 45, 'Sabine Winter', 1, '35.00'),
  (2, 1, date('now','localtime','-21 days'), 6, 'Claudia Dorn', 'Springen', 'Distanzen und Gymnastikreihe.', 60, 'Emily Schuster', 7, '40.00'),
  (2, 1, date('now','localtime','-7 days'), 6, 'Claudia Dorn', 'Geländetraining', 'Wasser und Gräben geübt.', 90, 'Emily Schuster', 7, '55.00'),
  (3, 1, date('now','localtime','-28 days'), 6, 'Claudia Dorn', 'Longieren', 'Vorwärts-abwärts, Stangen.', 30, '', 0, '20.00');

INSERT INTO events (id, horse_id, user_id, date, event_name, total) VALUES
  (1, 1, 1, date('now','localtime','-55 days'), 'Vereinsturnier RV Achim', '28.00'),
  (2, 2, 1, date('now','localtime','-40 days'), 'Vielseitigkeit Kirchlinteln', '85.00'),
  (3, 2, 1, date('now','localtime','-12 days'), 'Kreisturnier Verden', '45.00'),
  (4, 3, 1, date('now','localtime','-70 days'), 'Ponyclub-Treffen', '15.00');

INSERT INTO event_records (event_id, horse_id, class_name, position, rider) VALUES
  (1, 1, 'Reiterwettbewerb', '3.', 'Sabine Winter'),
  (1, 1, 'Dressurpferdeprüfung Kl. A', '1.', 'Sabine Winter'),
  (2, 2, 'Geländeprüfung Kl. E', '5.', 'Emily Schuster'),
  (3, 2, 'Springpferdeprüfung Kl. L', '2.', 'Emily Schuster'),
  (3, 2, 'Stilspringwettbewerb', 'Fehlerfrei', 'Emily Schuster'),
  (4, 3, 'Geschicklichkeitsreiten', '1.', 'Sabine Winter');

-- "Active" and "Ended" are the values the money report reads; they stay as the program offers them.
INSERT INTO insurance (horse_id, user_id, start_date, end_date, company_name, contact_name, policy_nr, status, notes, price) VALUES
  (1, 1, date('now','localtime','-200 days'), date('now','localtime','+165 days'), 'Steigbügel Versicherung', 'Schadenabteilung', 'SV-448812', 'Active', 'OP-Kosten bis 5.000; Pferdehaftpflicht.', '420.00'),
  (2, 1, date('now','localtime','-100 days'), date('now','localtime','+265 days'), 'Steigbügel Versicherung', 'Schadenabteilung', 'SV-448990', 'Active', 'Turnierschutz eingeschlossen.', '615.00'),
  (3, 1, date('now','localtime','-500 days'), date('now','localtime','-135 days'), 'Koppelschutz AG', 'Helga Preuß', 'KS-10023', 'Ended', 'Durch die Versicherung des Stalls ersetzt.', '180.00');

INSERT INTO tack (horse_id, user_id, name, date, shop_from, description, manufacturer, used, price) VALUES
  (1, 1, 'Vielseitigkeitssattel 17,5 Zoll', date('now','localtime','-600 days'), 'Reitsport Becker', 'Mittelweite Kammer, vom Sattler angepasst.', 'Albion', 'Y', '850.00'),
  (1, 1, 'Winterdecke 200 g', date('now','localtime','-60 days'), 'Reitsport Becker', 'Schwer, mit Halsteil.', 'Weatherbeeta', 'N', '129.99'),
  (2, 1, 'Springsattel 18 Zoll', date('now','localtime','-450 days'), 'Reitsport Becker', 'Vorgeschnitten, weite Kammer.', 'Butet', 'Y', '1450.00'),
  (2, 1, 'Gamaschen für das Gelände', date('now','localtime','-30 days'), 'Reitsport Becker', 'Satz für vorne und hinten.', 'Woof Wear', 'N', '95.00'),
  (3, 1, 'Ekzemerdecke', date('now','localtime','-100 days'), 'Reitsport Becker', 'Mit Bauchlatz gegen Sommerekzem.', 'Boett', 'N', '175.00');

INSERT INTO feed (id, horse_id, user_id, name, from_date, to_date, feed_note, total) VALUES
  (1, 1, 1, 'Winterration', date('now','localtime','-50 days'), date('now','localtime','+90 days'), 'Zwei Mahlzeiten am Tag; Heu zur freien Verfügung.', '62.00'),
  (2, 2, 1, 'Turnierration', date('now','localtime','-80 days'), date('now','localtime','+100 days'), 'An Turniertagen drei Mahlzeiten.', '88.50'),
  (3, 3, 1, 'Seniorenration', date('now','localtime','-120 days'), date('now','localtime','+60 days'), 'Eingeweicht; klein und oft.', '54.00');

INSERT INTO feed_item (feed_id, horse_id, feed_name, qty, units) VALUES
  (1, 1, 'Heu', '10', 'kg'),
  (1, 1, 'Luzernehäcksel', '1', 'Schaufel'),
  (1, 1, 'Mineralfutter', '500', 'g'),
  (2, 2, 'Heulage', '12', 'kg'),
  (2, 2, 'Aufbaumüsli', '2', 'kg'),
  (2, 2, 'Elektrolyte', '60', 'g'),
  (3, 3, 'Seniorenmash', '1.5', 'kg'),
  (3, 3, 'Melassefreie Rübenschnitzel', '1', 'Schaufel');

INSERT INTO calendar (subject, notes, due_date, contact, alarm_active, alarm_1, alarm_2, time, link_id, link_type) VALUES
  ('Hufschmied: Bramble', 'Rundum neu beschlagen.', date('now','localtime','+36 days'), 'Thomas Hartmann', 'N', 'No', 'No', '09:00:00', 2, 1),
  ('Impfung: Bramble', 'Influenza-Auffrischung.', date('now','localtime','+35 days'), 'Dr. Anna Kowalski', 'Y', 'Yes', 'No', '14:30:00', 1, 3),
  ('Tierarzt: Duke', 'Nachkontrolle.', date('now','localtime','+20 days'), 'Dr. Anna Kowalski', 'N', 'No', 'No', '11:00:00', 2, 5),
  ('Zahnbehandlung: Pepper', 'Diastema nachkontrollieren.', date('now','localtime','+90 days'), 'Markus Ehlers', 'N', 'No', 'No', '10:00:00', 3, 4),
  ('Stallversammlung', 'Weidegang im Winter einteilen.', date('now','localtime','+3 days'), 'Pensionsstall Wiesengrund', 'N', 'No', 'No', '19:00:00', 0, 0),
  ('Heu bestellen', 'Zwanzig Ballen für Dezember.', date('now','localtime','+1 days'), 'Pensionsstall Wiesengrund', 'N', 'No', 'No', '08:00:00', 0, 0),
  ('Reitstunde bei Claudia', 'Dukes Gamaschen für das Gelände mitbringen.', date('now','localtime'), 'Claudia Dorn', 'N', 'No', 'No', '16:00:00', 0, 0);

INSERT INTO notes (date, subject, note, note_type) VALUES
  (date('now','localtime','-30 days'), 'Auf die Winterkoppel umgezogen', 'Alle drei Pferde auf die untere Weide gebracht; Tränke geprüft.', 1),
  (date('now','localtime','-9 days'), 'Bramble frisst schlecht', 'Hat ihr Frühstück nur halb gefressen; abends wieder gut. Im Auge behalten.', 1),
  (date('now','localtime','-2 days'), 'Heulieferung', 'Vierzig Ballen geliefert und in der Scheune gestapelt.', 1);

-- A few weeks of the yard's log book.
INSERT INTO notes (date, subject, note, note_type) VALUES
  (date('now','localtime','-27 days'), 'Hufschmied war da', 'Thomas hat Brambles Vordereisen neu aufgenagelt und Pepper ausgeschnitten.' || char(13,10) || 'Bei Duke hinten links steht ein Niet hoch; er kommt nächste Woche wieder.', 1),
  (date('now','localtime','-24 days'), 'Ausritt mit Duke', 'Neunzig Minuten die Runde durch den Forst. Fleißig und gelassen; den letzten Kilometer am langen Zügel heimgeschritten.', 1),
  (date('now','localtime','-21 days'), 'Starkregen', 'Koppeleingänge matschig. Pferde über Nacht drinnen; Decken in der Sattelkammer getrocknet.', 1),
  (date('now','localtime','-18 days'), 'Kotproben verschickt', 'Proben von allen dreien ans Labor geschickt.', 1),
  (date('now','localtime','-16 days'), 'Reitstunde bei Claudia', 'Stangenarbeit mit Duke: drei Trabstangen, dann ein In-Out.' || char(13,10) || 'Hausaufgabe: Übergänge auf dem Zirkel.', 1),
  (date('now','localtime','-13 days'), 'Ergebnisse der Kotproben', 'Bramble 50 EpG, Duke 0, Pepper 150. Nur Pepper wird entwurmt.', 1),
  (date('now','localtime','-11 days'), 'Frostiger Morgen', 'Tränken zugefroren; zweimal aufgeschlagen. Weidegang erst ab zehn Uhr.', 1),
  (date('now','localtime','-9 days'), 'Tierarzt bei Pepper', 'Vorne links etwas warm nach dem Weidegang. Zweimal gekühlt; zwei Tage Boxenruhe.', 1),
  (date('now','localtime','-6 days'), 'Pepper wieder lahmfrei', 'Auf dem Hof vorgetrabt: taktrein. Wieder auf der kleinen Koppel.', 1),
  (date('now','localtime','-4 days'), 'Sattler', 'Dukes Sattel neu aufgepolstert; Brambles passt so, wie er ist.', 1),
  (date('now','localtime','-1 days'), 'Stall aufgeräumt', 'Misthaufen umgesetzt, Heuscheune gefegt, Zaun an der oberen Koppel kontrolliert.', 1),
  (date('now','localtime'), 'Scheren', 'Duke eine Jagdschur verpasst. Heute Nacht die dickere Decke.', 1);

-- Two years of health checks and dental visits, so that the weight charts and
-- the money report's months have a history. Each horse's checks start when it
-- came to the yard.
INSERT INTO health (horse_id, user_id, date, vet_id, vet_name, vet_clinic, feet_legs, digestive, back, ears_eyes_nose, mouth_teeth, weight, total)
WITH RECURSIVE
  horse(id, since, weight) AS (VALUES (1, 700, 580), (2, 500, 600), (3, 300, 405)),
  visit(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM visit WHERE n < 24)
SELECT id, 1, date('now','localtime', printf('-%d days', 120 + n * 28)), 3, 'Dr. Anna Kowalski',
       'Pferdeklinik Grünfeld', 'Gut.', 'Normal.', 'Nicht empfindlich.', 'Ohne Befund.',
       CASE WHEN n % 6 = 0 THEN 'Blutbild gemacht; alle Werte normal.' ELSE 'Gut.' END,
       -- lighter after winter, heavier on summer grass
       CAST(weight + abs(n % 13 - 6) * 3 - 9 + (n * 7) % 5 AS TEXT),
       CASE WHEN n % 6 = 0 THEN '95.00' ELSE '35.00' END
FROM horse, visit WHERE 120 + n * 28 <= since;

INSERT INTO dentistry (horse_id, dentist_id, user_id, date, next_date, name, problems, assessment, treatment, post_care, total)
WITH RECURSIVE
  horse(id, since) AS (VALUES (1, 700), (2, 500), (3, 300)),
  visit(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM visit WHERE n < 4)
SELECT id, 8, 1, date('now','localtime', printf('-%d days', 180 + n * 182)),
       date('now','localtime', printf('-%d days', n * 182)), 'Markus Ehlers', 'Keine.',
       'Scharfe Schmelzkanten.', 'Routinemäßig geraspelt.', 'Keine.', '60.00'
FROM horse, visit WHERE 180 + n * 182 <= since;

-- What is due: entries overdue and not done, one done, some next week; an
-- overdue vaccination, one due within the week, and an influenza booster
-- superseded by the later one above.
INSERT INTO calendar (subject, notes, due_date, contact, alarm_active, alarm_1, alarm_2, time, link_id, link_type, complete) VALUES
  ('Kotproben verschicken', 'Drei Röhrchen ans Labor.', date('now','localtime','-4 days'), 'Jutta Becker', 'N', 'No', 'No', '09:00:00', 0, 0, NULL),
  ('Duke scheren', 'Vor der Turniersaison eine Streifenschur.', date('now','localtime','-2 days'), 'Emily Schuster', 'N', 'No', 'No', '', 0, 0, 'N'),
  ('Stallmiete bezahlen', 'Per Überweisung bezahlt.', date('now','localtime','-9 days'), 'Pensionsstall Wiesengrund', 'N', 'No', 'No', '', 0, 0, 'Y'),
  ('Sattler: Bramble', 'Vielseitigkeitssattel prüfen, sie hat zugenommen.', date('now','localtime','+5 days'), 'Jutta Becker', 'N', 'No', 'No', '10:30:00', 0, 0, NULL),
  ('Nennungsschluss: Kreisturnier', 'Duke für die Springpferdeprüfung nennen.', date('now','localtime','+6 days'), '', 'N', 'No', 'No', '', 0, 0, NULL);

INSERT INTO vaccination (horse_id, user_id, date, type, next_due, vet_id, vet_name, vet_clinic, notes, type_id, total) VALUES
  (3, 1, date('now','localtime','-742 days'), 'Tetanus', date('now','localtime','-12 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 'Auffrischung alle zwei Jahre.', 2, '20.00'),
  (1, 1, date('now','localtime','-361 days'), 'Herpes (EHV-1/4)', date('now','localtime','+4 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', '', 3, '38.00'),
  (2, 1, date('now','localtime','-565 days'), 'Influenza', date('now','localtime','-200 days'), 3, 'Dr. Anna Kowalski', 'Pferdeklinik Grünfeld', 'Von der späteren Auffrischung abgelöst.', 1, '45.00');

-- Wen man im Notfall anruft, wie es der Reiter "Notfall" des Profils hält.
UPDATE horse_info SET vet_name='Dr. Anna Kowalski', vet_phone='04231 960333',
                      contact_name='Sabine Winter', contact_phone='0151 2900111';
