#include "TimeText.h"

namespace TimeText {

namespace {

// Walks a text against a format, one field at a time.
class Reader {
public:
    Reader(const QString& text, const QLocale& locale) : m_text(text), m_locale(locale) {}

    bool atEnd() const { return m_at == m_text.size(); }

    // One or two digits (exactly two when twoDigits).
    int number(bool twoDigits) {
        int digits = 0;
        int value = 0;
        while (digits < 2 && m_at < m_text.size() && m_text.at(m_at).isDigit()) {
            value = value * 10 + m_text.at(m_at++).digitValue();
            ++digits;
        }
        return digits == 0 || (twoDigits && digits != 2) ? -1 : value;
    }

    // 0 for the AM text, 12 for the PM text, -1 for neither. Besides the
    // locale's own texts the English ones are taken, which a time stored
    // under another locale most often carries; the longest text that fits wins.
    int meridiem() {
        const QLocale english = QLocale::c();
        int offset = -1;
        qsizetype matched = 0;
        for (const auto& [name, value] :
             {std::pair{m_locale.amText(), 0}, std::pair{m_locale.pmText(), 12},
              std::pair{english.amText(), 0}, std::pair{english.pmText(), 12}}) {
            if (name.size() > matched &&
                QStringView(m_text).mid(m_at).startsWith(name, Qt::CaseInsensitive)) {
                offset = value;
                matched = name.size();
            }
        }
        m_at += int(matched);
        return offset;
    }

    bool literal(QChar c) {
        if (m_at < m_text.size() && m_text.at(m_at) == c) {
            ++m_at;
            return true;
        }
        return false;
    }

private:
    const QString& m_text;
    const QLocale& m_locale;
    int m_at = 0;
};

// How many times the character at index repeats from there.
int runLength(const QString& format, int index) {
    int length = 1;
    while (index + length < format.size() && format.at(index + length) == format.at(index))
        ++length;
    return length;
}

} // namespace

QTime read(const QString& text, const QString& format, const QLocale& locale) {
    Reader reader(text, locale);
    int hour = -1, minute = 0, second = 0, meridiem = -1;
    bool twelveHour = false;
    for (int i = 0; i < format.size();) {
        const QChar c = format.at(i);
        const int run = runLength(format, i);
        if (c == u'\'') {
            // Quoted text; two quotes stand for one.
            int end = i + 1;
            while (end < format.size() && format.at(end) != u'\'')
                if (!reader.literal(format.at(end++)))
                    return {};
            if (end == i + 1 && !reader.literal(u'\''))
                return {};
            i = end + 1;
            continue;
        }
        if (c == u'h' || c == u'H' || c == u'm' || c == u's') {
            if (run > 2)
                return {};
            const int value = reader.number(run == 2);
            if (value < 0)
                return {};
            (c == u'm' ? minute : c == u's' ? second : hour) = value;
            twelveHour = twelveHour || c == u'h';
            i += run;
            continue;
        }
        if (c == u'A' || c == u'a') {
            meridiem = reader.meridiem();
            if (meridiem < 0)
                return {};
            i += format.mid(i, 2).compare(QStringLiteral("ap"), Qt::CaseInsensitive) == 0 ? 2 : 1;
            continue;
        }
        if (!reader.literal(c))
            return {};
        ++i;
    }
    if (!reader.atEnd() || hour < 0)
        return {};
    if (meridiem >= 0 && twelveHour) {
        if (hour < 1 || hour > 12)
            return {};
        hour = hour % 12 + meridiem;
    }
    return QTime(hour, minute, second);
}

QTime readStored(const QString& text, const QString& format, const QLocale& locale) {
    for (const QString& form : {QStringLiteral("HH:mm:ss"), format, QStringLiteral("HH:mm"),
                                QStringLiteral("h:mm:ss AP"), QStringLiteral("h:mm AP")}) {
        const QTime time = read(text, form, locale);
        if (time.isValid())
            return time;
    }
    return {};
}

} // namespace TimeText
