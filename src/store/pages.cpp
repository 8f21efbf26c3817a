#include "store/pages.h"

#include <algorithm>

namespace signcast {
namespace {

// The position of the n-th line break (n from 1), or `length` when there are fewer; 0 for n = 0.
// This is the line-start index with one entry per possible break.
int breakPosition(const MessageBuffer& buffer, int n) {
    if (n <= 0) return 0;
    int seen = 0;
    for (int j = 0; j < buffer.length; ++j)
        if (isLineBreak(buffer.text.chars[static_cast<std::size_t>(j)]) && ++seen == n) return j;
    return buffer.length;
}

template <typename Fill>
void fillPage(const Settings& settings, MessageBuffer& buffer, int position, Fill fill) {
    PageRange r = pageRange(settings, buffer, position);
    if (r.a == 0) fill(0);
    for (int p = r.a + 1; p <= r.b; ++p) fill(p);
}

}  // namespace

PageLines pageLines(const Settings& settings, const MessageBuffer& buffer, int position) {
    int size = std::max(settings.pageSize(), 1);
    int first = breakCountBefore(buffer, position) / size * size;
    return {first, first + size};
}

PageRange pageRange(const Settings& settings, const MessageBuffer& buffer, int position) {
    PageLines lines = pageLines(settings, buffer, position);
    return {breakPosition(buffer, lines.first), breakPosition(buffer, lines.next)};
}

void applyMode(const Settings& settings, MessageBuffer& buffer, int position, ApplyFrom from) {
    const auto mode = static_cast<std::uint8_t>(buffer.current.mode);
    fillPage(settings, buffer, position,
             [&](int p) { buffer.text.pageModes[static_cast<std::size_t>(p)] = mode; });
    if (from == ApplyFrom::User && (mode == kRotateS || mode == kRotateC)) {
        int low = std::min(buffer.selAnchor, buffer.selEnd);
        int high = std::max(buffer.selAnchor, buffer.selEnd);
        // The breaks that give an animation its page stay: they are no lines of text.
        for (int p = low + 1; p < high; ++p) {
            if (buffer.text.chars[static_cast<std::size_t>(p)] != kHardBreak ||
                buffer.markAt(p) != ObjectMark::None)
                continue;
            buffer.text.chars[static_cast<std::size_t>(p)] = ' ';
            joinLine(buffer, p + 1);
        }
    }
}

void applySpeed(const Settings& settings, MessageBuffer& buffer, int position) {
    const auto speed = static_cast<std::uint8_t>(buffer.current.speed);
    fillPage(settings, buffer, position,
             [&](int p) { buffer.text.pageSpeeds[static_cast<std::size_t>(p)] = speed; });
}

void applyJustification(MessageBuffer& buffer, int position) {
    const int line = breakCountBefore(buffer, position);
    const auto value = static_cast<std::uint8_t>(buffer.current.justify);
    // From the line's first position through its break, or through the terminator of the last.
    int count = 0;
    for (int p = 0; p <= buffer.length && count <= line; ++p) {
        if (count == line) buffer.text.lineJustify[static_cast<std::size_t>(p)] = value;
        if (isLineBreak(buffer.text.chars[static_cast<std::size_t>(p)])) ++count;
    }
}

Samples makeSamples(const Settings& settings) {
    return {settings.timeFormat == 1 ? "23:30" : "10:30 PM",
            settings.dateFormat == 1 ? "10/30/05" : "Apr 14 2006"};
}

bool insideObject(const MessageBuffer& buffer, const Samples& samples, int p) {
    if (p <= 0 || p >= kPositions) return false;
    const auto& marks = buffer.text.objectMarks;
    const ObjectMark mark = marks[static_cast<std::size_t>(p)];
    const bool time = mark == ObjectMark::Time;
    if (!time && mark != ObjectMark::Date) return false;
    if (marks[static_cast<std::size_t>(p - 1)] != mark) return false;
    int start = p;
    while (start > 0 && marks[static_cast<std::size_t>(start - 1)] == mark) --start;
    int count = 0;
    for (int i = start; i <= p; ++i)
        if (buffer.text.chars[static_cast<std::size_t>(i)] != kSoftBreak) ++count;
    // Objects of one kind typed one after the other are a run of one mark: p is inside one
    // unless it starts the next.
    const auto sampleLength = static_cast<int>((time ? samples.time : samples.date).size());
    return sampleLength > 0 && (count - 1) % sampleLength != 0;
}

LineSpacing lineSpacing(const Settings& settings, const MessageBuffer& buffer) {
    int lines =
        buffer.headerMode ? settings.linesPerPage : settings.linesPerPage - buffer.headerLines;
    if (lines == 2) return {100, 100, 44};
    if (lines == 3) return {150, 150, 44};
    LineSpacing spacing;
    if (settings.eightLineSign()) spacing.linePitch = 50;
    return spacing;
}

namespace {

// The lines that share a mode and speed: a header's lines are no part of the message's pages,
// except on eight-line signs, whose pages are eight lines whatever the header holds.
int spreadSize(const Settings& settings, const MessageBuffer& buffer) {
    return settings.pageSize() - (settings.eightLineProtocol() ? 0 : buffer.headerLines);
}

}  // namespace

std::vector<int> pageStarts(const Settings& settings, const MessageBuffer& buffer) {
    std::vector<int> starts;
    const int size = spreadSize(settings, buffer);
    if (size < 2) return starts;
    int line = 0, counted = 0;
    for (int p = 0; p < buffer.length; ++p) {
        const std::uint8_t c = buffer.charAt(p);
        if (c != kSoftBreak) ++counted;
        if (isLineBreak(c) && ++line % size == 0) starts.push_back(counted);
    }
    return starts;
}

void keepPagesWhole(const Settings& settings, MessageBuffer& buffer,
                    const std::vector<int>& starts) {
    const int size = spreadSize(settings, buffer);
    if (size < 2) return;
    int line = 0, counted = 0;
    auto next = starts.begin();
    for (int p = 0; p < buffer.length && next != starts.end(); ++p) {
        const std::uint8_t c = buffer.charAt(p);
        if (c != kSoftBreak) ++counted;
        if (!isLineBreak(c)) continue;
        ++line;
        while (next != starts.end() && *next < counted) ++next;
        if (next == starts.end() || *next != counted || line % size == 0) continue;
        ++next;
        // Where the page before has the same mode and speed, a load gives the text the ones it
        // was given with: no lines are needed.
        if (modeAt(buffer, p) == modeAt(buffer, p + 1) &&
            speedAt(buffer, p) == speedAt(buffer, p + 1))
            continue;
        const int pad = size - line % size;
        if (buffer.length + pad > kMaxTypedLength) break;
        insertPositions(buffer, p + 1, pad);
        for (int q = p + 1; q <= p + pad; ++q) {
            movePosition(buffer, q, p);
            buffer.text.chars[static_cast<std::size_t>(q)] = kHardBreak;
            buffer.text.objectMarks[static_cast<std::size_t>(q)] = ObjectMark::None;
            buffer.text.objectCodes[static_cast<std::size_t>(q)] = 0;
        }
        line += pad;
        p += pad;
    }
}

}  // namespace signcast
