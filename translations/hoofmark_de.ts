<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CareKinds</name>
    <message>
        <source>event class</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>feed item</source>
        <translation>Futtermittel</translation>
    </message>
    <message>
        <source>Farrier</source>
        <translation>Hufschmied</translation>
    </message>
    <message>
        <source>Farrier: </source>
        <translation>Hufschmied: </translation>
    </message>
    <message>
        <source>farrier record</source>
        <translation>Hufschmied-Eintrag</translation>
    </message>
    <message>
        <source>Worming</source>
        <translation>Entwurmung</translation>
    </message>
    <message>
        <source>Worming: </source>
        <translation>Entwurmung: </translation>
    </message>
    <message>
        <source>worming record</source>
        <translation>Entwurmung</translation>
    </message>
    <message>
        <source>Vaccinations</source>
        <translation>Impfungen</translation>
    </message>
    <message>
        <source>Vaccinations: </source>
        <translation>Impfung: </translation>
    </message>
    <message>
        <source>vaccination record</source>
        <translation>Impfung</translation>
    </message>
    <message>
        <source>Dentistry</source>
        <translation>Zahnbehandlung</translation>
    </message>
    <message>
        <source>Dentistry: </source>
        <translation>Zahnbehandlung: </translation>
    </message>
    <message>
        <source>dentistry record</source>
        <translation>Zahnbehandlung</translation>
    </message>
    <message>
        <source>Veterinary</source>
        <translation>Tierarzt</translation>
    </message>
    <message>
        <source>Veterinary: </source>
        <translation>Tierarzt: </translation>
    </message>
    <message>
        <source>veterinary record</source>
        <translation>Tierarzt-Eintrag</translation>
    </message>
    <message>
        <source>Health Check</source>
        <translation>Gesundheitscheck</translation>
    </message>
    <message>
        <source>Health Check: </source>
        <translation>Gesundheitscheck: </translation>
    </message>
    <message>
        <source>health record</source>
        <translation>Gesundheitscheck</translation>
    </message>
    <message>
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Training: </source>
        <translation>Training: </translation>
    </message>
    <message>
        <source>training record</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Turnier</translation>
    </message>
    <message>
        <source>Event Records: </source>
        <translation>Turnier: </translation>
    </message>
    <message>
        <source>event</source>
        <translation>Turnier</translation>
    </message>
    <message>
        <source>Insurance</source>
        <translation>Versicherung</translation>
    </message>
    <message>
        <source>Insurance: </source>
        <translation>Versicherung: </translation>
    </message>
    <message>
        <source>insurance</source>
        <translation>Versicherung</translation>
    </message>
    <message>
        <source>Tack</source>
        <translation>Sattelzeug</translation>
    </message>
    <message>
        <source>tack</source>
        <translation>Sattelzeug</translation>
    </message>
    <message>
        <source>Feed</source>
        <translation>Fütterung</translation>
    </message>
    <message>
        <source>Feed: </source>
        <translation>Fütterung: </translation>
    </message>
    <message>
        <source>feeding plan</source>
        <translation>Futterplan</translation>
    </message>
    <message>
        <source>horse</source>
        <translation>Pferd</translation>
    </message>
    <message>
        <source>horse status</source>
        <translation>Pferdestatus</translation>
    </message>
    <message>
        <source>wormer</source>
        <translation>Wurmkur</translation>
    </message>
    <message>
        <source>vaccination type</source>
        <translation>Impfstoff</translation>
    </message>
    <message>
        <source>contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>log book note</source>
        <translation>Stallbuch-Eintrag</translation>
    </message>
    <message>
        <source>calendar entry</source>
        <translation>Termin</translation>
    </message>
</context>
<context>
    <name>CarePages</name>
    <message>
        <source>Select..</source>
        <translation>Auswählen...</translation>
    </message>
    <message>
        <source>Edit..</source>
        <translation>Bearbeiten...</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Class</source>
        <translation>Prüfung</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>Platzierung</translation>
    </message>
    <message>
        <source>Rider</source>
        <translation>Reiter</translation>
    </message>
    <message>
        <source>Select/Create Event First!</source>
        <translation>Bitte zuerst ein Turnier wählen oder anlegen!</translation>
    </message>
    <message>
        <source>Feed Name</source>
        <translation>Futtermittel</translation>
    </message>
    <message>
        <source>Qty</source>
        <translation>Menge</translation>
    </message>
    <message>
        <source>Unit</source>
        <translation>Einheit</translation>
    </message>
    <message>
        <source>Select/Create Feed First!</source>
        <translation>Bitte zuerst einen Futterplan wählen oder anlegen!</translation>
    </message>
    <message>
        <source>Farrier</source>
        <translation>Hufschmied</translation>
    </message>
    <message>
        <source>Farrier Name</source>
        <translation>Hufschmied</translation>
    </message>
    <message>
        <source>Edit Details</source>
        <translation>Einzelheiten</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Trim</source>
        <translation>Ausschneiden</translation>
    </message>
    <message>
        <source>Shoe</source>
        <translation>Beschlag</translation>
    </message>
    <message>
        <source>Lost Shoe</source>
        <translation>Eisen verloren</translation>
    </message>
    <message>
        <source>Total Cost:</source>
        <translation>Kosten gesamt:</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notizen</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>Worming</source>
        <translation>Entwurmung</translation>
    </message>
    <message>
        <source>Wormer Used</source>
        <translation>Wurmkur</translation>
    </message>
    <message>
        <source>Worming Details</source>
        <translation>Entwurmung</translation>
    </message>
    <message>
        <source>Wormer:</source>
        <translation>Wurmkur:</translation>
    </message>
    <message>
        <source>Qty Used:</source>
        <translation>Menge:</translation>
    </message>
    <message>
        <source>Test Date:</source>
        <translation>Kotprobe am:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Firma:</translation>
    </message>
    <message>
        <source>Worm Count Results:</source>
        <translation>Ergebnis der Kotprobe:</translation>
    </message>
    <message>
        <source>Vaccinations</source>
        <translation>Impfungen</translation>
    </message>
    <message>
        <source>Vaccination</source>
        <translation>Impfung</translation>
    </message>
    <message>
        <source>Vaccinations Details</source>
        <translation>Impfung</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Impfstoff:</translation>
    </message>
    <message>
        <source>Next:</source>
        <translation>Nächste:</translation>
    </message>
    <message>
        <source>Vet Used:</source>
        <translation>Tierarzt:</translation>
    </message>
    <message>
        <source>Vet Clinic:</source>
        <translation>Tierarztpraxis:</translation>
    </message>
    <message>
        <source>Dentistry</source>
        <translation>Zahnbehandlung</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Dentistry Details</source>
        <translation>Zahnbehandlung</translation>
    </message>
    <message>
        <source>Assessment</source>
        <translation>Befund</translation>
    </message>
    <message>
        <source>Problems</source>
        <translation>Probleme</translation>
    </message>
    <message>
        <source>Treatment</source>
        <translation>Behandlung</translation>
    </message>
    <message>
        <source>Post Care</source>
        <translation>Nachsorge</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Veterinary</source>
        <translation>Tierarzt</translation>
    </message>
    <message>
        <source>Veterinary Name</source>
        <translation>Tierarzt</translation>
    </message>
    <message>
        <source>Details</source>
        <translation>Einzelheiten</translation>
    </message>
    <message>
        <source>Treatment Date:</source>
        <translation>Behandlungsdatum:</translation>
    </message>
    <message>
        <source>Vet Name:</source>
        <translation>Tierarzt:</translation>
    </message>
    <message>
        <source>Problem</source>
        <translation>Problem</translation>
    </message>
    <message>
        <source>Diagnosis</source>
        <translation>Diagnose</translation>
    </message>
    <message>
        <source>Health Check</source>
        <translation>Gesundheitscheck</translation>
    </message>
    <message>
        <source>Clinic:</source>
        <translation>Praxis:</translation>
    </message>
    <message>
        <source>Feet / Legs:</source>
        <translation>Hufe / Beine:</translation>
    </message>
    <message>
        <source>Ears / Nose / Eyes:</source>
        <translation>Ohren / Nase / Augen:</translation>
    </message>
    <message>
        <source>Mouth / Teeth:</source>
        <translation>Maul / Zähne:</translation>
    </message>
    <message>
        <source>Digestive:</source>
        <translation>Verdauung:</translation>
    </message>
    <message>
        <source>Back:</source>
        <translation>Rücken:</translation>
    </message>
    <message>
        <source>Training</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Training Details</source>
        <translation>Training</translation>
    </message>
    <message>
        <source>Training:</source>
        <translation>Training:</translation>
    </message>
    <message>
        <source>Trainer:</source>
        <translation>Trainer:</translation>
    </message>
    <message>
        <source>Rider:</source>
        <translation>Reiter:</translation>
    </message>
    <message>
        <source>Length in min:</source>
        <translation>Dauer in Min.:</translation>
    </message>
    <message>
        <source>Work:</source>
        <translation>Arbeit:</translation>
    </message>
    <message>
        <source>Event Records</source>
        <translation>Turniere</translation>
    </message>
    <message>
        <source>Event</source>
        <translation>Turnier</translation>
    </message>
    <message>
        <source>Event Info</source>
        <translation>Turnierangaben</translation>
    </message>
    <message>
        <source>Event Name:</source>
        <translation>Turniername:</translation>
    </message>
    <message>
        <source>Classes</source>
        <translation>Prüfungen</translation>
    </message>
    <message>
        <source>Insurance</source>
        <translation>Versicherung</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Policy Nr</source>
        <translation>Policen-Nr.</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Price</source>
        <translation>Preis</translation>
    </message>
    <message>
        <source>Insurance Details</source>
        <translation>Versicherung</translation>
    </message>
    <message>
        <source>Start Date:</source>
        <translation>Beginn:</translation>
    </message>
    <message>
        <source>End Date:</source>
        <translation>Ende:</translation>
    </message>
    <message>
        <source>Status:</source>
        <translation>Status:</translation>
    </message>
    <message>
        <source>Contact:</source>
        <translation>Kontakt:</translation>
    </message>
    <message>
        <source>Policy Nr:</source>
        <translation>Policen-Nr.:</translation>
    </message>
    <message>
        <source>Price:</source>
        <translation>Preis:</translation>
    </message>
    <message>
        <source>(Annual Premium)</source>
        <translation>(Jahresbeitrag)</translation>
    </message>
    <message>
        <source>Note:</source>
        <translation>Bemerkungen:</translation>
    </message>
    <message>
        <source>Tack</source>
        <translation>Sattelzeug</translation>
    </message>
    <message>
        <source>Tack Name</source>
        <translation>Bezeichnung</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>Geschäft</translation>
    </message>
    <message>
        <source>Manufacturer</source>
        <translation>Hersteller</translation>
    </message>
    <message>
        <source>Tack Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Manufacturer:</source>
        <translation>Hersteller:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Shop Name:</source>
        <translation>Geschäft:</translation>
    </message>
    <message>
        <source>Bought Used</source>
        <translation>Gebraucht gekauft</translation>
    </message>
    <message>
        <source>Horse Details</source>
        <translation>Angaben zum Pferd</translation>
    </message>
    <message>
        <source>Bit Size:</source>
        <translation>Gebissgröße:</translation>
    </message>
    <message>
        <source>Rug Size:</source>
        <translation>Deckengröße:</translation>
    </message>
    <message>
        <source>Girth Size:</source>
        <translation>Gurtlänge:</translation>
    </message>
    <message>
        <source>Feed</source>
        <translation>Fütterung</translation>
    </message>
    <message>
        <source>Start Date</source>
        <translation>Beginn</translation>
    </message>
    <message>
        <source>Feed Plan Name</source>
        <translation>Futterplan</translation>
    </message>
    <message>
        <source>Feed Plan Name:</source>
        <translation>Futterplan:</translation>
    </message>
    <message>
        <source>Total:</source>
        <translation>Gesamt:</translation>
    </message>
    <message>
        <source>Stable Name:</source>
        <translation>Rufname:</translation>
    </message>
    <message>
        <source>Registered Name:</source>
        <translation>Eingetragener Name:</translation>
    </message>
    <message>
        <source>Breed:</source>
        <translation>Rasse:</translation>
    </message>
    <message>
        <source>Birth:</source>
        <translation>Geburt:</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Stockmaß:</translation>
    </message>
    <message>
        <source>Colour:</source>
        <translation>Farbe:</translation>
    </message>
    <message>
        <source>Markings:</source>
        <translation>Abzeichen:</translation>
    </message>
    <message>
        <source>Allergies:</source>
        <translation>Allergien:</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Gender:</source>
        <translation>Geschlecht:</translation>
    </message>
    <message>
        <source>Passport</source>
        <translation>Equidenpass</translation>
    </message>
    <message>
        <source>Agency:</source>
        <translation>Ausgabestelle:</translation>
    </message>
    <message>
        <source>Number:</source>
        <translation>Nummer:</translation>
    </message>
    <message>
        <source>Microchip</source>
        <translation>Mikrochip</translation>
    </message>
    <message>
        <source>Registration</source>
        <translation>Zuchtbuch</translation>
    </message>
    <message>
        <source>ID:</source>
        <translation>ID:</translation>
    </message>
    <message>
        <source>Purchase Information</source>
        <translation>Kauf</translation>
    </message>
    <message>
        <source>From:</source>
        <translation>Von:</translation>
    </message>
    <message>
        <source>Sale Information</source>
        <translation>Verkauf</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>Place:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>Post Code:</source>
        <translation>PLZ:</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>e-mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Next Visit:</source>
        <translation>Nächster Termin:</translation>
    </message>
    <message>
        <source>Next Appointment:</source>
        <translation>Nächster Termin:</translation>
    </message>
    <message>
        <source>Weight (kg):</source>
        <translation>Gewicht (kg):</translation>
    </message>
    <message>
        <source>Emergency</source>
        <translation>Notfall</translation>
    </message>
    <message>
        <source>Vet:</source>
        <translation>Tierarzt:</translation>
    </message>
    <message>
        <source>Vet Phone:</source>
        <translation>Telefon Tierarzt:</translation>
    </message>
    <message>
        <source>Owner:</source>
        <translation>Besitzer:</translation>
    </message>
    <message>
        <source>Owner Phone:</source>
        <translation>Telefon Besitzer:</translation>
    </message>
</context>
<context>
    <name>Connection</name>
    <message>
        <source>Not connected</source>
        <translation>Nicht verbunden</translation>
    </message>
    <message>
        <source>Unable to execute multiple statements at a time</source>
        <translation>Es kann nur eine Anweisung auf einmal ausgeführt werden</translation>
    </message>
</context>
<context>
    <name>ContactTypes</name>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Farrier</source>
        <translation>Hufschmied</translation>
    </message>
    <message>
        <source>Vet</source>
        <translation>Tierarzt</translation>
    </message>
    <message>
        <source>Shop</source>
        <translation>Geschäft</translation>
    </message>
    <message>
        <source>Yard</source>
        <translation>Stall</translation>
    </message>
    <message>
        <source>Trainer</source>
        <translation>Trainer</translation>
    </message>
    <message>
        <source>Rider</source>
        <translation>Reiter</translation>
    </message>
</context>
<context>
    <name>CsvExportWin</name>
    <message>
        <source>There is no data file open to export.</source>
        <translation>Es ist keine Datendatei zum Exportieren geöffnet.</translation>
    </message>
    <message>
        <source>Export to CSV</source>
        <translation>CSV-Export</translation>
    </message>
    <message>
        <source>Exporting to CSV...</source>
        <translation>CSV-Export läuft...</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Exporting %1...</source>
        <translation>%1 wird exportiert...</translation>
    </message>
    <message>
        <source>Export cancelled; %1 of %2 tables were written to %3.</source>
        <translation>Export abgebrochen; %1 von %2 Tabellen wurden nach %3 geschrieben.</translation>
    </message>
    <message>
        <source>Can&apos;t write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>%1 tables were written to %2.</source>
        <translation>%1 Tabellen wurden nach %2 geschrieben.</translation>
    </message>
    <message>
        <source>CSV files (*.csv)</source>
        <translation>CSV-Dateien (*.csv)</translation>
    </message>
</context>
<context>
    <name>DataFileCopy</name>
    <message>
        <source>it can&apos;t be opened (%1)</source>
        <translation>sie lässt sich nicht öffnen (%1)</translation>
    </message>
    <message>
        <source>it is not an SQLite database (%1)</source>
        <translation>sie ist keine SQLite-Datenbank (%1)</translation>
    </message>
    <message>
        <source>it has no horse_info table</source>
        <translation>sie hat keine Tabelle horse_info</translation>
    </message>
    <message>
        <source>it is damaged (%1)</source>
        <translation>sie ist beschädigt (%1)</translation>
    </message>
</context>
<context>
    <name>DataFileLock</name>
    <message>
        <source>Hoofmark is already open on this data file: </source>
        <translation>Hoofmark ist mit dieser Datendatei schon geöffnet: </translation>
    </message>
    <message>
        <source>
It is held by %1 (process %2) on %3.</source>
        <translation>
Sie ist von %1 (Prozess %2) auf %3 belegt.</translation>
    </message>
    <message>
        <source>a program</source>
        <translation>einem Programm</translation>
    </message>
    <message>
        <source>an unknown computer</source>
        <translation>einem unbekannten Rechner</translation>
    </message>
    <message>
        <source>
Close Hoofmark there first. If it no longer runs there, remove the lock file %1 and start again.</source>
        <translation>
Beenden Sie Hoofmark dort zuerst. Läuft es dort nicht mehr, löschen Sie die Sperrdatei %1 und starten Sie neu.</translation>
    </message>
    <message>
        <source>A copy of Hoofmark that was stopped left its lock beside the data file %1, and it cannot be replaced: %2.
Free some space on that disk (or make the folder writable again), then start Hoofmark again.</source>
        <translation>Ein beendetes Hoofmark hat seine Sperrdatei neben der Datendatei %1 hinterlassen, und sie lässt sich nicht ersetzen: %2.
Schaffen Sie Platz auf diesem Laufwerk (oder machen Sie den Ordner wieder beschreibbar) und starten Sie Hoofmark dann erneut.</translation>
    </message>
    <message>
        <source>the folder takes no new file</source>
        <translation>der Ordner nimmt keine neue Datei an</translation>
    </message>
</context>
<context>
    <name>DateField</name>
    <message>
        <source>Pick a date (Alt+Down)</source>
        <translation>Datum wählen (Alt+Pfeil nach unten)</translation>
    </message>
    <message>
        <source>Please type a date, such as %1.</source>
        <translation>Bitte geben Sie ein Datum ein, etwa %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a date. Please type a date such as %2.</source>
        <translation>„%1“ ist kein Datum. Bitte geben Sie ein Datum wie %2 ein.</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>
Reload it from the data file? OK: Reload, dropping your changes. Cancel: keep your typing.</source>
        <translation>
Aus der Datendatei neu laden? OK: Neu laden, Ihre Änderungen gehen verloren. Abbrechen: Ihre Eingaben bleiben erhalten.</translation>
    </message>
</context>
<context>
    <name>DocumentCells</name>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
</context>
<context>
    <name>DocumentStore</name>
    <message>
        <source>%1 is %2, more than the %3 MB a document may have; it was not added.</source>
        <translation>%1 ist %2 groß, mehr als die %3 MB, die ein Dokument haben darf; es wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 could not be read (%2); it was not added.</source>
        <translation>%1 konnte nicht gelesen werden (%2); es wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 is empty; it was not added.</source>
        <translation>%1 ist leer; es wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>The document is no longer in the data file.</source>
        <translation>Das Dokument ist nicht mehr in der Datendatei.</translation>
    </message>
    <message>
        <source>%1 changed while it was being added; it was not added.</source>
        <translation>%1 hat sich beim Hinzufügen geändert; es wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>Passport</source>
        <translation>Pass</translation>
    </message>
    <message>
        <source>X-ray</source>
        <translation>Röntgenbild</translation>
    </message>
    <message>
        <source>Invoice</source>
        <translation>Rechnung</translation>
    </message>
    <message>
        <source>Certificate</source>
        <translation>Bescheinigung</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Sonstiges</translation>
    </message>
    <message>
        <source>%1 is a folder, a pipe or a device, not a file; it was not added.</source>
        <translation>%1 ist ein Ordner, eine Pipe oder ein Gerät, keine Datei; es wurde nicht hinzugefügt.</translation>
    </message>
    <message>
        <source>%1 (writing to %2)</source>
        <translation>%1 (beim Schreiben nach %2)</translation>
    </message>
    <message>
        <source>The data file&apos;s &quot;%1&quot; is a %2, not a table: Hoofmark keeps no documents in this data file, and its Documents page stays empty.</source>
        <translation>„%1“ ist in der Datendatei keine Tabelle, sondern ein(e) %2: Hoofmark legt in dieser Datendatei keine Dokumente ab, und die Seite Dokumente bleibt leer.</translation>
    </message>
</context>
<context>
    <name>DocumentsPage</name>
    <message>
        <source>A horse&apos;s papers kept with its records: add files, or drop them here from the file manager.</source>
        <translation>Die Papiere eines Pferdes bei seinen Einträgen: Dateien hinzufügen oder aus dem Dateimanager hierher ziehen.</translation>
    </message>
    <message>
        <source>Title</source>
        <translation>Titel</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Size</source>
        <translation>Größe</translation>
    </message>
    <message>
        <source>Care record</source>
        <translation>Pflegeeintrag</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Kind:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>Add...</source>
        <translation>Hinzufügen...</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Save As...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Add Documents</source>
        <translation>Dokumente hinzufügen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Adding documents...</source>
        <translation>Dokumente werden hinzugefügt...</translation>
    </message>
    <message>
        <source>%1 could not be added: %2</source>
        <translation>%1 konnte nicht hinzugefügt werden: %2</translation>
    </message>
    <message>
        <source>The document could not be copied for opening to %1: %2</source>
        <translation>Das Dokument konnte zum Öffnen nicht nach %1 kopiert werden: %2</translation>
    </message>
    <message>
        <source>Save Document As</source>
        <translation>Dokument speichern unter</translation>
    </message>
    <message>
        <source>%1 could not be written: %2</source>
        <translation>%1 konnte nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Delete the document &quot;%1&quot; ?</source>
        <translation>Das Dokument „%1“ löschen?</translation>
    </message>
</context>
<context>
    <name>DueList</name>
    <message>
        <source>Vaccination: </source>
        <translation>Impfung: </translation>
    </message>
    <message>
        <source>Overdue</source>
        <translation>Überfällig</translation>
    </message>
    <message>
        <source>Today</source>
        <translation>Heute</translation>
    </message>
    <message>
        <source>Next 7 days</source>
        <translation>Nächste 7 Tage</translation>
    </message>
    <message>
        <source>Coming</source>
        <translation>Später</translation>
    </message>
</context>
<context>
    <name>DueModel</name>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Horse</source>
        <translation>Pferd</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
</context>
<context>
    <name>ExportFile</name>
    <message>
        <source>%1 already exists. Replace it?</source>
        <translation>%1 ist bereits vorhanden. Ersetzen?</translation>
    </message>
    <message>
        <source>%1 of the files already exist, among them %2. Replace them?</source>
        <translation>%1 der Dateien sind bereits vorhanden, darunter %2. Ersetzen?</translation>
    </message>
    <message>
        <source>Can&apos;t write %1: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
</context>
<context>
    <name>HorseAge</name>
    <message>
        <source>1 month</source>
        <translation>1 Monat</translation>
    </message>
    <message>
        <source>%1 months</source>
        <translation>%1 Monate</translation>
    </message>
    <message>
        <source>%1 years</source>
        <translation>%1 Jahre</translation>
    </message>
</context>
<context>
    <name>ICalendar</name>
    <message>
        <source>Contact: </source>
        <translation>Kontakt: </translation>
    </message>
</context>
<context>
    <name>IntegerBinding</name>
    <message>
        <source>&quot;%1&quot; is not a whole number.</source>
        <translation>„%1“ ist keine ganze Zahl.</translation>
    </message>
</context>
<context>
    <name>LongText</name>
    <message>
        <source> … [cut: the first %L1 of %L2 characters]</source>
        <translation> … [gekürzt: die ersten %L1 von %L2 Zeichen]</translation>
    </message>
</context>
<context>
    <name>MoneyBinding</name>
    <message>
        <source>&quot;%1&quot; is not an amount. Please type a number such as %2.</source>
        <translation>„%1“ ist kein Betrag. Bitte geben Sie eine Zahl wie %2 ein.</translation>
    </message>
    <message>
        <source>%1 is more than this box can hold. The largest amount is %2.</source>
        <translation>%1 ist mehr, als dieses Feld fassen kann. Der größte Betrag ist %2.</translation>
    </message>
</context>
<context>
    <name>PageBuilder</name>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Click &apos;New&apos; to create a new entry</source>
        <translation>Klicken Sie auf „Neu“, um einen Eintrag anzulegen</translation>
    </message>
    <message>
        <source>New </source>
        <translation>Neu </translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Add Calendar</source>
        <translation>In den Kalender</translation>
    </message>
    <message>
        <source>Attach...</source>
        <translation>Anhängen...</translation>
    </message>
</context>
<context>
    <name>PictureBinding</name>
    <message>
        <source>No photo</source>
        <translation>Kein Foto</translation>
    </message>
</context>
<context>
    <name>QtDialogs</name>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>RecordSet</name>
    <message>
        <source>Cannot modify a read-only data set</source>
        <translation>Eine schreibgeschützte Datenmenge kann nicht geändert werden</translation>
    </message>
    <message>
        <source>Cannot edit: the data set has no current record</source>
        <translation>Bearbeiten nicht möglich: die Datenmenge hat keinen aktuellen Eintrag</translation>
    </message>
    <message>
        <source>Field &apos;%1&apos; not found</source>
        <translation>Feld „%1“ nicht gefunden</translation>
    </message>
    <message>
        <source>Cannot insert: the data set is closed</source>
        <translation>Einfügen nicht möglich: die Datenmenge ist geschlossen</translation>
    </message>
    <message>
        <source>Cannot update: the data set has no key</source>
        <translation>Speichern nicht möglich: die Datenmenge hat keinen Schlüssel</translation>
    </message>
    <message>
        <source>The record was changed or removed elsewhere; your changes are not saved.</source>
        <translation>Der Eintrag wurde anderswo geändert oder entfernt; Ihre Änderungen sind nicht gespeichert.</translation>
    </message>
    <message>
        <source>Cannot delete: the data set has no current record</source>
        <translation>Löschen nicht möglich: die Datenmenge hat keinen aktuellen Eintrag</translation>
    </message>
    <message>
        <source>Cannot delete: the data set has no key</source>
        <translation>Löschen nicht möglich: die Datenmenge hat keinen Schlüssel</translation>
    </message>
    <message>
        <source>The record was changed or removed elsewhere; it was not deleted.</source>
        <translation>Der Eintrag wurde anderswo geändert oder entfernt; er wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>The data file is read-only: no change can be saved.</source>
        <translation>Die Datendatei ist schreibgeschützt: Änderungen können nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>RecordSetModel</name>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>No</source>
        <translation>Nein</translation>
    </message>
</context>
<context>
    <name>Report</name>
    <message>
        <source> on line %1</source>
        <translation> in Zeile %1</translation>
    </message>
    <message>
        <source>Report %1 cannot be read: %2</source>
        <translation>Bericht %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>Report %1 cannot be read: it is larger than %2 KB</source>
        <translation>Bericht %1 kann nicht gelesen werden: er ist größer als %2 KB</translation>
    </message>
    <message>
        <source>Report %1 makes more than %2 MB of pages; it is not printed</source>
        <translation>Bericht %1 ergibt mehr als %2 MB an Seiten; er wird nicht gedruckt</translation>
    </message>
    <message>
        <source>Report %1 reads &quot;%2&quot;, which is outside the reports folder; a template reads only files beside it</source>
        <translation>Bericht %1 liest „%2“, das außerhalb des Berichtsordners liegt; eine Vorlage liest nur Dateien aus ihrem eigenen Ordner</translation>
    </message>
    <message>
        <source>The report cannot be printed</source>
        <translation>Der Bericht kann nicht gedruckt werden</translation>
    </message>
    <message>
        <source>%1 cannot be written: %2</source>
        <translation>%1 kann nicht geschrieben werden: %2</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>PDF files (*.pdf)</source>
        <translation>PDF-Dateien (*.pdf)</translation>
    </message>
    <message>
        <source>Exporting %1 to PDF...</source>
        <translation>%1 wird als PDF exportiert...</translation>
    </message>
    <message>
        <source>Export to HTML</source>
        <translation>Als HTML exportieren</translation>
    </message>
    <message>
        <source>HTML files (*.html *.htm)</source>
        <translation>HTML-Dateien (*.html *.htm)</translation>
    </message>
    <message>
        <source>Exporting %1 to HTML...</source>
        <translation>%1 wird als HTML exportiert...</translation>
    </message>
    <message>
        <source>Printing %1...</source>
        <translation>%1 wird gedruckt...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Preparing the preview of %1...</source>
        <translation>Vorschau von %1 wird vorbereitet...</translation>
    </message>
    <message>
        <source>Report %1 nests sections deeper than %2, on line %3</source>
        <translation>Bericht %1 schachtelt Abschnitte tiefer als %2, in Zeile %3</translation>
    </message>
    <message>
        <source>Report %1 names &quot;%2&quot; on line %3, which does not exist</source>
        <translation>Bericht %1 nennt in Zeile %3 „%2“, das es nicht gibt</translation>
    </message>
    <message>
        <source>Report %1 repeats the section &quot;%2&quot; on line %3 more than %4 times, sections within sections; it is not printed</source>
        <translation>Bericht %1 wiederholt den Abschnitt „%2“ in Zeile %3 mehr als %4-mal, Abschnitte in Abschnitten; er wird nicht gedruckt</translation>
    </message>
    <message>
        <source>Report %1 changes the tag delimiters on line %2; a template keeps {{ and }}</source>
        <translation>Bericht %1 ändert in Zeile %2 die Begrenzer der Platzhalter; eine Vorlage behält {{ und }}</translation>
    </message>
    <message>
        <source>Report %1 takes in the partial &quot;%2&quot; on line %3, which a template cannot do</source>
        <translation>Bericht %1 bindet in Zeile %3 die Teilvorlage „%2“ ein, was eine Vorlage nicht kann</translation>
    </message>
</context>
<context>
    <name>StoredWords</name>
    <message>
        <source>Mare</source>
        <translation>Stute</translation>
    </message>
    <message>
        <source>Gelding</source>
        <translation>Wallach</translation>
    </message>
    <message>
        <source>Stallion</source>
        <translation>Hengst</translation>
    </message>
    <message>
        <source>Active</source>
        <translation>Laufend</translation>
    </message>
    <message>
        <source>Ended</source>
        <translation>Beendet</translation>
    </message>
</context>
<context>
    <name>TAboutForm</name>
    <message>
        <source>About</source>
        <translation>Über Hoofmark</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Save Folder:</source>
        <translation>Datenordner:</translation>
    </message>
    <message>
        <source>Version </source>
        <translation>Version </translation>
    </message>
    <message>
        <source>Hoofmark user guide</source>
        <translation>Hoofmark Benutzerhandbuch</translation>
    </message>
</context>
<context>
    <name>TAddressBookForm</name>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Company:</source>
        <translation>Firma:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresse:</translation>
    </message>
    <message>
        <source>City:</source>
        <translation>Ort:</translation>
    </message>
    <message>
        <source>Post Code:</source>
        <translation>PLZ:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Land:</translation>
    </message>
    <message>
        <source>E-Mail:</source>
        <translation>E-Mail:</translation>
    </message>
    <message>
        <source>Phone:</source>
        <translation>Telefon:</translation>
    </message>
    <message>
        <source>Mobile:</source>
        <translation>Mobil:</translation>
    </message>
    <message>
        <source>Fax:</source>
        <translation>Fax:</translation>
    </message>
    <message>
        <source>Web:</source>
        <translation>Web:</translation>
    </message>
    <message>
        <source>Address Book</source>
        <translation>Adressbuch</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Contact Details</source>
        <translation>Kontaktdaten</translation>
    </message>
    <message>
        <source>Type:</source>
        <translation>Art:</translation>
    </message>
    <message>
        <source>Info:</source>
        <translation>Info:</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>New Contact</source>
        <translation>Neuer Kontakt</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Save Contact</source>
        <translation>Kontakt speichern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Delete Contact</source>
        <translation>Kontakt löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Delete Contact: </source>
        <translation>Kontakt löschen: </translation>
    </message>
    <message>
        <source> ?</source>
        <translation>?</translation>
    </message>
</context>
<context>
    <name>TAskDeleteForm</name>
    <message>
        <source>Delete Horse</source>
        <translation>Pferd löschen</translation>
    </message>
    <message>
        <source>Do you really want to delete this horse?</source>
        <translation>Wollen Sie dieses Pferd wirklich löschen?</translation>
    </message>
    <message>
        <source>Its care records, event classes, feed items and calendar entries stay in the data file.</source>
        <translation>Seine Pflegeeinträge, Prüfungen, Futtermittel und Termine bleiben in der Datendatei.</translation>
    </message>
    <message>
        <source>Type yes to delete</source>
        <translation>Zum Löschen „ja“ eingeben</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>(no name)</source>
        <translation>(ohne Namen)</translation>
    </message>
    <message>
        <source>yes</source>
        <comment>the word typed to confirm deleting a horse</comment>
        <translation>ja</translation>
    </message>
    <message>
        <source>DELETE</source>
        <translation>LÖSCHEN</translation>
    </message>
</context>
<context>
    <name>TBackupForm</name>
    <message>
        <source>Backup</source>
        <translation>Datensicherung</translation>
    </message>
    <message>
        <source>Backup data file to selected location</source>
        <translation>Datendatei am gewählten Ort sichern</translation>
    </message>
    <message>
        <source>Auto Backup on Exit</source>
        <translation>Beim Beenden automatisch sichern</translation>
    </message>
    <message>
        <source>Backup Location:</source>
        <translation>Sicherungsordner:</translation>
    </message>
    <message>
        <source>Click to select location:</source>
        <translation>Klicken, um den Ordner zu wählen:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Run Backup</source>
        <translation>Sicherung starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Select Backup Folder</source>
        <translation>Sicherungsordner wählen</translation>
    </message>
    <message>
        <source>Nothing was backed up: a change not saved yet could not be saved. Correct it or undo it, then run the backup again.</source>
        <translation>Es wurde nichts gesichert: eine noch nicht gespeicherte Änderung ließ sich nicht speichern. Korrigieren Sie sie oder machen Sie sie rückgängig und sichern Sie dann erneut.</translation>
    </message>
    <message>
        <source>No backup folder is set: choose one with the link above.</source>
        <translation>Es ist kein Sicherungsordner eingestellt: Wählen Sie einen über den Link oben.</translation>
    </message>
    <message>
        <source>The folder %1 does not exist.</source>
        <translation>Den Ordner %1 gibt es nicht.</translation>
    </message>
    <message>
        <source>%1 is not a folder.</source>
        <translation>%1 ist kein Ordner.</translation>
    </message>
    <message>
        <source>Starting Backup....... </source>
        <translation>Sicherung beginnt....... </translation>
    </message>
    <message>
        <source>Backup Finished Successfully.</source>
        <translation>Sicherung erfolgreich abgeschlossen.</translation>
    </message>
    <message>
        <source>Error in backup! </source>
        <translation>Fehler bei der Sicherung! </translation>
    </message>
</context>
<context>
    <name>TCalendarForm</name>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Offen</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Terminkalender</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>After Date</source>
        <translation>Nach dem Datum</translation>
    </message>
    <message>
        <source>Before Date</source>
        <translation>Vor dem Datum</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Calendar entries</source>
        <translation>Termine</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Subject</source>
        <translation>Betreff</translation>
    </message>
    <message>
        <source>Contact</source>
        <translation>Kontakt</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Export...</source>
        <translation>Exportieren...</translation>
    </message>
    <message>
        <source>Writes the listed entries to an iCalendar file</source>
        <translation>Schreibt die aufgelisteten Einträge in eine iCalendar-Datei</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Delete Calendar Item: </source>
        <translation>Termin löschen: </translation>
    </message>
    <message>
        <source> ?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>There are no listed entries to export.</source>
        <translation>Es sind keine Einträge zum Exportieren aufgelistet.</translation>
    </message>
    <message>
        <source>Export Calendar</source>
        <translation>Termine exportieren</translation>
    </message>
    <message>
        <source>iCalendar files (*.ics)</source>
        <translation>iCalendar-Dateien (*.ics)</translation>
    </message>
    <message>
        <source>%1 of %2 entries were exported; %3 left out because their date cannot be read.</source>
        <translation>%1 von %2 Einträgen wurden exportiert; %3 ausgelassen, weil ihr Datum nicht lesbar ist.</translation>
    </message>
    <message>
        <source>Can&apos;t find report: </source>
        <translation>Bericht nicht gefunden: </translation>
    </message>
</context>
<context>
    <name>TDModule</name>
    <message>
        <source>The data file is damaged; no backup was made.</source>
        <translation>Die Datendatei ist beschädigt; es wurde keine Sicherung angelegt.</translation>
    </message>
    <message>
        <source>The data file is damaged; the last backup was kept: %1
Use System &gt; Recovery to go back to it.</source>
        <translation>Die Datendatei ist beschädigt; die letzte Sicherung blieb erhalten: %1
Mit Datei &gt; Wiederherstellung kehren Sie zu ihr zurück.</translation>
    </message>
    <message>
        <source>Can&apos;t recover from %1: %2. Nothing was changed.</source>
        <translation>Wiederherstellung aus %1 nicht möglich: %2. Es wurde nichts geändert.</translation>
    </message>
    <message>
        <source>Can&apos;t keep a copy of %1 before opening it: %2</source>
        <translation>Vor dem Öffnen kann keine Kopie von %1 angelegt werden: %2</translation>
    </message>
    <message>
        <source>Found %1 beside the data file before opening it; kept copies as %2</source>
        <translation>Vor dem Öffnen %1 neben der Datendatei gefunden; Kopien aufbewahrt als %2</translation>
    </message>
    <message>
        <source>System Check Fail..</source>
        <translation>Systemprüfung fehlgeschlagen..</translation>
    </message>
    <message>
        <source>Can&apos;t find data file? </source>
        <translation>Datendatei nicht gefunden? </translation>
    </message>
    <message>
        <source>Error writing to backup folder!</source>
        <translation>Fehler beim Schreiben in den Sicherungsordner!</translation>
    </message>
    <message>
        <source>The data file is missing. The copies of it that Hoofmark left in %1 are damaged; they are left as they are.</source>
        <translation>Die Datendatei fehlt. Die Kopien, die Hoofmark in %1 hinterlassen hat, sind beschädigt; sie bleiben, wie sie sind.</translation>
    </message>
    <message>
        <source>The data file is missing. Put back the newest complete copy that Hoofmark left in its folder?
%1
saved %2</source>
        <translation>Die Datendatei fehlt. Die neueste vollständige Kopie zurücklegen, die Hoofmark in ihrem Ordner hinterlassen hat?
%1
gespeichert %2</translation>
    </message>
    <message>
        <source>Can&apos;t copy file to location: </source>
        <translation>Datei kann nicht an diesen Ort kopiert werden: </translation>
    </message>
    <message>
        <source>No Hoofmark data file was found in %1. Create a new, empty register there?</source>
        <translation>In %1 wurde keine Hoofmark-Datendatei gefunden. Dort einen neuen, leeren Pferdebestand anlegen?</translation>
    </message>
    <message>
        <source>E011: Can&apos;t find data folder: </source>
        <translation>E011: Datenordner nicht gefunden: </translation>
    </message>
    <message>
        <source>E012: Can&apos;t Find Folder: </source>
        <translation>E012: Ordner nicht gefunden: </translation>
    </message>
    <message>
        <source>E013: Can&apos;t Find Folder: </source>
        <translation>E013: Ordner nicht gefunden: </translation>
    </message>
    <message>
        <source>E014: Can&apos;t Find Folder:  </source>
        <translation>E014: Ordner nicht gefunden:  </translation>
    </message>
    <message>
        <source>E014: Can&apos;t Find Data File:  </source>
        <translation>E014: Datendatei nicht gefunden:  </translation>
    </message>
    <message>
        <source>Can&apos;t Find data file: </source>
        <translation>Datendatei nicht gefunden: </translation>
    </message>
    <message>
        <source>Backing up the data file to </source>
        <translation>Die Datendatei wird gesichert nach </translation>
    </message>
    <message>
        <source>Can&apos;t find file: </source>
        <translation>Datei nicht gefunden: </translation>
    </message>
    <message>
        <source>Destination file exists, overwrite existing file? Click cancel to exit recovery</source>
        <translation>Die Zieldatei gibt es schon. Überschreiben? Mit Abbrechen beenden Sie die Wiederherstellung</translation>
    </message>
    <message>
        <source>Can&apos;t locate windows AppData folder: </source>
        <translation>Der Anwendungsdatenordner wurde nicht gefunden: </translation>
    </message>
    <message>
        <source>Error Creating new Hoofmark AppData Folder: </source>
        <translation>Fehler beim Anlegen des Hoofmark-Anwendungsordners: </translation>
    </message>
    <message>
        <source>Error Creating new Hoofmark Data Folder: </source>
        <translation>Fehler beim Anlegen des Hoofmark-Datenordners: </translation>
    </message>
    <message>
        <source>Recovery Success!</source>
        <translation>Wiederherstellung erfolgreich!</translation>
    </message>
    <message>
        <source>
The replaced data file is kept as </source>
        <translation>
Die ersetzte Datendatei wurde aufbewahrt als </translation>
    </message>
    <message>
        <source>
Start Hoofmark again to use the recovered data.</source>
        <translation>
Starten Sie Hoofmark neu, um die wiederhergestellten Daten zu nutzen.</translation>
    </message>
    <message>
        <source>Recovering the data file from </source>
        <translation>Die Datendatei wird wiederhergestellt aus </translation>
    </message>
    <message>
        <source>E51: Can&apos;t Find Horse ID!</source>
        <translation>E51: Pferde-ID nicht gefunden!</translation>
    </message>
    <message>
        <source>Backup refused, the copy is unusable: </source>
        <translation>Sicherung abgelehnt, die Kopie ist unbrauchbar: </translation>
    </message>
    <message>
        <source>The Reports folder is missing: %1
Hoofmark prints with the report templates kept there. Lay out the templates that come with Hoofmark there again? The data file is not touched.</source>
        <translation>Der Ordner Reports fehlt: %1
Hoofmark druckt mit den Berichtsvorlagen in diesem Ordner. Sollen die mitgelieferten Vorlagen dort neu angelegt werden? Die Datendatei bleibt unverändert.</translation>
    </message>
    <message>
        <source>The data file %1 is read-only: Hoofmark shows the register, but no change can be saved.
To make changes, make the file writable (or copy it where you can write) and start Hoofmark again.</source>
        <translation>Die Datendatei %1 ist schreibgeschützt: Hoofmark zeigt das Register, kann aber keine Änderung speichern.
Um etwas zu ändern, machen Sie die Datei beschreibbar (oder kopieren Sie sie an einen beschreibbaren Ort) und starten Sie Hoofmark erneut.</translation>
    </message>
    <message>
        <source>The data file %1 is damaged (%2). Hoofmark cannot show it.</source>
        <translation>Die Datendatei %1 ist beschädigt (%2). Hoofmark kann sie nicht anzeigen.</translation>
    </message>
    <message>
        <source>

Use System &gt; Recovery to put a backup copy in its place.</source>
        <translation>

Mit Datei &gt; Wiederherstellung können Sie eine Sicherungskopie an ihre Stelle setzen.</translation>
    </message>
    <message>
        <source>

The last backup is untouched: %1
Recover from it now? The damaged file is kept beside the data file. Cancel leaves everything as it is; System &gt; Recovery can do it later.</source>
        <translation>

Die letzte Sicherung ist unberührt: %1
Jetzt daraus wiederherstellen? Die beschädigte Datei wird neben der Datendatei aufbewahrt. Abbrechen lässt alles, wie es ist; Datei &gt; Wiederherstellung kann es später tun.</translation>
    </message>
    <message>
        <source>Another program left a log of changes beside the data file: %1
Its changes are now written into the data file.

If horses or records look wrong, go back to the file as it was before: System &gt; Recovery proposes the copy kept before the changes,
%2
(the log is kept as %3).</source>
        <translation>Ein anderes Programm hat ein Änderungsprotokoll neben der Datendatei hinterlassen: %1
Seine Änderungen sind jetzt in die Datendatei geschrieben.

Wenn Pferde oder Einträge falsch aussehen, kehren Sie zur Datei von vorher zurück: Datei &gt; Wiederherstellung schlägt die vor den Änderungen aufbewahrte Kopie vor,
%2
(das Protokoll ist als %3 aufbewahrt).</translation>
    </message>
    <message>
        <source>The data file %1 was made by a newer version of Hoofmark. This version shows the register but changes nothing in it, so that the newer version finds it as it left it.
To make changes, use the newer version of Hoofmark.</source>
        <translation>Die Datendatei %1 wurde von einer neueren Version von Hoofmark angelegt. Diese Version zeigt das Register, ändert aber nichts daran, damit die neuere Version sie so vorfindet, wie sie sie verlassen hat.
Um etwas zu ändern, verwenden Sie die neuere Version von Hoofmark.</translation>
    </message>
    <message>
        <source>The data file %1 could not be brought up to date for this version of Hoofmark (%2). It is left as it was: Hoofmark shows the register, but no change can be saved.</source>
        <translation>Die Datendatei %1 konnte nicht für diese Version von Hoofmark auf den neuesten Stand gebracht werden (%2). Sie bleibt, wie sie war: Hoofmark zeigt das Register, aber keine Änderung kann gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>TDayLogForm</name>
    <message>
        <source>Empty</source>
        <translation>Leer</translation>
    </message>
    <message>
        <source>Log Book</source>
        <translation>Stallbuch</translation>
    </message>
    <message>
        <source>Prev</source>
        <translation>Vorheriger</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächster</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Edit</source>
        <translation>Bearbeiten</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Select Print</source>
        <translation>Druckauswahl</translation>
    </message>
    <message>
        <source>Print All</source>
        <translation>Alle drucken</translation>
    </message>
    <message>
        <source>Print From Selected</source>
        <translation>Ab Auswahl drucken</translation>
    </message>
    <message>
        <source>Print Selected</source>
        <translation>Auswahl drucken</translation>
    </message>
    <message>
        <source>Export To PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>Export To HTML</source>
        <translation>Als HTML exportieren</translation>
    </message>
    <message>
        <source>Enable Preview</source>
        <translation>Vorschau einschalten</translation>
    </message>
    <message>
        <source>. Delete this log? </source>
        <translation>. Diesen Eintrag löschen? </translation>
    </message>
    <message>
        <source>LOG BOOK</source>
        <translation>STALLBUCH</translation>
    </message>
    <message>
        <source>Page: %1 of %2</source>
        <translation>Seite %1 von %2</translation>
    </message>
</context>
<context>
    <name>TDocumentViewForm</name>
    <message>
        <source>This picture is damaged: its end is missing. The part that could be read is shown.</source>
        <translation>Dieses Bild ist beschädigt: sein Ende fehlt. Gezeigt wird der Teil, der gelesen werden konnte.</translation>
    </message>
    <message>
        <source>Page %1 can&apos;t be shown: it is damaged.</source>
        <translation>Seite %1 kann nicht angezeigt werden: sie ist beschädigt.</translation>
    </message>
    <message>
        <source>This PDF can&apos;t be shown: it is damaged.</source>
        <translation>Dieses PDF kann nicht angezeigt werden: es ist beschädigt.</translation>
    </message>
    <message>
        <source>This PDF is locked with a password and can&apos;t be shown here. &quot;Save As…&quot; writes it out for a PDF reader.</source>
        <translation>Dieses PDF ist mit einem Passwort geschützt und kann hier nicht angezeigt werden. „Speichern unter…“ schreibt es für ein PDF-Programm heraus.</translation>
    </message>
    <message>
        <source>This file is empty.</source>
        <translation>Diese Datei ist leer.</translation>
    </message>
    <message>
        <source>This file is not a picture or a PDF, or not the kind of file its name says, so it can&apos;t be shown here. &quot;Save As…&quot; writes it out unchanged.</source>
        <translation>Diese Datei ist kein Bild und kein PDF, oder nicht die Art Datei, die ihr Name angibt, und kann darum hier nicht angezeigt werden. „Speichern unter…“ schreibt sie unverändert heraus.</translation>
    </message>
    <message>
        <source>Document</source>
        <translation>Dokument</translation>
    </message>
    <message>
        <source>&amp;Save As…</source>
        <translation>&amp;Speichern unter…</translation>
    </message>
    <message>
        <source>&amp;Previous</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>P&amp;age</source>
        <translation>S&amp;eite</translation>
    </message>
    <message>
        <source>of %1</source>
        <translation>von %1</translation>
    </message>
    <message>
        <source>&amp;Next</source>
        <translation>&amp;Weiter</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>&amp;Fit</source>
        <translation>&amp;Anpassen</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>Schl&amp;ießen</translation>
    </message>
    <message>
        <source>All files (*)</source>
        <translation>Alle Dateien (*)</translation>
    </message>
    <message>
        <source>%1 files (*.%2);;%3</source>
        <translation>%1-Dateien (*.%2);;%3</translation>
    </message>
    <message>
        <source>Save As</source>
        <translation>Speichern unter</translation>
    </message>
</context>
<context>
    <name>TDueForm</name>
    <message>
        <source>Due</source>
        <translation>Fällige Termine</translation>
    </message>
    <message>
        <source>&amp;Days ahead:</source>
        <translation>&amp;Tage im Voraus:</translation>
    </message>
    <message>
        <source>Show at start-up</source>
        <translation>Beim Start zeigen</translation>
    </message>
    <message>
        <source>Due and overdue</source>
        <translation>Fällig und überfällig</translation>
    </message>
    <message>
        <source>What needs doing:</source>
        <translation>Was zu tun ist:</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Done</source>
        <translation>Erledigt</translation>
    </message>
    <message>
        <source>Lists every overdue item, not only the newest</source>
        <translation>Zeigt alles Überfällige, nicht nur das Neueste</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Marks the selected rows done</source>
        <translation>Markiert die gewählten Zeilen als erledigt</translation>
    </message>
    <message>
        <source>Show all (%1)…</source>
        <translation>Alle zeigen (%1)…</translation>
    </message>
    <message>
        <source>Nothing is due or overdue in the next %1 days.</source>
        <translation>In den nächsten %1 Tagen ist nichts fällig oder überfällig.</translation>
    </message>
</context>
<context>
    <name>TEditCalendarForm</name>
    <message>
        <source>Calendar</source>
        <translation>Termin</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Tag</translation>
    </message>
    <message>
        <source>Time of day</source>
        <translation>Uhrzeit</translation>
    </message>
    <message>
        <source>Select Contact</source>
        <translation>Kontakt wählen</translation>
    </message>
    <message>
        <source>Notify Me</source>
        <translation>Erinnern</translation>
    </message>
    <message>
        <source>Day Before</source>
        <translation>Am Vortag</translation>
    </message>
    <message>
        <source>1 Hour Before</source>
        <translation>1 Stunde vorher</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Time:</source>
        <translation>Uhrzeit:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>Contact:</source>
        <translation>Kontakt:</translation>
    </message>
    <message>
        <source>#33: Calendar ID not found!</source>
        <translation>#33: Kalender-ID nicht gefunden!</translation>
    </message>
</context>
<context>
    <name>THelpForm</name>
    <message>
        <source>Hoofmark Help</source>
        <translation>Hoofmark-Hilfe</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>&amp;Back</source>
        <translation>&amp;Zurück</translation>
    </message>
    <message>
        <source>&amp;Forward</source>
        <translation>&amp;Vorwärts</translation>
    </message>
    <message>
        <source>&amp;Contents</source>
        <translation>&amp;Inhalt</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Schließen</translation>
    </message>
</context>
<context>
    <name>TListEditForm</name>
    <message>
        <source>Edit Vaccinations</source>
        <translation>Impfstoffe bearbeiten</translation>
    </message>
    <message>
        <source>Vaccinations Name</source>
        <translation>Impfstoff</translation>
    </message>
    <message>
        <source>Vaccinations Name:</source>
        <translation>Impfstoff:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Beschreibung:</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Vaccinations in use, can&apos;t delete!</source>
        <translation>Impfstoff wird verwendet und kann nicht gelöscht werden!</translation>
    </message>
    <message>
        <source>Wormer</source>
        <translation>Wurmkuren bearbeiten</translation>
    </message>
    <message>
        <source>Wormer Name</source>
        <translation>Wurmkur</translation>
    </message>
    <message>
        <source>Wormer Name:</source>
        <translation>Wurmkur:</translation>
    </message>
    <message>
        <source>Wormer in use, can&apos;t delete!</source>
        <translation>Wurmkur wird verwendet und kann nicht gelöscht werden!</translation>
    </message>
    <message>
        <source>Horse Status Edit</source>
        <translation>Pferdestatus bearbeiten</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Add</source>
        <translation>Hinzufügen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>An item needs a name: type one, or delete the item.</source>
        <translation>Ein Eintrag braucht einen Namen: Geben Sie einen ein, oder löschen Sie den Eintrag.</translation>
    </message>
    <message>
        <source>Document Kinds</source>
        <translation>Dokumentarten</translation>
    </message>
    <message>
        <source>Kind</source>
        <translation>Art</translation>
    </message>
    <message>
        <source>Document kind in use, can&apos;t delete!</source>
        <translation>Dokumentart wird verwendet und kann nicht gelöscht werden!</translation>
    </message>
</context>
<context>
    <name>TMainForm</name>
    <message>
        <source>No Horses found!</source>
        <translation>Keine Pferde gefunden!</translation>
    </message>
    <message>
        <source>Please create new horse from button on toolbar.</source>
        <translation>Bitte legen Sie über die Werkzeugleiste ein neues Pferd an.</translation>
    </message>
    <message>
        <source>No data file open</source>
        <translation>Keine Datendatei geöffnet</translation>
    </message>
    <message>
        <source>Start Hoofmark again to be offered a new register, or bring back a backup with System &gt; Recovery.</source>
        <translation>Starten Sie Hoofmark neu, um einen neuen Pferdebestand angeboten zu bekommen, oder holen Sie mit Datei &gt; Wiederherstellung eine Sicherung zurück.</translation>
    </message>
    <message>
        <source>The data file could not be opened: bring back a backup with System &gt; Recovery.</source>
        <translation>Die Datendatei ließ sich nicht öffnen: Holen Sie mit Datei &gt; Wiederherstellung eine Sicherung zurück.</translation>
    </message>
    <message>
        <source>Horses</source>
        <translation>Pferde</translation>
    </message>
    <message>
        <source>%1 record</source>
        <translation>Eintrag in %1</translation>
    </message>
    <message>
        <source>a new %1</source>
        <translation>%1 (neu)</translation>
    </message>
    <message>
        <source>the %1 &quot;%2&quot;</source>
        <translation>%1 „%2“</translation>
    </message>
    <message>
        <source>the %1</source>
        <translation>%1</translation>
    </message>
    <message>
        <source>Profile</source>
        <translation>Profil</translation>
    </message>
    <message>
        <source>Add Horse</source>
        <translation>Neues Pferd</translation>
    </message>
    <message>
        <source>Address Book</source>
        <translation>Adressbuch</translation>
    </message>
    <message>
        <source>Log Book</source>
        <translation>Stallbuch</translation>
    </message>
    <message>
        <source>Calendar</source>
        <translation>Terminkalender</translation>
    </message>
    <message>
        <source>Due</source>
        <translation>Fällig</translation>
    </message>
    <message>
        <source>What is due and overdue across all horses</source>
        <translation>Was bei allen Pferden fällig und überfällig ist</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Photo</source>
        <translation>Foto</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Select Photo</source>
        <translation>Foto wählen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>Export to CSV...</source>
        <translation>CSV-Export...</translation>
    </message>
    <message>
        <source>&amp;System</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Einstellungen</translation>
    </message>
    <message>
        <source>&amp;Backup</source>
        <translation>&amp;Datensicherung</translation>
    </message>
    <message>
        <source>Recovery</source>
        <translation>Wiederherstellung</translation>
    </message>
    <message>
        <source>&amp;Exit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>&amp;Horses</source>
        <translation>&amp;Pferde</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Search</source>
        <translation>&amp;Suchen</translation>
    </message>
    <message>
        <source>&amp;Delete</source>
        <translation>&amp;Löschen</translation>
    </message>
    <message>
        <source>P&amp;review</source>
        <translation>&amp;Vorschau</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Drucken</translation>
    </message>
    <message>
        <source>Edit Horse Status</source>
        <translation>Pferdestatus bearbeiten</translation>
    </message>
    <message>
        <source>Edit Wormers</source>
        <translation>Wurmkuren bearbeiten</translation>
    </message>
    <message>
        <source>Edit Vaccination</source>
        <translation>Impfstoffe bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Reports</source>
        <translation>E&amp;xtras</translation>
    </message>
    <message>
        <source>&amp;Money Report</source>
        <translation>&amp;Kostenübersicht</translation>
    </message>
    <message>
        <source>&amp;Weight Chart</source>
        <translation>&amp;Gewichtskurve</translation>
    </message>
    <message>
        <source>&amp;Calendar</source>
        <translation>&amp;Termine</translation>
    </message>
    <message>
        <source>&amp;Add</source>
        <translation>&amp;Hinzufügen</translation>
    </message>
    <message>
        <source>&amp;View Calendar</source>
        <translation>&amp;Terminkalender</translation>
    </message>
    <message>
        <source>Due and Overdue</source>
        <translation>Fällige Termine</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Hilfe</translation>
    </message>
    <message>
        <source>Hoofmark Help</source>
        <translation>Hoofmark-Hilfe</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Ü&amp;ber Hoofmark</translation>
    </message>
    <message>
        <source>Pictures (%1);;All files (*)</source>
        <translation>Bilder (%1);;Alle Dateien (*)</translation>
    </message>
    <message>
        <source>Can&apos;t read the picture file %1: %2</source>
        <translation>Die Bilddatei %1 kann nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>%1 is not a picture Hoofmark can show; the horse keeps its photo.</source>
        <translation>%1 ist kein Bild, das Hoofmark zeigen kann; das Pferd behält sein Foto.</translation>
    </message>
    <message>
        <source>Hoofmark could not save your changes: %1

Not saved: %2.

Close without saving these changes? OK closes Hoofmark and they are lost; Cancel keeps the window open with the changes.</source>
        <translation>Hoofmark konnte Ihre Änderungen nicht speichern: %1

Nicht gespeichert: %2.

Ohne diese Änderungen schließen? OK beendet Hoofmark und die Änderungen gehen verloren; Abbrechen lässt das Fenster mit den Änderungen offen.</translation>
    </message>
    <message>
        <source>the last change</source>
        <translation>die letzte Änderung</translation>
    </message>
    <message>
        <source>The user guide was not found: </source>
        <translation>Das Handbuch wurde nicht gefunden: </translation>
    </message>
    <message>
        <source>Due (%1)</source>
        <translation>Fällig (%1)</translation>
    </message>
    <message>
        <source>Documents</source>
        <translation>Dokumente</translation>
    </message>
    <message>
        <source>Edit Document Kinds</source>
        <translation>Dokumentarten bearbeiten</translation>
    </message>
    <message>
        <source>1 document</source>
        <translation>1 Dokument</translation>
    </message>
    <message>
        <source>%1 documents</source>
        <translation>%1 Dokumente</translation>
    </message>
    <message>
        <source>All pages</source>
        <translation>Alle Seiten</translation>
    </message>
    <message>
        <source>the %1 of %2</source>
        <translation>%1 vom %2</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>Delete %1?</source>
        <translation>%1 löschen?</translation>
    </message>
</context>
<context>
    <name>TMessageForm</name>
    <message>
        <source>Message</source>
        <translation>Meldung</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel </source>
        <translation>Abbrechen </translation>
    </message>
</context>
<context>
    <name>TMoneyForm</name>
    <message>
        <source>Money</source>
        <translation>Kostenübersicht</translation>
    </message>
    <message>
        <source>Costs of this horse</source>
        <translation>Kosten dieses Pferdes</translation>
    </message>
    <message>
        <source>Records</source>
        <translation>Einträge</translation>
    </message>
    <message>
        <source>Cost</source>
        <translation>Kosten</translation>
    </message>
    <message>
        <source>Total</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Spent per month, all horses</source>
        <translation>Ausgaben je Monat, alle Pferde</translation>
    </message>
    <message>
        <source>Spent per month</source>
        <translation>Ausgaben je Monat</translation>
    </message>
    <message>
        <source>Month</source>
        <translation>Monat</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
</context>
<context>
    <name>TNoteEditForm</name>
    <message>
        <source>Edit Log</source>
        <translation>Stallbuch-Eintrag bearbeiten</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Datum:</translation>
    </message>
    <message>
        <source>Subject:</source>
        <translation>Betreff:</translation>
    </message>
    <message>
        <source>Message:</source>
        <translation>Text:</translation>
    </message>
</context>
<context>
    <name>TPageSetupForm</name>
    <message>
        <source>Page Setup</source>
        <translation>Seite einrichten</translation>
    </message>
    <message>
        <source>&amp;Paper:</source>
        <translation>&amp;Papier:</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Hochformat</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Querformat</translation>
    </message>
    <message>
        <source>&amp;Orientation:</source>
        <translation>&amp;Ausrichtung:</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>&amp;Top margin:</source>
        <translation>&amp;Oberer Rand:</translation>
    </message>
    <message>
        <source>&amp;Bottom margin:</source>
        <translation>&amp;Unterer Rand:</translation>
    </message>
    <message>
        <source>&amp;Left margin:</source>
        <translation>&amp;Linker Rand:</translation>
    </message>
    <message>
        <source>&amp;Right margin:</source>
        <translation>&amp;Rechter Rand:</translation>
    </message>
</context>
<context>
    <name>TPreviewForm</name>
    <message>
        <source>Preview</source>
        <translation>Vorschau</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>Dr&amp;ucken...</translation>
    </message>
    <message>
        <source>Page &amp;Setup...</source>
        <translation>&amp;Seite einrichten...</translation>
    </message>
    <message>
        <source>P&amp;DF...</source>
        <translation>P&amp;DF...</translation>
    </message>
    <message>
        <source>Export to PDF</source>
        <translation>Als PDF exportieren</translation>
    </message>
    <message>
        <source>&amp;HTML...</source>
        <translation>&amp;HTML...</translation>
    </message>
    <message>
        <source>Export to HTML</source>
        <translation>Als HTML exportieren</translation>
    </message>
    <message>
        <source>First</source>
        <translation>Erste</translation>
    </message>
    <message>
        <source>Previous</source>
        <translation>Vorherige</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Seite</translation>
    </message>
    <message>
        <source>Pa&amp;ge </source>
        <translation>Sei&amp;te </translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Nächste</translation>
    </message>
    <message>
        <source>Last</source>
        <translation>Letzte</translation>
    </message>
    <message>
        <source>Zoom &amp;Out</source>
        <translation>Ver&amp;kleinern</translation>
    </message>
    <message>
        <source>Zoom &amp;In</source>
        <translation>Ver&amp;größern</translation>
    </message>
    <message>
        <source>Fit &amp;Width</source>
        <translation>An &amp;Breite anpassen</translation>
    </message>
    <message>
        <source>&amp;Edit Template</source>
        <translation>Vorlage be&amp;arbeiten</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>S&amp;chließen</translation>
    </message>
    <message>
        <source>Laying out pages...</source>
        <translation>Seiten werden gesetzt...</translation>
    </message>
    <message>
        <source>Laying out pages</source>
        <translation>Seiten werden gesetzt</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source> of %1</source>
        <translation> von %1</translation>
    </message>
    <message>
        <source> of %1…</source>
        <translation> von %1…</translation>
    </message>
    <message>
        <source>%1 (%2)</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>%1 %</source>
        <translation>%1 %</translation>
    </message>
    <message>
        <source>No text editor could be opened for the template. Open it in a text editor yourself:
%1</source>
        <translation>Für die Vorlage ließ sich kein Texteditor öffnen. Öffnen Sie sie selbst in einem Texteditor:
%1</translation>
    </message>
    <message>
        <source>Pages</source>
        <translation>Seiten</translation>
    </message>
</context>
<context>
    <name>TRestoreForm</name>
    <message>
        <source>Recovery</source>
        <translation>Wiederherstellung</translation>
    </message>
    <message>
        <source>Hoofmark data recovery from a backup copy</source>
        <translation>Hoofmark-Daten aus einer Sicherung wiederherstellen</translation>
    </message>
    <message>
        <source>First select file to recover from</source>
        <translation>Wählen Sie zuerst die Datei, aus der wiederhergestellt wird</translation>
    </message>
    <message>
        <source>Backup File Location:</source>
        <translation>Ort der Sicherungsdatei:</translation>
    </message>
    <message>
        <source>Click to select file:</source>
        <translation>Klicken, um die Datei zu wählen:</translation>
    </message>
    <message>
        <source>File Error!</source>
        <translation>Dateifehler!</translation>
    </message>
    <message>
        <source>Select Yes to enable start recovery button</source>
        <translation>Wählen Sie Ja, um die Wiederherstellung freizugeben</translation>
    </message>
    <message>
        <source>Yes</source>
        <translation>Ja</translation>
    </message>
    <message>
        <source>Start Recovery</source>
        <translation>Wiederherstellung starten</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>db3 (*.db3);;All (*)</source>
        <translation>db3 (*.db3);;Alle Dateien (*)</translation>
    </message>
</context>
<context>
    <name>TSearchForm</name>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Breed</source>
        <translation>Rasse</translation>
    </message>
    <message>
        <source>sex</source>
        <translation>Geschlecht</translation>
    </message>
    <message>
        <source>Age</source>
        <translation>Alter</translation>
    </message>
    <message>
        <source>Markings</source>
        <translation>Abzeichen</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Anzeigen</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Enter search text</source>
        <translation>Suchtext eingeben</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Suche:</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Leeren</translation>
    </message>
    <message>
        <source>Horses found</source>
        <translation>Gefundene Pferde</translation>
    </message>
    <message>
        <source>Can&apos;t find file: </source>
        <translation>Datei nicht gefunden: </translation>
    </message>
</context>
<context>
    <name>TSelectContactFrom</name>
    <message>
        <source>Select Contact</source>
        <translation>Kontakt wählen</translation>
    </message>
    <message>
        <source>Contacts</source>
        <translation>Kontakte</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Company</source>
        <translation>Firma</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Auswählen</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>TSettingsForm</name>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Enable SQL Log</source>
        <translation>SQL-Protokoll einschalten</translation>
    </message>
    <message>
        <source>Log Book Print Preview</source>
        <translation>Druckvorschau im Stallbuch</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Protokolle</translation>
    </message>
    <message>
        <source>Printer Settings</source>
        <translation>Druckereinstellungen</translation>
    </message>
    <message>
        <source>Data Folder</source>
        <translation>Datenordner</translation>
    </message>
    <message>
        <source>Select the data folder</source>
        <translation>Datenordner wählen</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select Data Folder</source>
        <translation>Datenordner wählen</translation>
    </message>
    <message>
        <source>System default</source>
        <translation>Systemvorgabe</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Sprache:</translation>
    </message>
    <message>
        <source>A new language applies from the next start.</source>
        <translation>Eine neue Sprache gilt ab dem nächsten Start.</translation>
    </message>
</context>
<context>
    <name>TWeightChartForm</name>
    <message>
        <source>Weight Chart</source>
        <translation>Gewichtskurve</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Save To File</source>
        <translation>In Datei speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Weight chart</source>
        <translation>Gewichtskurve</translation>
    </message>
    <message>
        <source>1 health check without a readable weight is not shown</source>
        <translation>1 Gesundheitscheck ohne lesbares Gewicht wird nicht gezeigt</translation>
    </message>
    <message>
        <source>%1 health checks without a readable weight are not shown</source>
        <translation>%1 Gesundheitschecks ohne lesbares Gewicht werden nicht gezeigt</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Kurve speichern</translation>
    </message>
    <message>
        <source>BMP (*.bmp);;PNG (*.png)</source>
        <translation>BMP (*.bmp);;PNG (*.png)</translation>
    </message>
    <message>
        <source>The chart could not be saved to %1: %2</source>
        <translation>Die Kurve konnte nicht nach %1 gespeichert werden: %2</translation>
    </message>
</context>
<context>
    <name>WeightBinding</name>
    <message>
        <source>&quot;%1&quot; is not a weight. Please type the kilograms as a number such as %2.</source>
        <translation>„%1“ ist kein Gewicht. Bitte geben Sie die Kilogramm als Zahl wie %2 ein.</translation>
    </message>
    <message>
        <source>%1 is more than this box can hold.</source>
        <translation>%1 ist mehr, als dieses Feld fassen kann.</translation>
    </message>
</context>
</TS>
