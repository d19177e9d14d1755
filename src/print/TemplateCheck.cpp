/*
 * Scans a template's text for its tags without filling it, and throws ReportError for a tag the
 * checks do not allow. One walker, forEachTag, finds the tags and hands them to a callback in the
 * order of the text; checkTags, checkNames and rowsSection are such callbacks, with their own
 * depth count or stack of open sections. Nothing is kept between calls, so each one walks the text
 * from its start. checkNames compares names with a TemplateNames tree built beforehand through
 * add, and counts on sections having been paired by the template parser.
 */
#include "TemplateCheck.h"

#include <QCoreApplication>
#include <algorithm>
#include <functional>

namespace {

struct Tag {
    QChar kind; // '#', '^', '/', or '\0' for a value
    QString name;
    int line;
    // Where the tag's text starts and ends in the template.
    qsizetype start;
    qsizetype end;
};

// The whitespace the template library trims around a tag's contents; a tag
// is read here exactly as it reads it.
bool isTagSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

// Contents of nothing but spaces give an empty string, since the second loop stops where the first
// one ended.
QString trimmedTag(QStringView contents) {
    qsizetype first = 0;
    qsizetype last = contents.size();
    while (first < last && isTagSpace(contents.at(first)))
        ++first;
    while (last > first && isTagSpace(contents.at(last - 1)))
        --last;
    return contents.mid(first, last - first).toString();
}

// Calls visit for each tag of the template that names something, in order.
// A tag that changes the delimiters or takes in a partial is refused: the
// checks could not follow the template past it, and a partial is filled from
// a value, which a data file could make into tags of its own.
void forEachTag(const QString& templateName, const QString& text,
                const std::function<void(const Tag&)>& visit) {
    int line = 1;
    qsizetype counted = 0;
    for (qsizetype open = text.indexOf(u"{{"); open >= 0; open = text.indexOf(u"{{", open)) {
        // Only the newlines since the last tag are counted, which keeps the walk linear in a long
        // template. A tag that spans lines is reported at the line of its opening braces.
        line += int(QStringView(text).mid(counted, open - counted).count(u'\n'));
        counted = open;
        const bool triple = text.mid(open, 3) == u"{{{";
        const QString closing = triple ? QStringLiteral("}}}") : QStringLiteral("}}");
        const qsizetype close = text.indexOf(closing, open);
        // An opening without its closing braces ends the walk quietly; the tags before it were
        // visited already.
        if (close < 0)
            return;
        const qsizetype start = open + (triple ? 3 : 2);
        QString body = trimmedTag(QStringView(text).mid(start, close - start));
        const qsizetype tagStart = open;
        // Moved on before the comment tag's continue below, which would otherwise find the same
        // tag again forever. From here open is also the end of the tag, one past its closing
        // braces.
        open = close + closing.size();
        QChar kind = body.isEmpty() ? QChar() : body.front();
        if (kind == u'=')
            throw ReportError(QCoreApplication::translate(
                                  "Report", "Report %1 changes the tag delimiters on line %2; a "
                                            "template keeps {{ and }}")
                                  .arg(templateName)
                                  .arg(line));
        // Inside triple braces everything is a value's name.
        if (triple)
            kind = QChar();
        if (kind == u'>')
            throw ReportError(QCoreApplication::translate(
                                  "Report", "Report %1 takes in the partial \"%2\" on line %3, "
                                            "which a template cannot do")
                                  .arg(templateName, trimmedTag(QStringView(body).mid(1)))
                                  .arg(line));
        if (kind == u'!')
            continue;
        // The sign is taken off and the rest trimmed again, so {{# rows }} and {{#rows}} both give
        // the name "rows". An unescaped value, {{&name}}, is visited as a plain value.
        if (kind == u'#' || kind == u'^' || kind == u'/' || kind == u'&')
            body = trimmedTag(QStringView(body).mid(1));
        else
            kind = QChar();
        visit({kind == u'&' ? QChar() : kind, body, line, tagStart, open});
    }
}

bool isBlank(QStringView text) {
    // As the template library tells a line of nothing but section tags.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' ' || c == u'\t'; });
}

// The start of the line of a tag that stands alone on it; -1 when it does not.
qsizetype standaloneLineStart(const QString& text, const Tag& tag) {
    const qsizetype lineStart = text.lastIndexOf(u'\n', tag.start - 1) + 1;
    const qsizetype lineEnd = text.indexOf(u'\n', tag.end);
    // The line must end in a newline: rowsSection cuts just behind it, and relies on finding one
    // after a tag that passed here.
    if (lineEnd < 0 || !isBlank(QStringView(text).mid(lineStart, tag.start - lineStart)) ||
        !isBlank(QStringView(text).mid(tag.end, lineEnd - tag.end)))
        return -1;
    return lineStart;
}

const TemplateNames* fieldOf(const TemplateNames* names, const QString& name) {
    // Rows with unknown columns answer with themselves, so the further parts of a dotted name are
    // found in them too.
    if (names->anyField)
        return names;
    const auto found = names->fields.constFind(name);
    return found == names->fields.constEnd() ? nullptr : found->get();
}

// Where a name leads from the enclosing sections (innermost last); nullptr
// when it leads nowhere.
const TemplateNames* resolve(const QList<const TemplateNames*>& sections, const QString& name) {
    if (name == u".")
        return sections.last();
    const QStringList parts = name.split(u'.');
    // The innermost section that has the first part decides. If "a" is found there but has no "b",
    // then "a.b" leads nowhere, even when an outer section has an "a" with a "b".
    for (auto section = sections.crbegin(); section != sections.crend(); ++section) {
        const TemplateNames* found = fieldOf(*section, parts.first());
        if (!found)
            continue;
        for (qsizetype i = 1; found && i < parts.size(); ++i)
            found = fieldOf(found, parts.at(i));
        return found;
    }
    return nullptr;
}

} // namespace

TemplateNames& TemplateNames::add(const QString& name) {
    // A name added before keeps its fields. The reference returned is to the shared object and not
    // to the hash's slot, so it stays good when more names are added.
    auto& field = fields[name];
    if (!field)
        field = std::make_shared<TemplateNames>();
    return *field;
}

void TemplateNames::add(const QString& name, std::shared_ptr<TemplateNames> names) {
    // Replaces what the name held before. The tree is shared, so the same one can stand under
    // several names.
    fields.insert(name, std::move(names));
}

namespace TemplateCheck {

void checkTags(const QString& templateName, const QString& text) {
    int depth = 0;
    forEachTag(templateName, text, [&](const Tag& tag) {
        if (tag.kind == u'#' || tag.kind == u'^') {
            // With MaxNesting at 50, the 50th open section passes and the 51st is refused.
            // Delimiter changes and partials need no code here, as forEachTag throws for them
            // itself.
            if (++depth > MaxNesting)
                throw ReportError(
                    QCoreApplication::translate(
                        "Report", "Report %1 nests sections deeper than %2, on line %3")
                        .arg(templateName)
                        .arg(MaxNesting)
                        .arg(tag.line));
        } else if (tag.kind == u'/') {
            --depth;
        }
    });
}

void checkNames(const QString& templateName, const QString& text, const TemplateNames& names) {
    // Two stacks that grow and shrink together: where names are looked up, and how often the text
    // at that depth repeats. The bottom entry is the template outside of sections and is never
    // removed.
    QList<const TemplateNames*> sections{&names};
    QList<qint64> repeats{1};
    forEachTag(templateName, text, [&](const Tag& tag) {
        if (tag.kind == u'/') {
            // The parser has already refused a section closed without being opened.
            if (sections.size() > 1) {
                sections.removeLast();
                repeats.removeLast();
            }
            return;
        }
        const TemplateNames* found = resolve(sections, tag.name);
        if (!found)
            throw ReportError(
                QCoreApplication::translate(
                    "Report", "Report %1 names \"%2\" on line %3, which does not exist")
                    .arg(templateName, tag.name)
                    .arg(tag.line));
        if (tag.kind == u'#') {
            sections.append(found);
            // Repeats multiply with depth: 5,000 rows inside a section of 500 make 2,500,000, over
            // the limit of 2,000,000. An empty list counts as 1, or it would bring the product to
            // 0 and hide the sections inside it. Checking at each level also keeps the product
            // small before it is multiplied again.
            repeats.append(repeats.last() * std::max<qint64>(found->repeats, 1));
            if (repeats.last() > MaxRepeats)
                throw ReportError(QCoreApplication::translate(
                                      "Report",
                                      "Report %1 repeats the section \"%2\" on line %3 more "
                                      "than %4 times, sections within sections; it is not printed")
                                      .arg(templateName, tag.name)
                                      .arg(tag.line)
                                      .arg(MaxRepeats));
        } else if (tag.kind == u'^') {
            // An inverted section adds no fields and prints its text at most once, so it repeats
            // the entries on top. They are still pushed, because its closing tag takes one off
            // each stack.
            sections.append(sections.last());
            repeats.append(repeats.last());
        }
    });
}

std::optional<RowsSection> rowsSection(const QString& templateName, const QString& text) {
    int depth = 0;
    std::optional<Tag> opening;
    std::optional<RowsSection> found;
    forEachTag(templateName, text, [&](const Tag& tag) {
        // The walk cannot be stopped from inside, so the tags after the first match are passed
        // over.
        if (found)
            return;
        if (tag.kind == u'#' || tag.kind == u'^') {
            // Only a section opened at depth 0 is a candidate, with a name of two parts such as
            // "horses.rows". An inverted section raises the depth too, so rows inside one are not
            // taken.
            if (depth++ == 0 && tag.kind == u'#' && tag.name.endsWith(QLatin1String(".rows")) &&
                tag.name.count(u'.') == 1)
                opening = tag;
        } else if (tag.kind == u'/') {
            if (--depth == 0 && opening && tag.name == opening->name) {
                const qsizetype before = standaloneLineStart(text, *opening);
                const qsizetype close = standaloneLineStart(text, tag);
                if (before >= 0 && close >= 0) {
                    // The lines of both tags are left out, as they print nothing.
                    // "A\n{{#h.rows}}\nx\n{{/h.rows}}\nB" gives before "A\n", row "x\n" and after
                    // "B", with "h" as the data set once the five characters of ".rows" are cut
                    // off.
                    const qsizetype rows = text.indexOf(u'\n', opening->end) + 1;
                    const qsizetype after = text.indexOf(u'\n', tag.end) + 1;
                    found = RowsSection{opening->name.chopped(5), text.left(before),
                                        text.mid(rows, close - rows), text.mid(after)};
                }
            }
            // Back outside, a candidate that did not qualify is forgotten and the next section can
            // be tried.
            if (depth == 0)
                opening.reset();
        }
    });
    return found;
}

} // namespace TemplateCheck
