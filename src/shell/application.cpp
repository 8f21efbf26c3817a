#include "shell/application.h"

#include <QApplication>
#include <optional>

#include "protocol/sign_search.h"
#include "transport/link_context.h"

namespace signcast {

Application::Application(QtUi& ui, ResourceFolder resources)
    : ui_(ui), resources_(std::move(resources)), editor_(ui) {}

Application::~Application() {
    ui_.setOwner(nullptr);
    window_.reset();
}

StartStatus Application::start(const std::filesystem::path& workspace) {
    if (editor_.openWorkspace(workspace, resources_.bitmaps(), resources_.templates()) ==
        OpenStatus::Fatal)
        return StartStatus::Ended;
    const Settings& settings = editor_.settings();
    // The workspace's programme: Send All sends what is due, and the rules follow their messages.
    schedule_.emplace(editor_.workspace(), clock_, editor_.reports());
    editor_.setRunFilter(&*schedule_);
    followMessageSet(editor_.files(), editor_.workspace(), editor_.reports());

    window_ = std::make_unique<MainWindow>(editor_, ui_, resources_);
    if (!window_->palettes().ok()) {
        editor_.reports().resourceMissing(resources_.templates() /
                                          (window_->palettes().failedTemplate() + ".tpl"));
        return StartStatus::Ended;
    }
    // The fonts and message 0 load while the second thread draws the pictures.
    editor_.loadFirstMessage();
    window_->showPictures();
    // The bars show the first message's state in the window's first frame.
    window_->showPaletteState();
    ui_.setOwner(window_.get());
    window_->showAt({settings.windowX, settings.windowY, settings.windowX + settings.windowDX,
                     settings.windowY + settings.windowDY});
    window_->activateWindow();
    window_->setFocus(Qt::ActiveWindowFocusReason);
    window_->tipTimer().start(kTipStartMs);
    window_->recordTipRectangles();
    // What is still to be drawn is drawn before the search, which may keep the program busy for a
    // while.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

    links_ =
        std::make_unique<SystemLinks>(editor_.workspace(), editor_.settings(), editor_.reports());
    searchForSign();
    editor_.attachSignLink(links_->links, clock_);
    // A sign that was not found is looked for again at a click on the status line.
    QObject::connect(window_.get(), &MainWindow::signSearchRequested, window_.get(), [this] {
        if (!ui_.busy()) searchForSign();
    });

    // Left open all day, the editor may send at the programme's change times itself.
    scheduledSends_ = std::make_unique<ScheduledSends>(
        editor_.workspace(), clock_, [this] { sendOnSchedule(); },
        [this] { return !ui_.busy() && !QApplication::activeModalWidget(); });
    QObject::connect(scheduledSends_.get(), &ScheduledSends::planned, window_.get(),
                     [this] { window_->setNextScheduledSend(scheduledSends_->nextChange()); });
    QObject::connect(window_.get(), &MainWindow::sendAtChangesToggled, window_.get(),
                     [this](bool on) {
                         editor_.settings().sendAtChanges = on;
                         if (std::error_code why = writeSendAtChanges(editor_.workspace(), on))
                             editor_.reports().saveFailed(editorIniPath(editor_.workspace()), why);
                         scheduledSends_->setEnabled(on);
                     });
    scheduledSends_->setEnabled(settings.sendAtChanges);
    return StartStatus::Running;
}

void Application::sendOnSchedule() {
    QtUi::Unattended unattended(ui_);
    window_->sendAllOnSchedule();
}

void Application::searchForSign() {
    TransportObject& transport = editor_.transport();
    // COM 0 asks nothing, so it shows no wait cursor either.
    std::optional<BusyCursor> busy;
    if (editor_.settings().comPort != 0) busy.emplace(ui_);
    searchSign(links_->links, transport, editor_.reports());
    busy.reset();
    sendTimeFormat(links_->links, editor_.settings(), transport);
    window_->showSignStanding();
}

}  // namespace signcast
