#pragma once

// The tool tips, driven by one timer: the first control under a resting pointer gets its tip,
// which stays for five ticks. While the colour palette is open its buttons get their colour names.

#include <array>

#include "platform/geometry.h"
#include "texts/texts.h"

namespace signcast {

// The controls with tips; the tip of entry k is the info text k after InfoKind::FirstTip, but for
// the Play and Runs buttons', which have texts of their own.
inline constexpr std::array<int, 26> kTipControls{
    1071, 1072, 1073, 1074, 1075, 1078, 1076, 1077, 1079, 1080, 1092, 1088, 1089,
    1090, 1086, 1087, 1082, 1083, 1084, 1000, 1001, 1002, 1020, 1134, 1135, 1137};
inline constexpr int kColourTipButtons = 32;  // 1094..1125
inline constexpr int kFirstColourTipButton = 1094;
inline constexpr int kTipTicks = 5;
inline constexpr int kTipStartMs = 1200;
inline constexpr int kTipRestartMs = 800;

// The tip of entry `index` of kTipControls.
std::string_view tipText(Language language, int index);

struct Point {
    int x = 0;
    int y = 0;
};

enum class TipKind { Control, Colour };

struct TipTick {
    enum class Action { None, Show, Hide } action = Action::None;
    TipKind kind = TipKind::Control;
    int index = 0;  // entry of kTipControls, or colour button 0..31
    Rect area;      // the control's screen rectangle, to place the tip under
    bool stopTimer = false;
};

class TipTracker {
public:
    // Screen rectangles of the controls, taken whether they are visible or not.
    std::array<Rect, kTipControls.size()> controlRects{};
    std::array<Rect, kColourTipButtons> colourRects{};

    // One timer tick with the pointer at `pointer` (screen pixels).
    TipTick tick(Point pointer, bool anyPopupShown, bool colourPaletteShown);
    // The pointer moved over the main window, or off every tip rectangle of a palette.
    void hide() { shown_ = false; }

    bool shown() const { return shown_; }
    int index() const { return index_; }
    TipKind kind() const { return kind_; }
    int countdown() const { return countdown_; }

    // Whether `pointer` is inside a control's tip rectangle (3 pixels wider at the top and left).
    bool overControl(Point pointer) const;

private:
    template <std::size_t N>
    static int find(const std::array<Rect, N>& rects, Point pointer);

    bool shown_ = false;
    int index_ = 0;
    TipKind kind_ = TipKind::Control;
    int countdown_ = 0;
};

}  // namespace signcast
