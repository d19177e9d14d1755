#include "ReportContext.h"

#include "Clock.h"
#include "Encodings.h"
#include "LongText.h"
#include "Money.h"
#include "Picture.h"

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
    object.set(name, mustache::data(false));
    *const_cast<mustache::data*>(object.get(name)) = std::move(value);
}

mustache::list& items(mustache::data& list) {
    return const_cast<mustache::list&>(list.list_value());
}

// The locale's short date with the year in four digits: a printed record is
// read for years, and "17.09.26" leaves the century to guess.
QString printedDate(const QLocale& locale, const QDate& day) {
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QStringLiteral("yyyy")))
        format.replace(QStringLiteral("yy"), QStringLiteral("yyyy"));
    return locale.toString(day, format);
}

QString textWithBreaks(const QString& text) {
    QString html = escaped(LongText::shown(text));
    html.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    html.replace(u'\n', QStringLiteral("<br/>"));
    return html;
}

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
    const bool opaque = !image.hasAlphaChannel();
    image.save(&output, opaque ? "JPEG" : "PNG", opaque ? 90 : -1);
    return "data:image/" + std::string(opaque ? "jpeg" : "png") + ";base64," +
           encoded.toBase64().toStdString();
}

mustache::data valueData(const ColumnInfo& column, const QVariant& value) {
    if (column.type == ColumnType::Blob) {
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
        const QVariant value = values.value(c);
        const std::string name = utf8(column.name);
        put(row, name, valueData(column, value));
        put(raw, name,
            column.type == ColumnType::Blob ? std::string()
                                            : utf8(escaped(LongText::shown(value.toString()))));
        put(has, name,
            column.type == ColumnType::Boolean ? Encoding::readBool(value) : !isEmpty(value));
    }
    put(row, "raw", std::move(raw));
    put(row, "has", std::move(has));
    put(row, "number", std::to_string(index + 1));
    for (auto& [field, data] : extras)
        put(row, utf8(field), std::move(data));
    return row;
}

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
    QMultiHash<QString, int> index;
    int key = -1;
    for (int c = 0; c < detail.rows.columns.size(); ++c) {
        if (detail.rows.columns.at(c).name.compare(detail.detailKey, Qt::CaseInsensitive) == 0)
            key = c;
    }
    if (key < 0)
        return index;
    // Inserted last to first: values() lists the latest insert first.
    for (int r = int(detail.rows.values.size()) - 1; r >= 0; --r)
        index.insert(detail.rows.values.at(r).value(key).toString(), r);
    return index;
}

mustache::data dataSetData(const ReportRows& rows, const QList<ReportDetail>& details) {
    QList<QMultiHash<QString, int>> indexes;
    QList<int> masterKeys;
    for (const ReportDetail& detail : details) {
        indexes.append(detailIndex(detail));
        int key = -1;
        for (int c = 0; c < rows.columns.size(); ++c) {
            if (rows.columns.at(c).name.compare(detail.masterKey, Qt::CaseInsensitive) == 0)
                key = c;
        }
        masterKeys.append(key);
    }

    mustache::data list{mustache::data::type::list};
    // Room for every row first: the library's data is copied, not moved, when
    // its list grows.
    items(list).reserve(size_t(rows.values.size()));
    mustache::data current{false};
    for (int r = 0; r < rows.values.size(); ++r) {
        std::vector<std::pair<QString, mustache::data>> extras;
        for (int d = 0; d < details.size(); ++d) {
            mustache::data children{mustache::data::type::list};
            if (masterKeys.at(d) >= 0) {
                const QString key = rows.values.at(r).value(masterKeys.at(d)).toString();
                const QList<int> childRows = indexes.at(d).values(key);
                items(children).reserve(size_t(childRows.size()));
                for (int child : childRows)
                    items(children).push_back(rowData(details.at(d).rows, child, {}));
            }
            extras.emplace_back(details.at(d).field, std::move(children));
        }
        mustache::data row = rowData(rows, r, std::move(extras));
        if (r == rows.current)
            current = mustache::data(row);
        items(list).push_back(std::move(row));
    }
    mustache::data set;
    put(set, "rows", std::move(list));
    put(set, "current", std::move(current));
    set.set("count", std::to_string(rows.values.size()));
    set.set("empty", rows.values.isEmpty());
    set.set("single", rows.values.size() == 1);
    set.set("totals", totalsData(rows));
    return set;
}

} // namespace

QString escaped(const QString& text) {
    return text.toHtmlEscaped().replace(u'\'', QStringLiteral("&#39;"));
}

bool isMoney(const ColumnInfo& column) {
    static const QSet<QString> costColumns{QStringLiteral("total"), QStringLiteral("price")};
    return costColumns.contains(column.name.toLower());
}

QString formatted(const ColumnInfo& column, const QVariant& value) {
    const QLocale locale;
    if (column.type == ColumnType::Boolean)
        return Encoding::readBool(value) ? QStringLiteral("\u2611") : QStringLiteral("\u2610");
    if (isEmpty(value))
        return QString();
    if (isMoney(column)) {
        const auto amount = Money::parse(value.toString());
        return amount ? escaped(amount->display(locale)) : textWithBreaks(value.toString());
    }
    switch (column.type) {
    case ColumnType::Date:
    case ColumnType::DateTime: {
        const QDateTime moment = Encoding::readDateTime(value);
        if (!moment.isValid())
            break;
        QString text = printedDate(locale, moment.date());
        if (moment.time() != QTime(0, 0))
            text += u' ' + locale.toString(moment.time(), QLocale::ShortFormat);
        return escaped(text);
    }
    case ColumnType::Float:
        return escaped(locale.toString(value.toDouble()));
    default:
        break;
    }
    return textWithBreaks(value.toString());
}

mustache::data build(const QString& title, const QMap<QString, ReportRows>& dataSets,
                     const QMultiMap<QString, ReportDetail>& details) {
    mustache::data context;
    context.set("title", utf8(escaped(title)));
    context.set("printed", utf8(escaped(printedDate(QLocale(), Clock::today()))));
    for (auto it = dataSets.begin(); it != dataSets.end(); ++it)
        put(context, utf8(it.key()), dataSetData(it.value(), details.values(it.key())));
    return context;
}

namespace {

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
