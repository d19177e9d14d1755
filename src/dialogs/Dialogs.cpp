#include "Dialogs.h"

#include "DataError.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

class SilentProgress : public Progress {
public:
    void setProgress(int, int) override {}
};

class PrintingDialogs : public Dialogs {
public:
    int messageWindow(const QString& text, int) override {
        qWarning().noquote() << "Message:" << text;
        return 2;
    }
    void messageBox(const QString& text) override { qWarning().noquote() << text; }
    void errorBox(const QString& text) override { qWarning().noquote() << "Error:" << text; }
    int runModal(QDialog*) override { return 2; }
    QString openFileName(const QString&, const QString&, const QString&) override {
        return QString();
    }
    QString folderName(const QString&) override { return QString(); }
    std::unique_ptr<Progress> progress(const QString&) override {
        return std::make_unique<SilentProgress>();
    }
    QString saveFileName(const QString&, const QString&, const QString&, QString*) override {
        return QString();
    }
    void openUrl(const QUrl&) override {}
};

std::unique_ptr<Dialogs>& installed() {
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<PrintingDialogs>();
    return dialogs;
}

} // namespace

void offerReload(const DataError& refusal) {
    // The message window's text box holds about five lines.
    const QString question =
        refusal.message() +
        QCoreApplication::translate("Dialogs", "\nReload it from the data file? OK: Reload, "
                                               "dropping your changes. Cancel: keep your typing.");
    if (Dialogs::instance().messageWindow(question, 0) == 1)
        refusal.reload();
}

Dialogs& Dialogs::instance() {
    return *installed();
}

void Dialogs::install(std::unique_ptr<Dialogs> dialogs) {
    installed() = dialogs ? std::move(dialogs) : std::make_unique<PrintingDialogs>();
}

void runReportingErrors(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const Refusal&) {
        // The user was told why already, where the refusal happened.
    } catch (const DataError& e) {
        if (e.kind() == DataError::Kind::ChangedElsewhere)
            offerReload(e);
        else
            Dialogs::instance().errorBox(e.message());
    } catch (const std::exception& e) {
        Dialogs::instance().errorBox(QString::fromStdString(e.what()));
    } catch (...) {
        Dialogs::instance().errorBox(QString());
    }
}
