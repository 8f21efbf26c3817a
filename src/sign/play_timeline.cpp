/*
 * Keeps the playback's clock and turns it into a place in the loop, a page and the texts beside
 * the time line. The constructor copies the pages' times out of the Player, so the Player must
 * have its playback first, and a new playback needs a new PlayTimeline. The clock counts all
 * seconds played; the place in the loop is worked out from it.
 */
#include "sign/play_timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace signcast {
namespace {

std::string text(std::string_view t) { return std::string(t); }

std::string secondsText(double seconds) {
    char out[32];
    std::snprintf(out, sizeof out, "%.1f s", seconds);
    return out;
}

}  // namespace

PlayTimeline::PlayTimeline(const Player& player, std::vector<int> messages)
    : messages_(std::move(messages)),
      warnings_(readabilityWarnings(player)),
      loop_(player.loopSeconds()) {
    for (const PageShow& show : player.pages())
        pages_.push_back({show.message, show.page, show.start, show.entry + show.hold});
}

// A place outside the list is returned as it came.
int PlayTimeline::messageNumber(int place) const {
    return place >= 0 && static_cast<std::size_t>(place) < messages_.size()
               ? messages_[static_cast<std::size_t>(place)]
               : place;
}

// With a loop of 12 s, 29 s played is position 5. An empty playback stays at 0 and avoids the
// division.
double PlayTimeline::position() const { return loop_ > 0 ? std::fmod(elapsed_, loop_) : 0; }

// At speed 2, 0.5 s on the wall moves the playback by 1 s; a wall clock that went back is ignored.
void PlayTimeline::advance(double wallSeconds) {
    if (playing_ && wallSeconds > 0) elapsed_ += wallSeconds * speed_;
}

// The step is the same length at either speed.
void PlayTimeline::step() {
    playing_ = false;
    elapsed_ += kFrameSeconds;
}

void PlayTimeline::scrubTo(double position) {
    // The loops already played stay counted, so that the clock does not run back.
    const double loops = loop_ > 0 ? std::floor(elapsed_ / loop_) : 0;
    // With a loop of 12 s and 29 s played, a drag to 3 gives 2 * 12 + 3 = 27.
    elapsed_ = loops * loop_ + std::clamp(position, 0.0, loop_);
}

void PlayTimeline::jumpTo(const ReadabilityWarning& warning) {
    // A warning whose page is not on the time line leaves the position alone.
    for (const PageMark& mark : pages_)
        if (mark.message == warning.message && mark.page == warning.page) {
            scrubTo(mark.start);
            return;
        }
}

// Relies on the pages standing in order of their start: with starts 0, 4.5 and 9, position 5 gives
// page 1. A position past the end gives the last page.
int PlayTimeline::pageAt(double position) const {
    int found = -1;
    for (std::size_t k = 0; k < pages_.size() && pages_[k].start <= position; ++k)
        found = static_cast<int>(k);
    return found;
}

// Place and page count from 0 here and from 1 in the text: if place 0 holds message 2, it reads as
// message 3.
std::string PlayTimeline::where(Language language, int place, int page) const {
    return text(playText(language, PlayTextKind::Message)) + " " +
           std::to_string(messageNumber(place) + 1) + ", " +
           text(playText(language, PlayTextKind::Page)) + " " + std::to_string(page + 1);
}

std::string PlayTimeline::pageText(Language language, const PageMark& mark) const {
    return where(language, mark.message, mark.page) + ": " + secondsText(mark.length);
}

std::string PlayTimeline::loopText(Language language) const {
    return text(playText(language, PlayTextKind::WholeLoop)) + ": " + secondsText(loop_);
}

std::string PlayTimeline::positionText() const {
    char out[48];
    std::snprintf(out, sizeof out, "%.1f / %.1f s", position(), loop_);
    return out;
}

std::string PlayTimeline::warningText(Language language, const ReadabilityWarning& warning) const {
    return where(language, warning.message, warning.page) + ": " +
           text(readabilityText(language, warning.kind));
}

}  // namespace signcast
