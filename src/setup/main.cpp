/*
 * A command line front for Installer: it reads the options, chooses the folder and the desktop's
 * language, runs the installation once and prints what was added or left alone. Running it again
 * on the same folder is allowed and reports the existing data file as kept. The exit code is 0 on
 * success and 1 when the installation fails, with the reason on stderr.
 */
#include "Installer.h"

#include <QCommandLineParser>
#include <QGuiApplication>
#include <QLocale>
#include <QStandardPaths>
#include <QTextStream>

namespace {

// The desktop's language as a program's texts follow it: the first of
// LANGUAGE's choices, else that of LC_ALL, LC_MESSAGES or LANG.
QLocale::Language desktopLanguage() {
    const QStringList languages = QLocale::system().uiLanguages();
    // Only the language is kept of the first entry: "de-AT" gives German. The system locale is the
    // fallback for an empty list.
    return languages.isEmpty() ? QLocale::system().language()
                               : QLocale(languages.first()).language();
}

} // namespace

// hoofmark-setup: lays out the application folder before the first start.
int main(int argc, char** argv) {
    // Demo pictures are drawn without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The platform plugin is chosen while this object is built, so the variable has to be set
    // before it.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("hoofmark-setup"));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Lays out the Hoofmark folder: Data/horsedata.db3 and Reports/."));
    parser.addHelpOption();
    const QCommandLineOption demo(
        QStringLiteral("demo"),
        QStringLiteral("Fill the new data file with demo horses and records."));
    const QCommandLineOption folder(
        QStringLiteral("folder"),
        QStringLiteral("Application folder (default: the user's data folder)."),
        QStringLiteral("path"));
    parser.addOption(demo);
    parser.addOption(folder);
    // Ends the program itself for --help or an unknown option, so nothing has been written by
    // then.
    parser.process(app);

    const QString appFolder =
        parser.isSet(folder)
            ? parser.value(folder)
            : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                  QStringLiteral("/Hoofmark");

    QTextStream out(stdout);
    QTextStream err(stderr);
    const Installer::Result result =
        Installer::install(appFolder, parser.isSet(demo), desktopLanguage());
    if (!result.ok) {
        err << "hoofmark-setup: " << result.error << Qt::endl;
        return 1;
    }
    out << "Data file:      " << result.dataFile;
    // With --demo and an existing data file, this first branch applies: no demo records were
    // added.
    if (!result.dataFileCreated)
        out << " (already there; left as it was)";
    else if (parser.isSet(demo))
        out << " (demo data)";
    out << Qt::endl;
    out << "Report folder:  " << result.reportsDir << Qt::endl;
    if (result.templates.isEmpty())
        out << "  every template was already there; none was replaced" << Qt::endl;
    for (const QString& name : result.templates)
        out << "  added         " << name << Qt::endl;
    return 0;
}
