#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <stdexcept>

// A settings value stored with another type than the one expected.
class SettingsError : public std::runtime_error {
public:
    explicit SettingsError(const QString& message) : std::runtime_error(message.toStdString()) {}
};

// The per-user settings store: an INI file under the user's config folder,
// holding the values under the key path "Software/HoofmarkPro". Booleans are
// stored as integers (1 true, 0 false; any non-zero value reads as true).
class SettingsStore {
public:
    static QString filePath();

    // Opens the key, creating it when missing; false when that is impossible.
    bool open();
    bool contains(const QString& name) const;
    // Throws SettingsError when the stored value is not an integer.
    bool readBool(const QString& name) const;
    QString readString(const QString& name) const;
    void writeBool(const QString& name, bool value);
    void writeString(const QString& name, const QString& value);
    // Writes the values to disk; false when the file cannot be written.
    bool sync();

private:
    QString key(const QString& name) const;
    std::unique_ptr<QSettings> m_settings;
};
