#pragma once

// The editor's answer to what the core asks of the user interface: modal message boxes, the wait
// cursor, a progress dialog for long sign I/O, and repaint requests passed on to the windows.

#include <QElapsedTimer>
#include <QPointer>
#include <QProgressDialog>
#include <functional>

#include "texts/ui.h"

namespace signcast {

// While the progress dialog stands, user input reaches only the dialog (its Cancel button):
// nothing else may start in the middle of sign I/O. Installed on the application, a child of the
// dialog.
class ProgressInputGate : public QObject {
public:
    explicit ProgressInputGate(QObject* dialog) : QObject(dialog) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

class QtUi : public Ui {
public:
    QtUi();
    ~QtUi() override;

    // Boxes are owned by this window once it exists.
    void setOwner(QWidget* owner) { owner_ = owner; }
    // Where repaint requests and palette refreshes go.
    void setInvalidateHandler(std::function<void(const Rect&)> handler) {
        invalidate_ = std::move(handler);
    }
    void setPaletteHandler(std::function<void()> handler) { paletteChanged_ = std::move(handler); }
    void setStatusHandler(std::function<void()> handler) { statusChanged_ = std::move(handler); }

    // True while sign I/O runs: the windows take no new commands until it is over.
    bool busy() const { return busyDepth_ > 0; }

    // Shows the box and waits for its answer, unless no one is there to give it (see Unattended).
    BoxAnswer showBox(const MessageBox& box) final;
    void setBusy(bool busy) override;
    void progress(std::string_view activity, std::size_t done, std::size_t total,
                  std::string_view cancel) override;
    bool cancelled() override;
    void invalidate(const Rect& area) override;
    void paletteStateChanged() override;
    void statusChanged() override;

    // The label the progress dialog shows, e.g. "Sending: 300 of 1,204 bytes".
    static QString progressLabel(std::string_view activity, std::size_t done, std::size_t total);

    // How long sign I/O runs before its progress dialog shows: a sign that answers at once gets
    // no window flashing up, and no window manager hands the keyboard to a dialog already gone.
    static constexpr int kProgressDelayMs = 400;

    // While one stands, what the editor does runs without anyone at the computer (a send at a
    // change time of the programme): no box waits for an answer; a question is answered No.
    class Unattended {
    public:
        explicit Unattended(QtUi& ui) : ui_(ui) { ++ui_.unattended_; }
        ~Unattended() { --ui_.unattended_; }
        Unattended(const Unattended&) = delete;
        Unattended& operator=(const Unattended&) = delete;

    private:
        QtUi& ui_;
    };

protected:
    // A modal box for the user; tests answer it from a script.
    virtual BoxAnswer presentBox(const MessageBox& box);

private:
    void showProgress();
    // The keyboard goes back to the window that held it before the progress dialog showed.
    void giveKeyboardBack();

    QPointer<QWidget> owner_;
    // Owned by the owner window once it exists, so it may go before this object.
    QPointer<QProgressDialog> progressDialog_;
    QPointer<ProgressInputGate> progressGate_;
    // The window that held the keyboard when the progress dialog took it.
    QPointer<QWidget> keyboardOwner_;
    // Sign I/O has asked for the progress dialog during the operation under way.
    bool progressWanted_ = false;
    QElapsedTimer busySince_;
    QElapsedTimer sinceRepaint_;
    int busyDepth_ = 0;
    int unattended_ = 0;
    std::function<void(const Rect&)> invalidate_;
    std::function<void()> paletteChanged_;
    std::function<void()> statusChanged_;
};

}  // namespace signcast
