#pragma once

#include <QString>

class QWidget;
class RecordSet;

// "Export to CSV...": every table of the data file, one file per table named
// after it, into a folder the user picks, with progress and a Cancel button.
void ExportTablesToCsv(QWidget* parent);

// A grid's "Export to CSV...": the rows the record set holds, into one file
// whose suggested name is made from the title.
void ExportRowsToCsv(RecordSet* records, const QString& title);
