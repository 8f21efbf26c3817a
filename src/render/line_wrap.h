#pragma once

// The line-wrap pass: breaks the text where the sign breaks it, by glyph widths, and records
// where each line starts.

#include <array>

#include "render/render_context.h"
#include "store/message_buffer.h"

namespace signcast {

inline constexpr int kLineStartEntries = 256;
inline constexpr int kLeftLineStart = 12;

// The x of each line's start in layout units. Lines past the table start at the left edge.
struct LineStarts {
    std::array<int, kLineStartEntries> x{};

    int at(int line) const {
        return line >= 0 && line < kLineStartEntries ? x[static_cast<std::size_t>(line)]
                                                     : kLeftLineStart;
    }
    void set(int line, int value) {
        if (line >= 0 && line < kLineStartEntries) x[static_cast<std::size_t>(line)] = value;
    }
};

// Inserts and removes soft line breaks so that no line is wider than the sign, expands the time
// and date placeholder letters, cuts a header to its allowed lines and rewrites `starts`. Runs
// after every change that can alter line widths.
void wrapLines(const RenderContext& context, MessageBuffer& buffer, LineStarts& starts);

// A soft break is drawn as nothing and sent as a line break without attributes; it wears those
// of the character after it, so that a message keeps the same file however its edits went. The
// wrap starts and ends with it; a change of colour or flash, which moves no break, calls it itself.
void wearNextAttributes(MessageBuffer& buffer);

// A message file keeps an animation's code only where a line starts: an animation that an edit
// left after other text on its line gets a hard break in front of it. True when one was put in.
// The wrap pass runs it last. A placeholder without a code (a file's, whose code was lost) is
// left as it is.
bool animationLineFixups(MessageBuffer& buffer);

// Whether an animation takes a page of its own in the small-font two-line layout: one inserted in
// the font in force in the editor, or one in font slot `fontSlot`. The wrap keeps every such
// animation's page, and takes away the marked breaks of one that has none.
bool twoLineAnimationLayout(const Settings& settings, const MessageBuffer& buffer);
bool twoLineAnimationLayout(const Settings& settings, int fontSlot);

}  // namespace signcast
