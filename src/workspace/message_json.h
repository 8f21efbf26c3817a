#pragma once

// The JSON form of a message and its header, for scripts that make messages without the editor.
// The format is described in README.md.

#include <nlohmann/json.hpp>
#include <string>

#include "platform/transliteration.h"
#include "render/fonts.h"
#include "render/render_context.h"
#include "settings/animation_palette.h"
#include "store/message_files.h"

namespace signcast {

// A character's attributes as the message formats write them: its colour a palette code, or
// on RGB signs "#RRGGBB" or the name of an effect; whether it flashes; its font slot and aspect.
struct CharacterAttributes {
    nlohmann::json colour;
    bool flash = false;
    int font = kSlot7;
    int aspect = 0;
    bool operator==(const CharacterAttributes&) const = default;
};
CharacterAttributes attributesAt(const MessageBuffer& buffer, int position);

nlohmann::json exportMessage(MessageFiles& files, MessageBuffer& buffer, int number);

// Writes the JSON form as message `number` (and its header) through the ordinary saves, with the
// soft breaks the editor's wrap places in the workspace's `fonts`. Returns an explanation when the
// JSON does not describe a message this sign can hold; an animation must be one of `animations`,
// the ones the sign's palette offers; one after other text starts a line of its own, with a soft
// break where the wrap breaks the line there, else a hard one. Text outside the sign's code page is
// transliterated, each character replaced listed once in `substitutions`, or refused (Strict).
// The message and its header are saved together, or neither is. A text that does not fit within
// a message file once wrapped is refused, and so is a header with more lines than the sign gives
// a header, unless `fit` is Cut: it is then cut to them, as the editor cuts it, and `cut` says so.
enum class HeaderFit { Refuse, Cut };
std::string importMessage(MessageFiles& files, MessageBuffer& buffer, const Fonts& fonts,
                          Reports& reports, const std::vector<OfferedAnimation>& animations,
                          int number, const nlohmann::json& message,
                          Strictness strictness = Strictness::Transliterate,
                          std::vector<Substitution>* substitutions = nullptr,
                          HeaderFit fit = HeaderFit::Refuse, std::string* cut = nullptr);
// importMessage up to the save: `message` and `header` hold what it would save.
std::string buildMessage(MessageFiles& files, MessageBuffer& message, MessageBuffer& header,
                         const Fonts& fonts, Reports& reports,
                         const std::vector<OfferedAnimation>& animations, int number,
                         const nlohmann::json& in, Strictness strictness,
                         std::vector<Substitution>* substitutions, HeaderFit fit, std::string* cut);
// The rest of importMessage: saves what buildMessage built as message `number`, both files or
// neither, and returns what went wrong.
std::string saveBuiltMessage(MessageFiles& files, MessageBuffer& message, MessageBuffer& header,
                             int number);

// Wraps a settled message or header as the editor does when it shows it. A header is cut to the
// lines the sign gives it.
void wrapAsShown(const RenderContext& context, MessageBuffer& buffer, FileKind kind);

// wrapAsShown for a header; returns how many lines it took before the cut.
int wrapHeaderAsShown(const RenderContext& context, MessageBuffer& buffer);
// What is said of a header of `lines` lines that the sign has no room for.
std::string headerDoesNotFit(const Settings& settings, int lines);

}  // namespace signcast
