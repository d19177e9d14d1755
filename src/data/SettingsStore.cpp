#include "SettingsStore.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
const QString KeyPath = QStringLiteral("Software/HoofmarkPro");
}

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

QString SettingsStore::key(const QString& name) const {
    return KeyPath + u'/' + name;
}

bool SettingsStore::contains(const QString& name) const {
    return m_settings && m_settings->contains(key(name));
}

bool SettingsStore::readBool(const QString& name) const {
    bool isInteger = false;
    const qlonglong stored =
        m_settings->value(key(name)).toString().trimmed().toLongLong(&isInteger);
    if (!isInteger)
        throw SettingsError(QStringLiteral("Invalid data type for '%1'").arg(name));
    return stored != 0;
}

QString SettingsStore::readString(const QString& name) const {
    return m_settings->value(key(name)).toString();
}

void SettingsStore::writeBool(const QString& name, bool value) {
    m_settings->setValue(key(name), value ? 1 : 0);
}

void SettingsStore::writeString(const QString& name, const QString& value) {
    m_settings->setValue(key(name), value);
}

bool SettingsStore::sync() {
    m_settings->sync();
    return m_settings->status() == QSettings::NoError;
}
