#pragma once

#include <QMainWindow>

class QTextBrowser;

// The user guide in a window of the program's own, so that help works on a
// machine with no web browser: its contents and links, Back, Forward and
// Contents. Not modal; frees itself when closed.
class THelpForm : public QMainWindow {
    Q_OBJECT
public:
    // guide: the guide's HTML file. Where a translation sits beside it, in a
    // folder named by language code (de/index.html), the one of the program's
    // language is shown instead.
    explicit THelpForm(const QString& guide, QWidget* parent = nullptr);

    QTextBrowser* browser() const { return m_browser; }

private:
    QTextBrowser* m_browser;
};
