#pragma once

// Which of the messages that are on Send All sends: a workspace's programme can leave out the
// ones that are not due at the moment of the send. Without a filter every message that is on runs.

#include <string>
#include <vector>

namespace signcast {

class RunFilter {
public:
    virtual ~RunFilter() = default;
    // Called as a Send All starts, which fixes the moment; false stops the send, the filter having
    // said why.
    virtual bool start() = 0;
    virtual bool runs(int message) const = 0;
    // When the first of these messages runs, for the all-sent box ("2026-12-14 11:00"); empty
    // when none of them does in the coming year.
    virtual std::string nextRun(const std::vector<int>& messages) const = 0;
};

}  // namespace signcast
