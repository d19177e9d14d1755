#pragma once

#include <QList>

class TPreviewForm;

// The print previews shown on the screen.
QList<TPreviewForm*> shownPreviews();
