#include "shell/qt_ui.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QMessageBox>
#include <QProgressDialog>
#include <QTimer>
#include <QWindow>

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

bool ProgressInputGate::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
            break;
        default:
            return false;
    }
    auto* dialog = qobject_cast<QWidget*>(parent());
    if (!dialog) return true;
    if (auto* window = qobject_cast<QWindow*>(watched)) return window != dialog->windowHandle();
    auto* widget = qobject_cast<QWidget*>(watched);
    return !(widget && (widget == dialog || dialog->isAncestorOf(widget)));
}

QtUi::QtUi() = default;

QtUi::~QtUi() { delete progressDialog_; }

BoxAnswer QtUi::showBox(const MessageBox& box) {
    if (unattended_ > 0) return box.buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
    return presentBox(box);
}

BoxAnswer QtUi::presentBox(const MessageBox& box) {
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
        if (busyDepth_++ == 0) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            busySince_.start();
        }
        return;
    }
    if (busyDepth_ == 0) return;
    if (--busyDepth_ > 0) return;
    QApplication::restoreOverrideCursor();
    progressWanted_ = false;
    if (!progressDialog_) return;
    // The operation is over: a Cancel pressed in it must not stop anything later.
    const bool shown = progressDialog_->isVisible() || progressDialog_->wasCanceled();
    qApp->removeEventFilter(progressGate_);
    progressDialog_->hide();
    progressDialog_->reset();
    if (shown) giveKeyboardBack();
}

void QtUi::giveKeyboardBack() {
    // Once the dialog has quite gone: until then Qt hands an activation to it, being modal.
    QTimer::singleShot(0, keyboardOwner_, [owner = keyboardOwner_] {
        if (owner) owner->activateWindow();
    });
}

QString QtUi::progressLabel(std::string_view activity, std::size_t done, std::size_t total) {
    QString label = QString::fromUtf8(activity.data(), static_cast<qsizetype>(activity.size()));
    if (total == 0) return label;
    QLocale locale(QLocale::English);
    return QStringLiteral("%1: %2 of %3 bytes")
        .arg(label, locale.toString(static_cast<qulonglong>(done)),
             locale.toString(static_cast<qulonglong>(total)));
}

void QtUi::progress(std::string_view activity, std::size_t done, std::size_t total,
                    std::string_view cancel) {
    if (!progressDialog_) {
        progressDialog_ = new QProgressDialog(owner_);
        progressDialog_->setWindowTitle(QStringLiteral("Signcast"));
        // While sign I/O waits, every event is let through so that Cancel can be clicked; the
        // gate keeps clicks and keys from every other window. The dialog is not modal and shows
        // without taking the keyboard: a window manager need not give it back once it has gone.
        progressDialog_->setAttribute(Qt::WA_ShowWithoutActivating);
        progressGate_ = new ProgressInputGate(progressDialog_);
        progressDialog_->setMinimumDuration(0);
        progressDialog_->setAutoReset(false);
        progressDialog_->setAutoClose(false);
        progressDialog_->setMinimumWidth(320);
        // The window manager may hand the keyboard to the dialog after it has gone: it goes
        // back to where it was, or no key would reach the editor.
        QObject::connect(qApp, &QGuiApplication::focusWindowChanged, progressDialog_,
                         [this](QWindow* focus) {
                             if (focus && progressDialog_ && !progressDialog_->isVisible() &&
                                 focus == progressDialog_->windowHandle() && keyboardOwner_)
                                 giveKeyboardBack();
                         });
    }
    // Cancelled, the dialog has gone and stays gone while the operation winds down.
    if (progressDialog_->wasCanceled()) return;
    progressWanted_ = true;
    progressDialog_->setCancelButtonText(
        QString::fromUtf8(cancel.data(), static_cast<qsizetype>(cancel.size())));
    progressDialog_->setLabelText(progressLabel(activity, done, total));
    progressDialog_->setRange(
        0, total == 0 ? 0 : static_cast<int>(std::min<std::size_t>(total, INT_MAX)));
    if (total != 0) progressDialog_->setValue(static_cast<int>(std::min(done, total)));
    cancelled();
}

void QtUi::showProgress() {
    keyboardOwner_ = QApplication::activeWindow();
    if (!keyboardOwner_) keyboardOwner_ = owner_;
    qApp->installEventFilter(progressGate_);
    progressDialog_->show();
    sinceRepaint_.invalidate();
}

bool QtUi::cancelled() {
    if (!progressDialog_ || !progressWanted_) return false;
    if (progressDialog_->wasCanceled()) return true;
    if (!progressDialog_->isVisible() && busySince_.elapsed() >= kProgressDelayMs) showProgress();
    if (!sinceRepaint_.isValid() || sinceRepaint_.elapsed() >= kRepaintIntervalMs) {
        // Until the dialog shows, paint only: no click or key may start anything meanwhile.
        QApplication::processEvents(progressDialog_->isVisible()
                                        ? QEventLoop::AllEvents
                                        : QEventLoop::ExcludeUserInputEvents);
        sinceRepaint_.restart();
    }
    return progressDialog_->wasCanceled();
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
