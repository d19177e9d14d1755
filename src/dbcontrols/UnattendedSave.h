#pragma once

// Writes what the windows hold when the program is ended with nobody to ask
// (log-out, shut-down): as on Exit, every window's typing is posted; a record
// the database refuses, or typing a field cannot take, is written to the
// event log with its window, field and value and then dropped, so that
// nothing on the way out writes it after all. The rest is still posted.
void saveWhatCanBeSaved();
