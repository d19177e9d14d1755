#include "ExportFile.h"

#include "Dialogs.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

namespace ExportFile {

QString choose(const QString& caption, const QString& filter, const QString& suggested,
               const QString& suffix) {
    QString path = Dialogs::instance().saveFileName(caption, suggested, filter);
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    // The dialog asked about the name the user gave, not about this one.
    path += suffix;
    return mayReplace({path}) ? path : QString();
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
            ? QStringLiteral("%1 already exists. Replace it?").arg(existing.first())
            : QStringLiteral("%1 of the files already exist, among them %2. Replace them?")
                  .arg(existing.size())
                  .arg(existing.first());
    return Dialogs::instance().messageWindow(question, 0) == 1;
}

bool write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    Dialogs::instance().messageBox(QStringLiteral("Can't write %1: %2")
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
