#include "cli/stderr_ui.h"

#include <cstdio>

namespace signcast {

BoxAnswer StderrUi::showBox(const MessageBox& box) {
    if (box.buttons == BoxButtons::YesNo) return BoxAnswer::No;
    std::string text = box.text;
    for (char& c : text)
        if (c == '\n') c = ' ';
    if (box.caption.empty())
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        std::fprintf(stderr, "%s: %s\n", box.caption.c_str(), text.c_str());
    return BoxAnswer::Ok;
}

}  // namespace signcast
