#pragma once

#include <deque>
#include <vector>

#include "texts/ui.h"

namespace signcast::testing {

// Records every box and answers questions from a queue (No when the queue is empty).
class RecordingUi final : public Ui {
public:
    BoxAnswer showBox(const MessageBox& box) override {
        boxes.push_back(box);
        if (box.buttons != BoxButtons::YesNo) return BoxAnswer::Ok;
        if (answers.empty()) return BoxAnswer::No;
        BoxAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void invalidate(const Rect& area) override { invalidated.push_back(area); }
    void paletteStateChanged() override { ++paletteRefreshes; }
    void statusChanged() override { ++statusRefreshes; }

    std::vector<MessageBox> boxes;
    std::deque<BoxAnswer> answers;
    std::vector<Rect> invalidated;
    int paletteRefreshes = 0;
    int statusRefreshes = 0;
};

}  // namespace signcast::testing
