#pragma once

// The Play window without its widgets: where the playback stands, the pages on its time line with
// their lengths, and the readability warnings that lead to their pages. The window draws the
// Player's face at `elapsed()` and shows what this holds.

#include <string>
#include <vector>

#include "sign/player.h"
#include "sign/readability.h"
#include "texts/texts.h"

namespace signcast {

// One page on the time line.
struct PageMark {
    int message = 0;  // its place in the run sequence
    int page = 0;     // its place in the message, from 0
    double start = 0;
    double length = 0;  // seconds from its start to the next page's
};

class PlayTimeline {
public:
    // One step of the Step button: a frame of the sign's motion.
    static constexpr double kFrameSeconds = 1.0 / 25;

    // `messages`: the message number of each place in the run sequence (Preview: the one
    // message; Send All: every message that is on).
    PlayTimeline(const Player& player, std::vector<int> messages);

    double loopSeconds() const { return loop_; }
    const std::vector<PageMark>& pages() const { return pages_; }
    const std::vector<ReadabilityWarning>& warnings() const { return warnings_; }
    // The message number of a place in the run sequence.
    int messageNumber(int place) const;

    // Seconds played since the start: the clock of time objects runs with it. The time line shows
    // `position()`, the same moment within the loop.
    double elapsed() const { return elapsed_; }
    double position() const;
    bool playing() const { return playing_; }
    void setPlaying(bool playing) { playing_ = playing; }
    int speed() const { return speed_; }
    void setSpeed(int factor) { speed_ = factor == 2 ? 2 : 1; }

    // Wall-clock seconds went by: the playback moves on `speed` times as far while it plays.
    void advance(double wallSeconds);
    // Stops and moves on one frame.
    void step();
    // Moves to `position` seconds of the loop (the time line was dragged).
    void scrubTo(double position);
    // Moves to the start of the warning's page.
    void jumpTo(const ReadabilityWarning& warning);
    // The page on the time line at `position`; -1 when there is none.
    int pageAt(double position) const;

    // "Message 3, page 2: 4.5 s", "Whole loop: 12.0 s", "Message 3, page 2: <warning>", with
    // messages counted from 1 as the editor shows them.
    std::string pageText(Language language, const PageMark& mark) const;
    std::string loopText(Language language) const;
    std::string warningText(Language language, const ReadabilityWarning& warning) const;
    // "2.5 / 12.0 s": where the playback stands in the loop.
    std::string positionText() const;

private:
    std::string where(Language language, int place, int page) const;

    std::vector<int> messages_;
    std::vector<PageMark> pages_;
    std::vector<ReadabilityWarning> warnings_;
    double loop_ = 0;
    double elapsed_ = 0;
    bool playing_ = true;
    int speed_ = 1;
};

}  // namespace signcast
