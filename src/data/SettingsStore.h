#pragma once

#include <QSettings>
#include <QString>
#include <memory>

// The per-user settings store: an INI file under the user's config folder,
// holding the values under the key path "Software/HoofmarkPro". Booleans are
// stored as integers (1 true, 0 false; any non-zero value reads as true).
class SettingsStore {
public:
    static QString filePath();

    // Opens the key, creating it when missing; false when that is impossible.
    bool open();
    bool contains(const QString& name) const;
    // A value that is no integer (a hand edit such as "yes") is reported in
    // the standard error box once a run, naming the file and the key, and
    // the default is used in its place.
    bool readBool(const QString& name, bool defaultValue) const;
    // The text as it stands in the file, also when a hand edit wrote it
    // without the quotes a comma or a quote needs there.
    QString readString(const QString& name) const;
    void writeBool(const QString& name, bool value);
    void writeString(const QString& name, const QString& value);
    // Writes the values to disk; false when the file cannot be written.
    bool sync();

private:
    QString key(const QString& name) const;
    std::unique_ptr<QSettings> m_settings;
};
