#include "editing/text_paste.h"

#include "editing/key_commands.h"
#include "editing/text_editing.h"
#include "platform/codepage.h"
#include "platform/transliteration.h"

namespace signcast {

PasteResult pasteText(EditorState& state, std::string_view utf8) {
    const CodePageText text = toCodePage(utf8, Strictness::Transliterate);
    if (!text.ok()) {
        state.reports.pasteRefused(text.refused, text.position);
        return PasteResult::Refused;
    }
    MessageBuffer& buffer = state.buffer;
    UndoGroup group(state);
    snapshot(state);
    if (hasSelection(buffer) && deleteSelection(state) == Edit::Refused)
        return PasteResult::Refused;
    for (char c : text.text) {
        const auto code = static_cast<std::uint8_t>(c);
        Edit typed = Edit::Done;
        if (code == '\n')
            dispatchKey(state, kHardBreak, ObjectMark::None, Redraw::No);
        else if (code == '\t')
            typed = insertCharacter(state, ' ', ObjectMark::None);
        // Other control codes are how the text was laid out elsewhere, not text.
        else if (code >= 32)
            typed = insertCharacter(state, code, ObjectMark::None);
        if (typed == Edit::Refused) break;
    }
    rewrap(state);
    invalidateSurface(state);
    if (!text.substitutions.empty())
        state.reports.pasteReplaced(substitutionList(text.substitutions));
    return PasteResult::Pasted;
}

std::string clipboardText(const MessageBuffer& buffer) {
    std::string out;
    const int count = std::min(buffer.clipboard.count, kClipboardSize);
    for (int i = 0; i < count; ++i) {
        const std::uint8_t c = buffer.clipboard.chars[static_cast<std::size_t>(i)];
        if (c == kHardBreak)
            out += '\n';
        else if (c >= 32 && c != kAnimationPlaceholder)
            appendUtf8(out, c);
    }
    return out;
}

}  // namespace signcast
