#pragma once

// What will not read well on the sign, page by page: the warnings the Play window shows beside its
// time line and `signcast-cli play --warnings` prints.

#include <vector>

#include "sign/player.h"
#include "texts/texts.h"

namespace signcast {

inline constexpr double kSecondsPerWord = 0.3;
inline constexpr double kMaxBlinksPerSecond = 3;  // the photosensitivity limit
inline constexpr double kMaxLoopSeconds = 300;

struct ReadabilityWarning {
    int message = 0;  // its place in the run sequence
    int page = 0;     // its place in the message
    ReadabilityKind kind = ReadabilityKind::ShortPage;
    bool operator==(const ReadabilityWarning&) const = default;
};

std::vector<ReadabilityWarning> readabilityWarnings(const Player& player);

}  // namespace signcast
