/*
 * Decides on each timer tick whether a tip appears, stays or goes, and finds the text for a
 * control. tick searches one table of rectangles, the palette's or the controls', and reports what
 * to do; placing the tip and stopping the timer are left to the caller. Which tip is up and how
 * long it has left are kept from tick to tick.
 */
#include "shell/tips.h"

#include "editing/control_numbers.h"
#include "texts/schedule_texts.h"

namespace signcast {
namespace {

constexpr int kTipMargin = 3;

// Both comparisons are strict: a rectangle from 10 to 30 takes positions 8 to 29.
bool contains(const Rect& r, Point p) {
    return r.left - kTipMargin < p.x && p.x < r.right && r.top - kTipMargin < p.y && p.y < r.bottom;
}

}  // namespace

template <std::size_t N>
int TipTracker::find(const std::array<Rect, N>& rects, Point pointer) {
    // Where rectangles overlap the earlier entry wins; one of zero width never matches.
    for (std::size_t i = 0; i < N; ++i)
        if (rects[i].width() > 0 && contains(rects[i], pointer)) return static_cast<int>(i);
    return -1;
}

std::string_view tipText(Language language, int index) {
    const int control = index >= 0 && static_cast<std::size_t>(index) < kTipControls.size()
                            ? kTipControls[static_cast<std::size_t>(index)]
                            : 0;
    if (control == static_cast<int>(Control::Play)) return playText(language, PlayTextKind::Tip);
    if (control == static_cast<int>(Control::Runs))
        return scheduleText(language, ScheduleText::RunsTip);
    return familyText(language, Family::Info, static_cast<int>(InfoKind::FirstTip) + index);
}

bool TipTracker::overControl(Point pointer) const { return find(controlRects, pointer) >= 0; }

TipTick TipTracker::tick(Point pointer, bool anyPopupShown, bool colourPaletteShown) {
    TipTick result;
    bool lookForColour = colourPaletteShown;
    if (!anyPopupShown || lookForColour) {
        TipKind kind = lookForColour ? TipKind::Colour : TipKind::Control;
        int found = lookForColour ? find(colourRects, pointer) : find(controlRects, pointer);
        if (found >= 0) {
            if (!shown_ || found != index_ || kind != kind_) {
                index_ = found;
                kind_ = kind;
                countdown_ = kTipTicks;
                shown_ = true;
                result.action = TipTick::Action::Show;
                result.kind = kind;
                result.index = found;
                result.area = lookForColour ? colourRects[static_cast<std::size_t>(found)]
                                            : controlRects[static_cast<std::size_t>(found)];
            }
        } else {
            // Hide is reported on each such tick, even when no tip was up.
            shown_ = false;
            result.action = TipTick::Action::Hide;
        }
    }
    // The tick that shows a tip already counts and leaves 4; the fifth tick after it reaches -1
    // and hides. The timer has to stop then, or the next tick over the same control would show the
    // tip again.
    if (shown_ && --countdown_ < 0) {
        shown_ = false;
        countdown_ = 0;
        result.action = TipTick::Action::Hide;
        result.stopTimer = true;
    }
    return result;
}

}  // namespace signcast
