/*
 * Checks each page a Player has laid out for reading time, blink rate and dark characters, each
 * message for lit dots and the loop for length, and returns the findings in one list.
 */
#include "sign/readability.h"

#include <algorithm>

namespace signcast {

std::vector<ReadabilityWarning> readabilityWarnings(const Player& player) {
    std::vector<ReadabilityWarning> out;
    const std::vector<PageShow>& pages = player.pages();
    auto warn = [&out](const PageShow& p, ReadabilityKind kind) {
        out.push_back({p.message, p.page, kind});
    };
    // A blink is one on half and one off half, so 0.5 s each gives 1 blink a second.
    const double blinksPerSecond = 1 / (2 * kFlashHalfPeriod);
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const PageShow& p = pages[k];
        // The time the motion takes counts as reading time.
        if (p.words > 0 && p.entry + p.hold < kSecondsPerWord * p.words)
            warn(p, ReadabilityKind::ShortPage);
        if ((p.flashes || p.motion == Motion::Flash) && blinksPerSecond > kMaxBlinksPerSecond)
            warn(p, ReadabilityKind::FastBlink);
        if (p.darkCharacter) warn(p, ReadabilityKind::DarkCharacter);
        // A message shows nothing when none of its pages lights a dot.
        const bool lastOfMessage = k + 1 == pages.size() || pages[k + 1].message != p.message;
        if (lastOfMessage) {
            bool lit = false;
            // The test reads j before the decrement, so the body starts at page k and can reach
            // page 0 without a wrapped index.
            for (std::size_t j = k + 1; j-- > 0 && pages[j].message == p.message;)
                lit = lit || std::any_of(pages[j].face.dots.begin(), pages[j].face.dots.end(),
                                         [](std::uint32_t d) { return d != SignFace::kDark; });
            if (!lit) {
                // Found at the message's last page but reported on its first.
                std::size_t first = k;
                while (first > 0 && pages[first - 1].message == p.message) --first;
                warn(pages[first], ReadabilityKind::ShowsNothing);
            }
        }
    }
    // The page on which the loop passes its limit.
    for (const PageShow& p : pages)
        if (p.start + p.entry + p.hold > kMaxLoopSeconds) {
            warn(p, ReadabilityKind::LongLoop);
            break;
        }
    return out;
}

}  // namespace signcast
