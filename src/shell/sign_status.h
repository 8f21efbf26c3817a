#pragma once

// Where the sign stands, on the status line: where the start-up search found it (or that it did
// not, with a click to search again) and how the last send went, when and what it sent.

#include <QLabel>
#include <optional>
#include <string>

#include "editing/editor.h"
#include "schedule/run_rule.h"

namespace signcast {

struct SignStanding {
    enum class Search { Off, Found, NotFound };
    Search search = Search::Off;
    std::string place;  // where the sign answered, or is looked for
    LastSend lastSend;
    // When the editor sends at the programme's change times: the next one.
    std::optional<WallMinute> nextScheduledSend;
};

SignStanding signStanding(Editor& editor);
// "Sign at 127.0.0.1:3001 - all messages sent at 14:32 - next send by the programme: Mon 14:00".
std::string signStatusText(Language language, const SignStanding& standing);

// The setting on the status line's menu: the editor sends at the programme's change times.
std::string sendAtChangesText(Language language);

class SignStatusLabel final : public QLabel {
    Q_OBJECT
public:
    explicit SignStatusLabel(QWidget* parent);

    void showStanding(Language language, const SignStanding& standing);

signals:
    // The sign was not found and the user clicked to look for it again.
    void searchRequested();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void elide();

    QString text_;
    bool searchOnClick_ = false;
};

}  // namespace signcast
