#pragma once

// The user guide in a window of the editor's own, for desktops that cannot open it in a browser:
// the same HTML pages, their links followed inside the window.

#include <QTextBrowser>

namespace signcast {

class HelpWindow final : public QTextBrowser {
    Q_OBJECT
public:
    explicit HelpWindow(QWidget* owner);
    // Shows `page` (a local file) and brings the window up.
    void showPage(const QUrl& page);
};

}  // namespace signcast
