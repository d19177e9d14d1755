#pragma once

#include <QByteArray>
#include <QString>

// Where an export goes and how it is written: a file is never replaced
// without asking, and a failed write leaves no half-written file behind.
namespace ExportFile {

// Asks for the file to write, adding the suffix (".ics") when the name has
// none; a file is replaced only when the user agreed, in the save dialog or,
// for a name with the suffix added, here. Empty when the user gave up.
QString choose(const QString& caption, const QString& filter, const QString& suggested,
               const QString& suffix);

// The same for a choice of file types ("BMP (*.bmp);;PNG (*.png)"): a name
// without an extension gets that of the type chosen in the dialog.
QString chooseOfTypes(const QString& caption, const QString& filters, const QString& suggested);

// Asks once before replacing any of the files in the folder; true when none
// exists or the user agreed.
bool mayReplace(const QStringList& paths);

// Writes the bytes through a temporary file that replaces the target only
// once complete. A failure is shown and yields false.
bool write(const QString& path, const QByteArray& bytes);

// Text made safe as part of a suggested file name.
QString namePart(const QString& text);

} // namespace ExportFile
