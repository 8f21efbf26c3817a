#pragma once

#include <deque>
#include <string>
#include <vector>

#include "texts/ui.h"

namespace signcast::testing {

// The boxes a fake user interface was shown, and the answers it gives to questions, in order
// (No when none is left).
struct BoxScript {
    BoxAnswer record(const MessageBox& box) {
        boxes.push_back(box);
        if (box.buttons != BoxButtons::YesNo) return BoxAnswer::Ok;
        if (answers.empty()) return BoxAnswer::No;
        BoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<MessageBox> boxes;
    std::deque<BoxAnswer> answers;
};

// Records every box and every request the core makes of the windows.
class RecordingUi final : public Ui, public BoxScript {
public:
    BoxAnswer showBox(const MessageBox& box) override { return record(box); }
    void invalidate(const Rect& area) override { invalidated.push_back(area); }
    void paletteStateChanged() override { ++paletteRefreshes; }
    void statusChanged() override { ++statusRefreshes; }
    void progress(std::string_view activity, std::size_t, std::size_t, std::string_view) override {
        if (activities.empty() || activities.back() != activity) activities.emplace_back(activity);
    }

    // The user presses Cancel once sign I/O has waited this often (never when negative).
    bool cancelled() override { return cancelAfterWaits >= 0 && ++waits > cancelAfterWaits; }

    int cancelAfterWaits = -1;
    int waits = 0;
    std::vector<Rect> invalidated;
    int paletteRefreshes = 0;
    int statusRefreshes = 0;
    std::vector<std::string> activities;  // each change of the progress text
};

}  // namespace signcast::testing
