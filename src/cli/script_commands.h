#pragma once

// The commands for scripts: `set N TEXT` and `show N` in the text form, and the live values of
// `send` and `transmission`.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "cli/transmission_command.h"
#include "platform/transliteration.h"
#include "settings/animation_palette.h"
#include "workspace/message_json.h"

namespace signcast {

struct SetRequest {
    int message = 0;
    std::string text;                   // UTF-8, as given
    std::optional<std::string> header;  // kept as it is when not given
    bool off = false;
    Strictness strictness = Strictness::Transliterate;
    HeaderFit headerFit = HeaderFit::Refuse;  // --fit cuts a header the sign has no room for
};

struct ShowRequest {
    int message = 0;
    FileKind part = FileKind::Message;
};

// `args` follow the command's name; nothing when they do not form a request, `wrong` naming why.
std::optional<SetRequest> parseSetRequest(const std::vector<std::string_view>& args,
                                          std::string& wrong);
std::optional<ShowRequest> parseShowRequest(const std::vector<std::string_view>& args,
                                            std::string& wrong);

// A message that is there must be readable before a command reads or writes it: otherwise says
// which file cannot be read and why, and returns false.
bool messageReadable(const MessageFiles& files, int message);
// What reading and writing the text form takes from the workspace: the fonts the text is wrapped
// in and the animations of the sign's palette.
struct TextFormSign {
    const Fonts& fonts;
    std::vector<OfferedAnimation> animations;
};

// `set` without its reports: writes message `request.message` from the text form and returns
// what is wrong, empty when the files were written; what was transliterated is added to
// `substitutions`, and what `--fit` cut from the header is said in `cut`.
std::string setMessage(const TextFormSign& sign, MessageFiles& files, MessageBuffer& buffer,
                       Reports& reports, const SetRequest& request,
                       std::vector<Substitution>& substitutions, std::string* cut = nullptr);
// `show`: the text form of message `number` or of its header.
std::string showMessage(const TextFormSign& sign, MessageFiles& files, MessageBuffer& buffer,
                        Reports& reports, int number, FileKind part);

// Each returns the exit status, having said on stderr what went wrong.
int runSet(OpenedWorkspace& workspace, const SetRequest& request);
int runShow(OpenedWorkspace& workspace, const ShowRequest& request);

// Runs `send` (a transmission or a send), giving it the step that fills the placeholders of the
// messages it sends from the request's values (drawn in the workspace's fonts); fails before
// sending when one has no value.
int withLiveValues(OpenedWorkspace& workspace, const TransmissionRequest& request,
                   const std::filesystem::path& startFolder,
                   const std::function<int(MessageFill&)>& send);

// The animations the workspace's sign offers, named as its palette names them; nullptr, said on
// stderr, when the palette's template cannot be read.
const std::vector<OfferedAnimation>* signAnimations(OpenedWorkspace& workspace);

// "signcast-cli: replaced ł -> l, ..." on stderr, when anything was replaced.
void reportSubstitutions(const std::vector<Substitution>& substitutions);

}  // namespace signcast
