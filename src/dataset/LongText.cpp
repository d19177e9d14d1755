#include "LongText.h"

#include <QCoreApplication>

namespace LongText {

QString shown(const QString& text) {
    if (!isCut(text))
        return text;
    return text.left(Longest) +
           QCoreApplication::translate("LongText", " \u2026 [cut: the first %L1 of %L2 characters]")
               .arg(Longest)
               .arg(text.size());
}

} // namespace LongText
