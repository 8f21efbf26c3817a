#pragma once

// Moments and run rules written as a person types them, for the schedule's tests.

#include <gtest/gtest.h>

#include <string>

#include "schedule/run_rule.h"

namespace signcast::testing {

inline WallMinute at(const char* text) {
    auto moment = parseWallMinute(text);
    EXPECT_TRUE(moment) << text;
    return moment.value_or(0);
}

inline RunRule rule(const char* text) {
    std::string stoppedAt;
    auto r = parseRule(text, stoppedAt);
    EXPECT_TRUE(r) << text << " stopped at " << stoppedAt;
    return r.value_or(RunRule{});
}

}  // namespace signcast::testing
