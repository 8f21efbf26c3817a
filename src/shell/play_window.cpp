/*
 * Turns what the editor last built into a moving picture of the sign and ties the controls to one
 * playback state. playBuilt() and playAtChoice() fix the moment to play and end in start(), which
 * makes the player, the timeline and the canvas anew, in that order. From then on the timeline
 * holds the position: ticks, buttons, slider and lists change it, and showMoment() then draws the
 * face and brings the controls into line. `showing_` marks slider changes made by the window
 * itself, so they are not taken for the user's. runTimer() must follow a change of the playing
 * state.
 */
#include "shell/play_window.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionSlider>
#include <cmath>

#include "schedule/schedule_filter.h"
#include "schedule/schedule_warnings.h"
#include "shell/surface_widgets.h"
#include "sign/play_setup.h"

namespace signcast {
namespace {

// A frame at about 60 a second: the face changes no faster than that.
constexpr int kTickMs = 16;
constexpr int kListRows = 6;
constexpr int kListMinimumWidth = 300;
constexpr int kFaceRoom = 48;  // the window's frame and margins beside the face

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Rounds to the nearest, so a product that lands just under a whole number does not lose a
// millisecond: 1.2346 s gives 1235.
int milliseconds(double seconds) { return static_cast<int>(std::lround(seconds * 1000)); }

QDateTime qDateTime(const LocalTime& t) {
    return QDateTime(QDate(t.year, t.month, t.day), QTime(t.hour, t.minute));
}

// Qt numbers the days 1 for Monday to 7 for Sunday; the remainder turns Sunday into 0 and leaves
// Monday to Saturday as 1 to 6. The seconds are set to 0, as the picker shows none.
LocalTime localTime(const QDateTime& moment) {
    const QDate d = moment.date();
    const QTime t = moment.time();
    return {d.year(), d.month(), d.day(), t.hour(), t.minute(), 0, d.dayOfWeek() % 7};
}

}  // namespace

TimeLineSlider::TimeLineSlider(QWidget* parent) : QSlider(Qt::Horizontal, parent) {
    setFocusPolicy(Qt::NoFocus);
    setMinimumHeight(28);
}

void TimeLineSlider::setMarks(std::vector<int> milliseconds) {
    marks_ = std::move(milliseconds);
    update();
}

// The handle's centre travels from half a handle inside the left edge to half a handle inside the
// right one, so a mark is placed on that shorter span. With a width of 300, a handle of 20 and a
// range of 0 to 10000, the value 5000 gives 10 + 140 = 150.
int TimeLineSlider::markX(int milliseconds) const {
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect handle =
        style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int span = width() - handle.width();
    return handle.width() / 2 +
           QStyle::sliderPositionFromValue(minimum(), maximum(), milliseconds, span, false);
}

// The slider paints first, or it would cover the marks. Each mark is two short strokes, at the top
// and bottom edges, which leave the middle to the groove.
void TimeLineSlider::paintEvent(QPaintEvent* event) {
    QSlider::paintEvent(event);
    QPainter painter(this);
    painter.setPen(QPen(QColor(0x20, 0x60, 0xC0), 2));
    for (int mark : marks_) {
        const int x = markX(mark);
        painter.drawLine(x, 0, x, 6);
        painter.drawLine(x, height() - 6, x, height());
    }
}

SignFaceView::SignFaceView(QWidget* parent) : QWidget(parent) {
    // Qt does not clear the background before a paint, which avoids flicker at every frame. It
    // relies on show() making the view exactly as large as the face.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

// Keeps only the address, so the image must not go away while the view may still paint. start()
// replaces the canvas, and the showMoment() at its end passes the new image before another paint
// event can run.
void SignFaceView::show(const Image& face) {
    face_ = &face;
    setFixedSize(face.width, face.height);
    update();
}

void SignFaceView::paintEvent(QPaintEvent*) {
    if (!face_) return;
    QPainter painter(this);
    painter.drawImage(0, 0, imageView(*face_));
}

PlayWindow::PlayWindow(Editor& editor, QWidget* parent)
    : QWidget(parent, Qt::Dialog), editor_(editor), language_(editor.settings().language()) {
    setWindowTitle(qText(playText(language_, PlayTextKind::Title)));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);

    faceView_ = new SignFaceView(this);
    auto button = [this](PlayTextKind kind) {
        auto* b = new QPushButton(qText(playText(language_, kind)), this);
        // The window keeps the keyboard: Space is play and pause, wherever the pointer was.
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    playButton_ = button(PlayTextKind::Pause);
    stepButton_ = button(PlayTextKind::Step);
    speedOne_ = new QPushButton(QStringLiteral("x1"), this);
    speedTwo_ = new QPushButton(QStringLiteral("x2"), this);
    // The group is exclusive by default, so checking one speed releases the other. The two radio
    // buttons need no group: they exclude each other because they share a parent.
    auto* speeds = new QButtonGroup(this);
    for (QPushButton* b : {speedOne_, speedTwo_}) {
        b->setCheckable(true);
        b->setFocusPolicy(Qt::NoFocus);
        speeds->addButton(b);
    }
    speedOne_->setChecked(true);
    time_ = new QLabel(this);
    timeLine_ = new TimeLineSlider(this);
    auto list = [this] {
        auto* l = new QListWidget(this);
        l->setFocusPolicy(Qt::NoFocus);
        l->setFixedHeight(l->fontMetrics().height() * kListRows + 2 * l->frameWidth());
        l->setMinimumWidth(kListMinimumWidth);
        // A long warning breaks onto a second row rather than hiding behind a scroll bar.
        l->setWordWrap(true);
        l->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        return l;
    };
    pages_ = list();
    warnings_ = list();
    loop_ = new QLabel(this);
    atNow_ = new QRadioButton(qText(playText(language_, PlayTextKind::AtNow)), this);
    atPicked_ = new QRadioButton(qText(playText(language_, PlayTextKind::AtPicked)), this);
    atPicker_ = new QDateTimeEdit(this);
    atPicker_->setDisplayFormat(QStringLiteral("yyyy-MM-dd HH:mm"));
    atPicker_->setCalendarPopup(true);
    // Checked before the signals are connected below, so that making the window does not already
    // build and play a programme.
    atNow_->setChecked(true);

    auto* controls = new QHBoxLayout;
    controls->addWidget(playButton_);
    controls->addWidget(stepButton_);
    controls->addSpacing(12);
    controls->addWidget(new QLabel(qText(playText(language_, PlayTextKind::Speed)), this));
    controls->addWidget(speedOne_);
    controls->addWidget(speedTwo_);
    controls->addStretch();
    controls->addWidget(time_);
    auto* at = new QHBoxLayout;
    at->addWidget(new QLabel(qText(playText(language_, PlayTextKind::At)), this));
    at->addWidget(atNow_);
    at->addWidget(atPicked_);
    at->addWidget(atPicker_);
    at->addStretch();
    auto* lists = new QGridLayout;
    lists->addWidget(new QLabel(qText(playText(language_, PlayTextKind::Pages)), this), 0, 0);
    lists->addWidget(new QLabel(qText(playText(language_, PlayTextKind::Warnings)), this), 0, 1);
    lists->addWidget(pages_, 1, 0);
    lists->addWidget(warnings_, 1, 1);
    lists->addWidget(loop_, 2, 0);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(faceView_, 0, Qt::AlignHCenter);
    layout->addLayout(controls);
    layout->addLayout(at);
    layout->addWidget(timeLine_);
    layout->addLayout(lists);

    connect(playButton_, &QPushButton::clicked, this, &PlayWindow::togglePlaying);
    connect(stepButton_, &QPushButton::clicked, this, &PlayWindow::step);
    connect(speedOne_, &QPushButton::clicked, this, [this] {
        if (timeline_) timeline_->setSpeed(1);
    });
    connect(speedTwo_, &QPushButton::clicked, this, [this] {
        if (timeline_) timeline_->setSpeed(2);
    });
    // valueChanged also comes from the window's own setValue() and setRange(). Without the check
    // each frame would scrub the playback to its own position, rounded to a millisecond.
    connect(timeLine_, &QSlider::valueChanged, this, [this](int value) {
        if (!showing_) scrubTo(value / 1000.0);
    });
    connect(pages_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (timeline_)
            scrubTo(timeline_->pages()[static_cast<std::size_t>(pages_->row(item))].start);
    });
    // Rows match the timeline's warnings only at the front of the list. With two readability
    // warnings and one from the programme, rows 0 and 1 jump to a page and row 2 does nothing; nor
    // does the line that says there are no warnings.
    connect(warnings_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = warnings_->row(item);
        if (!timeline_ || row < 0 || static_cast<std::size_t>(row) >= timeline_->warnings().size())
            return;
        timeline_->jumpTo(timeline_->warnings()[static_cast<std::size_t>(row)]);
        showMoment();
    });
    // Both radio buttons emit toggled when the choice changes; acting only on the one switched on
    // builds the programme once.
    connect(atNow_, &QRadioButton::toggled, this, [this](bool on) {
        if (on) playAtChoice();
    });
    connect(atPicked_, &QRadioButton::toggled, this, [this](bool on) {
        atPicker_->setEnabled(on);
        if (on) playAtChoice();
    });
    connect(atPicker_, &QDateTimeEdit::dateTimeChanged, this, [this] {
        if (atPicked_->isChecked()) playAtChoice();
    });
    timer_.setInterval(kTickMs);
    connect(&timer_, &QTimer::timeout, this, &PlayWindow::tick);
}

PlayWindow::~PlayWindow() = default;

void PlayWindow::playBuilt(Played played) {
    played_ = played;
    moment_ = SystemClock().now();
    {
        // Without the blockers, going back to "now" after a picked time would run playAtChoice()
        // and build again what the caller has just built.
        const QSignalBlocker now(atNow_), picked(atPicked_), picker(atPicker_);
        atNow_->setChecked(true);
        atPicker_->setDateTime(qDateTime(moment_));
    }
    // A message played alone runs whatever the programme says.
    for (QWidget* w : std::initializer_list<QWidget*>{atNow_, atPicked_})
        w->setEnabled(played == Played::AllMessages);
    // Done by hand, because the blocked signal of `atPicked_` would otherwise have switched the
    // picker off.
    atPicker_->setEnabled(false);
    start();
}

void PlayWindow::playAtChoice() {
    if (played_ != Played::AllMessages) return;
    // Built as Send All builds it at that moment, through the same programme filter.
    SystemClock now;
    FixedClock picked(localTime(atPicker_->dateTime()));
    // The cast gives both branches the type Clock, so `clock` refers to the chosen object itself.
    // Both clocks are locals that outlive the filter using them.
    const Clock& clock = atPicked_->isChecked() ? static_cast<const Clock&>(picked) : now;
    moment_ = clock.now();
    ScheduleFilter filter(editor_.workspace(), clock, editor_.reports());
    editor_.buildPlayAll(filter);
    start();
}

void PlayWindow::start() {
    const Settings& settings = editor_.settings();
    // The editor's zoom, as far as the face fits the screen.
    int level = editor_.palette().zoomIndex;
    const QScreen* where = screen();
    // Steps down from the editor's zoom until the face fits. On a screen with 1920 pixels
    // available the room is 1872, so a sign 320 dots wide is refused at a pitch of 6 (1920) and
    // accepted at 5 (1600). Level 0 is taken even when it does not fit.
    const int room = where ? where->availableGeometry().width() - kFaceRoom : settings.xres * 6;
    while (level > 0 && settings.xres * zoomFor(level).pitch > room) --level;
    zoom_ = zoomFor(level);
    // The timeline was made from the old player, so it goes before that player is destroyed on the
    // next line.
    timeline_.reset();
    player_ = std::make_unique<Player>(playerSignFor(settings), editor_.fonts(), moment_,
                                       animationPictures(settings, editor_.bitmaps()));
    // An empty transmission never reaches playTransmission(). In either failing case the player
    // gets an empty one, so the timeline and canvas still exist and the window stays usable, but
    // paused.
    const bool played = !editor_.playedTransmission().empty() &&
                        playTransmission(
                            editor_.playedTransmission(), signModelFor(settings),
                            [](const std::string&) {}, *player_);
    if (!played) player_->play(std::span<const std::uint8_t>{});
    timeline_.emplace(*player_, editor_.playedMessages());
    canvas_ = std::make_unique<RasterCanvas>(settings.xres * zoom_.pitch,
                                             settings.yres * zoom_.pitch, noBitmaps_);
    // Sets the loop label too, so the "nothing to play" text has to come after it.
    fillLists();
    if (!played) loop_->setText(qText(playText(language_, PlayTextKind::NothingToPlay)));
    speedOne_->setChecked(true);
    timeline_->setPlaying(played);
    showMoment();
    runTimer();
}

void PlayWindow::fillLists() {
    pages_->clear();
    warnings_->clear();
    std::vector<int> marks;
    for (const PageMark& mark : timeline_->pages()) {
        pages_->addItem(QString::fromStdString(timeline_->pageText(language_, mark)));
        marks.push_back(milliseconds(mark.start));
    }
    for (const ReadabilityWarning& warning : timeline_->warnings())
        warnings_->addItem(QString::fromStdString(timeline_->warningText(language_, warning)));
    // The programme's warnings follow the pages' ones; they lead to no page. A damaged schedule
    // was reported as Play All was built.
    if (played_ == Played::AllMessages) {
        const ScheduleRead read = readSchedule(editor_.workspace());
        if (read.ok())
            for (const ScheduleWarning& warning :
                 scheduleWarnings(read.schedule, editor_.playedMessagesOn(), wallMinuteOf(moment_)))
                warnings_->addItem(
                    QString::fromStdString(scheduleWarningMessage(language_, warning)));
    }
    if (warnings_->count() == 0)
        warnings_->addItem(qText(playText(language_, PlayTextKind::NoWarnings)));
    loop_->setText(QString::fromStdString(timeline_->loopText(language_)));
    // A shorter loop can pull the slider's value down, for instance from 12000 to 8000, and that
    // emits valueChanged; the flag keeps it from scrubbing the new timeline.
    showing_ = true;
    timeLine_->setRange(0, milliseconds(timeline_->loopSeconds()));
    showing_ = false;
    timeLine_->setMarks(std::move(marks));
}

// Valid only after playBuilt(), since the canvas is first made in start().
const Image& PlayWindow::face() const { return canvas_->image(); }

void PlayWindow::togglePlaying() {
    if (!timeline_) return;
    // A loop of no length cannot be set playing, so with nothing to play the button stays on Play.
    timeline_->setPlaying(!timeline_->playing() && timeline_->loopSeconds() > 0);
    showMoment();
    runTimer();
}

void PlayWindow::step() {
    if (!timeline_) return;
    timeline_->step();
    showMoment();
    runTimer();
}

void PlayWindow::scrubTo(double seconds) {
    if (!timeline_) return;
    timeline_->scrubTo(seconds);
    showMoment();
}

void PlayWindow::runTimer() {
    if (timeline_ && timeline_->playing() && isVisible()) {
        // Measures afresh from here, so a pause of ten seconds is not added to the playback at the
        // first tick.
        wall_.start();
        timer_.start();
    } else {
        timer_.stop();
    }
}

void PlayWindow::tick() {
    // Advances by the time really passed, not by the timer's interval: a tick that comes after 40
    // ms moves the playback 0.04 s, so late ticks drop frames but keep the speed. The timeline
    // needs no check, as runTimer() starts the timer only when there is one.
    timeline_->advance(static_cast<double>(wall_.restart()) / 1000);
    showMoment();
}

void PlayWindow::showMoment() {
    if (!timeline_) return;
    player_->draw(timeline_->elapsed(), *canvas_, zoom_);
    faceView_->show(canvas_->image());
    const double position = timeline_->position();
    showing_ = true;
    timeLine_->setValue(milliseconds(position));
    showing_ = false;
    time_->setText(QString::fromStdString(timeline_->positionText()));
    playButton_->setText(qText(
        playText(language_, timeline_->playing() ? PlayTextKind::Pause : PlayTextKind::Play)));
    const int page = timeline_->pageAt(position);
    // A negative page leaves the selection alone, and the row is set only when the page changes,
    // not at every frame.
    if (page >= 0 && page != pages_->currentRow()) pages_->setCurrentRow(page);
}

void PlayWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Space:
            togglePlaying();
            break;
        case Qt::Key_Escape:
            close();
            break;
        case Qt::Key_Right:
            step();
            break;
        default:
            QWidget::keyPressEvent(event);
    }
}

void PlayWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // start() may have run while the window was still hidden, when runTimer() refuses to start the
    // timer; playing begins here.
    runTimer();
}

void PlayWindow::hideEvent(QHideEvent* event) {
    // The timeline's playing state is left as it is, so a window shown again carries on from the
    // same position.
    timer_.stop();
    QWidget::hideEvent(event);
}

void PlayWindow::closeEvent(QCloseEvent* event) {
    timer_.stop();
    event->accept();
    // Comes last, so that whoever receives it finds the timer already stopped.
    emit closed();
}

}  // namespace signcast
