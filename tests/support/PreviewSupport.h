#pragma once

#include <QList>
#include <QString>
#include <functional>

class QDialog;
class TPreviewForm;

// The print previews shown on the screen.
QList<TPreviewForm*> shownPreviews();

// What the user does in the printer dialog: print to this PDF file.
std::function<void(QDialog*)> printTo(const QString& pdf);
