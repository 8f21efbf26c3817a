#pragma once

// Live values for the placeholders of a send from a script: `--set name=value`, `--values FILE`
// (name=value lines, or with `--row K` row K of a CSV file whose first row names the columns).

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/transliteration.h"
#include "render/fonts.h"
#include "render/render_context.h"
#include "store/message_files.h"
#include "store/pages.h"
#include "texts/reports.h"
#include "workspace/placeholders.h"

namespace signcast {

struct ValueSources {
    std::vector<std::pair<std::string, std::string>> set;  // UTF-8, in the order given
    std::string file;
    std::optional<int> row;  // 1 is the row after the names

    bool empty() const { return set.empty() && file.empty(); }
};

// Reads "name=value" for --set; false when it is not of that form.
bool addSetValue(ValueSources& sources, std::string_view argument);

// Reads the values in the sign's code page, --set over the file's. Returns what is wrong.
std::string readValues(const ValueSources& sources, const std::filesystem::path& startFolder,
                       PlaceholderValues& values, std::vector<Substitution>& substitutions);

// The send's step for each message and header it loads: the placeholders are filled and the text
// is wrapped again, as the editor wraps what is typed; the files keep the placeholders.
class LiveFill final : public MessageFill {
public:
    LiveFill(MessageFiles& files, const Settings& settings, const Fonts& fonts, Reports& reports,
             PlaceholderValues values);
    LiveFill(const LiveFill&) = delete;
    LiveFill& operator=(const LiveFill&) = delete;

    void fill(MessageBuffer& buffer, FileKind kind) override;

    // Loads messages `first`..`last` (and their headers) once, filled, to find what cannot be
    // filled before anything is sent: "message 2: no value for {= price}". Empty when all can be.
    std::string check(MessageBuffer& buffer, int first, int last);

private:
    MessageFiles& files_;
    PlaceholderValues values_;
    Samples samples_;
    RenderContext context_;
    std::string problem_;
};

}  // namespace signcast
