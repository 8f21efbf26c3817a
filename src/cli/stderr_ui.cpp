#include "cli/stderr_ui.h"

#include <cstdio>

namespace signcast {

BoxAnswer StderrUi::showBox(const MessageBox& box) {
    if (box.buttons == BoxButtons::YesNo) return BoxAnswer::No;
    std::string text = box.text;
    for (char& c : text)
        if (c == '\n') c = ' ';
    say(box.caption.empty() ? text : box.caption + ": " + text);
    return BoxAnswer::Ok;
}

void StderrUi::say(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    if (first_.empty()) first_ = line;
}

}  // namespace signcast
