#include "shell/help_window.h"

namespace signcast {
namespace {

constexpr QSize kHelpWindowSize{720, 560};

}  // namespace

HelpWindow::HelpWindow(QWidget* owner) : QTextBrowser(owner) {
    setWindowFlag(Qt::Window);
    resize(kHelpWindowSize);
    // Pages of the guide open here; a link leaving the guide goes to the desktop.
    setOpenExternalLinks(true);
    connect(this, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(documentTitle()); });
}

void HelpWindow::showPage(const QUrl& page) {
    setSource(page);
    show();
    raise();
    activateWindow();
}

}  // namespace signcast
