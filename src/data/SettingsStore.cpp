#include "SettingsStore.h"

#include "Dialogs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>
#include <climits>

namespace {

const QString KeyPath = QStringLiteral("Software/HoofmarkPro");

// The text after '=' on the line of a key ("Software/HoofmarkPro/DataFolder")
// in an INI file, as written there; null when there is no such line.
QString writtenText(const QString& path, const QString& key) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QString section;
    QString found;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            // The keys of [General] stand at the top of the path.
            if (section == QLatin1String("General"))
                section.clear();
            continue;
        }
        const qsizetype equals = line.indexOf(u'=');
        if (line.startsWith(u';') || equals <= 0)
            continue;
        QString name = line.left(equals).trimmed().replace(u'\\', u'/');
        if (!section.isEmpty())
            name = section + u'/' + name;
        if (name == key)
            found = line.mid(equals + 1).trimmed();
    }
    return found;
}

// Whether QSettings reads the written text as one value without changing
// it: it splits a text at a comma outside quotes into a list and drops
// quotes that are not escaped, both of which a hand edit writes freely.
bool readsAsOneValue(const QString& written) {
    const bool quotedWhole =
        written.size() >= 2 && written.startsWith(u'"') && written.endsWith(u'"');
    const qsizetype end = quotedWhole ? written.size() - 1 : written.size();
    for (qsizetype i = quotedWhole ? 1 : 0; i < end; ++i) {
        const QChar c = written.at(i);
        if (c == u'\\')
            ++i;
        else if (c == u'"' || (c == u',' && !quotedWhole))
            return false;
    }
    return true;
}

// A wrong value is told once a run, not at every read of it.
bool firstTimeTold(const QString& report) {
    static QSet<QString> told;
    if (told.contains(report))
        return false;
    told.insert(report);
    return true;
}

} // namespace

QString SettingsStore::filePath() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Hoofmark/Hoofmark.ini");
}

bool SettingsStore::open() {
    const QString path = filePath();
    // The key exists once its file does, even before a value is written.
    if (!QFileInfo::exists(path)) {
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            return false;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
            return false;
    }
    m_settings = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return m_settings->status() == QSettings::NoError;
}

QString SettingsStore::key(const char* name) const {
    return KeyPath + u'/' + QLatin1String(name);
}

bool SettingsStore::contains(const char* name) const {
    return m_settings && m_settings->contains(key(name));
}

bool SettingsStore::read(SwitchSetting setting) const {
    if (!contains(setting.name))
        return setting.defaultValue;
    const std::optional<qlonglong> stored =
        readInteger(setting.name, QStringLiteral("a number (1 on, 0 off)"),
                    setting.defaultValue ? QStringLiteral("on") : QStringLiteral("off"));
    return stored ? *stored != 0 : setting.defaultValue;
}

int SettingsStore::read(NumberSetting setting) const {
    if (!contains(setting.name))
        return setting.defaultValue;
    const std::optional<qlonglong> stored = readInteger(
        setting.name, QStringLiteral("a whole number"), QString::number(setting.defaultValue));
    return stored ? int(std::clamp<qlonglong>(*stored, INT_MIN, INT_MAX)) : setting.defaultValue;
}

std::optional<qlonglong> SettingsStore::readInteger(const char* name, const QString& expected,
                                                    const QString& fallback) const {
    const QString text = readString(name);
    bool isInteger = false;
    const qlonglong stored = text.trimmed().toLongLong(&isInteger);
    if (isInteger)
        return stored;
    const QString report =
        QStringLiteral("Invalid data type for '%1' in the settings file %2: \"%3\" is not %4. "
                       "Hoofmark continues with the default for '%1' (%5).")
            .arg(QLatin1String(name), m_settings->fileName(), text, expected, fallback);
    if (firstTimeTold(report))
        Dialogs::instance().errorBox(report);
    return std::nullopt;
}

QString SettingsStore::readString(const char* name) const {
    const QVariant stored = m_settings->value(key(name));
    const QString written = writtenText(m_settings->fileName(), key(name));
    if (!written.isNull() && !readsAsOneValue(written))
        return written;
    return stored.toString();
}

void SettingsStore::write(SwitchSetting setting, bool value) {
    m_settings->setValue(key(setting.name), value ? 1 : 0);
}

void SettingsStore::write(NumberSetting setting, int value) {
    m_settings->setValue(key(setting.name), value);
}

void SettingsStore::write(TextSetting setting, const QString& value) {
    m_settings->setValue(key(setting.name), value);
}

bool SettingsStore::sync() {
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
