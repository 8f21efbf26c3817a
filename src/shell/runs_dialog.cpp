/*
 * Lets the user edit one message's run rules as rows of controls, and saves a list of rules to the
 * workspace's schedule. Rules enter the rows through rowFromRule(); each edit calls changed(),
 * which reads the rows back with rowOf() and ruleFromRow() and sets the note, the buttons and the
 * week picture from the result. rules() reads the rows the same way for the caller. saveRunRules()
 * needs no dialog: it writes the schedule file first and only then the timer units that depend on
 * it.
 */
#include "shell/runs_dialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QToolButton>
#include <algorithm>

#include "platform/program_files.h"
#include "schedule/schedule.h"
#include "schedule/timer_units.h"
#include "shell/surface_widgets.h"
#include "texts/schedule_texts.h"
#include "texts/workspace_texts.h"

namespace signcast {
namespace {

QString qText(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The weekday of the toggle at `place`, Monday first.
int weekdayAt(int place) { return (place + 1) % 7; }

}  // namespace

std::optional<RunRule> ruleFromRow(const RuleRow& row, std::string& stoppedAt) {
    if (row.days == 0) {
        // The empty word is how changed() tells a row without a day from one whose text cannot be
        // read, so anything left from an earlier call must go.
        stoppedAt.clear();
        return std::nullopt;
    }
    // The time and dates are read by the rule reader, so that a row takes what a rule typed
    // anywhere else takes.
    std::string text = row.from + "-" + row.to;
    // A row from 08:00 to 17:30 becomes "08:00-17:30 2026-12-01..2026-12-24" for one year, and
    // "08:00-17:30 every 12-01..12-24" for every year. With any date, the date fields are left
    // out, whatever they hold.
    if (row.dates == DateRange::OneYear) text += " " + row.first + ".." + row.last;
    if (row.dates == DateRange::EveryYear) text += " every " + row.first + ".." + row.last;
    auto rule = parseRule(text, stoppedAt);
    // The text names no days, so the row's toggles decide them after parsing.
    if (rule) rule->days = row.days;
    return rule;
}

RuleRow rowFromRule(const RunRule& rule) {
    RuleRow row;
    row.days = rule.days;
    row.from = formatClock(rule.from);
    row.to = formatClock(rule.to);
    row.dates = rule.dates;
    // Without dates, first and last stay empty, and so do the row's date fields.
    if (rule.dates != DateRange::Always) {
        const bool every = rule.dates == DateRange::EveryYear;
        row.first = formatDate(rule.first, every);
        row.last = formatDate(rule.last, every);
    }
    return row;
}

QImage weekImage(const Schedule& schedule, const WeekPicture& week) {
    // copy() gives the returned image its own pixels, so it does not depend on how long the drawn
    // picture lives.
    return imageView(weekPictureImage(schedule, week)).copy();
}

void saveRunRules(const std::filesystem::path& workspace, int message,
                  const std::vector<RunRule>& rules, Reports& reports) {
    ScheduleRead read = readSchedule(workspace);
    if (!read.ok()) {
        reports.scheduleDamaged(schedulePath(workspace), read.problem);
        return;
    }
    // Unchanged rules end here: the file is not written and no question about timers is asked.
    if (read.schedule.rules(message) == rules) return;
    read.schedule.setRules(message, rules);
    if (std::error_code failure = writeSchedule(workspace, read.schedule)) {
        reports.scheduleNotSaved(schedulePath(workspace), failure);
        return;
    }
    // The units name the workspace by its path as signcast-cli finds it, links resolved.
    std::error_code ignored;
    const std::filesystem::path folder =
        std::filesystem::weakly_canonical(std::filesystem::absolute(workspace, ignored), ignored);
    const std::vector<UnitScope> scopes = installedScopes(folder);
    // The user is asked only when some scope has units installed. A refusal leaves the new
    // schedule saved and the units as they were.
    if (scopes.empty() || !reports.rewriteUnits()) return;
    const std::filesystem::path program = companionProgram("cli", "signcast-cli");
    for (UnitScope scope : scopes) {
        std::filesystem::path where;
        std::string name;
        const std::string problem =
            installWorkspaceUnits(read.schedule, folder, program, scope, where, name);
        // An empty text means success. The first failure is reported and ends the loop; scopes
        // already written stay written, and so does the schedule.
        if (!problem.empty()) {
            reports.unitsNotWritten(problem);
            return;
        }
    }
}

RunsDialog::RunsDialog(Language language, int shownMessage, const std::vector<RunRule>& rules,
                       WeekDrawer drawWeek, QWidget* parent)
    : QDialog(parent), language_(language), drawWeek_(std::move(drawWeek)) {
    setWindowTitle(qText(scheduleText(language, ScheduleText::RunsTitle))
                       .replace(QStringLiteral("%1"), QString::number(shownMessage)));

    auto* rulesSide = new QVBoxLayout;
    rowsLayout_ = new QVBoxLayout;
    rowsLayout_->setSpacing(2);
    rulesSide->addLayout(rowsLayout_);
    add_ = new QPushButton(qText(scheduleText(language, ScheduleText::AddRule)), this);
    connect(add_, &QPushButton::clicked, this, [this] {
        // An empty RuleRow has its own defaults: all seven days, 00:00 to 24:00, any date.
        addRow({});
        changed();
    });
    auto* addLine = new QHBoxLayout;
    addLine->addWidget(add_);
    addLine->addStretch();
    rulesSide->addLayout(addLine);
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    rulesSide->addWidget(note_);
    rulesSide->addStretch();

    auto* weekSide = new QVBoxLayout;
    weekSide->addWidget(new QLabel(qText(scheduleText(language, ScheduleText::WeekCaption)), this));
    week_ = new QLabel(this);
    week_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(week_);
    scroll->setWidgetResizable(true);
    weekSide->addWidget(scroll, 1);

    auto* sides = new QHBoxLayout;
    sides->addLayout(rulesSide);
    sides->addLayout(weekSide, 1);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(qText(scheduleText(language, ScheduleText::Ok)),
                             QDialogButtonBox::AcceptRole);
    buttons->addButton(qText(workspaceText(language, WorkspaceText::Cancel)),
                       QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* all = new QVBoxLayout(this);
    all->addLayout(sides, 1);
    all->addWidget(buttons);

    for (const RunRule& rule : rules) addRow(rowFromRule(rule));
    // One call after all the rows, since addRow() does not read them itself. It needs the add and
    // OK buttons, the note and the week label, so it cannot run earlier, and it draws the first
    // picture even when there are no rules.
    changed();

    // The picture is shown whole where the screen has room beside the rules, and scrolls where
    // it has not.
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QSize room = screen ? screen->availableSize() : QSize(1920, 1080);
    // The label's size hint follows its pixmap, so the picture must already be drawn. A frame 1
    // wide adds 2 * (1 + 1) = 4 to both width and height.
    const QSize picture = week_->sizeHint() + QSize(2, 2) * (scroll->frameWidth() + 1);
    // On a screen 1920 wide the picture may ask for up to 1360, the rest being kept for the rules;
    // on one 700 wide the 140 left is raised to 200. A smaller picture asks only for its own size.
    scroll->setMinimumSize(std::min(picture.width(), std::max(200, room.width() - 560)),
                           std::min(picture.height(), room.height() / 2));
}

// Makes the controls of one row and fills them before connecting their signals, so that building a
// row never calls changed() on a half-made one. The caller calls changed() once it has added its
// rows.
void RunsDialog::addRow(const RuleRow& filled) {
    Row row;
    auto* frame = new QFrame(this);
    frame->setFrameShape(QFrame::StyledPanel);
    row.widget = frame;
    // Days and times on one line, the dates under them, so that the rules leave the week room.
    auto* lines = new QVBoxLayout(frame);
    lines->setContentsMargins(4, 4, 4, 4);
    lines->setSpacing(2);
    auto* when = new QHBoxLayout;
    auto* dates = new QHBoxLayout;
    lines->addLayout(when);
    lines->addLayout(dates);
    when->setSpacing(2);
    for (int place = 0; place < 7; ++place) {
        auto* day = new QToolButton(frame);
        day->setText(qText(dayName(language_, weekdayAt(place))));
        day->setCheckable(true);
        // A day that is on looks like the bars of the week beside it.
        day->setStyleSheet(
            QStringLiteral("QToolButton:checked { background: #2e9e44; color: white; }"));
        // Place 0 reads bit 1, Monday, and place 6 reads bit 0, Sunday. The shift binds tighter
        // than the &, so the bit is moved down before it is masked.
        day->setChecked((filled.days >> weekdayAt(place) & 1) != 0);
        day->setMinimumWidth(32);
        connect(day, &QToolButton::toggled, this, &RunsDialog::changed);
        when->addWidget(day);
        row.days[static_cast<std::size_t>(place)] = day;
    }
    const auto field = [&](QHBoxLayout* line, const std::string& text, int width) {
        auto* edit = new QLineEdit(QString::fromStdString(text), frame);
        edit->setFixedWidth(width);
        connect(edit, &QLineEdit::textChanged, this, &RunsDialog::changed);
        line->addWidget(edit);
        return edit;
    };
    when->addSpacing(8);
    when->addWidget(new QLabel(qText(scheduleText(language_, ScheduleText::From)), frame));
    row.from = field(when, filled.from, 48);
    when->addWidget(new QLabel(qText(scheduleText(language_, ScheduleText::To)), frame));
    row.to = field(when, filled.to, 48);
    when->addStretch();

    row.dates = new QComboBox(frame);
    // The index in this list is cast to and from DateRange, so the items must stay in the order of
    // its values.
    for (ScheduleText text :
         {ScheduleText::AnyDate, ScheduleText::OneYear, ScheduleText::EveryYear})
        row.dates->addItem(qText(scheduleText(language_, text)));
    row.dates->setCurrentIndex(static_cast<int>(filled.dates));
    dates->addWidget(row.dates);
    row.first = field(dates, filled.first, 88);
    dates->addWidget(new QLabel(QStringLiteral(".."), frame));
    row.last = field(dates, filled.last, 88);
    dates->addStretch();
    row.remove = new QPushButton(qText(scheduleText(language_, ScheduleText::RemoveRule)), frame);
    dates->addWidget(row.remove);

    // The frame identifies the row, because a position in rows_ shifts when an earlier row is
    // removed.
    connect(row.remove, &QPushButton::clicked, this, [this, frame] {
        removeRow(frame);
        changed();
    });
    // The row is looked up at the time of the signal: a reference into rows_ would dangle once the
    // vector grows or loses a row.
    connect(row.dates, &QComboBox::currentIndexChanged, this, [this, frame] {
        for (const Row& r : rows_)
            if (r.widget == frame) datesChosen(r);
        changed();
    });
    rowsLayout_->addWidget(frame);
    rows_.push_back(row);
    // The choice was set before its signal was connected, so the date fields are brought into line
    // with it here.
    datesChosen(row);
}

// Dates already typed stay in the disabled fields and count again when the user goes back to a
// range with dates.
void RunsDialog::datesChosen(const Row& row) {
    const auto dates = static_cast<DateRange>(row.dates->currentIndex());
    for (QLineEdit* edit : {row.first, row.last}) {
        edit->setEnabled(dates != DateRange::Always);
        edit->setPlaceholderText(dates == DateRange::EveryYear ? QStringLiteral("12-01")
                                                               : QStringLiteral("2026-12-01"));
    }
}

void RunsDialog::removeRow(QWidget* widget) {
    // The row leaves the list at once, so the changed() that follows no longer reads it. The frame
    // is only deleted later, because this runs inside the click of a button that belongs to it.
    std::erase_if(rows_, [widget](const Row& r) { return r.widget == widget; });
    widget->deleteLater();
}

RuleRow RunsDialog::rowOf(const Row& row) const {
    RuleRow filled;
    // A RuleRow starts with every day on, so the bits are cleared before the checked ones are
    // added: Monday and Sunday alone give 2 | 1 = 3.
    filled.days = 0;
    for (int place = 0; place < 7; ++place)
        if (row.days[static_cast<std::size_t>(place)]->isChecked())
            filled.days = static_cast<std::uint8_t>(filled.days | 1 << weekdayAt(place));
    filled.from = row.from->text().trimmed().toStdString();
    filled.to = row.to->text().trimmed().toStdString();
    filled.dates = static_cast<DateRange>(row.dates->currentIndex());
    filled.first = row.first->text().trimmed().toStdString();
    filled.last = row.last->text().trimmed().toStdString();
    return filled;
}

// All or nothing: one unreadable row gives no list. Having no rows is different, and gives an
// empty list, which is a valid answer.
std::optional<std::vector<RunRule>> RunsDialog::rules() const {
    std::vector<RunRule> out;
    for (const Row& row : rows_) {
        std::string stoppedAt;
        auto rule = ruleFromRow(rowOf(row), stoppedAt);
        if (!rule) return std::nullopt;
        out.push_back(*rule);
    }
    return out;
}

void RunsDialog::changed() {
    // Rows that can be read show in the week while another is being typed.
    std::vector<RunRule> readable;
    QString problem;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        std::string stoppedAt;
        if (auto rule = ruleFromRow(rowOf(rows_[i]), stoppedAt)) {
            readable.push_back(*rule);
        } else if (problem.isEmpty()) {
            const QString number = QString::number(i + 1);
            // Only the first bad row is named, counted from 1: if the second and third both fail,
            // the note speaks of row 2. The word the user typed goes in last, so a "%1" within it
            // is not taken for the row number.
            problem = stoppedAt.empty()
                          ? qText(scheduleText(language_, ScheduleText::NoDay))
                                .replace(QStringLiteral("%1"), number)
                          : qText(scheduleText(language_, ScheduleText::CannotRead))
                                .replace(QStringLiteral("%1"), number)
                                .replace(QStringLiteral("%2"), QString::fromStdString(stoppedAt));
        }
    }
    // Checked again on each change, so the button comes back when a row is removed from a full
    // list.
    add_->setEnabled(static_cast<int>(rows_.size()) < kMaxRulesPerMessage);
    // An empty list of rows is no problem: OK stays enabled, and the note says that there are no
    // rules.
    ok_->setEnabled(problem.isEmpty());
    note_->setText(!problem.isEmpty() ? problem
                   : rows_.empty()    ? qText(scheduleText(language_, ScheduleText::NoRules))
                                      : QString());
    // Drawn even while OK is disabled, and then without the rows that cannot be read.
    week_->setPixmap(QPixmap::fromImage(drawWeek_(readable)));
}

}  // namespace signcast
