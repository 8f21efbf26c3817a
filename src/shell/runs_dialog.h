#pragma once

// The Runs dialog: the current message's run rules as rows (days as seven toggles, from, to,
// optional dates in one year or every year), rows added and removed, and beside them the whole
// workspace's week as the schedule library draws it, drawn again as the rows change.

#include <QDialog>
#include <QImage>
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "schedule/week_picture.h"
#include "texts/reports.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace signcast {

// One row as the user filled it in, before it is read as a rule.
struct RuleRow {
    std::uint8_t days = 0x7F;  // bit w for weekday w, 0 = Sunday
    std::string from = "00:00";
    std::string to = "24:00";
    DateRange dates = DateRange::Always;
    std::string first, last;  // "2026-12-01", or "12-01" every year
};

// A row as a rule, read as the one-line form is. Nothing when it cannot be; `stoppedAt` is then
// the word it stopped at, or empty for a row without a day.
std::optional<RunRule> ruleFromRow(const RuleRow& row, std::string& stoppedAt);
RuleRow rowFromRule(const RunRule& rule);

// The week as the schedule library draws it, for the dialog to show.
QImage weekImage(const Schedule& schedule, const WeekPicture& week);

// Gives message `message` these rules in the workspace's schedule file, read again so that a
// change made meanwhile (by signcast-cli) is kept. A damaged file is reported and left as it is.
// When the programme changed and timers are installed for the workspace, offers to write them
// again, as `signcast-cli schedule install` writes them.
void saveRunRules(const std::filesystem::path& workspace, int message,
                  const std::vector<RunRule>& rules, Reports& reports);

class RunsDialog final : public QDialog {
    Q_OBJECT
public:
    // The week with this message's rules as given, the rest of the programme as it stands.
    using WeekDrawer = std::function<QImage(const std::vector<RunRule>&)>;

    // `message` as the user sees it, from 1.
    RunsDialog(Language language, int shownMessage, const std::vector<RunRule>& rules,
               WeekDrawer drawWeek, QWidget* parent);

    // The rows as rules; nothing while a row cannot be read (the dialog says which and why).
    std::optional<std::vector<RunRule>> rules() const;

    // The controls, for tests and scenarios.
    struct Row {
        QWidget* widget = nullptr;
        std::array<QToolButton*, 7> days{};  // Monday first, as the week is shown
        QLineEdit* from = nullptr;
        QLineEdit* to = nullptr;
        QComboBox* dates = nullptr;  // by DateRange
        QLineEdit* first = nullptr;
        QLineEdit* last = nullptr;
        QPushButton* remove = nullptr;
    };
    int rowCount() const { return static_cast<int>(rows_.size()); }
    const Row& row(int index) const { return rows_[static_cast<std::size_t>(index)]; }
    QPushButton* addButton() const { return add_; }
    QPushButton* okButton() const { return ok_; }
    QLabel* note() const { return note_; }
    QLabel* week() const { return week_; }

private:
    void addRow(const RuleRow& filled);
    void removeRow(QWidget* widget);
    RuleRow rowOf(const Row& row) const;
    void datesChosen(const Row& row);
    // Reads the rows again: the note, OK and the week follow them.
    void changed();

    Language language_;
    WeekDrawer drawWeek_;
    std::vector<Row> rows_;
    QVBoxLayout* rowsLayout_ = nullptr;
    QPushButton* add_ = nullptr;
    QPushButton* ok_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* week_ = nullptr;
};

}  // namespace signcast
