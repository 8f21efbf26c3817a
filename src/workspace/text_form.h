#pragma once

// The text form of a message: one line a person can type and read back, such as
// "{red}Open {flash}now\n{left}{time}". Characters are text, attributes are words in braces that
// hold until changed, "{= name}" is a placeholder filled at send time. The form is described in
// README.md and in the help page "scripts.html".
//
// It is read into, and written from, the JSON form of a message part, so that it is checked,
// wrapped and saved exactly as a JSON import is.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "render/render_context.h"
#include "settings/animation_palette.h"
#include "settings/settings.h"
#include "store/message_files.h"

namespace signcast {

// A line word ({left}, {centre}, {mode ...}, {speed ...}, {nohold}) and the character it stands
// in front of. It holds for the sign's line (or page) that the character is on once the text is
// wrapped, and for the ones after it until another changes it.
struct LineWord {
    enum class Kind { Justify, Mode, Speed };
    std::size_t character = 0;  // the part's characters counted from 0, placeholders spelt out
    Kind kind = Kind::Justify;
    int value = 0;
};

struct TextFormPart {
    nlohmann::json part;  // {"lines": [...], "runs": [...]}, as exportMessage gives it
    bool off = false;     // the message form started with {off}
    std::vector<LineWord> lineWords;
    std::string characters;  // the part's characters (code page), that lineWords count
};

// Reads the text form `form` (Windows-1252) of a message or of a header, refusing any name the
// sign does not offer and whatever its files cannot keep. Animations are named by the captions
// of `animations`, the ones the sign's palette offers. Returns what is wrong, naming what the sign
// offers; empty when it is right.
std::string readTextForm(const Settings& settings, const std::vector<OfferedAnimation>& animations,
                         std::string_view form, FileKind kind, TextFormPart& out);

// Gives the lines of `buffer`, which holds `part` as imported and wrapped, the line words of
// `part` by the lines of the wrap: the JSON lines of a part are its typed lines, but the editor
// keeps alignment by wrapped line and mode and speed by wrapped page. Returns what is wrong: a
// line past the ones whose attributes the file keeps.
std::string applyLineWords(const Settings& settings, const TextFormPart& part, FileKind kind,
                           MessageBuffer& buffer);

// The text form (UTF-8) of the message or header that `buffer` holds, as loaded; an off message
// starts with {off}. The lines the wrap started are written as {wrap} when `wraps` says so: where
// edits left them elsewhere than a wrap of the bare text puts them.
enum class Wraps { Omitted, Written };
// Written where edits left a line's end where a wrap of the bare text would not put it (a soft
// break stays while the word after it does not fit), else Omitted.
Wraps wrapsToWrite(const RenderContext& context, const MessageBuffer& buffer, FileKind kind);
std::string writeTextForm(const Settings& settings, const std::vector<OfferedAnimation>& animations,
                          const MessageBuffer& buffer, FileKind kind, Wraps wraps = Wraps::Omitted);

}  // namespace signcast
