/*
 * Turns keys, bar buttons, list choices and timer ticks into calls on the Editor, then shows what
 * the Editor holds. Bar commands pass through runCommand or listNotified to afterCommand, which
 * refreshes the windows before it acts on the returned effects; typed keys go from keyPressEvent
 * to the Editor with a lighter refresh. In the other direction, the handlers given to ui_ let
 * repaints be asked for in the middle of a command, and the destructor takes them back. Pop-ups,
 * tips and the status line follow the window's size and place through placeChildren and moveEvent.
 */
#include "shell/main_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QCursor>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QUrl>
#include <QWindow>
#include <utility>

#include "editing/key_commands.h"
#include "protocol/captured_send.h"
#include "render/sample_window.h"
#include "shell/copy_to_workspace.h"
#include "shell/key_codes.h"
#include "shell/status_text.h"
#include "texts/schedule_texts.h"

namespace signcast {
namespace {

constexpr QPoint kSurfaceOrigin{4, 4};
constexpr int kStatusRoom = 180;
constexpr QPoint kMessageNumberOrigin{95, 2};
constexpr QSize kWindowIconSize{64, 64};
// How long start-up waits for the window manager to frame the main window.
constexpr int kFrameWaitMs = 2000;

QRect qRect(Rect r) { return QRect(r.left, r.top, r.width(), r.height()); }

// In screen coordinates, with right and bottom one past the last pixel, unlike QRect::right() and
// bottom(). The widget must have a parent.
Rect screenRect(const QWidget* widget) {
    // The parent maps the geometry, so hidden controls have a rectangle too.
    QPoint topLeft = widget->parentWidget()->mapToGlobal(widget->geometry().topLeft());
    return {topLeft.x(), topLeft.y(), topLeft.x() + widget->width(),
            topLeft.y() + widget->height()};
}

// The commands after which syncPopups may bring a pop-up on screen.
bool isOpenCommand(int number) {
    return number == static_cast<int>(Control::OpenColourPalette) ||
           number == static_cast<int>(Control::OpenFontPalette) ||
           number == static_cast<int>(Control::OpenAnimationPalette);
}

bool isList(int number) {
    return number == static_cast<int>(Control::ZoomList) ||
           number == static_cast<int>(Control::SpeedList) ||
           number == static_cast<int>(Control::ModeList) ||
           number == static_cast<int>(Control::FontSizeList);
}

}  // namespace

QUrl helpStartPage(const std::string& helpDir, const ResourceFolder& resources) {
    // Only ever a local file: the setting names a folder, never a program or a remote address.
    std::filesystem::path page = std::filesystem::path(helpDir) / "index.html";
    // An empty setting is tested first: it would make the path a bare "index.html", looked up in
    // the current folder.
    if (helpDir.empty() || !std::filesystem::is_regular_file(page))
        page = resources.help() / "index.html";
    return QUrl::fromLocalFile(QString::fromStdString(std::filesystem::absolute(page).string()));
}

MainWindow::MainWindow(Editor& editor, QtUi& ui, const ResourceFolder& resources)
    : editor_(editor), ui_(ui), resources_(resources) {
    const Settings& settings = editor_.settings();
    setWindowTitle(QString::fromStdString(settings.windowTitle));
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAttribute(Qt::WA_InputMethodEnabled, false);

    surface_ = new EditSurfaceWidget(editor_, this);
    surface_->setGeometry(QRect(kSurfaceOrigin, QSize(kSurfaceWidth, kSurfaceHeight)));
    // Palettes gets the connecting step as a callback, so it can have a window's signals joined to
    // this one without knowing MainWindow.
    palettes_ = std::make_unique<Palettes>(
        editor_, resources_, this, [this](PaletteWindow& window) { connectPalette(&window); });
    std::vector<IconRequest> pictures = palettes_->barIconRequests();
    // The window's own icon goes last, where showPictures takes it off before handing the rest to
    // the bars in their order.
    pictures.push_back({"ICON_PEN", kWindowIconSize});
    // Drawing starts here and runs beside the rest of the constructor; showPictures collects it.
    pictures_.emplace(resources_, std::move(pictures));

    statusFont_ = QFont(QStringLiteral("Arial"));
    statusFont_.setStyleHint(QFont::SansSerif);
    // Its height of 15 is the cell, ascent and descent together, which Arial fills at 13 pixels
    // to the em.
    statusFont_.setPixelSize(13);
    statusFont_.setWeight(QFont::DemiBold);
    // Where Arial is missing the stand-in may be wider; narrow it until the status text fits the
    // room the layout gives it.
    for (int stretch : {QFont::SemiCondensed, QFont::Condensed, QFont::ExtraCondensed}) {
        // The width is tested before a cut is applied, so a font that already fits stays as it is,
        // and the last cut is taken without measuring again.
        if (QFontMetrics(statusFont_)
                .horizontalAdvance(QStringLiteral("Page 1  - Message 999/999")) <= kStatusRoom)
            break;
        statusFont_.setStretch(stretch);
    }

    tip_ = std::make_unique<TipWindow>(statusFont_);
    signStatus_ = new SignStatusLabel(this);
    signStatus_->setFont(statusFont_);
    connect(signStatus_, &SignStatusLabel::searchRequested, this, &MainWindow::signSearchRequested);
    // The status line tells of sends; its menu holds the one setting about them.
    sendAtChanges_ =
        new QAction(QString::fromStdString(sendAtChangesText(settings.language())), signStatus_);
    sendAtChanges_->setCheckable(true);
    sendAtChanges_->setChecked(settings.sendAtChanges);
    signStatus_->addAction(sendAtChanges_);
    signStatus_->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(sendAtChanges_, &QAction::toggled, this, &MainWindow::sendAtChangesToggled);
    runsStatus_ = new QLabel(this);
    runsStatus_->setFont(statusFont_);
    runsStatus_->setAlignment(Qt::AlignRight | Qt::AlignTop);
    Size sampleSize = sampleWindowSize(settings);
    sample_ = new SampleWidget(editor_, this);
    sample_->resize(sampleSize.width, sampleSize.height);
    // What follows connects to the message bar and hands out handlers that use the palettes, so it
    // is left out when they could not be made.
    if (!palettes_->ok()) return;

    palettes_->messageBar()->setDecoration(
        [this](QPainter& painter) { drawMessageNumber(painter); });
    // The message bar's menu, on its buttons as on the bar.
    PaletteWindow* bar = palettes_->messageBar();
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(bar, &QWidget::customContextMenuRequested, this, [this, bar](QPoint at) {
        // An entry of this menu saves the edited message, which must not happen while the program
        // is busy with it.
        if (ui_.busy()) return;
        hidePopups();
        QMenu menu(this);
        addCopyToWorkspace(menu, editor_, resources_, this);
        menu.exec(bar->mapToGlobal(at));
    });
    // A click on the text closes the pop-ups, as taking the keyboard back does.
    connect(surface_, &EditSurfaceWidget::pressed, this, &MainWindow::hidePopups);
    connect(surface_, &EditSurfaceWidget::focusRequested, this, [this] {
        activateWindow();
        setFocus(Qt::MouseFocusReason);
    });
    connect(surface_, &EditSurfaceWidget::caretMoved, this, &MainWindow::invalidateStatus);
    connect(&tipTimer_, &QTimer::timeout, this, &MainWindow::tipTick);

    // The area is given relative to the text, so it is shifted to the widget's coordinates and
    // then clipped to the text area.
    ui_.setInvalidateHandler([this](const Rect& area) {
        QRect text = surface_->textArea();
        surface_->update(qRect(area).translated(text.topLeft()) & text);
    });
    ui_.setPaletteHandler([this] { showPaletteState(); });
    ui_.setStatusHandler([this] {
        invalidateStatus();
        showSignStanding();
    });
}

// Waits for the drawn icons if they are not finished. The batch can be taken once, so it is
// dropped afterwards and a second call does nothing.
void MainWindow::showPictures() {
    if (!pictures_) return;
    std::vector<QIcon> drawn = pictures_->take();
    pictures_.reset();
    setWindowIcon(drawn.back());
    drawn.pop_back();
    palettes_->showBarIcons(drawn);
}

void MainWindow::showAt(Rect outer) {
    // Placed before it shows, the window manager puts the frame's corner there; the frame's size
    // is known only once the window manager has framed the window.
    move(outer.left, outer.top);
    resize(outer.width(), outer.height());
    // Done before the window shows, so the rules' text is there at the first paint.
    showRuns();
    show();
    QElapsedTimer waited;
    waited.start();
    // User input is held back, so that no key or click reaches a window still being placed. The
    // time limit ends the wait where the window is not exposed.
    while (!windowHandle()->isExposed() && waited.elapsed() < kFrameWaitMs)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
    const QMargins frame = windowHandle()->frameMargins();
    std::vector<Rect> screens;
    for (const QScreen* s : QGuiApplication::screens()) {
        QRect r = s->availableGeometry();
        // QRect::right() is one less than left plus width: a screen 1920 wide at 0 must give 1920
        // here, not 1919.
        screens.push_back({r.left(), r.top(), r.left() + r.width(), r.top() + r.height()});
    }
    Rect placed = keepTitleBarOnScreen(outer, screens, frame.top());
    // The rectangle includes the frame, while resize takes the inside: 800 wide with borders of 4
    // leaves 792. The lower limit of 1 keeps a tiny rectangle from giving a size of zero or less.
    resize(std::max(1, placed.width() - frame.left() - frame.right()),
           std::max(1, placed.height() - frame.top() - frame.bottom()));
    // move places the corner of the frame, so no margin is taken off here.
    move(placed.left, placed.top);
}

MainWindow::~MainWindow() {
    // Lists report closing while they are destroyed; by then there is no window to tell.
    for (PaletteWindow* window : palettes_->made())
        if (window) disconnect(window, nullptr, this, nullptr);
    // The handlers hold this window's address and ui_ lives on after it, so they are emptied
    // before the members go.
    ui_.setInvalidateHandler({});
    ui_.setPaletteHandler({});
    ui_.setStatusHandler({});
}

void MainWindow::connectPalette(PaletteWindow* window) {
    connect(window, &PaletteWindow::command, this, [this](int number) {
        // Lists and buttons share one signal; a list's number sends it where the chosen row is
        // read.
        if (isList(number))
            listNotified(number);
        else
            runCommand(number);
    });
    connect(window, &PaletteWindow::pointerMoved, this, &MainWindow::paletteMouseMove);
    // Holds for one focusInEvent, which reads and clears it, so that the focus coming back does
    // not close the pop-up that gave it up.
    connect(window, &PaletteWindow::keyboardHandedBack, this, [this] { popupHandedBack_ = true; });
}

void MainWindow::runCommand(int number) {
    hideTip();
    tipTimer_.stop();
    const auto control = static_cast<Control>(number);
    // Text from another program goes in without Editor::command, so the effects that command would
    // have returned are given by hand.
    if (control == Control::Paste && pasteFromOtherPrograms()) {
        afterCommand(number, {.focusToMainWindow = true});
        return;
    }
    afterCommand(number, editor_.command(number));
    // Published after the command has run, when the editor's clipboard holds the new text.
    if (control == Control::Copy || control == Control::Cut) publishClipboard();
}

bool MainWindow::pasteFromOtherPrograms() {
    QString text = QGuiApplication::clipboard()->text();
    // Text equal to what was published last came from this editor. The false result sends the
    // caller on to the editor's own paste; an empty clipboard does the same.
    if (text.isEmpty() || text == publishedClipboard_) return false;
    // Windows line ends become single ones: "A\r\nB" is pasted as "A\nB".
    editor_.pasteText(text.replace("\r\n", "\n").toStdString());
    return true;
}

// The text is remembered before it goes out, so pasteFromOtherPrograms can tell it from another
// program's.
void MainWindow::publishClipboard() {
    publishedClipboard_ = QString::fromStdString(editor_.clipboardText());
    QGuiApplication::clipboard()->setText(publishedClipboard_);
}

void MainWindow::listNotified(int number) {
    hideTip();
    tipTimer_.stop();
    PaletteList* list = palettes_->toolBar()->list(number);
    // -1 when no row is selected. Otherwise the value passed on is the row's item data, not its
    // position in the list.
    int index = list->currentIndex();
    // A list showing no selection applies the value the editor holds for it.
    CommandEffects effects = index < 0 ? editor_.command(number)
                                       : editor_.selectListValue(static_cast<Control>(number),
                                                                 list->itemData(index).toInt());
    afterCommand(number, effects);
}

void MainWindow::afterCommand(int number, CommandEffects effects) {
    showEditorState(number);
    // Taking the focus closes the pop-ups through focusInEvent. So without a request from the
    // command it is taken only when this window is inactive and no pop-up is open.
    if (effects.focusToMainWindow || (!isActiveWindow() && !anyPopupVisible())) {
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    }
    // Opened after the main window is activated, so that the new window ends up in front.
    if (effects.openHelp) openHelp();
    if (effects.openPlayWindow)
        openPlayWindow(static_cast<Control>(number) == Control::PlayAll
                           ? PlayWindow::Played::AllMessages
                           : PlayWindow::Played::OneMessage);
    if (effects.openRunsDialog) openRunsDialog();
}

// Refreshes as the Send All button would but skips afterCommand, so a send at a change time does
// not pull this window to the front or take the keyboard.
void MainWindow::sendAllOnSchedule() {
    hideTip();
    editor_.sendAllOnSchedule();
    showEditorState(static_cast<int>(Control::SendAll));
}

void MainWindow::showEditorState(int number) {
    showPaletteState();
    syncPopups(number);
    surface_->setGeometry(
        QRect(kSurfaceOrigin, QSize(editor_.surface().width, editor_.surface().height)));
    surface_->showScrollPosition();
    surface_->update();
    sample_->update();
    invalidateStatus();
    // A message left, inserted or deleted: the rules shown are those of the message now edited.
    showRuns();
}

void MainWindow::showPaletteState() {
    palettes_->showState();
    sample_->update();
}

// Hiding follows the editor's state whatever led to the call; showing also needs one of the three
// Open commands. A palette closed by hidePopups therefore stays closed when a list is changed,
// even if the state still has it as shown. Callers pass 0 when no command is behind the call.
void MainWindow::syncPopups(int openedBy) {
    const PaletteState& state = editor_.palette();
    bool twoRows = editor_.fontPaletteTwoRows();
    // The font palette has two windows, and twoRows lets at most one of them count as shown; the
    // other is hidden when the number of rows changes.
    for (auto [which, shown] : {std::pair{Popup::Colour, state.colourPaletteShown},
                                std::pair{Popup::FontOneRow, state.fontPaletteShown && !twoRows},
                                std::pair{Popup::FontTwoRows, state.fontPaletteShown && twoRows},
                                std::pair{Popup::Animation, state.animationPaletteShown}}) {
        if (!shown) {
            if (PaletteWindow* window = palettes_->madePopup(which)) window->hide();
        } else if (isOpenCommand(openedBy) && !palettes_->popupVisible(which)) {
            PaletteWindow* window = palettes_->popup(which);
            // Placed before it shows, so it does not appear in one spot and jump to another.
            palettes_->place(which, PopupPlacement::Opened, placementInput(), editor_.settings());
            window->show();
            window->raise();
        }
    }
}

// Hides the windows and leaves the editor's palette state as it is; the next Open command can show
// them again.
void MainWindow::hidePopups() {
    for (Popup which : {Popup::Colour, Popup::FontOneRow, Popup::FontTwoRows, Popup::Animation})
        if (PaletteWindow* window = palettes_->madePopup(which)) window->hide();
}

bool MainWindow::anyPopupVisible() const {
    for (Popup which : {Popup::Colour, Popup::FontOneRow, Popup::FontTwoRows, Popup::Animation})
        if (palettes_->popupVisible(which)) return true;
    return false;
}

PlacementInput MainWindow::placementInput() const {
    QRect frame = frameGeometry();
    QScreen* s = screen();
    // 768 stands in for the screen's height when Qt knows no screen for the window.
    return {frame.x(), frame.y(), height(), s ? s->geometry().height() : 768,
            palettes_->largeText()};
}

// Lays out the bars, the sample and the status labels for the present size. It also runs when the
// rules' text changes, since the labels' places depend on its width.
void MainWindow::placeChildren() {
    const int h = height();
    // The editor must have the new size first: the surface's width and height are read back from
    // it just below.
    editor_.resize(width(), h);
    surface_->setGeometry(
        QRect(kSurfaceOrigin, QSize(editor_.surface().width, editor_.surface().height)));
    auto place = [](QWidget* widget, Rect r) { widget->setGeometry(qRect(r)); };
    place(palettes_->messageBar(), messageBarRect(h));
    place(palettes_->toolBar(), toolBarRect(h));
    place(sample_, sampleWindowRect(h, sample_->width(), sample_->height()));
    const QFontMetrics metrics(statusFont_);
    const QString runs = runsStatus_->text();
    // The middle of the status line is shared by the sign's standing and the rules, so the hint
    // and the rules are measured first. Without rules the width passed is 0.
    const StatusMiddle middle = statusMiddle(width(), h, metrics.horizontalAdvance(helpHint()),
                                             runs.isEmpty() ? 0 : metrics.horizontalAdvance(runs),
                                             isEightLineSign(editor_.settings().protocol));
    place(signStatus_, middle.standing);
    place(runsStatus_, middle.runs);
    for (Popup which : {Popup::Colour, Popup::FontOneRow, Popup::FontTwoRows, Popup::Animation})
        if (palettes_->popupVisible(which))
            palettes_->place(which, PopupPlacement::Followed, placementInput(), editor_.settings());
    // Recorded after the bars have their new places; the tip rectangles would otherwise be those
    // of the old layout.
    recordTipRectangles();
    update();
}

void MainWindow::resizeEvent(QResizeEvent*) { placeChildren(); }

// Child widgets move along by themselves, but pop-ups are placed from the frame's position and tip
// rectangles are in screen coordinates, so both are worked out again.
void MainWindow::moveEvent(QMoveEvent*) {
    for (Popup which : {Popup::Colour, Popup::FontOneRow, Popup::FontTwoRows, Popup::Animation})
        if (palettes_->popupVisible(which))
            palettes_->place(which, PopupPlacement::Followed, placementInput(), editor_.settings());
    recordTipRectangles();
}

void MainWindow::focusInEvent(QFocusEvent*) {
    surface_->setCaretVisible(true);
    // The keyboard coming back from elsewhere closes the pop-ups; a pop-up handing back the
    // keyboard it was given by mistake keeps itself open.
    if (!std::exchange(popupHandedBack_, false)) hidePopups();
}

void MainWindow::focusOutEvent(QFocusEvent*) { surface_->setCaretVisible(false); }

bool MainWindow::focusNextPrevChild(bool) { return false; }  // Tab is a key of the text

void MainWindow::recordTipRectangles() {
    for (std::size_t k = 0; k < kTipControls.size(); ++k)
        if (QWidget* c = palettes_->control(kTipControls[k])) tips_.controlRects[k] = screenRect(c);
    // Not made until it is needed, so there may be no colour buttons to record.
    PaletteWindow* colour = palettes_->madePopup(Popup::Colour);
    if (!colour) return;
    for (int i = 0; i < kColourTipButtons; ++i)
        if (QWidget* c = colour->control(kFirstColourTipButton + i))
            tips_.colourRects[static_cast<std::size_t>(i)] = screenRect(c);
}

void MainWindow::tipTick() {
    bool colourShown = palettes_->popupVisible(Popup::Colour);
    // Opening the colour palette does not resize or move this window, so its buttons are recorded
    // here while it is shown.
    if (colourShown) recordTipRectangles();
    QPoint pointer = QCursor::pos();
    TipTick tick = tips_.tick({pointer.x(), pointer.y()}, anyPopupVisible(), colourShown);
    if (tick.action == TipTick::Action::Show) {
        std::string_view text = tick.kind == TipKind::Colour
                                    ? colourName(tick.index)
                                    : tipText(editor_.settings().language(), tick.index);
        // Centred under the control, a little to the left: edges at 100 and 120 give (100 - 3 +
        // 120) / 2 = 108. The length is passed along because a string_view need not end in a zero.
        tip_->showText(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())),
                       QPoint((tick.area.left - 3 + tick.area.right) / 2, tick.area.bottom));
    } else if (tick.action == TipTick::Action::Hide) {
        tip_->hide();
    }
    if (tick.stopTimer) tipTimer_.stop();
}

// Starting a running timer begins its interval again, so a tick comes once the pointer has rested
// for that long.
void MainWindow::restartTipTimer() { tipTimer_.start(kTipRestartMs); }

void MainWindow::hideTip() {
    tip_->hide();
    tips_.hide();
}

void MainWindow::mouseMoveEvent(QMouseEvent*) {
    hideTip();
    restartTipTimer();
}

void MainWindow::paletteMouseMove(QPoint global) {
    // A tip stays while the pointer moves within a control that has one, or while a pop-up is
    // open; elsewhere on a bar it goes.
    if (!anyPopupVisible() && !tips_.overControl({global.x(), global.y()})) hideTip();
    restartTipTimer();
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const int vk = virtualKey(*event);
    // An accelerator uses up the key: the editor gets neither its key-down nor its characters, so
    // nothing is typed besides.
    if (const std::optional<Control> accelerator =
            acceleratorCommand(vk, event->modifiers().testFlag(Qt::ShiftModifier))) {
        runCommand(static_cast<int>(*accelerator));
        return;
    }
    // The key-down goes first, for commands and states such as Shift; the characters it types
    // follow. Navigation keys give no characters and end here.
    editor_.keyDown(vk);
    for (int code : characterCodes(*event)) {
        // Another program's text replaces the editor's own paste; when there is none, the code
        // goes on to the editor as usual.
        if (code == kKeyPaste && pasteFromOtherPrograms()) continue;
        editor_.character(code);
        if (code == kKeyCopy || code == kKeyCut) publishClipboard();
    }
    // Esc closes the open pop-up palette; no key opens one.
    syncPopups(0);
    // showRuns reads the schedule from disk, so it is called when a key has led to another message
    // and not at every stroke.
    if (editor_.buffer().currentMessage != runsShownFor_) showRuns();
    surface_->restartBlink();
    surface_->showScrollPosition();
    invalidateStatus();
}

void MainWindow::keyReleaseEvent(QKeyEvent* event) {
    // A held key sends releases between its repeats. Skipping those keeps Shift or Ctrl down for
    // the editor until the real release.
    if (!event->isAutoRepeat()) editor_.keyUp(virtualKey(*event));
}

QString MainWindow::statusLine() const {
    const MessageBuffer& buffer = editor_.buffer();
    StatusInput input{editor_.settings().protocol,
                      buffer.headerMode,
                      buffer.currentMessage,
                      editor_.lastMessageNumber(),
                      breakCountBefore(buffer, buffer.caret),
                      editor_.settings().linesPerPage};
    return QString::fromStdString(statusText(input));
}

QString MainWindow::helpHint() const {
    std::string_view hint = familyText(editor_.settings().language(), Family::Info,
                                       static_cast<int>(InfoKind::HelpHint));
    return QString::fromUtf8(hint.data(), static_cast<qsizetype>(hint.size()));
}

StatusLinePlaces MainWindow::statusLinePlaces() const {
    // Written with the namespace because this member hides the free function of the same name.
    return signcast::statusLinePlaces(width(), height(),
                                      isEightLineSign(editor_.settings().protocol));
}

void MainWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const StatusLinePlaces places = statusLinePlaces();
    painter.setPen(Qt::black);
    painter.drawLine(0, places.barsRule, width(), places.barsRule);
    painter.drawLine(0, places.statusRule, width(), places.statusRule);
    painter.setFont(statusFont_);
    if (places.hint)
        painter.drawText(qRect(*places.hint), Qt::AlignLeft | Qt::AlignTop, helpHint());
    painter.drawText(qRect(places.numbers), Qt::AlignLeft | Qt::AlignTop, statusLine());
}

void MainWindow::drawMessageNumber(QPainter& painter) {
    painter.setFont(statusFont_);
    painter.setPen(Qt::black);
    const MessageBuffer& buffer = editor_.buffer();
    painter.drawText(
        QRect(kMessageNumberOrigin, QSize(70, 18)), Qt::AlignLeft | Qt::AlignTop,
        QString::fromStdString(messageNumberText(buffer.currentMessage, buffer.headerMode)));
}

void MainWindow::showSignStanding() {
    SignStanding standing = signStanding(editor_);
    // The editor's standing is completed with the time kept here, so a refresh from the status
    // handler does not lose it.
    standing.nextScheduledSend = nextScheduledSend_;
    signStatus_->showStanding(editor_.settings().language(), standing);
}

void MainWindow::setNextScheduledSend(std::optional<WallMinute> next) {
    nextScheduledSend_ = next;
    showSignStanding();
}

void MainWindow::invalidateStatus() {
    update(qRect(statusLinePlaces().numbersRepaint));
    palettes_->messageBar()->update(QRect(90, 0, 70, 20));
}

void MainWindow::openHelp() {
    QUrl page = helpStartPage(editor_.settings().helpDir, resources_);
    // openHelp_, when set, takes the place of the desktop's opener. If the one used reports
    // failure, the guide opens in a window of the editor's own, which is made once and kept.
    if (openHelp_ ? openHelp_(page) : QDesktopServices::openUrl(page)) return;
    if (!help_) help_ = new HelpWindow(this);
    help_->showPage(page);
}

void MainWindow::openPlayWindow(PlayWindow::Played played) {
    // Made at the first use and used again afterwards, so the signal is connected once.
    if (!play_) {
        play_ = new PlayWindow(editor_, this);
        // Closed, it gives the keyboard back to the text.
        connect(play_, &PlayWindow::closed, this, [this] {
            activateWindow();
            setFocus(Qt::OtherFocusReason);
        });
    }
    play_->playBuilt(played);
    play_->show();
    play_->raise();
    play_->activateWindow();
    play_->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showRuns() {
    const int message = editor_.buffer().currentMessage;
    // Noted before the early return below; otherwise two messages with the same rules would have
    // keyPressEvent read the file at each key.
    runsShownFor_ = message;
    // A damaged file is reported where it is used; the status line only shows no rules.
    const ScheduleRead read = readSchedule(editor_.workspace());
    const QString text = QString::fromStdString(
        runsSummary(read.schedule.rules(message), editor_.settings().language()));
    // With the same text the labels keep their places, so the layout is left alone.
    if (text == runsStatus_->text()) return;
    runsStatus_->setText(text);
    runsStatus_->setToolTip(text);
    placeChildren();
}

void MainWindow::openRunsDialog() {
    // One dialog at a time: a second request brings the open one forward and keeps the choices
    // made in it.
    if (runs_) {
        runs_->raise();
        runs_->activateWindow();
        return;
    }
    const std::filesystem::path& workspace = editor_.workspace();
    ScheduleRead read = readSchedule(workspace);
    // The dialog would have to start from rules that could not be read, so the damage is reported
    // instead.
    if (!read.ok()) {
        editor_.reports().scheduleDamaged(schedulePath(workspace), read.problem);
        return;
    }
    // The week shows the messages that are on as their files hold them, the one edited saved
    // first as Send All saves it.
    editor_.saveEdited();
    const Language language = editor_.settings().language();
    WeekPicture week;
    // The messages are read through a buffer of their own, which leaves the edited one and its
    // caret alone.
    auto scratch = std::make_unique<MessageBuffer>(editor_.settings().colourModel());
    week.messages = messagesOn(*scratch, editor_.files());
    const WallMinute now = wallMinuteOf(SystemClock().now());
    week.now = now;
    // The picture covers the week that holds today: on a Wednesday it starts two days back.
    week.firstDay = mondayOf(dayOf(now));
    for (int d = 0; d < 7; ++d) week.dayNames[static_cast<std::size_t>(d)] = dayName(language, d);
    const int message = editor_.buffer().currentMessage;
    // The closure owns copies of the schedule and the week, since it outlives this function. A
    // call starts from the stored schedule and swaps in the rules being tried for this message, so
    // nothing is saved by drawing.
    auto draw = [schedule = read.schedule, week, message](const std::vector<RunRule>& rules) {
        Schedule shown = schedule;
        shown.setRules(message, rules);
        return weekImage(shown, week);
    };
    runs_ = new RunsDialog(language, message + 1, read.schedule.rules(message), draw, this);
    runs_->setAttribute(Qt::WA_DeleteOnClose);
    RunsDialog* dialog = runs_;
    // The message's number is captured, so the rules go to the message the dialog was opened for
    // even if another is current by then.
    connect(dialog, &QDialog::finished, this, [this, dialog, message](int result) {
        // Cleared first, because the dialog deletes itself after closing; the captured pointer
        // serves for the rest of this handler.
        runs_ = nullptr;
        if (result == QDialog::Accepted)
            if (auto rules = dialog->rules())
                saveRunRules(editor_.workspace(), message, *rules, editor_.reports());
        showRuns();
        activateWindow();
        setFocus(Qt::OtherFocusReason);
    });
    // Returns at once; the handler above does the saving when the dialog finishes.
    runs_->open();
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The window keeps painting during a transfer; closing then would save and reload the message
    // under the transfer's feet.
    if (ui_.busy()) {
        event->ignore();
        return;
    }
    const QRect frame = frameGeometry();
    // -1 when the list shows no selection, and then close gets no zoom value.
    const int zoom =
        palettes_->toolBar()->list(static_cast<int>(Control::ZoomList))->currentIndex();
    if (editor_.close({frame.x(), frame.y(), frame.x() + frame.width(), frame.y() + frame.height()},
                      zoom >= 0 ? std::optional<int>(zoom) : std::nullopt) == Closing::StayOpen) {
        event->ignore();
        return;
    }
    hidePopups();
    tip_->hide();
    if (help_) help_->close();
    if (play_) play_->close();
    // Ends through the finished handler, which drops the rules not yet accepted and clears runs_.
    if (runs_) runs_->reject();
    tipTimer_.stop();
    event->accept();
}

}  // namespace signcast
