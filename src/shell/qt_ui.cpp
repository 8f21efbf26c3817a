#include "shell/qt_ui.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>

namespace signcast {
namespace {

// Sign I/O blocks the one thread; letting the windows repaint this often keeps them drawn without
// stretching the link's own pauses noticeably.
constexpr int kRepaintIntervalMs = 50;

QMessageBox::Icon boxIcon(BoxIcon icon) {
    switch (icon) {
        case BoxIcon::Stop:
            return QMessageBox::Critical;
        case BoxIcon::Warning:
            return QMessageBox::Warning;
        case BoxIcon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QtUi::QtUi() = default;

QtUi::~QtUi() {
    delete progressDialog_;
    delete searchDialog_;
}

BoxAnswer QtUi::showBox(const MessageBox& box) {
    QMessageBox dialog(
        boxIcon(box.icon), QString::fromStdString(box.caption), QString::fromStdString(box.text),
        box.buttons == BoxButtons::YesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok,
        owner_);
    // A box raised while the wait cursor shows still needs the arrow to be answered.
    if (busyDepth_ > 0) QApplication::setOverrideCursor(Qt::ArrowCursor);
    int answer = dialog.exec();
    if (busyDepth_ > 0) QApplication::restoreOverrideCursor();
    if (box.buttons == BoxButtons::Ok) return BoxAnswer::Ok;
    return answer == QMessageBox::Yes ? BoxAnswer::Yes : BoxAnswer::No;
}

void QtUi::setBusy(bool busy) {
    if (busy) {
        if (busyDepth_++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    if (busyDepth_ == 0) return;
    if (--busyDepth_ == 0) {
        QApplication::restoreOverrideCursor();
        if (progressDialog_) progressDialog_->hide();
        if (searchDialog_) {
            // The search is over: a Cancel pressed in it must not stop anything later.
            searchDialog_->hide();
            searchDialog_->reset();
        }
    }
}

QString QtUi::progressLabel(std::string_view activity, std::size_t done, std::size_t total) {
    QString label = QString::fromUtf8(activity.data(), static_cast<qsizetype>(activity.size()));
    if (total == 0) return label;
    QLocale locale(QLocale::English);
    return QStringLiteral("%1: %2 of %3 bytes")
        .arg(label, locale.toString(static_cast<qulonglong>(done)),
             locale.toString(static_cast<qulonglong>(total)));
}

void QtUi::progress(std::string_view activity, std::size_t done, std::size_t total) {
    if (!progressDialog_) {
        progressDialog_ = new QProgressDialog(owner_);
        progressDialog_->setWindowTitle(QStringLiteral("Signcast"));
        progressDialog_->setCancelButton(nullptr);  // a transfer in progress cannot be stopped
        progressDialog_->setMinimumDuration(0);
        progressDialog_->setAutoReset(false);
        progressDialog_->setAutoClose(false);
        progressDialog_->setMinimumWidth(320);
    }
    progressDialog_->setLabelText(progressLabel(activity, done, total));
    progressDialog_->setRange(
        0, total == 0 ? 0 : static_cast<int>(std::min<std::size_t>(total, INT_MAX)));
    if (total != 0) progressDialog_->setValue(static_cast<int>(std::min(done, total)));
    progressDialog_->show();
    if (!sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= kRepaintIntervalMs) {
        // Paint only: clicks and keys wait until the transfer is over, so nothing can start a
        // second transfer in the middle of this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceRepaint_.restart();
    }
}

void QtUi::searchProgress(std::string_view activity, int attempt, std::string_view cancel) {
    if (!searchDialog_) {
        searchDialog_ = new QProgressDialog(owner_);
        searchDialog_->setWindowTitle(QStringLiteral("Signcast"));
        // While the search waits, every event is let through so that Cancel can be clicked;
        // being application-modal, the dialog keeps them from every other window.
        searchDialog_->setWindowModality(Qt::ApplicationModal);
        searchDialog_->setMinimumDuration(0);
        searchDialog_->setAutoReset(false);
        searchDialog_->setAutoClose(false);
        searchDialog_->setMinimumWidth(320);
        searchDialog_->setRange(0, 0);
    }
    if (attempt == 0) searchDialog_->reset();  // a new search: an earlier Cancel is over
    searchDialog_->setCancelButtonText(
        QString::fromUtf8(cancel.data(), static_cast<qsizetype>(cancel.size())));
    searchDialog_->setLabelText(progressLabel(activity, 0, 0));
    searchDialog_->show();
    sinceRepaint_.invalidate();
    searchCancelled();
}

bool QtUi::searchCancelled() {
    if (!searchDialog_) return false;
    // Only a search shows the dialog; events are let through for nothing else.
    if (!searchDialog_->isVisible()) return searchDialog_->wasCanceled();
    if (!sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= kRepaintIntervalMs) {
        QApplication::processEvents(QEventLoop::AllEvents);
        sinceRepaint_.restart();
    }
    return searchDialog_->wasCanceled();
}

void QtUi::invalidate(const Rect& area) {
    if (invalidate_) invalidate_(area);
}

void QtUi::paletteStateChanged() {
    if (paletteChanged_) paletteChanged_();
}

void QtUi::statusChanged() {
    if (statusChanged_) statusChanged_();
}

}  // namespace signcast
