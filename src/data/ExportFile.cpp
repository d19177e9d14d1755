/*
 * Settles where an export goes and writes it there, as two separate steps. A path comes from the
 * save dialog through withSuffix, which turns to mayReplace only when it has changed the name, and
 * an empty string is passed along as the sign that the user gave up. The write step asks nothing,
 * so its caller needs a path already agreed on.
 */
#include "ExportFile.h"

#include "Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace ExportFile {

namespace {

QString withSuffix(QString path, const QString& suffix) {
    // Whatever follows the last dot counts as an extension: "list" is extended, "list.2024" stays
    // as it is.
    if (path.isEmpty() || suffix.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    // The dialog asked about the name the user gave, not about this one.
    path += suffix;
    return mayReplace({path}) ? path : QString();
}

// ".png" of "PNG (*.png)"; empty when the type names no extension.
QString suffixOf(const QString& filter) {
    // The capture ends before a space, semicolon, bracket or star, so "JPEG (*.jpg *.jpeg)" gives
    // ".jpg" and "All (*.*)" gives nothing.
    static const QRegularExpression pattern(QStringLiteral("\\*(\\.[^\\s;)*]+)"));
    return pattern.match(filter).captured(1);
}

} // namespace

QString choose(const QString& caption, const QString& filter, const QString& suggested,
               const QString& suffix) {
    return withSuffix(Dialogs::instance().saveFileName(caption, suggested, filter), suffix);
}

QString chooseOfTypes(const QString& caption, const QString& filters, const QString& suggested) {
    QString chosen;
    const QString path = Dialogs::instance().saveFileName(caption, suggested, filters, &chosen);
    // If the dialog reports no type, the first pattern of the whole list decides: ".bmp" for "BMP
    // (*.bmp);;PNG (*.png)".
    return withSuffix(path, suffixOf(chosen.isEmpty() ? filters : chosen));
}

bool mayReplace(const QStringList& paths) {
    QStringList existing;
    for (const QString& path : paths) {
        if (QFileInfo::exists(path))
            existing.append(QDir::toNativeSeparators(path));
    }
    if (existing.isEmpty())
        return true;
    const QString question =
        existing.size() == 1
            ? QCoreApplication::translate("ExportFile", "%1 already exists. Replace it?")
                  .arg(existing.first())
            : QCoreApplication::translate(
                  "ExportFile", "%1 of the files already exist, among them %2. Replace them?")
                  .arg(existing.size())
                  .arg(existing.first());
    return Dialogs::instance().messageWindow(question, 0) == 1;
}

bool write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    // The commit is reached only after a full-length write; otherwise QSaveFile discards its
    // temporary file when it goes out of scope.
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    Dialogs::instance().messageBox(QCoreApplication::translate("ExportFile", "Can't write %1: %2")
                                       .arg(QDir::toNativeSeparators(path), file.errorString()));
    return false;
}

QString namePart(const QString& text) {
    QString part;
    for (const QChar c : text.trimmed())
        part += (c.isLetterOrNumber() || c == u'-' || c == u'_') ? c : QChar(u'_');
    return part;
}

} // namespace ExportFile
