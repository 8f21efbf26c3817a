#include "cli/stderr_ui.h"

#include <cstdio>

namespace signcast {

BoxAnswer StderrUi::showBox(const MessageBox& box) {
    if (box.buttons == BoxButtons::YesNo) return BoxAnswer::No;
    std::string text = box.text;
    // A path that starts with the folder, at the start of the text or after a blank.
    for (std::size_t at = within_.empty() ? std::string::npos : text.find(within_);
         at != std::string::npos; at = text.find(within_, at + 1))
        if (at == 0 || text[at - 1] == ' ' || text[at - 1] == '\n')
            text.replace(at, within_.size(), "./");
    for (char& c : text)
        if (c == '\n') c = ' ';
    say(box.caption.empty() ? text : box.caption + ": " + text);
    return BoxAnswer::Ok;
}

void StderrUi::nameFilesWithin(const std::filesystem::path& folder) {
    within_ = (folder / "").string();
}

void StderrUi::say(const std::string& line) {
    std::fprintf(stderr, "%s\n", line.c_str());
    if (first_.empty()) first_ = line;
}

}  // namespace signcast
