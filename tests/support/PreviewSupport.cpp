#include "PreviewSupport.h"

#include "PreviewWin.h"

#include <QApplication>

QList<TPreviewForm*> shownPreviews() {
    QList<TPreviewForm*> shown;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* preview = qobject_cast<TPreviewForm*>(widget); preview && preview->isVisible())
            shown.append(preview);
    }
    return shown;
}
