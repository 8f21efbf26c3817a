#pragma once

// Lines and pages: a line ends with a line break (the break belongs to it), a page is a group of
// lines that shares one display mode and speed; justification belongs to lines.

#include <string>
#include <vector>

#include "settings/settings.h"
#include "store/message_buffer.h"

namespace signcast {

struct PageLines {
    int first = 0;  // first line of the page
    int next = 0;   // first line of the next page
};

// Positions a and b: the break that ends the line before the page (0 for the first page) and the
// break that ends the page's last line (the end of the text when the page runs to it).
struct PageRange {
    int a = 0;
    int b = 0;
};

PageLines pageLines(const Settings& settings, const MessageBuffer& buffer, int position);
PageRange pageRange(const Settings& settings, const MessageBuffer& buffer, int position);

// Who applies a mode: only the user's own command turns selected hard breaks into spaces on a
// Rotate page.
enum class ApplyFrom { User, File };

void applyMode(const Settings& settings, MessageBuffer& buffer, int position, ApplyFrom from);
void applySpeed(const Settings& settings, MessageBuffer& buffer, int position);
void applyJustification(MessageBuffer& buffer, int position);

inline int modeAt(const MessageBuffer& buffer, int p) {
    return buffer.text.pageModes[static_cast<std::size_t>(p)];
}
inline int speedAt(const MessageBuffer& buffer, int p) {
    return buffer.text.pageSpeeds[static_cast<std::size_t>(p)];
}
inline int justificationAt(const MessageBuffer& buffer, int p) {
    return buffer.text.lineJustify[static_cast<std::size_t>(p)];
}

// Where the message's pages start, less the first: each as the number of characters in front of
// it that are not soft breaks, which a wrap leaves as it is.
std::vector<int> pageStarts(const Settings& settings, const MessageBuffer& buffer);
// Puts empty lines (hard breaks with the attributes of the page before) in front of every page
// start of `starts` that a wrap moved off the first line of a page, where a load would give its
// text the mode and speed of the page before, when those differ from its own.
void keepPagesWhole(const Settings& settings, MessageBuffer& buffer,
                    const std::vector<int>& starts);

// The texts that time and date objects hold in the buffer; fixed for the whole run.
struct Samples {
    std::string time;
    std::string date;
};
Samples makeSamples(const Settings& settings);

// Whether position p lies inside a time or date object, where typing and cutting are refused:
// p and the position before it carry the same object's mark and p is within the sample's length
// of the run's start (soft breaks not counted).
bool insideObject(const MessageBuffer& buffer, const Samples& samples, int p);

// The edit surface's line spacing, which follows from the number of lines the text shows.
struct LineSpacing {
    int lineBandHeight = 56;
    int pageBandHeight = 60;
    int linePitch = 60;
};
LineSpacing lineSpacing(const Settings& settings, const MessageBuffer& buffer);

inline constexpr int kRotateS = 4;
inline constexpr int kRotateC = 5;
inline bool isRotate(int mode) { return mode == kRotateS || mode == kRotateC; }

}  // namespace signcast
