/*
 * Cuts long text for showing: exactly 100,000 characters stay whole, while 100,001 give the first
 * 100,000 and a mark.
 */
#include "LongText.h"

#include <QCoreApplication>

namespace LongText {

QString mark(const QString& text) {
    if (!isCut(text))
        return QString();
    return QCoreApplication::translate("LongText", " \u2026 [cut: the first %L1 of %L2 characters]")
        .arg(Longest)
        .arg(text.size());
}

QString shown(const QString& text) {
    return isCut(text) ? text.left(Longest) + mark(text) : text;
}

} // namespace LongText
