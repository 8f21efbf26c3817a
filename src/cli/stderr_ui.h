#pragma once

#include "texts/ui.h"

namespace signcast {

// Message boxes as lines on stderr. No one is there to answer a question: it is not shown and
// is answered No, as a script never agrees to more than it asked for.
class StderrUi final : public Ui {
public:
    BoxAnswer showBox(const MessageBox& box) override;
};

}  // namespace signcast
