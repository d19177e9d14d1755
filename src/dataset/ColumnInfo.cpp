/*
 * Sorts a declared column type into a ColumnType by the words found in it, and quotes names for
 * use in SQL. The tests run in order and the first hit decides; a type that matches none stays
 * Other.
 */
#include "ColumnInfo.h"

#include <QRegularExpression>

ColumnInfo columnInfoFromDeclaration(const QString& name, const QString& declaredType,
                                     bool primaryKey) {
    ColumnInfo info;
    info.name = name;
    const QString declared = declaredType.trimmed().toUpper();
    // Only a single number in brackets counts: "VARCHAR(45)" gives 45, while "DECIMAL(10,2)" does
    // not match and leaves the width 0.
    static const QRegularExpression widthPattern(QStringLiteral("\\(\\s*(\\d+)\\s*\\)"));
    const auto widthMatch = widthPattern.match(declared);
    const int width = widthMatch.hasMatch() ? widthMatch.captured(1).toInt() : 0;

    // "DATETIME" has to be tried before "DATE", which it also starts with. A character type
    // without a width above 0 becomes Memo.
    if (declared.contains(u"INT"))
        info.type = primaryKey ? ColumnType::Key : ColumnType::Integer;
    else if (declared.startsWith(u"DATETIME") || declared.startsWith(u"TIMESTAMP"))
        info.type = ColumnType::DateTime;
    else if (declared.startsWith(u"DATE"))
        info.type = ColumnType::Date;
    else if (declared.startsWith(u"BOOL"))
        info.type = ColumnType::Boolean;
    else if (declared.contains(u"CHAR") || declared.contains(u"TEXT") || declared.contains(u"CLOB"))
        info.type = width > 0 ? ColumnType::Text : ColumnType::Memo;
    else if (declared.contains(u"REAL") || declared.contains(u"FLOA") || declared.contains(u"DOUB"))
        info.type = ColumnType::Float;
    else if (declared.contains(u"BLOB"))
        info.type = ColumnType::Blob;
    if (info.type == ColumnType::Text)
        info.width = width;
    return info;
}

QString quotedIdentifier(const QString& name) {
    QString escaped = name;
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}
