/*
 * Finds a folder of shipped files at run time, trying the installed place relative to the
 * executable before the source tree whose path was compiled in.
 */
#include "ShippedFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

// Where each kind lives in the source tree; installed, it is share/hoofmark/<kind>.
QString sourceFolder(const QString& kind) {
    const QString root = QStringLiteral(HOOFMARK_SOURCE_DIR);
    if (kind == QLatin1String("help"))
        return root + QStringLiteral("/docs/help");
    return root + u'/' + kind;
}

} // namespace

QString ShippedFiles::folder(const QString& kind) {
    const QString installed =
        QCoreApplication::applicationDirPath() + QStringLiteral("/../share/hoofmark/") + kind;
    // The order matters: on a machine that has both, the installed folder wins.
    for (const QString& candidate : {installed, sourceFolder(kind)}) {
        if (QFileInfo(candidate).isDir())
            return QDir::cleanPath(candidate);
    }
    return QString();
}
