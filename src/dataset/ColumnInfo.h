#pragma once

#include <QString>

// The logical type of a column, read from the type the data file declares.
enum class ColumnType {
    Key,
    Integer,
    Text,
    Memo,
    Date,
    DateTime,
    Boolean,
    Float,
    Blob,
    Lookup,
    Other
};

struct ColumnInfo {
    QString name;
    ColumnType type = ColumnType::Other;
    // Maximum characters of a Text column; 0 when the column sets no limit.
    int width = 0;

    bool isKey() const { return type == ColumnType::Key; }
};

// "VARCHAR(45)" -> Text of width 45, "TEXT" -> Memo, "DATE" -> Date, and so on.
// An INTEGER primary key reads as Key.
ColumnInfo columnInfoFromDeclaration(const QString& name, const QString& declaredType,
                                     bool primaryKey);

// A table or column name as SQL reads it whatever it holds: in double quotes,
// with any quote in it doubled.
QString quotedIdentifier(const QString& name);
