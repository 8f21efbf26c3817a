#pragma once

// Where the sign stands, on the status line: where the start-up search found it (or that it did
// not, with a click to search again) and how the last send went, when and what it sent.

#include <QLabel>
#include <string>

#include "editing/editor.h"

namespace signcast {

struct SignStanding {
    enum class Search { Off, Found, NotFound };
    Search search = Search::Off;
    std::string place;  // where the sign answered, or is looked for
    LastSend lastSend;
};

SignStanding signStanding(Editor& editor);
// "Sign at 127.0.0.1:3001 - all messages sent at 14:32".
std::string signStatusText(Language language, const SignStanding& standing);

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
