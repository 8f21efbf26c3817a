#pragma once

#include <filesystem>
#include <string>

#include "texts/ui.h"

namespace signcast {

// Message boxes as lines on stderr. No one is there to answer a question: it is not shown and
// is answered No, as a script never agrees to more than it asked for.
class StderrUi final : public Ui {
public:
    BoxAnswer showBox(const MessageBox& box) override;
    // A line of the program's own on stderr, kept as a report too.
    void say(const std::string& line);
    // The first report shown, on one line: why a command failed, for a summary.
    const std::string& firstReport() const { return first_; }
    // A command on one workspace works within it: the boxes name its files as ./NAME.
    void nameFilesWithin(const std::filesystem::path& folder);

private:
    std::string first_;
    std::string within_;  // the folder's own prefix, "DIR/"
};

}  // namespace signcast
