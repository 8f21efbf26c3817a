#include "cli/stderr_ui.h"

#include <cstdio>

namespace signcast {

BoxAnswer StderrUi::showBox(const MessageBox& box) {
    std::string text = box.text;
    for (char& c : text)
        if (c == '\n') c = ' ';
    if (box.caption.empty())
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), text.c_str());
    return box.buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok;
}

}  // namespace signcast
