/*
 * Turns the data sets of a report into a tree that a mustache template reads, and runs templates
 * against it. The ReportData constructor fills m_root with texts, totals and, per data set, a list
 * of empty placeholders whose address goes into m_lazy. While a template is filled,
 * RowContext::push hands the item of every section to rowFor, which recognises a placeholder by
 * its address alone and builds that row from the stored values; pop frees it again. The
 * placeholders must therefore stay where they are in memory for as long as the ReportData lives.
 * The names function describes the same tree without building it, so a name added to one side
 * belongs in the other.
 */
#include "ReportContext.h"

#include "Clock.h"
#include "DateDisplay.h"
#include "Encodings.h"
#include "LongText.h"
#include "Money.h"
#include "Picture.h"
#include "StoredWords.h"
#include "Weight.h"

#include <QBuffer>
#include <QDate>
#include <QLocale>
#include <QSet>

namespace mustache = kainjow::mustache;

namespace ReportContext {

namespace {

// Photos are printed a few centimetres wide; this keeps a phone photo's page
// light without losing print quality.
constexpr int LargestPictureSide = 1200;

std::string utf8(const QString& text) {
    return text.toStdString();
}

// The template library takes data by copy only; a long report's rows would be
// copied several times over while they are gathered. These move instead (the
// library's containers are its own objects, only handed out as const).
void put(mustache::data& object, const std::string& name, mustache::data&& value) {
    // The cheap false only creates the entry, so that there is something to move the value into.
    // The object must be of the library's object type, because set ignores other types and get
    // then returns null. A second put under the same name replaces the first.
    object.set(name, mustache::data(false));
    *const_cast<mustache::data*>(object.get(name)) = std::move(value);
}

// Only for data made with type::list; other data has no list to refer to.
mustache::list& items(mustache::data& list) {
    return const_cast<mustache::list&>(list.list_value());
}

QString textWithBreaks(const QString& text) {
    // Escaping comes before the line breaks are put in, or the <br/> tags would be escaped too.
    // Folding "\r\n" into "\n" first gives one break per line end: "a<b\r\nc" becomes
    // "a&lt;b<br/>c".
    QString html = escaped(LongText::shown(text));
    html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    html.replace(u'\n', QStringLiteral("<br/>"));
    return html;
}

// Byte arrays are exempt from the text test, which would convert a whole picture to a string just
// to see whether it is empty. A stored 0 is not empty, as its text is "0".
bool isEmpty(const QVariant& value) {
    return value.isNull() ||
           (value.typeId() != QMetaType::QByteArray && value.toString().isEmpty());
}

// The picture upright and no larger than it is printed, as a data URL, so that
// the page and an exported HTML file carry it without a file of its own.
std::string pictureUrl(const QByteArray& bytes) {
    const QImage image = decodePicture(bytes, {LargestPictureSide, LargestPictureSide});
    if (image.isNull())
        return {};
    QByteArray encoded;
    QBuffer output(&encoded);
    output.open(QIODevice::WriteOnly);
    // JPEG has no transparency, so a picture with an alpha channel goes out as the larger PNG. The
    // -1 leaves the quality to Qt's default.
    const bool opaque = !image.hasAlphaChannel();
    image.save(&output, opaque ? "JPEG" : "PNG", opaque ? 90 : -1);
    return "data:image/" + std::string(opaque ? "jpeg" : "png") + ";base64," +
           encoded.toBase64().toStdString();
}

mustache::data valueData(const ColumnInfo& column, const QVariant& value) {
    if (column.type == ColumnType::Blob) {
        // The lambda runs long after value is gone, so it keeps its own QByteArray; that shares
        // the bytes rather than copying the picture.
        const QByteArray bytes = value.toByteArray();
        // Decoded only when a template prints it: most reports never show a photo.
        return mustache::lambda{[bytes](const std::string&) { return pictureUrl(bytes); }};
    }
    return utf8(formatted(column, value));
}

mustache::data rowData(const ReportRows& rows, int index,
                       std::vector<std::pair<QString, mustache::data>> extras) {
    mustache::data row;
    mustache::data raw;
    mustache::data has;
    const QVariantList& values = rows.values.at(index);
    for (int c = 0; c < rows.columns.size(); ++c) {
        const ColumnInfo& column = rows.columns.at(c);
        // value(c) gives an invalid QVariant for a row with fewer values than columns, which then
        // prints as an empty field.
        const QVariant value = values.value(c);
        const std::string name = utf8(column.name);
        put(row, name, valueData(column, value));
        put(raw, name,
            column.type == ColumnType::Blob ? std::string()
                                            : utf8(escaped(LongText::shown(value.toString()))));
        // For a check box the test is whether it is ticked, not whether something is stored: a
        // stored "no" must not open a {{#has.x}} section.
        put(has, name,
            column.type == ColumnType::Boolean ? Encoding::readBool(value) : !isEmpty(value));
    }
    // These follow the columns, so a column called "raw", "has" or "number" gives way to them, and
    // a detail's field, put last, wins over all of them.
    put(row, "raw", std::move(raw));
    put(row, "has", std::move(has));
    put(row, "number", std::to_string(index + 1));
    for (auto& [field, data] : extras)
        put(row, utf8(field), std::move(data));
    return row;
}

// Sums all rows of the data set, however few of them a template prints, and adds stored amounts
// rather than the formatted texts.
mustache::data totalsData(const ReportRows& rows) {
    mustache::data totals;
    for (int c = 0; c < rows.columns.size(); ++c) {
        if (!isMoney(rows.columns.at(c)))
            continue;
        Money sum;
        for (const QVariantList& values : rows.values)
            sum += Money::fromStored(values.value(c));
        totals.set(utf8(rows.columns.at(c).name), utf8(escaped(sum.display(QLocale()))));
    }
    return totals;
}

// The detail rows belonging to one master row, keyed by the detail's key text.
QMultiHash<QString, int> detailIndex(const ReportDetail& detail) {
    // With rows 2 and 5 both under key "7", 5 is inserted before 2 and values("7") lists 2, 5: the
    // order of the data set.
    QMultiHash<QString, int> index;
    int key = -1;
    for (int c = 0; c < detail.rows.columns.size(); ++c) {
        if (detail.rows.columns.at(c).name.compare(detail.detailKey, Qt::CaseInsensitive) == 0)
            key = c;
    }
    // Without the key column the index stays empty, and each master row gets an empty list.
    if (key < 0)
        return index;
    // Inserted last to first: values() lists the latest insert first.
    for (int r = int(detail.rows.values.size()) - 1; r >= 0; --r)
        index.insert(detail.rows.values.at(r).value(key).toString(), r);
    return index;
}

// detailRows and masterKeys get exactly one entry per detail, even when a key column is missing
// (-1), so that one position d is valid in all three lists.
LazyRows lazyRows(const ReportRows& rows, const QList<ReportDetail>& details) {
    LazyRows lazy{nullptr, rows, details, {}, {}};
    for (const ReportDetail& detail : details) {
        lazy.detailRows.append(detailIndex(detail));
        int key = -1;
        for (int c = 0; c < rows.columns.size(); ++c) {
            if (rows.columns.at(c).name.compare(detail.masterKey, Qt::CaseInsensitive) == 0)
                key = c;
        }
        lazy.masterKeys.append(key);
    }
    return lazy;
}

// Row r of a data set with the lists of its detail rows.
mustache::data rowWithDetails(const LazyRows& lazy, int r) {
    std::vector<std::pair<QString, mustache::data>> extras;
    for (int d = 0; d < lazy.details.size(); ++d) {
        mustache::data children{mustache::data::type::list};
        // A detail without a master key still adds its empty list. If the field were absent, the
        // lookup would go on to the outer sections and might find something else of that name.
        if (lazy.masterKeys.at(d) >= 0) {
            // Keys are compared as text, so a number 7 on one side matches a "7" on the other.
            // Unlike the column names, the key values must agree in case.
            const QString key = lazy.rows.values.at(r).value(lazy.masterKeys.at(d)).toString();
            const QList<int> childRows = lazy.detailRows.at(d).values(key);
            items(children).reserve(size_t(childRows.size()));
            for (int child : childRows)
                items(children).push_back(rowData(lazy.details.at(d).rows, child, {}));
        }
        extras.emplace_back(lazy.details.at(d).field, std::move(children));
    }
    return rowData(lazy.rows, r, std::move(extras));
}

mustache::data dataSetData(LazyRows& lazy) {
    const ReportRows& rows = lazy.rows;
    mustache::data list{mustache::data::type::list};
    // A stand-in holds nothing: no memory of its own to take or free.
    items(list).reserve(size_t(rows.values.size()));
    for (qsizetype r = 0; r < rows.values.size(); ++r)
        items(list).emplace_back(mustache::data::type::invalid);
    // Moving the list on keeps its items where they are.
    lazy.standIns = items(list).data();
    mustache::data set;
    // This has to be put, not set: set copies, and the copied placeholders would lie at other
    // addresses than the one just noted in standIns.
    put(set, "rows", std::move(list));
    // The current row is built at once, outside the placeholder list. With no valid current row it
    // is false, which skips {{#current}} and opens {{^current}}.
    put(set, "current",
        rows.current >= 0 && rows.current < rows.values.size() ? rowWithDetails(lazy, rows.current)
                                                               : mustache::data(false));
    set.set("count", std::to_string(rows.values.size()));
    set.set("empty", rows.values.isEmpty());
    set.set("single", rows.values.size() == 1);
    set.set("totals", totalsData(rows));
    return set;
}

// "herd.totals.price" has dots at 4 and 11 and gives "herd", "totals" and "price". A name without
// a dot comes back as its only part.
std::vector<std::string> nameParts(const std::string& name) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t dot = name.find('.'); dot != std::string::npos; dot = name.find('.', start)) {
        parts.push_back(name.substr(start, dot - start));
        start = dot + 1;
    }
    parts.push_back(name.substr(start));
    return parts;
}

// The template library's lookup of names through the sections entered, the
// innermost first; a section entering a stand-in gets the row made instead.
class RowContext : public mustache::basic_context<std::string> {
public:
    RowContext(const ReportData& data, ReportData::Entered entered)
        : m_data(data), m_entered(std::move(entered)) {}

    // The callback runs before either stack changes, so a throw from it leaves them in step. Both
    // stacks grow on each push, with a null in m_made for data that needs no building, so that pop
    // can simply shorten both.
    void push(const mustache::data* item) override {
        if (m_entered)
            m_entered();
        std::optional<mustache::data> row = m_data.rowFor(item);
        if (row) {
            // Held by pointer because m_items, and sections inside this row, refer to the row by
            // address; growing m_made must not move it.
            m_made.push_back(std::make_unique<mustache::data>(std::move(*row)));
            item = m_made.back().get();
        } else {
            m_made.push_back(nullptr);
        }
        m_items.push_back(item);
    }

    void pop() override {
        m_items.pop_back();
        m_made.pop_back();
    }

    const mustache::data* get(const std::string& name) const override {
        if (name == ".")
            return m_items.back();
        if (name.find('.') == std::string::npos)
            return get_partial(name);
        const std::vector<std::string> parts = nameParts(name);
        // The whole dotted path is tried within one section before moving outwards, so a section
        // that has only the first part does not end the search.
        for (auto item = m_items.rbegin(); item != m_items.rend(); ++item) {
            const mustache::data* value = *item;
            for (const std::string& part : parts) {
                value = value->get(part);
                if (!value)
                    break;
            }
            if (value)
                return value;
        }
        return nullptr;
    }

    // The innermost section wins: within a row, a column "title" hides the report's title. An
    // empty or false value counts as found and also ends the search.
    const mustache::data* get_partial(const std::string& name) const override {
        for (auto item = m_items.rbegin(); item != m_items.rend(); ++item) {
            if (const mustache::data* value = (*item)->get(name))
                return value;
        }
        return nullptr;
    }

private:
    const ReportData& m_data;
    ReportData::Entered m_entered;
    std::vector<const mustache::data*> m_items;
    // The rows made for the sections entered, beside their place in m_items.
    std::vector<std::unique_ptr<mustache::data>> m_made;
};

// Hands the template library's output on as it comes.
struct OutputStream {
    // Only a reference, so the Output must outlive the fill.
    const ReportData::Output& output;
    OutputStream& operator<<(const std::string& text) {
        output(text);
        return *this;
    }
};

} // namespace

QString escaped(const QString& text) {
    // toHtmlEscaped leaves the apostrophe alone, which would end a single-quoted attribute. It is
    // replaced last, as otherwise the & of "&#39;" would itself be escaped.
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

// Decided by the whole name in any case, not by the column's type: "Price" is money, "price list"
// is not.
bool isMoney(const ColumnInfo& column) {
    static const QSet<QString> costColumns{QStringLiteral("total"), QStringLiteral("price")};
    return costColumns.contains(column.name.toLower());
}

QString formatted(const ColumnInfo& column, const QVariant& value) {
    const QLocale locale;
    // Comes before the test for emptiness, so a check box column prints a box even where nothing
    // is stored.
    if (column.type == ColumnType::Boolean)
        return Encoding::readBool(value) ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
    if (isEmpty(value))
        return QString();
    // Money and weight are recognised by name ahead of the switch on type, or a Float price would
    // print as a plain number. Text that cannot be read as an amount is printed as it was stored.
    if (isMoney(column)) {
        const auto amount = Money::parse(value.toString());
        return amount ? escaped(amount->display(locale)) : textWithBreaks(value.toString());
    }
    // Printed as the number alone, whatever unit it was typed with: templates
    // add "kg" themselves.
    if (column.name.compare(QLatin1String("weight"), Qt::CaseInsensitive) == 0) {
        const auto kilograms = Weight::fromStored(value, locale);
        return kilograms ? escaped(Weight::display(*kilograms, locale))
                         : textWithBreaks(value.toString());
    }
    switch (column.type) {
    case ColumnType::Date:
    case ColumnType::DateTime: {
        const QDateTime moment = Encoding::readDateTime(value);
        // An unreadable date leaves the switch and is printed as text below.
        if (!moment.isValid())
            break;
        QString text = DateDisplay::text(moment.date(), locale);
        // Midnight is taken to mean that no time was stored, so such a moment prints its date
        // alone.
        if (moment.time() != QTime(0, 0))
            text += u' ' + locale.toString(moment.time(), QLocale::ShortFormat);
        return escaped(text);
    }
    case ColumnType::Float:
        return escaped(locale.toString(value.toDouble()));
    default:
        break;
    }
    return textWithBreaks(StoredWords::shown(column.name, value.toString()));
}

namespace {

// Mirrors what rowData puts into a row; the two must offer the same names.
std::shared_ptr<TemplateNames> rowNames(const ReportRows& rows,
                                        const QList<ReportDetail>& details) {
    auto row = std::make_shared<TemplateNames>();
    row->anyField = rows.columns.isEmpty();
    TemplateNames& raw = row->add(QStringLiteral("raw"));
    TemplateNames& has = row->add(QStringLiteral("has"));
    for (const ColumnInfo& column : rows.columns) {
        row->add(column.name);
        raw.add(column.name);
        has.add(column.name);
    }
    row->add(QStringLiteral("number"));
    for (const ReportDetail& detail : details) {
        // Detail rows get no details of their own, just as rowWithDetails passes no extras for
        // them, so the recursion ends after one level.
        auto children = rowNames(detail.rows, {});
        // Every master row could hold every detail row.
        children->repeats = detail.rows.values.size();
        row->add(detail.field, children);
    }
    return row;
}

} // namespace

TemplateNames names(const QMap<QString, ReportRows>& dataSets,
                    const QMultiMap<QString, ReportDetail>& details) {
    TemplateNames names;
    for (const char* field : {"title", "printed", "page", "pages"})
        names.add(QLatin1String(field));
    for (auto it = dataSets.begin(); it != dataSets.end(); ++it) {
        TemplateNames& set = names.add(it.key());
        const auto row = rowNames(it.value(), details.values(it.key()));
        // A copy, because repeats applies to "rows" only; "current" is a single row with the same
        // names.
        auto rows = std::make_shared<TemplateNames>(*row);
        rows->repeats = it.value().values.size();
        set.add(QStringLiteral("rows"), rows);
        set.add(QStringLiteral("current"), row);
        set.add(QStringLiteral("count"));
        set.add(QStringLiteral("empty"));
        set.add(QStringLiteral("single"));
        TemplateNames& totals = set.add(QStringLiteral("totals"));
        for (const ColumnInfo& column : it.value().columns) {
            if (isMoney(column))
                totals.add(column.name);
        }
    }
    return names;
}

} // namespace ReportContext

using namespace ReportContext;

ReportData::ReportData(const QString& title, const QMap<QString, ReportRows>& dataSets,
                       const QMultiMap<QString, ReportDetail>& details) {
    m_root.set("title", utf8(escaped(title)));
    m_root.set("printed", utf8(escaped(DateDisplay::text(Clock::today()))));
    m_lazy.reserve(size_t(dataSets.size()));
    for (auto it = dataSets.begin(); it != dataSets.end(); ++it) {
        // The entry must be in m_lazy before dataSetData runs, which writes the address of the
        // placeholders into it.
        m_lazy.push_back(lazyRows(it.value(), details.values(it.key())));
        put(m_root, utf8(it.key()), dataSetData(m_lazy.back()));
    }
}

std::optional<mustache::data> ReportData::rowFor(const mustache::data* item) const {
    // std::less orders pointers into unrelated arrays reliably, which a plain < does not promise;
    // item may come from anywhere in the tree.
    const std::less<const mustache::data*> before;
    for (const LazyRows& lazy : m_lazy) {
        const mustache::data* end = lazy.standIns + lazy.rows.values.size();
        // The distance from the first placeholder is the row: standIns + 2 is row 2. An empty data
        // set has end equal to standIns, so nothing matches.
        if (lazy.standIns && !before(item, lazy.standIns) && before(item, end))
            return rowWithDetails(lazy, int(item - lazy.standIns));
    }
    return std::nullopt;
}

void ReportData::render(mustache::mustache& tmpl, const Output& output,
                        const Entered& entered) const {
    RowContext context(*this, entered);
    // The root goes in first and is thus searched last, after all sections.
    context.push(&m_root);
    OutputStream stream{output};
    tmpl.render(context, stream);
}

void ReportData::renderRow(mustache::mustache& tmpl, const QString& dataSet, int row,
                           const Output& output, const Entered& entered) const {
    RowContext context(*this, entered);
    context.push(&m_root);
    // Pushing the placeholder makes push build the row, so names resolve as inside {{#rows}}. The
    // data set must exist; a row out of range, negative ones included, makes at() throw.
    context.push(&m_root.get(utf8(dataSet))->get("rows")->list_value().at(size_t(row)));
    OutputStream stream{output};
    tmpl.render(context, stream);
}

std::string ReportData::render(mustache::mustache& tmpl, const mustache::data* extra) const {
    std::string text;
    const Output output = [&text](const std::string& part) { text += part; };
    // Without a callback push reports nothing, so this fill cannot be stopped through one.
    RowContext context(*this, {});
    context.push(&m_root);
    if (extra)
        context.push(extra);
    OutputStream stream{output};
    tmpl.render(context, stream);
    return text;
}
