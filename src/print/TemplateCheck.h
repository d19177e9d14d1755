#pragma once

#include "Report.h"

#include <QHash>
#include <QString>
#include <memory>
#include <optional>

// What a template may name: the fields of the data it is filled from. A field
// with fields of its own is what a section over it ({{#rows}}) looks inside.
struct TemplateNames {
    QHash<QString, std::shared_ptr<TemplateNames>> fields;
    // For a list of rows: how many times a section over it repeats (at most).
    qint64 repeats = 1;
    // Rows whose columns are not known (a query that is not open): any name
    // inside them is taken, and prints empty.
    bool anyField = false;

    // Adds a field (with no fields of its own) and returns it.
    TemplateNames& add(const QString& name);
    void add(const QString& name, std::shared_ptr<TemplateNames> names);
};

// Checks made on a template before it is filled, so that a mistake in it is
// reported with its line instead of printing blank, and a template cannot take
// the machine. Each throws ReportError naming the template.
namespace TemplateCheck {

// Deeper nesting than this is refused: the template library nests its work
// (and its stack) once per section.
constexpr int MaxNesting = 50;
// More repeats of a template's text than this, sections within sections
// multiplied, would build far more pages than anyone prints.
constexpr qint64 MaxRepeats = 2'000'000;

// Refuses a template that nests sections deeper than MaxNesting, changes its
// tag delimiters ({{=<% %>=}}) or takes in a partial ({{>name}}): the other
// checks read the tags with {{ and }} only, and a partial is filled from a
// value.
void checkTags(const QString& templateName, const QString& text);
// Every name in a tag exists where it is used, as Mustache looks names up:
// the first part in the enclosing sections from the innermost out, the rest
// inside it; and sections nested in sections repeat no more than MaxRepeats.
void checkNames(const QString& templateName, const QString& text, const TemplateNames& names);

// A template cut around a section over a data set's rows whose tags stand on
// lines of their own outside any other section: filled as before, then row
// once per row, then after, it gives what the whole template gives for a
// data set with rows. Lets a long report fill its rows a few at a time.
struct RowsSection {
    QString dataSet;
    QString before;
    QString row;
    QString after;
};
// The first such section; nothing when there is none.
std::optional<RowsSection> rowsSection(const QString& templateName, const QString& text);

} // namespace TemplateCheck
