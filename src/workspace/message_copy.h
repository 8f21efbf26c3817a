#pragma once

// One message on several signs: a message and its header copied into another workspace, adapted
// to that workspace's sign, with every change that needed reported.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "render/fonts.h"
#include "settings/animation_palette.h"
#include "store/message_files.h"
#include "workspace/message_json.h"
#include "workspace/opened_workspace.h"

namespace signcast {

// A workspace as a copy reads or writes it: its message files, fonts and the animations its
// sign's palette offers.
struct SignWorkspace {
    MessageFiles& files;
    const Fonts& fonts;
    const std::vector<OfferedAnimation>& animations;
    const Settings& settings() const { return files.settings(); }
};

// `workspace` opened for a copy, its fonts and animations read now; nothing when it cannot be,
// `problem` then saying why.
std::optional<SignWorkspace> openForCopy(OpenedWorkspace& workspace, std::string& problem);

enum class CopyPart { Message, Header };
enum class MappingKind {
    Colour,
    Flash,
    Font,
    Aspect,
    Animation,
    Mode,
    Speed,
    Justify,
    HeaderCut,  // the header had more lines than the other sign gives one
    Lines,      // wrapped to the other sign's width: only the line breaks moved
};

// One change a copy made for the other sign. `place` counts from 1 the run of the message's JSON
// form (colour, flash, font, aspect, animation; `quote` starts its text), the page (mode, speed)
// or the line (justify) of the copied message; 0 stands for the whole part.
struct Mapping {
    CopyPart part = CopyPart::Message;
    MappingKind kind = MappingKind::Colour;
    int place = 0;
    std::string quote;
    std::string from;
    std::string to;
    bool operator==(const Mapping&) const = default;
};

// One line for the user: "message run 2 ("Tomato"): colour 7 -> 0".
std::string mappingLine(const Mapping& mapping);

// The sign a message is adapted from or to.
struct SignOffer {
    const Settings& settings;
    const std::vector<OfferedAnimation>& animations;
};

struct AdaptedMessage {
    nlohmann::json message;
    std::vector<Mapping> mappings;
};

// The JSON form `exported` (as exportMessage writes it on sign `from`) with what sign `to` lacks
// mapped to the nearest it offers: a palette colour to red (code 0), an RGB colour to the
// nearest palette colour and back, a font to the nearest size, an aspect to Normal, flash to
// steady, a mode to Hold; an animation it lacks is left out with the page breaks it brought.
// Modes are counted by the pages of `pageLines` lines that `from` shows the message in.
AdaptedMessage adaptMessage(const nlohmann::json& exported, SignOffer from, SignOffer to,
                            int pageLines);

// Strict refuses a copy that needs any change but the wrap.
enum class CopyCheck { Adapt, Strict };

struct CopyRequest {
    int number = 0;  // in the source, as its files number it
    int as = 0;      // in the target
    CopyCheck check = CopyCheck::Adapt;
    HeaderFit fit = HeaderFit::Refuse;
};

struct CopyOutcome {
    std::vector<Mapping> mappings;
    std::string problem;  // empty when the target's files were written
};

// Copies message `request.number` of `from` and its header into `to` as message `request.as`,
// re-wrapped for its sign and adapted by adaptMessage. The mappings list every change, the ones
// the pages and the wrap of the other sign made too. Both files are written, or neither; a
// target file that cannot be read is not written over.
CopyOutcome copyMessage(SignWorkspace from, SignWorkspace to, MessageBuffer& scratch,
                        Reports& reports, const CopyRequest& request);

}  // namespace signcast
