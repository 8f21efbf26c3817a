/*
 * Turns the editor's transport state and last send into a SignStanding, then into one line of text
 * for the label. signStanding leaves nextScheduledSend empty, so the caller must fill it in before
 * showStanding if that part is to appear. The label keeps the whole text itself, because its
 * QLabel text is only the elided copy and is cut afresh at each resize.
 */
#include "shell/sign_status.h"

#include <QMouseEvent>
#include <cstdio>

#include "texts/schedule_texts.h"
#include "texts/sign_texts.h"
#include "texts/workspace_texts.h"
#include "transport/links.h"

namespace signcast {
namespace {

constexpr int kNoSearchLevel = 3;

// The remainders keep each number to two digits, or three characters when negative, so the text
// and its terminator fit the 8 bytes. Hour 9 and minute 5 give "09:05".
std::string clockTime(const LocalTime& t) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", t.hour % 100, t.minute % 100);
    return text;
}

}  // namespace

SignStanding signStanding(Editor& editor) {
    const TransportObject& transport = editor.transport();
    SignStanding standing;
    standing.place = signPlace(editor.settings(), transport.portNumber);
    standing.lastSend = editor.lastSend();
    // A found sign wins whatever the port and level. Otherwise port 0 or level 3 leaves the search
    // Off, so the label offers no click.
    if (transport.signFound)
        standing.search = SignStanding::Search::Found;
    else if (transport.portNumber != 0 && transport.protocolLevel != kNoSearchLevel)
        standing.search = SignStanding::Search::NotFound;
    return standing;
}

std::string signStatusText(Language language, const SignStanding& standing) {
    std::string text;
    switch (standing.search) {
        case SignStanding::Search::Found:
            text = filled(signText(language, SignText::FoundAt), {standing.place});
            break;
        case SignStanding::Search::NotFound:
            text = signText(language, SignText::NotFound);
            break;
        case SignStanding::Search::Off:
            text = signText(language, SignText::NoSearch);
            break;
    }
    const LastSend& last = standing.lastSend;
    if (last.scope != SendScope::Nothing) {
        // The failure wording stands unless the outcome is Sent. Only then does the scope choose
        // between all messages and one.
        SignText said = SignText::SendFailedAt;
        if (last.outcome == SendOutcome::Sent)
            said = last.scope == SendScope::AllMessages ? SignText::AllSentAt
                                                        : SignText::MessageSentAt;
        text += " - " + filled(signText(language, said), {clockTime(last.at)});
    }
    if (const auto next = standing.nextScheduledSend) {
        const LocalTime at = localTimeOf(*next);
        const std::string when = std::string(dayName(language, at.weekday)) + " " + clockTime(at);
        text += " - " + filled(signText(language, SignText::NextSendAt), {when});
    }
    return text;
}

std::string sendAtChangesText(Language language) {
    return std::string(signText(language, SignText::SendAtChanges));
}

SignStatusLabel::SignStatusLabel(QWidget* parent) : QLabel(parent) {
    // A click searches; the keyboard stays with the text.
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
}

// Only NotFound arms the click, and the hand cursor follows the same flag, so pointer and click
// cannot disagree.
void SignStatusLabel::showStanding(Language language, const SignStanding& standing) {
    text_ = QString::fromStdString(signStatusText(language, standing));
    searchOnClick_ = standing.search == SignStanding::Search::NotFound;
    setCursor(searchOnClick_ ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setToolTip(text_);
    elide();
}

void SignStatusLabel::mousePressEvent(QMouseEvent* event) {
    if (searchOnClick_ && event->button() == Qt::LeftButton) emit searchRequested();
}

void SignStatusLabel::resizeEvent(QResizeEvent*) { elide(); }

// A narrow window shows what fits; the whole text is in the tip.
void SignStatusLabel::elide() { setText(fontMetrics().elidedText(text_, Qt::ElideRight, width())); }

}  // namespace signcast
