/*
 * Keeps the current Dialogs object in two slots, one for the installed dialogs and one for the
 * unattended ones, and instance() takes the unattended slot whenever it is filled.
 * runReportingErrors sits on top: it catches what escapes an operation and turns it into a
 * question or an error box through instance(), so the same failure is shown on screen or merely
 * printed, depending on the slots.
 */
#include "Dialogs.h"

#include "DataError.h"

#include <QCoreApplication>
#include <QDebug>

namespace {

class SilentProgress : public Progress {
public:
    void setProgress(int, int) override {}
};

// Answers Cancel to every question and hands on what it was asked.
class PrintingDialogs : public Dialogs {
public:
    using Tell = std::function<void(const QString&)>;
    explicit PrintingDialogs(Tell tell = {}) : m_tell(std::move(tell)) {}

    int messageWindow(const QString& text, int) override {
        told(QStringLiteral("Message: "), text);
        // 2 is Cancel, so offerReload, which reloads only on 1, leaves the typing alone.
        return 2;
    }
    void messageBox(const QString& text) override { told(QString(), text); }
    void errorBox(const QString& text) override { told(QStringLiteral("Error: "), text); }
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

private:
    void told(const QString& kind, const QString& text) const {
        qWarning().noquote() << kind + text;
        // The default dialogs are made without a tell, and calling an empty std::function would
        // throw.
        if (m_tell)
            m_tell(text);
    }

    Tell m_tell;
};

std::unique_ptr<Dialogs>& installed() {
    static std::unique_ptr<Dialogs> dialogs = std::make_unique<PrintingDialogs>();
    return dialogs;
}

std::unique_ptr<Dialogs>& unattended() {
    // Null until answerUnattended fills it, and null again after install.
    static std::unique_ptr<Dialogs> dialogs;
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
    return unattended() ? *unattended() : *installed();
}

void Dialogs::install(std::unique_ptr<Dialogs> dialogs) {
    // Were this slot left filled, instance() would go on returning it and the dialogs installed
    // below would not be asked.
    unattended().reset();
    installed() = dialogs ? std::move(dialogs) : std::make_unique<PrintingDialogs>();
}

void Dialogs::answerUnattended(std::function<void(const QString&)> tell) {
    unattended() = std::make_unique<PrintingDialogs>(std::move(tell));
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
        // What arrives here is no std::exception and has no text to read, so the box is shown with
        // an empty one.
        Dialogs::instance().errorBox(QString());
    }
}
