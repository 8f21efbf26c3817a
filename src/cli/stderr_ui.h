#pragma once

#include "texts/ui.h"

namespace signcast {

// Message boxes as lines on stderr. A question is answered No: a script never agrees to more
// than it asked for.
class StderrUi final : public Ui {
public:
    BoxAnswer showBox(const MessageBox& box) override;
};

}  // namespace signcast
