/*
 * Turns UTF-8 text into typing at the caret, and the clipboard back into UTF-8. The paste first
 * converts the whole text, so a refusal there leaves the buffer untouched; only then does it take
 * a snapshot, delete the selection and insert the characters one by one. Wrapping and repainting
 * wait until the last character is in.
 */
#include "editing/text_paste.h"

#include "editing/key_commands.h"
#include "editing/text_editing.h"
#include "platform/codepage.h"
#include "platform/transliteration.h"

namespace signcast {

PasteResult pasteText(EditorContext& context, std::string_view utf8) {
    const CodePageText text = toCodePage(utf8, Strictness::Transliterate);
    if (!text.ok()) {
        context.reports.pasteRefused(text.refused, text.position);
        return PasteResult::Refused;
    }
    MessageBuffer& buffer = context.buffer;
    UndoGroup group(context);
    snapshot(context);
    if (hasSelection(buffer) && deleteSelection(context) == Edit::Refused)
        return PasteResult::Refused;
    for (char c : text.text) {
        const auto code = static_cast<std::uint8_t>(c);
        Edit typed = Edit::Done;
        if (code == '\n')
            dispatchKey(context, kHardBreak, ObjectMark::None, Redraw::No);
        else if (code == '\t')
            typed = insertCharacter(context, ' ', ObjectMark::None);
        // Other control codes are how the text was laid out elsewhere, not text.
        else if (code >= 32)
            typed = insertCharacter(context, code, ObjectMark::None);
        // A refusal, for example because the text is full, ends the loop but not the paste: what
        // was typed so far stays, is wrapped below and counts as Pasted.
        if (typed == Edit::Refused) break;
    }
    rewrap(context);
    invalidateSurface(context);
    if (!text.substitutions.empty())
        context.reports.pasteReplaced(substitutionList(text.substitutions));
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
