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
    case BoxIcon::Stop: return QMessageBox::Critical;
    case BoxIcon::Warning: return QMessageBox::Warning;
    case BoxIcon::None: break;
    }
    return QMessageBox::NoIcon;
}

}  // namespace

QtUi::QtUi() = default;

QtUi::~QtUi() { delete progressDialog_; }

BoxAnswer QtUi::showBox(const MessageBox& box) {
    QMessageBox dialog(boxIcon(box.icon), QString::fromStdString(box.caption),
                       QString::fromStdString(box.text),
                       box.buttons == BoxButtons::YesNo ? QMessageBox::Yes | QMessageBox::No
                                                        : QMessageBox::Ok,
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
    progressDialog_->setRange(0, total == 0 ? 0 : static_cast<int>(std::min<std::size_t>(total, INT_MAX)));
    if (total != 0) progressDialog_->setValue(static_cast<int>(std::min(done, total)));
    progressDialog_->show();
    if (!sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= kRepaintIntervalMs) {
        // Paint only: clicks and keys wait until the transfer is over, so nothing can start a
        // second transfer in the middle of this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        sinceRepaint_.restart();
    }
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
