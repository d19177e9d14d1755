#pragma once

#include <QSettings>
#include <QString>
#include <memory>
#include <optional>

// A setting that is on or off, and its value when it was never written.
struct SwitchSetting {
    const char* name;
    bool defaultValue;
};
// A setting holding a whole number, and its value when it was never written.
struct NumberSetting {
    const char* name;
    int defaultValue;
};
// A setting holding a text, empty when it was never written.
struct TextSetting {
    const char* name;
};

// Every setting of the program: the one list of their names and defaults.
namespace Setting {
inline constexpr SwitchSetting BackupAuto{"backup_auto", false};
inline constexpr TextSetting BackupFolder{"backup_folder"};
inline constexpr SwitchSetting SqlLog{"sql_log", false};
// Kept for the settings window; nothing else reads it.
inline constexpr SwitchSetting LogbookPreview{"logbook_preview", false};
inline constexpr SwitchSetting ModSettings{"modSettings", false};
inline constexpr TextSetting DataFolder{"DataFolder"};
inline constexpr SwitchSetting DueAtStartup{"due_startup", true};
// How many days ahead the due window lists, as the user left it.
inline constexpr NumberSetting DueDaysAhead{"due_days", 7};
// The language of the program's words: empty for the desktop's, else a
// language code such as "en" or "de". Read once at start.
inline constexpr TextSetting Language{"language"};
} // namespace Setting

// The per-user settings store: an INI file under the user's config folder,
// holding the values under the key path "Software/HoofmarkPro". Booleans are
// stored as integers (1 true, 0 false; any non-zero value reads as true).
class SettingsStore {
public:
    static QString filePath();

    // Opens the key, creating it when missing; false when that is impossible.
    bool open();
    bool contains(SwitchSetting setting) const { return contains(setting.name); }
    bool contains(TextSetting setting) const { return contains(setting.name); }
    // The stored value, or the default when there is none. A value that is no
    // integer (a hand edit such as "yes") is reported in the standard error
    // box once a run, naming the file and the key, and the default is used
    // in its place.
    bool read(SwitchSetting setting) const;
    int read(NumberSetting setting) const;
    // The text as it stands in the file, also when a hand edit wrote it
    // without the quotes a comma or a quote needs there.
    QString read(TextSetting setting) const { return readString(setting.name); }
    void write(SwitchSetting setting, bool value);
    void write(NumberSetting setting, int value);
    void write(TextSetting setting, const QString& value);
    // Writes the values to disk; false when the file cannot be written.
    bool sync();

private:
    bool contains(const char* name) const;
    QString readString(const char* name) const;
    // The stored integer; none, reported as read() says, when the value is no
    // integer. expected: what the value should be; fallback: the default.
    std::optional<qlonglong> readInteger(const char* name, const QString& expected,
                                         const QString& fallback) const;
    QString key(const char* name) const;
    std::unique_ptr<QSettings> m_settings;
};
