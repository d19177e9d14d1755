/*
 * Finds the print previews among the application's top-level windows, and supplies the script that
 * answers a printer dialog.
 */
#include "PreviewSupport.h"

#include "PreviewWin.h"

#include <QApplication>
#include <QPrintDialog>
#include <QPrinter>
#include <QtTest>

QList<TPreviewForm*> shownPreviews() {
    QList<TPreviewForm*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<TPreviewForm*>(widget); preview && preview->isVisible())
            shown.append(preview);
    }
    return shown;
}

std::function<void(QDialog*)> printTo(const QString& pdf) {
    return [pdf](QDialog* dialog) {
        auto* printDialog = qobject_cast<QPrintDialog*>(dialog);
        QVERIFY(printDialog);
        // The format is set before the file name, and the result directly, because
        // ScriptedDialogs::runModal() reads it once the script returns.
        printDialog->printer()->setOutputFormat(QPrinter::PdfFormat);
        printDialog->printer()->setOutputFileName(pdf);
        dialog->setResult(QDialog::Accepted);
    };
}
